// Screen 48's special booking tab on the data set: its owner search by a piece of the name and
// by CPF/CNPJ (click to grid painted), and the owner information of the owner with the most
// attendances (code typed to memo filled).

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <algorithm>
#include <stdexcept>

#include "bench_scheduling/schedulingfigures.h"
#include "db/recordset.h"
#include "scheduling/specialbookingtab.h"
#include "scheduling/tmapadisponibilidadepesquisa.h"

namespace orbadil::bench {

namespace {

// Median targets in ms: the name search, the CPF/CNPJ search and the owner information.
constexpr Target kAnywhere{400, " ms"};
constexpr Target kDocument{30, " ms"};
constexpr Target kInformation{30, " ms"};

// Read once from the data set and shared by the three timed paths, so every run uses the same
// inputs.
struct OwnerInputs {
    QString document;
    QString namePiece;  // from the middle of a surname, as a clerk remembers it
    QString busiestOwner;
    qint64 attendances = 0;
};

OwnerInputs readInputs() {
    OwnerInputs in;
    // The first owner, by Id, at or above the midpoint of the Id range whose trimmed CPF/CNPJ is
    // 11 characters long and whose trimmed name holds a space. With Ids 1 to 1001 the midpoint is
    // 501.
    QSqlQuery owner = rawQuery(QStringLiteral(
        "select trim(Nome), trim(Num_CPF_CNPJ) from proprietario where Id_Proprietario >= "
        "(select (min(Id_Proprietario) + max(Id_Proprietario)) / 2 from proprietario) and "
        "length(trim(Num_CPF_CNPJ)) = 11 and trim(Nome) glob '* *' order by Id_Proprietario "
        "limit 1"));
    if (!owner.next()) throw std::runtime_error("the data set has no owner with a CPF");
    // The glob on the trimmed name makes sure it holds a space, so the name splits into at least
    // two words and the last one is taken as the surname.
    const QStringList words = owner.value(0).toString().split(u' ', Qt::SkipEmptyParts);
    const QString surname = words.last();
    // Drops the first letter and keeps up to five after it. "ABCDEFGH" gives "BCDEF"; a
    // four-letter "ABCD" gives "BCD".
    in.namePiece = surname.mid(1, std::min<qsizetype>(5, surname.size() - 1));
    in.document = owner.value(1).toString();
    // The owner with the most attendances, counting only rows that name an owner.
    QSqlQuery busiest = rawQuery(QStringLiteral(
        "select Id_Proprietario, count(*) from atendimento where Id_Proprietario is not null "
        "group by Id_Proprietario order by 2 desc limit 1"));
    if (!busiest.next()) throw std::runtime_error("the data set has no attendance");
    in.busiestOwner = busiest.value(0).toString();
    in.attendances = busiest.value(1).toLongLong();
    return in;
}

// choice is the index set in cbbSelecione: the callers pass 1 with the name piece and 0 with the
// CPF/CNPJ.
void timeSearch(const CommonOptions& o, const QString& label, Target target, int choice,
                const QString& data) {
    scheduling::TMapaDisponibilidadePesquisa dialog;
    showActive(dialog);
    child<QComboBox>(dialog, "cbbSelecione")->setCurrentIndex(choice);
    child<QLineEdit>(dialog, "edtDados")->setText(data);
    auto* find = child<QPushButton>(dialog, "bmpPesquisar");
    // Each run fills three series: the click until events settle, then the same statement read
    // through db::Query, then read through the plain C API. Run 0 is the warm-up and is printed as
    // "first".
    Series s{label, {}, target, {}};
    Series layer{QStringLiteral("    our layer: Query, every field read"), {}, {}, {}};
    Series direct{QStringLiteral("    plain SQLite C API, same SQL"), {}, {}, {}};
    PlainSqlite plain(db::Connections::current().allSettings());
    int layerRows = 0;
    int plainRows = 0;
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([&] {
            find->click();
            settle();
        }));
        // The statement is taken from the dialog after each click, so both reads run exactly what
        // the dialog ran. finalSql throws if the rewrite leaves parameters or splits the
        // statement.
        const QStringList statement = dialog.rows().lines();
        layer.ms.push_back(elapsedMs([&] { layerRows = readAllThroughLayer(statement); }));
        const QByteArray sql = finalSql(statement);
        direct.ms.push_back(elapsedMs([&] { plainRows = plain.readAll(sql); }));
    }
    // Row counts are taken after the last run.
    s.rows = QString::number(dialog.rows().rowCount());
    layer.rows = QString::number(layerRows);
    direct.rows = QString::number(plainRows);
    print(s);
    print(layer);
    print(direct);
}

void timeInformation(const CommonOptions& o, const OwnerInputs& in) {
    scheduling::SpecialBookingTab tab;
    showActive(tab);
    auto* code = child<QLineEdit>(tab, "mkeIdProprietario");
    auto* memo = child<QPlainTextEdit>(tab, "memInformacoes");
    Series s{QStringLiteral("owner information of owner %1 (%2 attendances)")
                 .arg(in.busiestOwner)
                 .arg(in.attendances),
             {},
             kInformation,
             {}};
    // Clearing the memo sits outside the timed step, so each run fills it from empty without the
    // clearing being counted.
    for (int run = 0; run <= o.runs; ++run) {
        memo->clear();
        s.ms.push_back(elapsedMs([&] {
            code->setText(in.busiestOwner);
            tab.showOwner();
            settle();
        }));
    }
    // The memo's line count stands in the rows column.
    s.rows = QString::number(memo->document()->blockCount());
    print(s);
}

}  // namespace

// The name search, then the CPF/CNPJ search, then the owner information, each on a window of its
// own.
void mapOwnerSearch(const CommonOptions& o) {
    const OwnerInputs in = readInputs();
    timeSearch(o, QStringLiteral("48 owner search: name anywhere '%1'").arg(in.namePiece),
               kAnywhere, 1, in.namePiece);
    timeSearch(o, QStringLiteral("48 owner search: CPF/CNPJ %1").arg(in.document), kDocument, 0,
               in.document);
    timeInformation(o, in);
}

}  // namespace orbadil::bench
