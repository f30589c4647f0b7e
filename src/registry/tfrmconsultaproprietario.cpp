/*
 * Lets the user pick a search field and type text, lists the matching active owners with one row
 * per animal, and passes the chosen owner and animal to the opening screen through the two
 * callbacks in OwnerSearchTarget. The criteria table drives the search: its captions fill the
 * combo, and each entry's ownerField and match kind decide the join and how the text is written
 * into the condition. runSearch() prepares the text, openRows() runs the statement and remembers
 * it, and sortBy() reruns the remembered statement with a new order. choose() reports the current
 * row and closes the window, which deletes it.
 */
#include "registry/tfrmconsultaproprietario.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/documents.h"

namespace orbadil::registry {

namespace {

// How a field's criterion is written.
enum class Match { Number, Prefix, Document, Anywhere };

// field is the combo caption used to find the entry, condition is the statement fragment the
// prepared text is appended to, and match tells conditionText how to append it.
struct Criterion {
    QString field;
    bool ownerField;  // owners without animals are found too
    Match match;
    QString condition;
};

// A function-local static built once, on first use; its order is the order of the combo items.
const QList<Criterion>& criteria() {
    static const QList<Criterion> all{
        {QStringLiteral("Código prop."), true, Match::Number,
         QStringLiteral(" and b.id_proprietario = ")},
        {QStringLiteral("Nome prop."), true, Match::Prefix, QStringLiteral(" and b.nome like ")},
        {QStringLiteral("CPF / CNPJ"), true, Match::Document,
         QStringLiteral(" and b.Num_CPF_CNPJ like ")},
        {QStringLiteral("C. Identidade"), false, Match::Prefix,
         QStringLiteral(" and b.Num_CI like ")},
        {QStringLiteral("Logradouro"), false, Match::Prefix,
         QStringLiteral(" and c.NOM_LOGR like ")},
        {QStringLiteral("Cód. Animal"), false, Match::Number,
         QStringLiteral(" and a.id_animal = ")},
        {QStringLiteral("Nome Animal"), false, Match::Prefix, QStringLiteral(" and a.nome like ")},
        {QStringLiteral("Microchip"), false, Match::Anywhere,
         QStringLiteral(" and REPLACE(a.num_microchip, ' ','') like '%")},
    };
    return all;
}

// Matching is by caption, so the blank item, or no selection with an empty currentText, gives
// nullptr, which runSearch refuses.
const Criterion* criterionFor(const QString& field) {
    for (const Criterion& c : criteria())
        if (c.field == field) return &c;
    return nullptr;
}

const QString kMissing = QStringLiteral("Falta selecionar o campo ou o texto para a pesquisa. ");
const QString kNoRow = QStringLiteral("Nenhum registro localizado!");

// ownerField decides the join. Right joins keep every owner row even when it has no animal, while
// left joins start from animal and so find owners only through their animals. The last line keeps
// only owners whose status_registro is ATIVO.
QStringList selectLines(const Criterion& c) {
    const QString first = c.match == Match::Anywhere
                              ? QStringLiteral(
                                    " select  b.Id_Proprietario, b.nome, b.Telefone_Residencial, "
                                    "b.Telefone_Celular, ")
                              : QStringLiteral(
                                    " select b.Id_Proprietario, b.nome, b.Telefone_Residencial, "
                                    "b.Telefone_Celular, ");
    const QString join =
        c.ownerField ? QStringLiteral(" right join ") : QStringLiteral(" left join ");
    return {
        first,
        QStringLiteral(
            " b.Telefone_Recado, b.Num_CPF_CNPJ, b.Num_CI, a.Id_Animal, a.nome as nome_animal, "),
        QStringLiteral(" b.Num_CPF_CNPJ, a.num_microchip, c.Id_Endereco, c.TIP_LOGR, "
                       "c.NOM_LOGR, c.NUM_IMOV_LOGR, "),
        QStringLiteral(" c.DES_CMPL_ENDR, c.NOM_BAIR "),
        QStringLiteral(" from animal a "),
        join + QStringLiteral("proprietario b on (a.id_proprietario = b.id_proprietario) "),
        join + QStringLiteral("endereco c on (b.id_endereco = c.id_endereco) "),
        QStringLiteral(" where b.status_registro = ") + QStringLiteral("'ATIVO'")};
}

// Number appends the text unquoted, so it must already have passed the digit check. Prefix and
// Document quote the text with a trailing %. Anywhere escapes the text and closes the quote that
// the condition opened, so the microchip "9A1" ends the condition as like '%9A1%'.
QString conditionText(const Criterion& c, const QString& text) {
    switch (c.match) {
        case Match::Number:
            return c.condition + text;
        case Match::Prefix:
        case Match::Document:
            return c.condition + db::quoted(text + u'%');
        case Match::Anywhere:
            return c.condition + db::escaped(text) + QStringLiteral("%'");
    }
    // Reached only for a value outside the enum.
    return {};
}

// Built from four address fields of the given row; for a row with no address, the null fields
// become empty strings, leaving only the spaces.
QVariant ownerAddress(const db::RecordSet& rows, int row) {
    const auto field = [&](const char* name) {
        return rows.value(row, rows.fieldIndex(QLatin1String(name))).toString();
    };
    return field("TIP_LOGR") + u' ' + field("NOM_LOGR") + u' ' + field("NUM_IMOV_LOGR") +
           QStringLiteral("  ") + field("DES_CMPL_ENDR");
}

// sortField: the bare names stand in more than one of the joined tables.
QList<GridColumn> gridColumns() {
    return {
        {.title = QStringLiteral("Cód. Prop."),
         .field = QStringLiteral("Id_Proprietario"),
         .sortField = QStringLiteral("b.Id_Proprietario")},
        {.title = QStringLiteral("Proprietario"),
         .field = QStringLiteral("nome"),
         .sortField = QStringLiteral("b.nome")},
        {.title = QStringLiteral("Cód. Animal"), .field = QStringLiteral("Id_Animal")},
        {.title = QStringLiteral("Animal"), .field = QStringLiteral("nome_animal")},
        {.title = QStringLiteral("Microchip"), .field = QStringLiteral("num_microchip")},
        {.title = QStringLiteral("Tel. Residencial"),
         .field = QStringLiteral("Telefone_Residencial")},
        {.title = QStringLiteral("Tel. Celular"), .field = QStringLiteral("Telefone_Celular")},
        {.title = QStringLiteral("Tel. Recado"), .field = QStringLiteral("Telefone_Recado")},
        {.title = QStringLiteral("CPF/CNPJ"), .field = QStringLiteral("Num_CPF_CNPJ")},
        {.title = QStringLiteral("Carteira IdentidadeI."), .field = QStringLiteral("Num_CI")},
        {.title = QStringLiteral("Endereco prop.:"), .compute = ownerAddress},
    };
}

// A click on these titles does nothing: the address is computed here, and the document
// stands twice in the select list.
bool sortable(const GridColumn& column) {
    return !column.compute && column.field != u"Num_CPF_CNPJ";
}

// Escape counts here too: it closes the window without choosing.
bool isNavigationKey(int key) {
    switch (key) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
            return true;
        default:
            return false;
    }
}

// A key that types something chooses the row; navigation, shortcuts and bare modifiers do not.
bool choosesRow(const QKeyEvent& key) {
    if (isNavigationKey(key.key())) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    // Enter, or any key that produces text, chooses the row: "A" chooses, while Ctrl+C or Up does
    // not.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || !key.text().isEmpty();
}

}  // namespace

