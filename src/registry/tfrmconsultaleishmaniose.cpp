/*
 * Searches canine visceral leishmaniasis samples on the DB_KERNO connection and lists them in a
 * grid whose row text colour follows each sample's result. The free functions build the statement
 * from the four entries and choose the colour, so they work without the window. search() checks
 * the entries, opens the statement through SortedRows, which fills the record set behind the grid,
 * and writes the row count to status panel 2. Column titles carry table-qualified sort fields
 * because the two joined tables share names such as numdistrito and numboletim.
 */
#include "registry/tfrmconsultaleishmaniose.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/sortedrows.h"
#include "common/statuspanels.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::registry {

namespace {

// The same constants paint both the rows and the legend swatches, so a change here changes both.
const QColor kPositive = Qt::red;
const QColor kInconclusive = Qt::darkGreen;
const QColor kNotReactive = Qt::blue;

// The select ends with its join conditions, so each filled entry can be appended as one more "and"
// line.
QStringList selectLines() {
    return {
        QStringLiteral(" select b.codAmostra, b.numboletim, b.nompropri, b.tipolograd, "
                       "b.desclograd, b.numendprop, "),
        QStringLiteral(" b.aptocomprop, b.nomecao, b.resultamostra, b.confamostra, "
                       "b.dtconfamostra, "),
        QStringLiteral(" a.numdistrito, a.dtcoleta, a.catboletim, a.numproto, a.codlab, "
                       "b.caosexo  "),
        QStringLiteral(" from sa001041 a, sa001042 b "),
        QStringLiteral(" where a.numinca = b.numinca "),
        QStringLiteral(" and a.numdistrito = b.numdistrito "),
        QStringLiteral(" and  a.numboletim = b.numboletim "),
    };
}

// field is the bare name the record set returns, and sortField is the table-qualified name that a
// title click orders by.
GridColumn column(const char* title, const char* field, const char* order) {
    return {.title = QString::fromUtf8(title),
            .field = QLatin1String(field),
            .sortField = QLatin1String(order)};
}

// A title click orders by the column's own table and field.
QList<GridColumn> resultColumns() {
    return {
        column("Resultado exame.", "resultamostra", "b.resultamostra"),
        column("Conf. resultado", "confamostra", "b.confamostra"),
        column("Distrito", "numdistrito", "a.numdistrito"),
        column("Cód. Amostra", "codAmostra", "b.codAmostra"),
        column("Proprietário", "nompropri", "b.nompropri"),
        column("Animal", "nomecao", "b.nomecao"),
        column("Sexo", "caosexo", "b.caosexo"),
        column("Tipo Lograd.:", "tipolograd", "b.tipolograd"),
        column("Logradouro", "desclograd", "b.desclograd"),
        column("Nº Imovel", "numendprop", "b.numendprop"),
        column("Complemento", "aptocomprop", "b.aptocomprop"),
        column("Boletim", "numboletim", "b.numboletim"),
        column("Dt. confirmação", "dtconfamostra", "b.dtconfamostra"),
        column("Cód. lab.", "codlab", "a.codlab"),
    };
}

// Fields are looked up by name on each call, so the colour does not depend on the order of the
// grid's columns.
QColor rowColour(const db::RecordSet& rows, int row) {
    const auto text = [&](const char* field) {
        return rows.value(row, rows.fieldIndex(QLatin1String(field))).toString();
    };
    return leishmaniasisColour(text("resultamostra"), text("confamostra"));
}

// A 14-pixel box next to its caption. The colour is set on the Window role because that is the
// role autoFillBackground paints.
QWidget* swatch(const QColor& colour, const QString& caption) {
    auto* item = new QWidget;
    auto* layout = new QHBoxLayout(item);
    layout->setContentsMargins(0, 0, 12, 0);
    auto* box = new QLabel;
    box->setFixedSize(14, 14);
    box->setAutoFillBackground(true);
    QPalette look = box->palette();
    look.setColor(QPalette::Window, colour);
    box->setPalette(look);
    layout->addWidget(box);
    layout->addWidget(new QLabel(caption));
    return item;
}

}  // namespace

// Each entry is trimmed before use, and a blank entry adds no line. For example, a dog name "REX"
// adds " and b.nomecao LIKE " with the quoted "REX%", which matches names starting with it. A
// street is matched anywhere in the name because it gets a % on both sides.
QStringList leishmaniasisStatement(const LeishmaniasisCriteria& criteria) {
    QStringList lines = selectLines();
    const QString sample = criteria.sample.trimmed();
    const QString dog = criteria.dog.trimmed();
    const QString street = criteria.street.trimmed();
    const QString house = criteria.house.trimmed();
    if (!sample.isEmpty()) lines << QStringLiteral(" and b.codAmostra = ") + db::quoted(sample);
    if (!dog.isEmpty()) lines << QStringLiteral(" and b.nomecao LIKE ") + db::quoted(dog + u'%');
    if (!street.isEmpty())
        lines << QStringLiteral("  and b.desclograd LIKE ") + db::quoted(u'%' + street + u'%');
    // The house number is the only entry appended without quoting, which is why search() validates
    // it before building the statement.
    if (!house.isEmpty()) lines << QStringLiteral(" and b.numendprop =  ") + house;
    return lines;
}

// Both tests are needed. "12A" fails the digit check, while "99999999999" passes it but overflows
// int, so toInt leaves fits false. A blank text fails as well, because toInt finds no number in
// it.
bool leishmaniasisHouseIsValid(const QString& house) {
    const QString number = house.trimmed();
    bool fits = false;
    number.toInt(&fits);
    return db::isDigitsOnly(number) && fits;
}

