// The synthetic data set generator: what it writes links up as the screens read it, follows
// the scale and the seed, and the program opens the result as its own databases.

#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include "app/signinstate.h"
#include "app/tfrmlogin_2.h"
#include "common/dbwidgets.h"
#include "common/settings.h"
#include "db/connections.h"
#include "orbadil-datagen/command.h"
#include "orbadil-datagen/generator.h"
#include "orbadil-datagen/progress.h"
#include "registry/documents.h"
#include "registry/tfrmconsultaproprietario.h"
#include "support/driving.h"
#include "support/shell.h"
#include "support/testdatabases.h"

using namespace orbadil;

namespace {

// Scale of the class-wide data set. The counts in countsFollowTheScale_data, such as 1000 owners,
// hold for this scale, so changing it means changing them.
constexpr double kScale = 0.002;

// Calls the generator through its library entry rather than the command. Progress text goes to a
// string that is dropped. Replace is off, as it is for a command run without --replace.
datagen::Outcome generateQuietly(const QString& dir, double scale, std::uint64_t seed) {
    QString log;
    QTextStream err(&log);
    datagen::Progress progress(err, false);
    return datagen::generate({.dir = dir, .scale = scale, .seed = seed, .replace = false},
                             progress);
}

// Exit code and error-stream text of one run of the command entry. Standard output is discarded.
struct Command {
    int code;
    QString err;
};

// The program name is prepended as the first argument, the way a process receives it, so only the
// real options follow. Only the error stream is flushed, since only it is returned.
Command runCommand(QStringList arguments) {
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    arguments.prepend(QStringLiteral("orbadil-datagen"));
    const int code = datagen::runCommand(arguments, outStream, errStream, false);
    errStream.flush();
    return {code, err};
}

// Returns the first column of the first row. A failed exec or an empty result aborts the whole
// test process through qFatal rather than failing one check, so every query given here must return
// a row, as count and max queries do.
QVariant scalar(QSqlDatabase db, const QString& sql) {
    QSqlQuery query(db);
    if (!query.exec(sql) || !query.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(query.lastError().text()));
    return query.value(0);
}

// The synthetic rows of each table, by the column whose first synthetic value the run reports.
struct SyntheticTable {
    const char* table;
    const char* key;
    // Pointer to the Keys member that holds this table's first synthetic key. This lets animal and
    // endereco_animal both use Keys::animal.
    int datagen::Keys::*first;
};

// Entry order matters: countsFollowTheScale_data refers to entries by index, where 1 is
// proprietario and 22 is mapa_rascunho, so inserting or moving an entry shifts those rows. Tables
// prefixed with padrao are reached through that prefix from the main connection.
constexpr SyntheticTable kSyntheticTables[] = {
    {"endereco", "Id_Endereco", &datagen::Keys::address},
    {"proprietario", "Id_Proprietario", &datagen::Keys::owner},
    {"usuario", "Id_Usuario", &datagen::Keys::account},
    {"animal", "Id_Animal", &datagen::Keys::animal},
    {"endereco_animal", "Id_Animal", &datagen::Keys::animal},
    {"grupo_animal_animal", "Id_Grupo_Animal_Animal", &datagen::Keys::groupRow},
    {"histo_muda_proprietario", "Id_Histo_Muda_Proprietario", &datagen::Keys::history},
    {"vacina", "Id_vacina", &datagen::Keys::vaccination},
    {"profissional", "Id_Profissional", &datagen::Keys::professional},
    {"unidade_trabalho_profissional", "Id_Profissional", &datagen::Keys::professional},
    {"atendimento", "Id_Atendimento", &datagen::Keys::attendance},
    {"atendimento_profissional", "Id_Atendimento", &datagen::Keys::attendance},
    {"procedimento", "Id_Procedimento", &datagen::Keys::procedure},
    {"padrao.bairro", "num_bair", &datagen::Keys::neighbourhood},
    {"padrao.logradouro", "num_logr", &datagen::Keys::street},
    {"padrao.logradouroNome", "num_logr", &datagen::Keys::street},
    {"padrao.pesquisalograd", "NUM_LOGR", &datagen::Keys::street},
    {"padrao.BairroLogradouro", "NUM_LOGR", &datagen::Keys::street},
    {"padrao.logradouroimovel", "Num_Logr", &datagen::Keys::street},
    {"padrao.ceplogradouro", "num_logr", &datagen::Keys::street},
    {"unidade_trabalho", "Id_Unidade_Trabalho", &datagen::Keys::unit},
    {"mapa_disponibilidade_agenda", "Id_Mapa_disponibilidade_agenda", &datagen::Keys::mapSlot},
    {"mapa_rascunho", "Id_Mapa_rascunho", &datagen::Keys::draft},
};

// Builds the shared from/where tail. For example, the vacina entry with a first vaccination key of
// 500 gives "from vacina where Id_vacina >= 500". Callers prepend "select count(*) " or "select *
// ".
QString synthetic(const SyntheticTable& t, const datagen::Keys& keys) {
    return QStringLiteral("from %1 where %2 >= %3")
        .arg(QLatin1String(t.table), QLatin1String(t.key))
        .arg(keys.*t.first);
}

// A digest of each table's synthetic rows: the demo rows carry the day they were made.
QStringList digests(const QString& folder, const datagen::Keys& keys) {
    // Opens its own connections on the given folder, so it can read folders other than the
    // class-wide one.
    db::Connections connections(embeddedSettings(folder));
    QSqlDatabase db = connections.database(db::Connections::mainConnection());
    QStringList out;
    for (const SyntheticTable& t : kSyntheticTables) {
        QSqlQuery query(db);
        // Ordering by rowid makes the hash follow insertion order, so two equal runs feed the same
        // values in the same sequence.
        if (!query.exec(QStringLiteral("select * ") + synthetic(t, keys) +
                        QStringLiteral(" order by rowid")))
            qFatal("%s", qPrintable(query.lastError().text()));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        while (query.next()) {
            for (int c = 0; c < query.record().count(); ++c) {
                const QVariant v = query.value(c);
                // A null is hashed as a byte no text value is, and every value is followed by a
                // unit separator. So "ab","c" and "a","bc" hash differently.
                hash.addData(v.isNull() ? QByteArrayLiteral("\x01") : v.toString().toUtf8());
                hash.addData(QByteArrayLiteral("\x1f"));
            }
        }
        // Each entry reads "table hexdigest", so a failed comparison shows which table differs.
        out << QLatin1String(t.table) + u' ' + QString::fromLatin1(hash.result().toHex());
    }
    return out;
}

// Sorted plain file names in the folder. It is used to check that a refused run wrote nothing.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace

// Before any test, generates one data set at kScale with the default seed, keeps the first
// synthetic keys it reports, and opens the folder through the program's own connections. Most
// tests query that shared data set. The seed and command tests make their own temporary folders.
class DatagenTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // First synthetic key of each table from the class-wide run. Rows at or above these keys are
    // the generated ones; rows below them are the demo rows.
    datagen::Outcome outcome;
    std::unique_ptr<db::Connections> connections;