// The Tool and stay-on-top flags keep the search above the opener while it is in use; the rows are
// read from the main connection.
TfrmConsultaProprietario::TfrmConsultaProprietario(OwnerSearchTarget target, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      target_(std::move(target)),
      rows_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmConsultaProprietario"));
    setWindowTitle(QStringLiteral("Consulta proprietário."));
    setAttribute(Qt::WA_DeleteOnClose);

    cbbCampo_ = new QComboBox(this);
    cbbCampo_->setObjectName(QStringLiteral("cbbCampo"));
    for (const Criterion& c : criteria()) cbbCampo_->addItem(c.field);
    // The trailing empty item and index -1 start the combo with no field chosen, so searching
    // before picking one is refused.
    cbbCampo_->addItem(QString());
    cbbCampo_->setCurrentIndex(-1);
    moveFocusOnEnter(cbbCampo_);
    edtTexto_ = new QLineEdit(this);
    edtTexto_->setObjectName(QStringLiteral("edtTexto"));
    forceUpperCase(edtTexto_);
    dbgPrincipal_ = new DbGrid(this);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->bind(rows_, gridColumns());
    // The filter lets keys typed on the grid choose a row; see eventFilter.
    dbgPrincipal_->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    addLabelledRow(form, QStringLiteral("&Selecione:"), cbbCampo_);
    addLabelledRow(form, QStringLiteral("&Texto:"), edtTexto_);
    auto* buttons = new QHBoxLayout;
    QPushButton* find = commandButton("bmpLocalizar", QStringLiteral("&Localizar"), this);
    QPushButton* ok = commandButton("bmpOK", QStringLiteral("&OK"), this);
    buttons->addStretch();
    buttons->addWidget(find);
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    layout->addWidget(dbgPrincipal_, 1);
    auto* bar = new QStatusBar(this);
    status_ = std::make_unique<StatusPanels>(bar, 1, 0);
    layout->addWidget(bar);
    setTabOrder(cbbCampo_, edtTexto_);
    setTabOrder(edtTexto_, find);
    setTabOrder(find, ok);
    setTabOrder(ok, dbgPrincipal_);

    connect(find, &QPushButton::clicked, this, [this] { reportErrors([this] { search(); }); });
    connect(ok, &QPushButton::clicked, this, [this] { reportErrors([this] { choose(); }); });
    // Enter in the text goes through searchFromText so the focus can move on to the grid, whereas
    // the button only searches.
    connect(edtTexto_, &QLineEdit::returnPressed, this,
            [this] { reportErrors([this] { searchFromText(); }); });
    connect(dbgPrincipal_, &DbGrid::activated, this,
            [this] { reportErrors([this] { choose(); }); });
    connect(dbgPrincipal_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([this, column] { sortBy(column); }); });
    // WidgetWithChildrenShortcut makes Escape act only while the focus is inside this window, and
    // close() then deletes it through WA_DeleteOnClose. isNavigationKey lists Escape so the grid's
    // filter lets it through to this shortcut.
    auto* escape = new QShortcut(QKeySequence::Cancel, this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    resize(760, 420);
}