// The first matching line decides; a result not confirmed "OK" is never coloured.
QColor leishmaniasisColour(const QString& result, const QString& confirmation) {
    // Worked case: result "PO" with confirmation "OK" gives red, while "NR" with an empty
    // confirmation returns an invalid QColor here, before the result is examined.
    if (confirmation != u"OK") return {};
    if (result == u"PO" || result == u"RE") return kPositive;
    if (result == u"IN" || result == u"MO") return kInconclusive;
    if (result == u"NR") return kNotReactive;
    return {};
}

// The entries are created in the initialiser list so that they exist before the layout rows and
// tab order below use them.
TfrmConsultaLeishmaniose::TfrmConsultaLeishmaniose(QWidget* parent)
    : QWidget(parent),
      qryPrincipal_(new db::RecordSet(QStringLiteral("DB_KERNO"), this)),
      dbgPrincipal_(new DbGrid(this)),
      edtNomeAnimal_(addEntry("edtNomeAnimal")),
      edtLogradouro_(addEntry("edtLogradouro")),
      edtNumero_(addEntry("edtNumero")),
      edtCodAmostra_(addEntry("edtCodAmostra")) {
    setObjectName(QStringLiteral("TfrmConsultaLeishmaniose"));
    setWindowTitle(QStringLiteral("045 - Consulta resultado de Leishmaniose Visceral Canina."));
    setAttribute(Qt::WA_DeleteOnClose);
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->setPlainBackground(QPalette::Button);
    dbgPrincipal_->setRowColour(rowColour);
    dbgPrincipal_->bind(qryPrincipal_, resultColumns());
    // search() opens its statement through SortedRows instead of the record set directly, and
    // savedStatement() reads the statement back from it.
    sorted_ = std::make_unique<SortedRows>(qryPrincipal_, dbgPrincipal_);

    auto* sampleForm = new QFormLayout;
    addLabelledRow(sampleForm, QStringLiteral("Cód. amostra:"), edtCodAmostra_);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("Nome do animal:"), edtNomeAnimal_);
    addLabelledRow(form, QStringLiteral("Logradouro:"), edtLogradouro_);
    addLabelledRow(form, QStringLiteral("Numero:"), edtNumero_);
    QPushButton* consult = commandButton("btnConsultar", QStringLiteral("&Consultar"), this);
    runOnClick(consult, [this] { search(); });
    auto* top = new QHBoxLayout;
    top->addLayout(sampleForm);
    top->addLayout(form, 1);
    top->addWidget(consult, 0, Qt::AlignBottom);

    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("stbPrincipal"));
    status_ = std::make_unique<StatusPanels>(bar, 3, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buildLegend());
    layout->addWidget(dbgPrincipal_, 1);
    layout->addWidget(bar);
    // Tab moves through the name, street and number entries and the button before reaching the
    // sample code, then enters the grid, instead of following the layout, where the sample code
    // comes first.
    setTabOrder(edtNomeAnimal_, edtLogradouro_);
    setTabOrder(edtLogradouro_, edtNumero_);
    setTabOrder(edtNumero_, consult);
    setTabOrder(consult, edtCodAmostra_);
    setTabOrder(edtCodAmostra_, dbgPrincipal_);
    resize(1000, 560);
}

TfrmConsultaLeishmaniose::~TfrmConsultaLeishmaniose() = default;

QLineEdit* TfrmConsultaLeishmaniose::addEntry(const char* name) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(name));
    // Typed text is forced to upper case, and Enter moves the focus to the next field.
    forceUpperCase(edit);
    moveFocusOnEnter(edit);
    return edit;
}

// Builds one swatch per row colour constant, plus a black one for everything else.
QWidget* TfrmConsultaLeishmaniose::buildLegend() {
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("pnlLegenda"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(swatch(kPositive, QStringLiteral("Positivo")));
    row->addWidget(swatch(kNotReactive, QStringLiteral("Não Reagente")));
    row->addWidget(swatch(kInconclusive, QStringLiteral("IN / MO")));
    row->addWidget(swatch(Qt::black, QStringLiteral("Outros")));
    row->addStretch();
    return legend;
}

LeishmaniasisCriteria TfrmConsultaLeishmaniose::criteria() const {
    return {.sample = edtCodAmostra_->text(),
            .dog = edtNomeAnimal_->text(),
            .street = edtLogradouro_->text(),
            .house = edtNumero_->text()};
}

void TfrmConsultaLeishmaniose::search() {
    // Blank means empty after trimming, the same test leishmaniasisStatement uses to skip an
    // entry, so a search that gets past this check has at least one condition.
    const LeishmaniasisCriteria typed = criteria();
    if (typed.sample.trimmed().isEmpty() && typed.dog.trimmed().isEmpty() &&
        typed.street.trimmed().isEmpty() && typed.house.trimmed().isEmpty()) {
        MessageService::current().information(
            QStringLiteral("Falta preencher o texto para a pesquisa!"));
        edtCodAmostra_->setFocus();
        return;
    }
    // A house number with letters would reach the database as part of the statement.
    if (!typed.house.trimmed().isEmpty() && !leishmaniasisHouseIsValid(typed.house)) {
        MessageService::current().information(
            QStringLiteral("O número do imóvel deve conter somente dígitos."));
        edtNumero_->setFocus();
        return;
    }
    // The count is read after the open, so it reflects this search.
    sorted_->open(leishmaniasisStatement(typed));
    status_->setText(
        2, QString::number(qryPrincipal_->rowCount()) + QStringLiteral(" registros encontrados."));
}

QString TfrmConsultaLeishmaniose::statusText(int panel) const {
    return status_->text(panel);
}

QStringList TfrmConsultaLeishmaniose::savedStatement() const {
    return sorted_->statement();
}

}  // namespace orbadil::registry
