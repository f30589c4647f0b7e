/*
 * Edits the address history of one animal. The Animal page shows the owner and animal found
 * through the search dialog, with an address block bound to qryEndereco_, and the history page
 * lists that animal's endereco_animal rows in qryHistorico_. While the address is not being
 * edited, the block follows the history's current row through showAddress(). append, edit, post,
 * cancel and remove act on qryEndereco_, store through AnimalAddressStore, and then reload the
 * history. The date entry can be typed in only while the address is being edited, and a separate
 * action exports animals with their owners to a DBF file.
 */
#include "registry/tfrmendereco_animal.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/exportrun.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/recordcommands.h"
#include "common/statuspanels.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "registry/addressblock.h"
#include "registry/animaladdress.h"
#include "registry/tfrmendereco_animalpesquisa.h"

namespace orbadil::registry {

namespace {

using C = RecordCommand;
// Shown after a save or a delete succeeds.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
// A four-digit year, matching the 99/99/9999 input mask of the date entry.
const QString kDateFormat = QStringLiteral("dd/MM/yyyy");

// The inner join leaves out animals that have no matching owner row, while the left join keeps
// animals without a breed, whose nome_raca is then null.
const char* const kExportStatement =
    "select a.Id_Animal, c.nome as nome_raca, a.Nome, a.Sexo, a.Esterilizado, a.Num_Microchip, "
    "a.Cor, a.Sinais, a.Num_Pedigree, b.Id_Proprietario, b.Nome as nome_Proprietario, "
    "b.Telefone_Residencial, b.Telefone_Celular, b.Telefone_Recado, b.Num_CPF_CNPJ, b.Num_CI from "
    "animal a inner join proprietário b on (a.id_proprietário = b.id_proprietario) left join raca "
    "c on (a.id_raca = c.id_raca)";

// Follows the select list of kExportStatement name by name; each text field is given a width, such
// as 60 for nome_raca, while integers take none.
QList<exports::Field> exportFields() {
    using F = exports::Field;
    return {F::integer(QStringLiteral("Id_Animal")),
            F::text(QStringLiteral("nome_raca"), 60),
            F::text(QStringLiteral("Nome"), 100),
            F::text(QStringLiteral("Sexo"), 1),
            F::text(QStringLiteral("Esterilizado"), 3),
            F::text(QStringLiteral("Num_Microchip"), 20),
            F::text(QStringLiteral("Cor"), 100),
            F::text(QStringLiteral("Sinais"), 250),
            F::text(QStringLiteral("Num_Pedigree"), 50),
            F::integer(QStringLiteral("Id_Proprietario")),
            F::text(QStringLiteral("nome_Proprietario"), 50),
            F::text(QStringLiteral("Telefone_Residencial"), 15),
            F::text(QStringLiteral("Telefone_Celular"), 15),
            F::text(QStringLiteral("Telefone_Recado"), 15),
            F::text(QStringLiteral("Num_CPF_CNPJ"), 15),
            F::text(QStringLiteral("Num_CI"), 15)};
}

// Only bare field names with no sortField, because sortHistory orders by field directly.
QList<GridColumn> historyColumns() {
    const auto c = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {c("Data inicial do endereço", "data_inicial_end"),
            c("Código", "Id_Endereco"),
            c("Cód. área", "COD_AREA_ABRN"),
            c("Nº Lograd.", "NUM_LOGR"),
            c("Seg.", "NUM_SEQU_LOGR"),
            c("Tipo lograd.", "TIP_LOGR"),
            c("Logradouro", "NOM_LOGR"),
            c("Nº Imóvel", "NUM_IMOV_LOGR"),
            c("Complemento", "DES_CMPL_ENDR"),
            c("Bairro", "NOM_BAIR"),
            c("CEP", "NUM_CEP"),
            c("Localidade", "nom_locl")};
}

// Shown but never typed: loadOwner() and animalChosen() fill them, and the accessible name
// describes the field to assistive tools.
QLineEdit* readOnly(QWidget* parent, const char* name, const QString& accessible) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    e->setAccessibleName(accessible);
    return e;
}

}  // namespace