TfrmConsultaProprietario::~TfrmConsultaProprietario() = default;

// Enter in the text searches; with rows found, the grid takes the focus to choose one.
void TfrmConsultaProprietario::searchFromText() {
    if (runSearch() && rows_->rowCount() > 0) dbgPrincipal_->setFocus();
}

void TfrmConsultaProprietario::search() {
    runSearch();
}

// Returns false so that runSearch can refuse and return in a single statement.
bool TfrmConsultaProprietario::refuse(const QString& message, QWidget* focus) {
    MessageService::current().information(message);
    focus->setFocus();
    return false;
}

bool TfrmConsultaProprietario::runSearch() {
    const Criterion* c = criterionFor(cbbCampo_->currentText());
    if (!c) return refuse(kMissing, cbbCampo_);
    QString text = edtTexto_->text();
    // Each step prepares the text the way its condition compares it. Numbers are trimmed.
    // Documents are reduced by documentCharacters and written back into the entry, so the user
    // sees what was searched. Microchips lose their spaces, just as the REPLACE in the condition
    // removes them from the stored value.
    if (c->match == Match::Number) text = text.trimmed();
    if (c->match == Match::Document) edtTexto_->setText(text = documentCharacters(text));
    if (c->match == Match::Anywhere) text.remove(u' ');
    // The emptiness test runs after preparation, so text that preparation reduces to blanks is
    // refused as well.
    if (text.trimmed().isEmpty()) return refuse(kMissing, edtTexto_);
    if (c->match == Match::Number && !db::isDigitsOnly(text))
        return refuse(digitsOnlyMessage(), edtTexto_);

    // The condition becomes the last line, after the where clause from selectLines.
    openRows(selectLines(*c) << conditionText(*c, text));
    dbgPrincipal_->markColumn(-1);  // the new rows are in no column's order
    // For a microchip search, the first row's animal, or 0 when there is no row, is passed on
    // straight away, before any row is chosen.
    if (c->match == Match::Anywhere && target_.setAnimalToLocate)
        target_.setAnimalToLocate(rows_->isEmpty() ? 0 : animalAt(0));
    return true;
}

