/*
 * Reads and writes a professional's three schedule lists (journeys, impediments and extra hours)
 * and deletes them along with the professional. read runs one select per list and turns each row
 * into a ScheduleLine, using NameLookup caches so each unit or weekday name is queried only once.
 * save checks the key and resolves every journey's weekday id before its first write. It then
 * marks the old journeys inactive, takes the next control number, replaces the rows of each list
 * and posts the professional's record set last. Keys are joined into statement text only after
 * passing db::isDigitsOnly; row values are bound as parameters.
 */
#include "scheduling/professionalstore.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

#include "common/error.h"
#include "db/connections.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::scheduling {

// Keeps only the periods of the lines, in the same order, for the conflict test.
QList<Period> periodsOf(const QList<ScheduleLine>& lines) {
    QList<Period> out;
    out.reserve(lines.size());
    for (const ScheduleLine& line : lines) out << line.period;
    return out;
}

namespace {

// Used by read, remove and clearPeriods, which append a key directly after it; every caller has
// checked that key with db::isDigitsOnly first.
const QString kWhereProfessional = QStringLiteral(" where id_Profissional = ");

// A stored key as text; empty for NULL, so no statement is built around it.
QString keyText(const db::Query& query, const QString& field) {
    const QVariant value = query.value(field);
    // The value goes through toLongLong, so a stored 42 becomes "42" whatever numeric type the
    // column has.
    return value.isNull() ? QString() : QString::number(value.toLongLong());
}

// Names by key, each read once per list.
class NameLookup {
  public:
    // statement_ holds two lines: the select, and a where clause ending in "= " to which the key
    // is appended.
    explicit NameLookup(QStringList statement) : statement_(std::move(statement)) {}
    // A key that is not all digits gives an empty name with no query and nothing cached. A key
    // seen before returns its cached name. Otherwise the query runs once and its result is stored,
    // including an empty name when no row matches, so a missing key is never queried twice.
    QString operator()(const QString& key) {
        if (!db::isDigitsOnly(key)) return {};
        auto it = names_.find(key);
        if (it != names_.end()) return *it;
        db::Query q;
        q.add(statement_.first());
        q.add(statement_.last() + key);
        q.open();
        return *names_.insert(key, q.eof() ? QString() : q.text(QStringLiteral("nome")));
    }