TfrmEndereco_Animal::TfrmEndereco_Animal(QWidget* parent)
    : QWidget(parent),
      qryEndereco_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryHistorico_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("frmEndereco_Animal"));
    setWindowTitle(QStringLiteral("024 - Endereço do animal."));
    setAttribute(Qt::WA_DeleteOnClose);
    qryEndereco_->setObjectName(QStringLiteral("qryEndereco"));
    // Ties the address query to table endereco with key Id_Endereco, which the record set's edit
    // and post work against.
    qryEndereco_->setTable(QStringLiteral("endereco"), QStringLiteral("Id_Endereco"), true);
    qryHistorico_->setObjectName(QStringLiteral("qryHistorico"));

    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbPrincipal"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolbar);
    // RecordCommands builds the tool bar from qryEndereco_, showing only append, edit, delete,
    // post and cancel on it.
    commands_ = new RecordCommands(this, toolbar, qryEndereco_,
                                   {.shown = {C::Append, C::Edit, C::Delete, C::Post, C::Cancel},
                                    .runs = recordRuns(this, qryEndereco_)});
    // "Atualizar" is off the tool bar but keeps its key.
    commands_->action(C::Refresh)->setVisible(true);
    toolbar->addSeparator();
    auto* exporting = toolbar->addAction(QStringLiteral("&Exportação..."));
    exporting->setObjectName(QStringLiteral("actExportacao"));
    connect(exporting, &QAction::triggered, this,
            [this] { reportErrors([this] { exportAnimals(); }); });
    // The Search command is relabelled and connected to openSearch(), the owner and animal dialog,
    // instead of searching records.
    QAction* search = commands_->action(C::Search);
    search->setText(QStringLiteral("&Pesquisar..."));
    search->setVisible(true);
    toolbar->addAction(search);
    connect(search, &QAction::triggered, this, [this] { reportErrors([this] { openSearch(); }); });

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcPrincipal"));
    pages_->addTab(buildAnimalPage(), QStringLiteral("Animal"));
    pages_->addTab(buildHistoryPage(), QStringLiteral("Histórico de endereços do animal."));
    layout->addWidget(pages_, 1);
    auto* bar = new QStatusBar(this);
    layout->addWidget(bar);
    status_ = std::make_unique<StatusPanels>(bar, 2, 1);
    // Changing page rereads the chosen animal's history.
    connect(pages_, &QTabWidget::currentChanged, this,
            [this] { reportErrors([this] { reloadHistory(); }); });
    // Any change in state, row set or current row of the address query re-evaluates which commands
    // are available.
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryEndereco_, signal, this, [this] { commands_->update(true); });
    // The date is typed only with the address, as the block's fields are.
    connect(qryEndereco_, &db::RecordSet::stateChanged, this,
            [this] { edtData_->setReadOnly(!qryEndereco_->isEditing()); });
    // Starts read-only because no stateChanged signal has fired yet.
    edtData_->setReadOnly(true);

    // The block's lists are opened before the first address. The combo is still empty, so
    // animalKey() is 0 and reloadHistory() reads an empty history.
    address_->openLists();
    openAddress({});
    reloadHistory();
}

TfrmEndereco_Animal::~TfrmEndereco_Animal() = default;

QWidget* TfrmEndereco_Animal::buildAnimalPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsAnimal"));
    auto* layout = new QVBoxLayout(page);
    auto* form = new QFormLayout;
    edtId_Proprietario_ = readOnly(page, "edtId_Proprietario", QStringLiteral("Cód. prop."));
    addLabelledRow(form, QStringLiteral("Cód. prop.:"), edtId_Proprietario_);
    auto* owner = new QHBoxLayout;
    edtNome_ = readOnly(page, "edtNome", QStringLiteral("Proprietário"));
    auto* find = new QPushButton(QStringLiteral("..."), page);
    find->setObjectName(QStringLiteral("btnPesquisa"));
    find->setAccessibleName(QStringLiteral("Pesquisar animal"));
    owner->addWidget(edtNome_, 1);
    owner->addWidget(find);
    auto* ownerRow = new QWidget(page);
    ownerRow->setLayout(owner);
    owner->setContentsMargins(0, 0, 0, 0);
    addLabelledRow(form, QStringLiteral("Proprietário:"), ownerRow);
    edtId_Animal_ = readOnly(page, "edtId_Animal", QStringLiteral("Cód. animal"));
    addLabelledRow(form, QStringLiteral("Cód. animal:"), edtId_Animal_);
    cbbAnimal_ = new QComboBox(page);
    cbbAnimal_->setObjectName(QStringLiteral("cbbAnimal"));
    moveFocusOnEnter(cbbAnimal_);
    addLabelledRow(form, QStringLiteral("&Animal:"), cbbAnimal_);
    edtData_ = new QLineEdit(page);
    edtData_->setObjectName(QStringLiteral("edtData"));
    edtData_->setInputMask(QStringLiteral("99/99/9999;_"));
    moveFocusOnEnter(edtData_);
    addLabelledRow(form, QStringLiteral("&Data:"), edtData_);
    layout->addLayout(form);
    address_ = new AddressBlock(AddressBlock::Kind::AnimalAddress, qryEndereco_, nullptr, page);
    layout->addWidget(address_, 1);
    runOnClick(find, [this] { openSearch(); });
    connect(cbbAnimal_, &QComboBox::currentIndexChanged, this,
            [this] { reportErrors([this] { animalChosen(); }); });
    return page;
}