    QSqlDatabase main() { return connections->database(db::Connections::mainConnection()); }
    // Replaces each placeholder with its key as plain text before running the query, so ":owner"
    // becomes the first synthetic owner id. No placeholder is a prefix of another, so the order of
    // replacements does not matter.
    QVariant value(QString sql) {
        const datagen::Keys& k = outcome.firstKeys;
        sql.replace(QStringLiteral(":owner"), QString::number(k.owner))
            .replace(QStringLiteral(":animal"), QString::number(k.animal))
            .replace(QStringLiteral(":address"), QString::number(k.address))
            .replace(QStringLiteral(":history"), QString::number(k.history))
            .replace(QStringLiteral(":attendance"), QString::number(k.attendance))
            .replace(QStringLiteral(":map"), QString::number(k.mapSlot))
            .replace(QStringLiteral(":draft"), QString::number(k.draft));
        return scalar(main(), sql);
    }

  private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        outcome = generateQuietly(dir.path(), kScale, datagen::kDefaultSeed);
        // Opened only after generation has returned, so the connections see the finished files.
        connections = std::make_unique<db::Connections>(embeddedSettings(dir.path()));
    }
    void cleanupTestCase() { connections.reset(); }

    // The table column is an index into kSyntheticTables. The rows column is that table's expected
    // count of synthetic rows at kScale.
    void countsFollowTheScale_data() {
        QTest::addColumn<int>("table");
        QTest::addColumn<int>("rows");
        const auto row = [](const char* name, int table, int rows) {
            QTest::newRow(name) << table << rows;
        };
        row("owners", 1, 1000);
        row("animals", 3, 2000);
        row("vaccinations", 7, 600);
        row("attendances", 10, 4000);
        row("streets", 14, 120);
        row("houses", 18, 4000);
        row("work units", 20, 1);
        // mapsHaveTheirShape expects four of these eight drafts to be pending.
        row("drafts, transferred and pending", 22, 8);
    }
    void countsFollowTheScale() {
        QFETCH(int, table);
        QFETCH(int, rows);
        const SyntheticTable& t = kSyntheticTables[table];
        QCOMPARE(
            value(QStringLiteral("select count(*) ") + synthetic(t, outcome.firstKeys)).toInt(),
            rows);
    }

    // Opening the result as the program does adds nothing: the demo rows are there once.
    void theProgramOpensItAsItIs() {
        // Every owner below the first synthetic key is counted with the 1000 synthetic ones. With
        // a first key of 11, ten demo rows plus 1000 give 1010. Demo rows added twice, or gaps in
        // their ids, change the total.
        QCOMPARE(value(QStringLiteral("select count(*) from proprietario")).toInt(),
                 outcome.firstKeys.owner - 1 + 1000);
        QCOMPARE(
            value(QStringLiteral("select count(*) from usuario where Login = 'admin'")).toInt(), 1);
        // The DB_KERNO connection must open on the same folder and find rows in sa001041.
        QVERIFY(scalar(connections->database(QStringLiteral("DB_KERNO")),
                       QStringLiteral("select count(*) from sa001041"))
                    .toInt() > 0);
    }

    // Each row is a query that counts records whose link points at nothing or at the wrong record,
    // and everyLinkResolves requires zero. Most of these queries scan every row, demo rows
    // included, not only the synthetic ones.
    void everyLinkResolves_data() {
        QTest::addColumn<QString>("orphans");
        const auto row = [](const char* what, const char* sql) {
            QTest::newRow(what) << QString::fromUtf8(sql);
        };
        row("animal of no owner",
            "select count(*) from animal a where not exists "
            "(select 1 from proprietario p where p.Id_Proprietario = a.Id_Proprietario)");
        row("owner with no address",
            "select count(*) from proprietario p where not exists "
            "(select 1 from endereco e where e.Id_Endereco = p.Id_Endereco)");
        row("web account of no owner",
            "select count(*) from usuario u where u.Id_Unidade_Trabalho = 15 and not exists "
            "(select 1 from proprietario p where p.Id_Proprietario = u.id_proprietario)");
        row("owner's account not the owner's",
            "select count(*) from proprietario p where p.id_usu_web is not null and not exists "
            "(select 1 from usuario u where u.Id_Usuario = p.id_usu_web "
            "and u.id_proprietario = p.Id_Proprietario and u.Login = p.Num_CPF_CNPJ)");
        row("address link to nothing",
            "select count(*) from endereco_animal l where not exists "
            "(select 1 from animal a where a.Id_Animal = l.Id_Animal) or not exists "
            "(select 1 from endereco e where e.Id_Endereco = l.Id_Endereco)");
        row("animal with no address",
            "select count(*) from animal a where not exists "
            "(select 1 from endereco_animal l where l.Id_Animal = a.Id_Animal)");
        row("animal with no registration record",
            "select count(*) from animal a where not exists (select 1 from "
            "histo_muda_proprietario h where h.Id_Animal = a.Id_Animal "
            "and h.Id_Anterior_Proprietario is null)");
        // The highest history id counts as the latest record. An animal with no history makes the
        // subquery null, so the comparison is not true and the animal is not counted here; the
        // registration-record row above catches that case.
        row("latest ownership record names another owner",
            "select count(*) from animal a where a.Id_Proprietario <> (select h.Id_Proprietario "
            "from histo_muda_proprietario h where h.Id_Animal = a.Id_Animal "
            "order by h.Id_Histo_Muda_Proprietario desc limit 1)");
        row("ownership record of an unknown owner",
            "select count(*) from histo_muda_proprietario h where not exists "
            "(select 1 from proprietario p where p.Id_Proprietario = h.Id_Proprietario) "
            "or (h.Id_Anterior_Proprietario is not null and not exists (select 1 from "
            "proprietario p where p.Id_Proprietario = h.Id_Anterior_Proprietario))");
        // Limited to synthetic history rows that record a transfer. The animal's newest address,
        // the highest Id_Endereco in endereco_animal, must match its owner's address in street and
        // house number.
        row("moved animal not at its new owner's house",
            "select count(*) from histo_muda_proprietario h "
            "join animal a on a.Id_Animal = h.Id_Animal "
            "join proprietario p on p.Id_Proprietario = a.Id_Proprietario "
            "join endereco o on o.Id_Endereco = p.Id_Endereco "
            "join endereco n on n.Id_Endereco = (select max(l.Id_Endereco) from endereco_animal l "
            "where l.Id_Animal = a.Id_Animal) "
            "where h.Id_Histo_Muda_Proprietario >= :history "
            "and h.Id_Anterior_Proprietario is not null "
            "and (n.NUM_LOGR <> o.NUM_LOGR or n.NUM_IMOV_LOGR <> o.NUM_IMOV_LOGR)");
        row("group row of an unknown animal or group",
            "select count(*) from grupo_animal_animal g where not exists "
            "(select 1 from animal a where a.Id_Animal = g.Id_Animal) or not exists "
            "(select 1 from grupo_animal x where x.Id_Grupo_Animal = g.Id_Grupo_Animal)");
        row("animal not in its group",
            "select count(*) from animal a where not exists (select 1 from grupo_animal_animal g "
            "where g.Id_Animal = a.Id_Animal and g.Id_Grupo_Animal = a.Id_Grupo_Animal)");
        row("animal of an unknown species, breed, coat or size",
            "select count(*) from animal a where not exists (select 1 from raca r "
            "where r.Id_Raca = a.Id_Raca and r.Id_Especie = a.Id_Especie) "
            "or not exists (select 1 from pelo x where x.Id_pelo = a.Id_Pelo) "
            "or not exists (select 1 from porte x where x.Id_porte = a.Id_Porte)");
        row("vaccination of an unknown animal or type",
            "select count(*) from vacina v where not exists "
            "(select 1 from animal a where a.Id_Animal = v.Id_Animal) "
            "or not exists (select 1 from tipo_vacina t where t.Id_tipo_vacina = v.Id_tipo_vacina) "
            "or not exists (select 1 from tipo_motivo_nao_vacina t "
            "where t.ID_tipo_motivo_nao_vacina = v.Id_tipo_motivo_nao_vacina) "
            "or not exists (select 1 from tipo_vacina_ocorrencia t "
            "where t.Id_tipo_vacina_ocorrencia = v.Id_tipo_vacina_ocorrencia)");
        row("attendance of an animal not the owner's",
            "select count(*) from atendimento t where not exists (select 1 from animal a "
            "where a.Id_Animal = t.Id_Animal and a.Id_Proprietario = t.Id_Proprietario)");
        row("attendance of an unknown status or unit",
            "select count(*) from atendimento t where not exists (select 1 from "
            "atendimento_status s where s.Id_Atendimento_Status = t.Id_Atendimento_Status) "
            "or not exists (select 1 from unidade_trabalho u "
            "where u.Id_Unidade_Trabalho = t.Id_Unidade_Agendada)");
        row("attendance professional unknown",
            "select count(*) from atendimento_profissional x where not exists "
            "(select 1 from atendimento t where t.Id_Atendimento = x.Id_Atendimento) "
            "or not exists (select 1 from profissional p where p.Id_Profissional = "
            "x.Id_Profissional)");
        row("procedure of an unknown attendance or type",
            "select count(*) from procedimento x where not exists "
            "(select 1 from atendimento t where t.Id_Atendimento = x.Id_Atendimento) "
            "or not exists (select 1 from tipo_procedimento t "
            "where t.Id_Tipo_Procedimento = x.Id_Tipo_Procedimento)");
        row("professional's unit unknown",
            "select count(*) from unidade_trabalho_profissional x where not exists "
            "(select 1 from profissional p where p.Id_Profissional = x.Id_Profissional) "
            "or not exists (select 1 from unidade_trabalho u "
            "where u.Id_Unidade_Trabalho = x.id_unidade_trabalho)");
        row("address of a house the address base lacks",
            "select count(*) from endereco e where not exists (select 1 from "
            "padrao.logradouroimovel i where i.Num_Logr = e.NUM_LOGR "
            "and i.Num_Imov = e.NUM_IMOV_LOGR)");
        // The street side follows the house number's parity: 37 % 2 = 1 selects 'I' and 38 selects
        // 'P'. The number must also lie within that postcode row's range. NUM_CEP is cast to
        // integer to compare with num_cep.
        row("address whose postcode is not its side's",
            "select count(*) from endereco e where not exists (select 1 from "
            "padrao.ceplogradouro c where c.num_logr = e.NUM_LOGR "
            "and c.num_cep = cast(e.NUM_CEP as integer) "
            "and e.NUM_IMOV_LOGR between c.num_imov_inic and c.num_imov_fina "
            "and c.ind_lado_logr = case e.NUM_IMOV_LOGR % 2 when 1 then 'I' else 'P' end)");
        row("address in a neighbourhood the street is not in",
            "select count(*) from endereco e where not exists (select 1 from "
            "padrao.BairroLogradouro b join padrao.bairro n on n.num_bair = b.NUM_BAIR "
            "where b.NUM_LOGR = e.NUM_LOGR and b.NUM_BAIR = e.NUM_BAIR "
            "and n.nom_Bair = e.NOM_BAIR)");
        row("address in a neighbourhood the street lists do not offer",
            "select count(*) from endereco e join padrao.bairro n on n.num_bair = e.NUM_BAIR "
            "where n.tip_clss_bair <> 'P'");
        row("address in an unknown area or district",
            "select count(*) from endereco e where not exists (select 1 from padrao.areaabrang a "
            "join distrito d on d.Id_Distrito = a.COD_DITR_SANI "
            "where a.cod_area_abrn = e.COD_AREA_ABRN and d.Id_Distrito = e.Id_Distrito)");
        row("street search row of an unknown name or neighbourhood",
            "select count(*) from padrao.pesquisalograd p where not exists "
            "(select 1 from padrao.logradouroNome n where n.num_logr = p.NUM_LOGR "
            "and n.num_sequ_logr = p.NUM_SEQU_LOGR and n.nom_logr = p.nom_logr) "
            "or not exists (select 1 from padrao.bairro b where b.num_bair = p.num_bair)");
        // A street needs a name row with sequence 1 equal to its own name, and at least one house.
        row("street without its name or a house",
            "select count(*) from padrao.logradouro l where not exists (select 1 from "
            "padrao.logradouroNome n where n.num_logr = l.num_logr and n.num_sequ_logr = 1 "
            "and n.nom_logr = l.nom_logr) or not exists "
            "(select 1 from padrao.logradouroimovel i where i.Num_Logr = l.num_logr)");
        row("house of an unknown street",
            "select count(*) from padrao.logradouroimovel i where not exists "
            "(select 1 from padrao.logradouro l where l.num_logr = i.Num_Logr)");
    }
    // The published maps: a year of weekdays, booked as the booking service leaves them.
    void mapsHaveTheirShape_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("expected");
        const auto row = [](const char* what, const QString& sql, int expected) {
            QTest::newRow(what) << sql << expected;
        };
        // Gives one row per unit, species and slot time. Here n is how many rows share that slot,
        // areas is how many of them carry an area code, and distinctAreas is how many different
        // codes occur. A slot split over areas has n > 1.
        const QString grouped = QStringLiteral(
            "select Id_unidade_trabalho, Id_Especie, Data_hora_disponibilidade, count(*) n, "
            "count(COD_AREA_ABRN) areas, count(distinct COD_AREA_ABRN) distinctAreas from "
            "mapa_disponibilidade_agenda where Id_Mapa_disponibilidade_agenda >= :map group by "
            "1, 2, 3");
        // 2026-07-01 and 2027-06-30 are both Wednesdays, and the span's 365 days are 52 full
        // weeks, or 260 weekdays, plus one more Wednesday. That gives 261.
        row("weekdays of the span",
            "select count(distinct substr(Data_hora_disponibilidade, 1, 10)) from "
            "mapa_disponibilidade_agenda where Id_Mapa_disponibilidade_agenda >= :map and "
            "strftime('%w', Data_hora_disponibilidade) between '1' and '5' and "
            "Data_hora_disponibilidade between '2026-07-01' and '2027-06-30 23:59:59'",
            261);
        // December 2026 starts on a Tuesday. Four weeks give 20 weekdays, and the 29th to the 31st
        // add three, for 23 in all. No weekday is skipped, so the 25th has slots too.
        row("every weekday of December 2026",
            "select count(distinct substr(Data_hora_disponibilidade, 1, 10)) from "
            "mapa_disponibilidade_agenda where Id_Mapa_disponibilidade_agenda >= :map and "
            "Data_hora_disponibilidade between '2026-12-01' and '2026-12-31 23:59:59'",
            23);
        row("slots outside the span's weekdays",
            "select count(*) from mapa_disponibilidade_agenda where "
            "Id_Mapa_disponibilidade_agenda >= :map and (strftime('%w', "
            "Data_hora_disponibilidade) in ('0', '6') or Data_hora_disponibilidade not between "
            "'2026-07-01' and '2027-06-30 23:59:59')",
            0);
        // Counts unit-days without exactly 16 distinct time-and-species pairs. Joining time with
        // species keeps the several rows of one split slot from counting more than once.
        row("a unit's day without its sixteen slots",
            "select count(*) from (select Id_unidade_trabalho, substr(Data_hora_disponibilidade, "
            "1, 10), count(distinct Data_hora_disponibilidade || Id_Especie) n from "
            "mapa_disponibilidade_agenda where Id_Mapa_disponibilidade_agenda >= :map group by "
            "1, 2) where n <> 16",
            0);
        // Integer per-mille of split slots must lie between 150 and 250, that is 20% give or take
        // five points. For example, 40 split slots out of 200 gives 200. The comparison yields 1
        // when it holds.
        row("one slot in five split over areas",
            "select 1000 * sum(n > 1) / count(*) between 150 and 250 from (" + grouped + ")", 1);
        // A split slot fails if it has more than three rows, a row without an area (areas < n), or
        // a repeated area (distinctAreas < n).
        row("a split slot not over two or three distinct areas",
            "select count(*) from (" + grouped +
                ") where n > 1 and (n > 3 or areas <> n or distinctAreas <> n)",
            0);
        row("an area that is not the demo's",
            "select count(*) from mapa_disponibilidade_agenda m where "
            "Id_Mapa_disponibilidade_agenda >= :map and COD_AREA_ABRN is not null and not "
            "exists (select 1 from padrao.areaabrang a where a.cod_area_abrn = m.COD_AREA_ABRN "
            "and a.SIT_REGT = 'A')",
            0);
        // Species 1 may offer only one of the two counts, species 2 may offer no large-female
        // places, and no slot may offer nothing.
        row("a dog slot with both counts, or a cat slot with large females",
            "select count(*) from mapa_disponibilidade_agenda where "
            "Id_Mapa_disponibilidade_agenda >= :map and ((Id_Especie = 1 and "
            "Qt_vaga_disponivel_geral > 0 and Qt_vaga_disp_f_grande_porte > 0) or (Id_Especie = "
            "2 and Qt_vaga_disp_f_grande_porte > 0) or Qt_vaga_disponivel_geral + "
            "Qt_vaga_disp_f_grande_porte = 0)",
            0);
        // Used places never exceed offered ones. Every slot before 2026-12-13 is fully used in
        // both counts.
        row("used above offered, or not full before the bookings' day",
            "select count(*) from mapa_disponibilidade_agenda where "
            "Id_Mapa_disponibilidade_agenda >= :map and (Qt_vaga_usada_geral > "
            "Qt_vaga_disponivel_geral or Qt_vaga_usada_f_grande_porte > "
            "Qt_vaga_disp_f_grande_porte or (Data_hora_disponibilidade < '2026-12-13' and "
            "(Qt_vaga_usada_geral <> Qt_vaga_disponivel_geral or Qt_vaga_usada_f_grande_porte <> "
            "Qt_vaga_disp_f_grande_porte)))",
            0);
        // count(*) > 0 yields 1 when at least one slot in these weeks has a general booking.
        row("booked in the coming weeks",
            "select count(*) > 0 from mapa_disponibilidade_agenda where "
            "Id_Mapa_disponibilidade_agenda >= :map and Data_hora_disponibilidade between "
            "'2026-12-14' and '2027-01-10' and Qt_vaga_usada_geral > 0",
            1);
        row("booked after February 2027",
            "select count(*) from mapa_disponibilidade_agenda where "
            "Id_Mapa_disponibilidade_agenda >= :map and Data_hora_disponibilidade >= "
            "'2027-03-01' and Qt_vaga_usada_geral + Qt_vaga_usada_f_grande_porte > 0",
            0);
        // Counts only synthetic drafts still active and tied to no published slot.
        row("pending drafts",
            "select count(*) from mapa_rascunho where Id_Mapa_rascunho >= :draft and "
            "Status_Registro = 'ATIVO' and Id_mapa_disponibilidade_agenda is null",
            4);
        // Scans all drafts, demo rows included. An active draft must not coincide with a published
        // slot on unit, species, time and procedure type.
        row("a pending draft on a published slot",
            "select count(*) from mapa_rascunho r where Status_Registro = 'ATIVO' and exists "
            "(select 1 from mapa_disponibilidade_agenda m where m.Id_unidade_trabalho = "
            "r.Id_unidade_trabalho and m.Id_Especie = r.Id_Especie and "
            "m.Data_hora_disponibilidade = r.Data_hora_disponibilidade and "
            "m.Id_tipo_procedimento = r.Id_tipo_procedimento)",
            0);
        // A synthetic inactive draft must point at a published slot with the same unit, species,
        // time and inserter, and that slot must carry no area code.
        row("a transferred draft off its published slot",
            "select count(*) from mapa_rascunho r where Id_Mapa_rascunho >= :draft and "
            "Status_Registro = 'INATIVO' and not exists (select 1 from "
            "mapa_disponibilidade_agenda m where m.Id_Mapa_disponibilidade_agenda = "
            "r.Id_mapa_disponibilidade_agenda and m.Id_unidade_trabalho = r.Id_unidade_trabalho "
            "and m.Id_Especie = r.Id_Especie and m.Data_hora_disponibilidade = "
            "r.Data_hora_disponibilidade and m.Inserido_por = r.Inserido_por and "
            "m.COD_AREA_ABRN is null)",
            0);
    }
    void mapsHaveTheirShape() {
        QFETCH(QString, sql);
        QFETCH(int, expected);
        QCOMPARE(value(sql).toInt(), expected);
    }

    void everyLinkResolves() {
        QFETCH(QString, orphans);
        QCOMPARE(value(orphans).toInt(), 0);
    }

    void documentsAreValidAndUnique() {
        QSqlQuery query(main());
        QVERIFY(query.exec(QStringLiteral("select Num_CPF_CNPJ, Tipo_Pessoa from proprietario")));
        int people = 0;
        int companies = 0;
        while (query.next()) {
            const QString number = query.value(0).toString();
            // Tipo_Pessoa picks the validator: 'JURÍDICA' is checked as a CNPJ and any other value
            // as a CPF. Both kinds must occur at least once.
            const bool company = query.value(1).toString() == QStringLiteral("JURÍDICA");
            QVERIFY2(company ? registry::cnpjValid(number) : registry::cpfValid(number),
                     qPrintable(number));
            ++(company ? companies : people);
        }
        QVERIFY(people > 0 && companies > 0);
        // Equal distinct and total counts mean no document number repeats.
        QCOMPARE(value(QStringLiteral("select count(distinct Num_CPF_CNPJ) from proprietario")),
                 value(QStringLiteral("select count(*) from proprietario")));
        const QString chips = QStringLiteral("from animal where length(Num_Microchip) > 0");
        // Blanks are removed before comparing, so "123 456" and "123456" would count as one chip
        // and fail the check.
        QCOMPARE(value(QStringLiteral("select count(distinct replace(Num_Microchip, ' ', '')) ") +
                       chips),
                 value(QStringLiteral("select count(*) ") + chips));
        // Synthetic chips with blanks removed must be exactly 15 characters. The glob catches any
        // that still hold a non-digit.
        QCOMPARE(value(QStringLiteral("select count(*) ") + chips +
                       QStringLiteral(
                           " and Id_Animal >= :animal and (length(replace(Num_Microchip, ' ', '')) "
                           "<> 15 or replace(Num_Microchip, ' ', '') glob '*[^0-9]*')"))
                     .toInt(),
                 0);
    }

    // Old typed data: blanks where they should not be, empty and null fields, accents.
    void looksLikeTypedData_data() {
        // Each query yields a boolean that must be true. Together they check that synthetic rows
        // carry the irregularities of hand-typed records.
        QTest::addColumn<QString>("holds");
        const auto row = [](const char* what, const char* sql) {
            QTest::newRow(what) << QString::fromUtf8(sql);
        };
        // A last character with code point 32 is a space.
        row("a name with a trailing blank",
            "select count(*) > 0 from proprietario where Id_Proprietario >= :owner "
            "and unicode(substr(Nome, -1)) = 32");
        row("a name with a double blank",
            "select count(*) > 0 from proprietario where Id_Proprietario >= :owner "
            "and instr(Nome, '  ') > 0");
        row("names with accents",
            "select count(*) > 0 from proprietario where Id_Proprietario >= :owner "
            "and Nome glob '*[ÁÉÍÓÚÂÊÔÃÕÇ]*'");
        row("null and empty phones",
            "select sum(Telefone_Celular is null) > 0 and sum(length(Telefone_Celular) = 0) > 0 "
            "from proprietario where Id_Proprietario >= :owner");
        // Null complements fall into neither sum, because the length of null is null. Only empty
        // and non-empty text are weighed against each other.
        row("complements mostly empty",
            "select sum(length(DES_CMPL_ENDR) = 0) > sum(length(DES_CMPL_ENDR) > 0) "
            "from endereco where Id_Endereco >= :address");
        // Null chips must outnumber filled ones, and among the filled chips some must contain
        // blanks and some must not.
        row("microchips null, plain and typed with blanks",
            "select sum(Num_Microchip is null) > sum(Num_Microchip is not null) "
            "and sum(instr(Num_Microchip, ' ') > 0) > 0 "
            "and sum(instr(Num_Microchip, ' ') = 0) > 0 from animal where Id_Animal >= :animal");
        row("inactive and active owners",
            "select sum(Status_Registro = 'INATIVO') > 0 and sum(Status_Registro = 'ATIVO') > 0 "
            "from proprietario where Id_Proprietario >= :owner");
        row("transfers",
            "select count(*) > 0 from histo_muda_proprietario where "
            "Id_Histo_Muda_Proprietario >= :history and Id_Anterior_Proprietario is not null");
        row("owners without animals",
            "select count(*) > 0 from proprietario p where Id_Proprietario >= :owner and not "
            "exists (select 1 from animal a where a.Id_Proprietario = p.Id_Proprietario)");
    }
    void looksLikeTypedData() {
        QFETCH(QString, holds);
        QVERIFY(value(holds).toBool());
    }

    // Animals registered late must not pull their events onto their registration day: the
    // agenda's busiest day would then be one no clerk ever had.
    void noDayIsAPile() {
        // Groups synthetic attendances by their date part, the first ten characters, and takes the
        // busiest day. More than six fails and prints the count.
        const QVariant busiest =
            value(QStringLiteral("select max(c) from (select count(*) c from atendimento where "
                                 "Id_Atendimento >= :attendance group by "
                                 "substr(Data_Hora_Atendimento, 1, 10))"));
        QVERIFY2(busiest.toInt() <= 6, qPrintable(busiest.toString()));
    }

    void theAdministratorSignsIn() {
        // Both fixtures live for the whole test. The messages fixture gathers the text of each
        // message shown, and no text may appear.
        test::ShellFixture shell;
        test::ScriptedMessages messages;
        app::TfrmLogin_2 dialog;
        dialog.show();
        test::signIn(dialog, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("orbadil"));
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(app::signInState().userName, QStringLiteral("ADMINISTRADOR"));
    }

    // The owner search finds a synthetic owner by name, by CPF typed with its punctuation and
    // by the microchip of an animal typed without blanks.
    void theOwnerSearchFindsSyntheticOwners() {
        QSqlQuery pick(main());
        // Picks an active individual owner whose synthetic animal has a chip typed with blanks, so
        // the microchip search also has to ignore blanks.
        QVERIFY(pick.exec(
            QStringLiteral("select p.Id_Proprietario, p.Nome, p.Num_CPF_CNPJ, a.Num_Microchip "
                           "from animal a join proprietario p on p.Id_Proprietario = "
                           "a.Id_Proprietario where a.Id_Animal >= %1 and p.Status_Registro = "
                           "'ATIVO' and p.Tipo_Pessoa = 'FÍSICA' and instr(a.Num_Microchip, ' ') "
                           "> 0 limit 1")
                .arg(outcome.firstKeys.animal)));
        QVERIFY(pick.next());
        const QString owner = pick.value(0).toString();
        const QString cpf = pick.value(2).toString();
        // Three searches: the first eight characters of the name, the CPF with its punctuation
        // restored, and the chip without blanks or its first four characters. For example, digits
        // 12345678901 become 123.456.789-01.
        const struct {
            const char* field;
            QString text;
        } searches[] = {
            {"Nome prop.", pick.value(1).toString().left(8)},
            {"CPF / CNPJ",
             cpf.left(3) + u'.' + cpf.mid(3, 3) + u'.' + cpf.mid(6, 3) + u'-' + cpf.mid(9)},
            {"Microchip", pick.value(3).toString().remove(u' ').mid(4)},
        };
        test::ScriptedMessages messages;
        for (const auto& s : searches) {
            // A fresh window per search, deleted at the end of each pass. QPointer turns null if
            // the window is destroyed first, and deleting null does nothing.
            QPointer window = new registry::TfrmConsultaProprietario({});
            window->show();
            auto* fields = test::find<QComboBox>(*window, "cbbCampo");
            fields->setCurrentIndex(fields->findText(QString::fromUtf8(s.field)));
            test::type(*window, "edtTexto", s.text);
            test::click(*window, "bmpLocalizar");
            // The owner id is read from the grid's first column, and the picked owner must be
            // among the rows found.
            const QAbstractItemModel* rows = test::find<DbGrid>(*window, "dbgPrincipal")->model();
            QStringList owners;
            for (int r = 0; r < rows->rowCount(); ++r)
                owners << rows->index(r, 0).data().toString();
            QVERIFY2(owners.contains(owner), s.field);
            delete window;
        }
        QCOMPARE(messages.texts(), QStringList());
    }

    void theSameSeedGivesTheSameRowsAnotherSeedOthers() {
        QTemporaryDir first;
        QTemporaryDir again;
        QTemporaryDir other;
        // Three data sets at scale 0.001, two with seed 7 and one with seed 8. All three are
        // hashed with the first run's keys, so the same thresholds choose the rows compared.
        const auto keys = generateQuietly(first.path(), 0.001, 7).firstKeys;
        generateQuietly(again.path(), 0.001, 7);
        generateQuietly(other.path(), 0.001, 8);
        const QStringList expected = digests(first.path(), keys);
        QCOMPARE(digests(again.path(), keys), expected);
        QVERIFY(digests(other.path(), keys) != expected);
    }

    void refusesAFolderWithDataUnlessToldToReplace() {
        QTemporaryDir folder;
        const QStringList options = {QStringLiteral("--dir"), folder.path(),
                                     QStringLiteral("--scale"), QStringLiteral("0.0005")};
        // The first run into an empty folder succeeds and reports each table on the error stream.
        // This includes 250 rows of proprietario at scale 0.0005, a quarter of the 1000 at kScale,
        // and a rows-per-second rate.
        Command run = runCommand(options);
        QCOMPARE(run.code, 0);
        QVERIFY2(run.err.contains(QStringLiteral("proprietario")) &&
                     run.err.contains(QStringLiteral("250 linhas")) &&
                     run.err.contains(QStringLiteral("linhas/s")),
                 qPrintable(run.err));
        // Thresholds come from the class-wide run. This digest only compares the folder with
        // itself before and after the later runs.
        const QStringList digest = digests(folder.path(), outcome.firstKeys);

        // The same options again must exit with 1 and mention --replace. An unchanged digest shows
        // nothing was rewritten.
        run = runCommand(options);
        QCOMPARE(run.code, 1);
        QVERIFY2(run.err.contains(QStringLiteral("--replace")), qPrintable(run.err));
        QCOMPARE(digests(folder.path(), outcome.firstKeys), digest);

        // With --replace and another seed the run succeeds, and the data must differ from before.
        run = runCommand(options + QStringList{QStringLiteral("--replace"),
                                               QStringLiteral("--seed"), QStringLiteral("5")});
        QCOMPARE(run.code, 0);
        QVERIFY(digests(folder.path(), outcome.firstKeys) != digest);
    }

    // One database with data is enough to keep the folder as it is.
    void refusesWhenAnyDatabaseHoldsData() {
        QTemporaryDir folder;
        // Only kerno.db exists, holding nine bytes of text. The run must exit with 1, add no other
        // file and leave the size at 9.
        QFile kerno(QDir(folder.path()).filePath(QStringLiteral("kerno.db")));
        QVERIFY(kerno.open(QIODevice::WriteOnly));
        kerno.write("not empty");
        kerno.close();
        const Command run = runCommand({QStringLiteral("--dir"), folder.path()});
        QCOMPARE(run.code, 1);
        QCOMPARE(filesIn(folder.path()), QStringList{QStringLiteral("kerno.db")});
        QCOMPARE(kerno.size(), qint64(9));
    }

    void refusesBadOptions_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("message");
        // Bad values for scale or seed exit with 1 and their own message. An unknown option or a
        // stray argument exits with 2 and names it. Scale 11 is refused while 0.0005 passes.
        QTest::newRow("zero scale") << QStringList{"--scale", "0"} << 1 << "Escala inválida";
        QTest::newRow("negative scale") << QStringList{"--scale", "-1"} << 1 << "Escala inválida";
        QTest::newRow("scale not a number")
            << QStringList{"--scale", "x"} << 1 << "Escala inválida";
        QTest::newRow("scale too large") << QStringList{"--scale", "11"} << 1 << "Escala inválida";
        QTest::newRow("negative seed") << QStringList{"--seed", "-3"} << 1 << "Semente inválida";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "bogus";
        QTest::newRow("stray argument") << QStringList{"extra"} << 2 << "extra";
    }
    void refusesBadOptions() {
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, message);
        // Each row gets its own empty folder, which must still be empty after the refused run.
        QTemporaryDir folder;
        const Command run =
            runCommand(QStringList{QStringLiteral("--dir"), folder.path()} + arguments);
        QCOMPARE(run.code, code);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(filesIn(folder.path()), QStringList());
    }
};

QTEST_MAIN(DatagenTest)
#include "tst_datagen.moc"
