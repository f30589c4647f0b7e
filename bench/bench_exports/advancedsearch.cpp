// Screen 046 on the data set: searches by each kind of criterion, the search with none (count,
// grid, peak memory in a child process) and the export of that result.

#include <unistd.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "bench_exports/exportfigures.h"
#include "db/query.h"
#include "db/recordset.h"
#include "utilities/tfrmpesquisaavancado.h"

namespace orbadil::bench {

using utilities::TfrmPesquisaAvancado;

namespace {

// Ceilings for the search figures, each a number paired with the unit printed after it; lookups by
// key or document get the tightest, searches that match text anywhere get a looser one.
constexpr Target kLookup{100, " ms"};
constexpr Target kPrefix{500, " ms"};
constexpr Target kAnywhere{3000, " ms"};
constexpr Target kCount{4000, " ms"};
constexpr Target kGrid{20000, " ms"};
constexpr Target kExport{20000, " ms"};
// Compared with the probe's peak in MB, which peakMemory computes as kB / 1024: 1572864 kB gives
// 1536 MB, exactly this ceiling.
constexpr Target kPeakMemory{1536, " MB"};

// One search: the fields typed, by objectName.
struct Search {
    // Label of the printed row; the bench prefixes it with "046 search: ".
    QString path;
    Target target;
    // Pairs of a child objectName and the text to put in it; the child may be a QComboBox or a
    // line edit, and type() handles both.
    QList<std::pair<const char*, QString>> fields;
};

// The single value scalar returns for the statement, as text with surrounding blanks trimmed.
QString text(const QString& sql) {
    return scalar(sql).toString().trimmed();
}

// Inputs taken from the data set, so that each search finds what its figure speaks of.
QList<Search> searches() {
    // One row gives the inputs for all four lookups, so every lookup points at the same active
    // owner. If fewer than 50,001 active owners have both documents filled, no row comes back and
    // the next line throws.
    QSqlQuery owner = rawQuery(QStringLiteral(
        "select a.Id_Animal, b.Num_CPF_CNPJ, b.Num_CI, b.Nome from animal a join proprietario b "
        "on (a.Id_Proprietario = b.Id_Proprietario) where b.Status_Registro = 'ATIVO' "
        "and b.Num_CI <> '' and b.Num_CPF_CNPJ <> '' limit 1 offset 50000"));
    // Throwing stops the bench here, before any lookup is typed without an input.
    if (!owner.next()) throw std::runtime_error("no active owner with documents");
    // A name that between 2,000 and 9,000 animals share; the search below drops its last character
    // to make a prefix, so the prefix matches at least those animals.
    const QString animalName = text(QStringLiteral(
        "select Nome from animal group by Nome having count(*) between 2000 and 9000 limit 1"));
    // The most frequent street whose name starts with "DOS C".
    const QString street = text(QStringLiteral(
        "select NOM_LOGR from endereco where NOM_LOGR like 'DOS C%' group by NOM_LOGR "
        "order by count(*) desc limit 1"));
    // The '?' is replaced in the text by the street in single quotes, not bound as a parameter.
    const QString number = text(QStringLiteral("select NUM_IMOV_LOGR from endereco where "
                                               "NOM_LOGR = ? and NUM_IMOV_LOGR > 0 limit 1")
                                    .replace(u'?', u'\'' + street + u'\''));
    const QString bairro = text(QStringLiteral(
        "select NUM_BAIR from endereco where NUM_BAIR is not null limit 1 offset 1000"));
    // The street name without its last two characters: a 10-character name gives its first 8.
    const QString streetPrefix = street.left(street.size() - 2);
    // Eleven searches: four lookups, three prefixes, and four with the looser ceiling, the last of
    // which sets only the three lists.
    return {
        {QStringLiteral("animal key"), kLookup, {{"edtCodigoAnimal", owner.value(0).toString()}}},
        {QStringLiteral("CPF / CNPJ"), kLookup, {{"edtCPF_CNPJ", owner.value(1).toString()}}},
        {QStringLiteral("identity card"), kLookup, {{"edtIdentidade", owner.value(2).toString()}}},
        {QStringLiteral("owner name"), kLookup, {{"edtNomeProp", owner.value(3).toString()}}},
        {QStringLiteral("animal name prefix '%1'").arg(animalName.left(animalName.size() - 1)),
         kPrefix,
         {{"edtNomeAnimal", animalName.left(animalName.size() - 1)}}},
        {QStringLiteral("street prefix '%1'").arg(streetPrefix),
         kPrefix,
         {{"edtLogradouro", streetPrefix}}},
        {QStringLiteral("street prefix '%1', number %2").arg(streetPrefix, number),
         kPrefix,
         {{"edtLogradouro", streetPrefix}, {"edtNumero", number}}},
        {QStringLiteral("marks anywhere 'PATA'"),
         kAnywhere,
         {{"edtSinais", QStringLiteral("PATA")}}},
        {QStringLiteral("complement anywhere 'GALP'"),
         kAnywhere,
         {{"edtComplemento", QStringLiteral("GALP")}}},
        {QStringLiteral("colour 'CARAMELO'"), kAnywhere, {{"edtCor", QStringLiteral("CARAMELO")}}},
        {QStringLiteral("lists only: neighbourhood %1, species 2, female").arg(bairro),
         kAnywhere,
         {{"cbbBairro", bairro},
          {"cbbEspecie", QStringLiteral("2")},
          {"cbbSexo", QStringLiteral("F")}}},
    };
}

// Skips a line edit whose parent is a QComboBox or a spin box, since that edit is the box's own
// editor; combo boxes are emptied through setEditText in the second loop instead.
void clearCriteria(TfrmPesquisaAvancado& w) {
    for (QLineEdit* edit : w.findChildren<QLineEdit*>())
        if (!edit->parentWidget()->inherits("QComboBox") &&
            !edit->parentWidget()->inherits("QAbstractSpinBox"))
            edit->clear();
    for (QComboBox* list : w.findChildren<QComboBox*>()) list->setEditText(QString());
}

// Clearing first keeps the previous search's fields from adding to this one's criteria.
void type(TfrmPesquisaAvancado& w, const Search& s) {
    clearCriteria(w);
    for (const auto& [name, value] : s.fields) {
        QWidget* input = child<QWidget>(w, name);
        // Combo boxes get edit text; any other named input is treated as a QLineEdit.
        if (auto* list = qobject_cast<QComboBox*>(input))
            list->setEditText(value);
        else
            static_cast<QLineEdit*>(input)->setText(value);
    }
}

// Each run clicks "bmpPesquisar"; the row count is read from the grid after the last run.
Series timedSearch(TfrmPesquisaAvancado& w, const QString& path, const Target& target, int runs) {
    auto* find = child<QPushButton>(w, "bmpPesquisar");
    Series s = timedRuns(path, target, runs, [&] { find->click(); });
    s.rows = QString::number(w.rows().rowCount());
    return s;
}

// Runs the count statement built from a search with no criteria straight through db::Query, with
// no screen, so the count's time stands apart from filling the grid. Each of the runs + 1 runs
// builds a fresh Query; the last run's "valor" becomes the row figure.
void countAlone(int runs) {
    const QStringList count = utilities::countStatement(utilities::searchStatement({}).lines);
    Series s{QStringLiteral("no criterion: count"), {}, kCount, {}};
    QString rows;
    for (int run = 0; run <= runs; ++run)
        s.ms.push_back(elapsedMs([&] {
            db::Query q;
            for (const QString& line : count) q.add(line);
            q.open();
            rows = q.text(QStringLiteral("valor"));
        }));
    s.rows = rows;
    print(s);
}

// Exports whatever the grid holds at the time, so it has to follow the no-criterion search in
// advancedSearch.
void exportAll(TfrmPesquisaAvancado& w, const ExportOptions& o, QuietMessages& messages) {
    const QString chosen = QDir(o.out).filePath(QStringLiteral("pesquisa"));
    // The chosen path is handed to QuietMessages before any click.
    messages.savePath = chosen;
    Series s{QStringLiteral("no criterion: export to dBase"),
             QString::number(w.rows().rowCount()),
             kExport,
             {}};
    for (int run = 0; run <= o.runs; ++run) {
        s.ms.push_back(elapsedMs([&] { child<QPushButton>(w, "bmpExportar")->click(); }));
        // Removing the data file and syncing after each run means the next run starts with no
        // older file and no pending writes.
        QFile::remove(exports::exportPaths(chosen).data);
        ::sync();
    }
    print(s);
}

// The figures come from a child process running advancedSearchMemoryProbe, so the searches already
// run here do not raise the peak it reports.
void peakMemory(const ExportOptions& o) {
    const QHash<QString, qint64> figures = probeFigures(o, "advancedsearch-memory");
    const double peakMb = double(figures.value(QStringLiteral("peak_kb"))) / 1024;
    printRow(QStringLiteral("no criterion: peak resident memory, grid filled"),
             QString::number(figures.value(QStringLiteral("rows"))), {},
             number(peakMb) + QStringLiteral(" MB"), {}, targetText(kPeakMemory, peakMb));
    note(QStringLiteral("    before the search: %1 MB")
             .arg(double(figures.value(QStringLiteral("before_kb"))) / 1024, 0, 'f', 1));
}

}  // namespace

// The order matters: the typed searches, then the count alone, then a cleared screen searched with
// no criterion, whose grid the export then writes. The memory probe runs last, in its own process.
void advancedSearch(const ExportOptions& o) {
    QuietMessages messages;  // no box may wait for a click here
    TfrmPesquisaAvancado w;
    showActive(w);
    settle();
    // searches() queries the data set once, before the first search is typed.
    for (const Search& s : searches()) {
        type(w, s);
        print(timedSearch(w, QStringLiteral("046 search: ") + s.path, s.target, o.runs));
    }
    countAlone(o.runs);
    // Without this, the last typed search's fields would stay as criteria.
    clearCriteria(w);
    print(timedSearch(w, QStringLiteral("no criterion: count and grid filled"), kGrid, o.runs));
    exportAll(w, o, messages);
    peakMemory(o);
}

// VmHWM is the process's peak resident size; it is read before the one search and again after it.
// The lines printed as "name value" are what probeFigures reads back.
int advancedSearchMemoryProbe(const ExportOptions&) {
    TfrmPesquisaAvancado w;
    showActive(w);
    settle();
    const qint64 before = statusKb("VmHWM:");
    // A single click with no warm-up, since the figure wanted is the peak of one fill of the grid.
    child<QPushButton>(w, "bmpPesquisar")->click();
    settle();
    out() << "rows " << w.rows().rowCount() << "\nbefore_kb " << before << "\npeak_kb "
          << statusKb("VmHWM:") << Qt::endl;
    return 0;
}

}  // namespace orbadil::bench