// A row whose owner has no animal has a null Id_Animal, which converts to 0.
int TfrmConsultaProprietario::animalAt(int row) const {
    return rows_->value(row, rows_->fieldIndex(QStringLiteral("Id_Animal"))).toInt();
}

// Replaces the query text line by line, opens it and keeps the statement for sortBy(); the status
// count comes from this open.
void TfrmConsultaProprietario::openRows(const QStringList& statement) {
    rows_->clear();
    for (const QString& line : statement) rows_->add(line);
    rows_->open();
    statement_ = statement;
    status_->setText(0,
                     QString::number(rows_->rowCount()) + QStringLiteral(" registros encontrado."));
}

// The remembered statement, cut before its order, ordered by the column's field.
void TfrmConsultaProprietario::sortBy(int column) {
    const GridColumn& c = dbgPrincipal_->columns().at(column);
    // A click before any search, or on a column that sortable() rejects, does nothing.
    if (statement_.isEmpty() || !sortable(c)) return;
    QStringList statement = statement_;
    // Trailing order lines are removed first so that repeated clicks do not stack orders. After
    // ordering by "Proprietario", the statement ends in " order by b.nome", and a later click on
    // "Cód. Animal" replaces that line with " order by Id_Animal", its bare field.
    while (!statement.isEmpty() &&
           statement.last().trimmed().startsWith(QStringLiteral("order"), Qt::CaseInsensitive))
        statement.removeLast();
    statement << QStringLiteral(" order by ") + (c.sortField.isEmpty() ? c.field : c.sortField);
    openRows(statement);
    dbgPrincipal_->markColumn(column);
}

void TfrmConsultaProprietario::choose() {
    // With no row found, the owner text is empty and the window only reports that; it closes in
    // either case.
    const QString owner = rows_->text(QStringLiteral("Id_Proprietario")).trimmed();
    if (owner.isEmpty()) {
        MessageService::current().information(kNoRow);
    } else {
        // The animal is set before the owner statement is handed over, so the owner screen can
        // position on that animal as it loads.
        if (target_.setAnimalToLocate) target_.setAnimalToLocate(animalAt(rows_->currentRow()));
        if (target_.openOwner)
            target_.openOwner(
                {QStringLiteral(" select * from proprietario"),
                 QStringLiteral(" where Id_Proprietario = ") + owner,
                 QStringLiteral(" and status_registro = ") + QStringLiteral("'ATIVO'")});
    }
    close();
}

bool TfrmConsultaProprietario::eventFilter(QObject* watched, QEvent* event) {
    // A choosing key is consumed here and never reaches the grid; every other key, Escape
    // included, is handled as usual.
    if (watched == dbgPrincipal_ && event->type() == QEvent::KeyPress &&
        choosesRow(*static_cast<QKeyEvent*>(event))) {
        reportErrors([this] { choose(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace orbadil::registry