  private:
    QStringList statement_;
    QHash<QString, QString> names_;
};

// Makes one line per row. The unit key is stored as text along with its name. The two stored
// date-times are split into dates and times: a row from 08:00 on one date to 17:00 on another
// becomes those two dates with 08:00 and 17:00. Only when weekdays is given does the line get a
// name from Id_Dia_Semana; otherwise weekday stays empty.
QList<ScheduleLine> readLines(const QStringList& statement, NameLookup& units,
                              NameLookup* weekdays) {
    db::Query q;
    for (const QString& line : statement) q.add(line);
    QList<ScheduleLine> lines;
    for (q.open(); !q.eof(); q.next()) {
        ScheduleLine line;
        line.unit = keyText(q, QStringLiteral("Id_Unidade_Trabalho"));
        line.unitName = units(line.unit);
        const QDateTime start = q.dateTime(QStringLiteral("Data_Hora_Inicial"));
        const QDateTime end = q.dateTime(QStringLiteral("Data_Hora_Final"));
        line.period = {start.date(), end.date(), start.time(), end.time()};
        if (weekdays) line.weekday = (*weekdays)(keyText(q, QStringLiteral("Id_Dia_Semana")));
        lines << line;
    }
    return lines;
}

// Executes a statement that returns no rows, added one text line at a time.
void run(const QStringList& statement) {
    db::Query q;
    for (const QString& line : statement) q.add(line);
    q.exec();
}

// A digits-only unit binds as its integer. Anything else, including an empty unit, binds an
// integer-typed null, so the column gets NULL.
QVariant unitValue(const ScheduleLine& line) {
    if (db::isDigitsOnly(line.unit)) return line.unit.toInt();
    return QVariant(QMetaType(QMetaType::Int));
}

// Each weekday's id, looked up by the name the line carries; a name dia_semana lacks stops
// the save before anything is written.
QHash<QString, int> weekdayIds(const QList<ScheduleLine>& journeys) {
    QHash<QString, int> ids;
    for (const ScheduleLine& line : journeys) {
        // Each distinct name is looked up once; later lines with the same day reuse the first id.
        if (ids.contains(line.weekday)) continue;
        db::Query q;
        q.add(QStringLiteral(" select * from dia_semana"));
        q.add(QStringLiteral(" where nome = ") + db::quoted(line.weekday));
        q.open();
        if (q.eof())
            throw Error(QStringLiteral("O dia da semana \"%1\" não está cadastrado na tabela "
                                       "dia_semana. Nada foi gravado.")
                            .arg(line.weekday));
        ids.insert(line.weekday, q.integer(QStringLiteral("id_dia_semana")));
    }
    return ids;
}

// Marks every journey row of the professional INATIVO, then returns the highest stored controle
// plus one, or 1 when the select returns no row. Because it writes, save calls it only after
// weekdayIds has passed.
int nextControl(const QString& key) {
    run({QStringLiteral(" update jornada_trabalho set status_registro = 'INATIVO'"),
         QStringLiteral(" where id_profissional =  ") + key});
    db::Query q;
    q.add(QStringLiteral(" select max(controle) as valor from jornada_trabalho "));
    q.add(QStringLiteral(" where id_profissional =  ") + key);
    q.open();
    return (q.eof() ? 0 : q.integer(QStringLiteral("valor"))) + 1;
}

// Joins startDate with startTime and endDate with endTime into the bound start and end, and binds
// the unit value; both insert kinds share it.
void bindPeriod(db::Query& q, const ScheduleLine& line) {
    const Period& p = line.period;
    q.setParam(QStringLiteral("inicio"), QDateTime(p.startDate, p.startTime));
    q.setParam(QStringLiteral("fim"), QDateTime(p.endDate, p.endTime));
    q.setParam(QStringLiteral("unidade"), unitValue(line));
}

// Inserts one row per line, all ATIVO and sharing one control number, with consecutive ids
// starting from db::nextKeyNewest. weekdays must hold every line's weekday name, as save ensures
// through weekdayIds; value() would otherwise bind 0.
void writeJourneys(const QString& key, const QList<ScheduleLine>& lines, int control,
                   const QHash<QString, int>& weekdays) {
    int id = db::nextKeyNewest(QStringLiteral("Jornada_Trabalho"),
                               QStringLiteral("Id_Jornada_Trabalho"));
    for (const ScheduleLine& line : lines) {
        db::Query q;
        q.add(
            QStringLiteral("insert into jornada_trabalho (Id_Jornada_Trabalho, Id_Profissional, "
                           "Id_Unidade_Trabalho, Data_Hora_Inicial, Data_Hora_Final, "
                           "Id_Dia_Semana, Status_Registro, Controle)"));
        q.add(QStringLiteral(
            " values (:id, :profissional, :unidade, :inicio, :fim, :dia, 'ATIVO', :controle)"));
        q.setParam(QStringLiteral("id"), id++);
        q.setParam(QStringLiteral("profissional"), key.toInt());
        bindPeriod(q, line);
        q.setParam(QStringLiteral("dia"), weekdays.value(line.weekday));
        q.setParam(QStringLiteral("controle"), control);
        q.exec();
    }
}

// Impediments and extra hours share their shape.
struct PeriodTable {
    // table and keyColumn name the insert's target; deleteLine is the first line of every delete
    // on that table.
    QString table, keyColumn, deleteLine;
};

const PeriodTable kImpediments{QStringLiteral("Impedimento"), QStringLiteral("Id_Impedimento"),
                               QStringLiteral(" delete from impedimento ")};
const PeriodTable kExtras{QStringLiteral("Jornada_Trabalho_Execao"),
                          QStringLiteral("Id_Jornada_Trabalho_Execao"),
                          QStringLiteral(" delete from Jornada_Trabalho_Execao ")};

// A new professional clears the rows of each line's unit; a line without a unit has none.
void clearPeriods(const PeriodTable& t, const QString& key, const QList<ScheduleLine>& lines,
                  bool inserting) {
    // When editing, all of the professional's rows go in a single delete.
    if (!inserting) return run({t.deleteLine, kWhereProfessional + key});
    QSet<QString> cleared;
    for (const ScheduleLine& line : lines) {
        // Each distinct digits-only unit gets one delete. Units "3", "3" and "" give a single
        // delete for unit 3, and rows of other units are left alone.
        if (!db::isDigitsOnly(line.unit) || cleared.contains(line.unit)) continue;
        cleared.insert(line.unit);
        run({t.deleteLine, QStringLiteral(" where id_unidade_trabalho =") + line.unit,
             QStringLiteral(" and id_Profissional = ") + key});
    }
}

// Uses the same id scheme as writeJourneys, without the weekday or control columns.
void writePeriods(const PeriodTable& t, const QString& key, const QList<ScheduleLine>& lines) {
    int id = db::nextKeyNewest(t.table, t.keyColumn);
    for (const ScheduleLine& line : lines) {
        db::Query q;
        q.add(QStringLiteral("insert into %1 (%2, Id_Profissional, Id_Unidade_Trabalho, "
                             "Data_Hora_Inicial, Data_Hora_Final)")
                  .arg(t.table, t.keyColumn));
        q.add(QStringLiteral(" values (:id, :profissional, :unidade, :inicio, :fim)"));
        q.setParam(QStringLiteral("id"), id++);
        q.setParam(QStringLiteral("profissional"), key.toInt());
        bindPeriod(q, line);
        q.exec();
    }
}

// Throws before any statement is built, so save and remove never put an invalid key into statement
// text.
void requireKey(const QString& key) {
    if (!db::isDigitsOnly(key)) throw Error(QStringLiteral("Profissional sem código válido."));
}

}  // namespace