QWidget* TfrmEndereco_Animal::buildHistoryPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsHistorico"));
    auto* layout = new QVBoxLayout(page);
    dbgHistorico_ = new DbGrid(page);
    dbgHistorico_->setObjectName(QStringLiteral("dbgHistorico"));
    dbgHistorico_->setAccessibleName(QStringLiteral("Histórico de endereços do animal"));
    layout->addWidget(dbgHistorico_);
    connect(dbgHistorico_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([&] { sortHistory(column); }); });
    connect(qryHistorico_, &db::RecordSet::currentChanged, this,
            [this] { reportErrors([this] { showAddress(); }); });
    return page;
}

// The setup runs only on the first show; started_ keeps later shows from repeating it.
void TfrmEndereco_Animal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    commands_->guardShortcuts();
    cbbAnimal_->setFocus(Qt::OtherFocusReason);
}

QString TfrmEndereco_Animal::statusText() const {
    return status_->text(0);
}

int TfrmEndereco_Animal::animalKey() const {
    return cbbAnimal_->currentData().toInt();
}

// Loads the owner's code and name, refills the animal combo, and then opens a new address for the
// chosen animal. An unknown owner leaves both entries blank and the combo empty.
void TfrmEndereco_Animal::loadOwner(int owner, int animal) {
    // Pending edits are dropped first, because the rows loaded below replace what they belonged
    // to.
    if (qryEndereco_->isEditing()) qryEndereco_->cancel();
    db::Query q;
    q.add(QStringLiteral(" select * from proprietario "))
        .add(QStringLiteral(" where id_proprietario = ") + QString::number(owner));
    q.open();
    edtId_Proprietario_->setText(q.eof() ? QString() : q.text(QStringLiteral("id_proprietario")));
    edtNome_->setText(q.eof() ? QString() : q.text(QStringLiteral("nome")));
    q.clear();
    q.add(QStringLiteral(" select id_animal, id_proprietario, nome from animal "))
        .add(QStringLiteral(" where id_proprietario = ") + QString::number(owner));
    q.open();
    {
        // Signals are blocked while filling, so animalChosen() runs once, explicitly below, rather
        // than once for each item added.
        const QSignalBlocker quiet(cbbAnimal_);
        cbbAnimal_->clear();
        for (; !q.eof(); q.next())
            cbbAnimal_->addItem(q.text(QStringLiteral("nome")),
                                q.value(QStringLiteral("id_animal")));
        // findData gives -1 when the animal is not one of the owner's, and max turns that into the
        // first animal. With no animals the combo stays at -1, and animalKey() reads 0.
        cbbAnimal_->setCurrentIndex(std::max(0, cbbAnimal_->findData(animal)));
    }
    animalChosen();
    // Leaves the address query in insert state with the street code focused, ready for a new
    // address for this animal.
    append();
}

// The history, and so what "Excluir" acts on, always belongs to the animal chosen.
void TfrmEndereco_Animal::animalChosen() {
    // A key of 0 or less, meaning no animal, shows as blank.
    edtId_Animal_->setText(animalKey() > 0 ? QString::number(animalKey()) : QString());
    reloadHistory();
}

// The statement without an order, shared by reloadHistory and sortHistory, which each append their
// own.
QStringList TfrmEndereco_Animal::historyStatement() const {
    return {QStringLiteral(" select a.id_animal, b.* from endereco_animal a "),
            QStringLiteral(" left join endereco b on (a.id_endereco = b.id_endereco) "),
            QStringLiteral(" where a.id_animal = ") + QString::number(animalKey())};
}

void TfrmEndereco_Animal::reloadHistory() {
    QStringList lines = historyStatement();
    // Newest address first, by descending id.
    lines << QStringLiteral(" order by  a.id_endereco desc ");
    qryHistorico_->clear();
    for (const QString& line : lines) qryHistorico_->add(line);
    qryHistorico_->open();
    // Columns are bound on the first load only; later loads just replace the rows.
    if (dbgHistorico_->columns().isEmpty()) dbgHistorico_->bind(qryHistorico_, historyColumns());
    // Clears any column mark, since this order is by id and not by a column.
    dbgHistorico_->markColumn(-1);
    showAddress();
}