// An invalid key gives three empty lists without any query. The unit lookup is shared by all three
// lists, so a unit is read once across them. Only journeys are filtered to ATIVO rows and carry
// weekday names.
Schedules ProfessionalStore::read(const QString& professional) {
    Schedules s;
    if (!db::isDigitsOnly(professional)) return s;
    NameLookup units({QStringLiteral(" select nome from unidade_trabalho "),
                      QStringLiteral(" where id_Unidade_Trabalho = ")});
    NameLookup weekdays({QStringLiteral(" select nome from dia_semana  "),
                         QStringLiteral(" where id_dia_semana = ")});
    s.journeys = readLines(
        {QStringLiteral("select * from jornada_trabalho  "), kWhereProfessional + professional,
         QStringLiteral(" and status_registro = 'ATIVO'")},
        units, &weekdays);
    s.impediments = readLines(
        {QStringLiteral(" select * from impedimento  "), kWhereProfessional + professional}, units,
        nullptr);
    s.extras = readLines({QStringLiteral(" select * from Jornada_Trabalho_Execao  "),
                          kWhereProfessional + professional},
                         units, nullptr);
    return s;
}

// Order matters. requireKey and weekdayIds can throw before anything is written. nextControl then
// inactivates the old journeys and reads the highest control number before an edit deletes them,
// so the new rows get a number above any the professional had. When inserting, old journeys are
// only inactivated, not deleted. Each other list is cleared and rewritten, and the record set is
// posted last.
void ProfessionalStore::save(db::RecordSet& professional, const QString& key,
                             const Schedules& schedules, bool inserting) {
    requireKey(key);
    const QHash<QString, int> weekdays = weekdayIds(schedules.journeys);
    const int control = nextControl(key);
    if (!inserting)
        run({QStringLiteral(" delete from  jornada_trabalho "),
             QStringLiteral(" where id_profissional = ") + key});
    writeJourneys(key, schedules.journeys, control, weekdays);
    clearPeriods(kImpediments, key, schedules.impediments, inserting);
    writePeriods(kImpediments, key, schedules.impediments);
    clearPeriods(kExtras, key, schedules.extras, inserting);
    writePeriods(kExtras, key, schedules.extras);
    professional.post();
}

void ProfessionalStore::remove(const QString& professional) {
    requireKey(professional);
    // The four deletes run through db::writeTogether with an empty first argument. The schedule
    // rows are deleted before the professional's own row.
    db::writeTogether({}, [&] {
        run({QStringLiteral(" delete from jornada_trabalho  "), kWhereProfessional + professional});
        run({kImpediments.deleteLine, kWhereProfessional + professional});
        run({kExtras.deleteLine, kWhereProfessional + professional});
        run({QStringLiteral(" delete from profissional "),
             QStringLiteral(" where id_profissional = ") + professional});
    });
}

}  // namespace orbadil::scheduling