void TfrmEndereco_Animal::sortHistory(int column) {
    QStringList lines = historyStatement();
    lines << QStringLiteral("order by ") + dbgHistorico_->columns().value(column).field;
    // An order the database rejects raises Error, which is reported here. The column mark is set
    // only after a successful open.
    try {
        qryHistorico_->clear();
        for (const QString& line : lines) qryHistorico_->add(line);
        qryHistorico_->open();
        dbgHistorico_->markColumn(column);
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Não foi possível ordenar por este campo."));
    }
}

// While browsing, the block shows the history's current address.
void TfrmEndereco_Animal::showAddress() {
    // While editing, the block keeps the row being typed instead of following the history.
    if (qryEndereco_->isEditing()) return;
    openAddress(qryHistorico_->isEmpty() ? QString()
                                         : qryHistorico_->text(QStringLiteral("Id_Endereco")));
}

// A key that isDigitsOnly rejects is never put into the statement; "where 1=2" opens an empty set
// instead. The date entry shows data_inicial_end of the opened row, or blank when it is null or no
// row opened.
void TfrmEndereco_Animal::openAddress(const QString& key) {
    qryEndereco_->clear();
    qryEndereco_->add(QStringLiteral(" select * from endereco "));
    qryEndereco_->add(db::isDigitsOnly(key) ? QStringLiteral(" where id_endereco = ") + key
                                            : QStringLiteral(" where 1=2 "));
    qryEndereco_->open();
    const QDateTime date = qryEndereco_->value(QStringLiteral("data_inicial_end")).toDateTime();
    edtData_->setText(date.isValid() ? date.date().toString(kDateFormat) : QString());
}

// Opens an empty set first, so the new row is the only one, then appends it with
// Ind_Endereco_Informado set to NAO, shows the Animal page and focuses the street code.
void TfrmEndereco_Animal::append() {
    if (qryEndereco_->isEditing()) return;
    openAddress({});
    qryEndereco_->append({{QStringLiteral("Ind_Endereco_Informado"), QStringLiteral("NAO")}});
    pages_->setCurrentIndex(0);
    address_->field(AddressBlock::Field::StreetCode)->setFocus(Qt::OtherFocusReason);
}

// Does nothing while already editing or when no address is shown.
void TfrmEndereco_Animal::edit() {
    if (qryEndereco_->isEditing() || qryEndereco_->isEmpty()) return;
    qryEndereco_->edit();
    pages_->setCurrentIndex(0);
}

void TfrmEndereco_Animal::cancel() {
    if (!qryEndereco_->isEditing()) return;
    qryEndereco_->cancel();
    // After cancelling, the block returns to the history's current address.
    showAddress();
}

// Switches to the Animal page first, because every field it may focus is there.
bool TfrmEndereco_Animal::refuse(const QString& message, QWidget* focus) {
    pages_->setCurrentIndex(0);
    MessageService::current().information(message);
    if (focus) focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// The checks run in order, animal, street code, house number, then date, and the first failure
// stops with its own message. A date entry holding only the mask's slashes and blanks counts as no
// date and passes.
bool TfrmEndereco_Animal::passSaveChecks() {
    using F = AddressBlock::Field;
    if (animalKey() <= 0) return refuse(QStringLiteral("Falta localizar o animal!"), cbbAnimal_);
    if (!db::isDigitsOnly(qryEndereco_->text(QStringLiteral("NUM_LOGR")).trimmed()))
        return refuse(QStringLiteral("Falta preencher o código do logradouro."),
                      address_->field(F::StreetCode));
    if (!db::isDigitsOnly(qryEndereco_->text(QStringLiteral("NUM_IMOV_LOGR")).trimmed()))
        return refuse(QStringLiteral("Falta preencher o número do imóvel."),
                      address_->field(F::HouseNumber));
    const QString typed = edtData_->text();
    if (QString(typed).remove(u'/').trimmed().isEmpty()) return true;
    if (!QDate::fromString(typed, kDateFormat).isValid())
        return refuse(QStringLiteral("Data do endereço inválida."), edtData_);
    return true;
}

void TfrmEndereco_Animal::post() {
    if (!qryEndereco_->isEditing() || !passSaveChecks()) return;
    // A blank date is stored as null; passSaveChecks has already refused any date that is filled
    // in but invalid.
    const QDate date = QDate::fromString(edtData_->text(), kDateFormat);
    qryEndereco_->setValue(QStringLiteral("data_inicial_end"),
                           date.isValid() ? QVariant(QDateTime(date, QTime(0, 0))) : QVariant());
    // The map point comes from the street code and house number checked above, and End_X and End_Y
    // are written on every post.
    const MapPoint point =
        housePoint(qryEndereco_->text(QStringLiteral("NUM_LOGR")).trimmed(),
                   qryEndereco_->text(QStringLiteral("NUM_IMOV_LOGR")).trimmed());
    // Only a neighbourhood chosen in the block replaces NOM_BAIR; with none chosen, the stored
    // name is kept.
    if (const QString name = address_->chosenNeighbourhoodName(); !name.isEmpty())
        qryEndereco_->setValue(QStringLiteral("NOM_BAIR"), name);
    qryEndereco_->setValue(QStringLiteral("End_X"), point.x);
    qryEndereco_->setValue(QStringLiteral("End_Y"), point.y);
    // Read before storing: insert is given the chosen animal's key, while update gets only the
    // row.
    const bool inserting = qryEndereco_->state() == db::RecordSet::State::Insert;
    try {
        if (inserting)
            AnimalAddressStore::insert(*qryEndereco_, animalKey());
        else
            AnimalAddressStore::update(*qryEndereco_);
    } catch (const Error& e) {
        MessageService::current().error(QStringLiteral("O endereço não foi gravado: ") +
                                        e.message());
        return;
    }
    // The key is taken before reloadHistory() can reopen the address query from the history.
    const qint64 key = qryEndereco_->value(QStringLiteral("Id_Endereco")).toLongLong();
    reloadHistory();
    const int column = qryHistorico_->fieldIndex(QStringLiteral("Id_Endereco"));
    // The history row with the saved key becomes current, so the block shows the address just
    // saved.
    for (int row = 0; row < qryHistorico_->rowCount(); ++row)
        if (qryHistorico_->value(row, column).toLongLong() == key) qryHistorico_->moveTo(row);
    MessageService::current().information(kDone);
}

// Counted from the history of the animal chosen, read again now.
void TfrmEndereco_Animal::remove() {
    if (qryEndereco_->isEditing()) return;
    // The address on screen is remembered before the reload moves the history.
    const QVariant shown = qryEndereco_->value(QStringLiteral("Id_Endereco"));
    reloadHistory();
    const int count = qryHistorico_->rowCount();
    if (animalKey() <= 0 || count == 0) {
        MessageService::current().information(QStringLiteral("Não há registro de endereço."));
        return;
    }
    // The last remaining address is refused here, so this method never leaves an animal without
    // one.
    if (count == 1) {
        MessageService::current().information(
            QStringLiteral("O animal só tem um endereço e este não pode ser excluído!"));
        return;
    }
    const int column = qryHistorico_->fieldIndex(QStringLiteral("Id_Endereco"));
    int key = 0;
    // The shown address is deleted if it is still in the history; otherwise the history's current
    // row is. For history keys 30, 20 and 10 with 20 shown, 20 is deleted; with 99 shown, the
    // current row's key is used.
    for (int row = 0; row < count; ++row)
        if (qryHistorico_->value(row, column).toInt() == shown.toInt()) key = shown.toInt();
    if (key == 0) key = qryHistorico_->value(QStringLiteral("Id_Endereco")).toInt();
    // The confirmation names the animal chosen in the combo.
    if (!MessageService::current().confirm(
            QStringLiteral("Você esta preste a deletar o endereço do ") +
            cbbAnimal_->currentText() + u'\r' + QStringLiteral("Deseje continuar?")))
        return;
    try {
        AnimalAddressStore::remove(animalKey(), key);
    } catch (const Error& e) {
        MessageService::current().error(QStringLiteral("O endereço não foi excluído: ") +
                                        e.message());
        return;
    }
    reloadHistory();
    MessageService::current().information(kDone);
}

// Rereads the history and writes the animal's name and address count to status panel 0, which
// statusText() reads.
void TfrmEndereco_Animal::refresh() {
    reloadHistory();
    status_->setText(0, cbbAnimal_->currentText() + QStringLiteral(" já teve ") +
                            QString::number(qryHistorico_->rowCount()) +
                            QStringLiteral(" endereço."));
}

// The dialog is parented to this window and calls loadOwner() back with the owner and animal it
// picks.
void TfrmEndereco_Animal::openSearch() {
    auto* search = new TfrmEndereco_AnimalPesquisa(
        [this](int owner, int animal) { reportErrors([&] { loadOwner(owner, animal); }); }, this);
    search->open();
}

// The export runs kExportStatement on its own query, separate from the screen's rows, and writes
// the result through exportRowsToFile with the widths from exportFields().
void TfrmEndereco_Animal::exportAnimals() {
    db::Query rows;
    rows.add(QString::fromUtf8(kExportStatement));
    exportRowsToFile(this, QStringLiteral("DBF (*.dbf)"), exportFields(), rows);
}

}  // namespace orbadil::registry
