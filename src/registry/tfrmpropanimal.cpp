/*
 * Builds and runs the owner screen: a tab widget whose first page edits one owner row
 * (qryProprietario_) beside its address row (qryEndereco_) and the owner's web account fields,
 * followed by the animal and vaccination pages. The constructor wires the owner record set so that
 * each change of current row runs loadOwner, which reopens the address, reloads the animals, reads
 * the account and resets the caption; any change of state, rows or current row also refreshes the
 * toolbar commands. append and edit put the owner and address rows into insert or edit together.
 * Leaving the name or the document field during an insert looks for a stored owner and can switch
 * to it. Turning the page and closing are refused while the owner row is being edited, and
 * qryAuxiliar_ is a scratch query that most methods clear and reuse.
 */
#include "registry/tfrmpropanimal.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/password.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "registry/addressblock.h"
#include "registry/animalpage.h"
#include "registry/documents.h"
#include "registry/tfrmconsultaproprietario.h"
#include "registry/vaccinationpage.h"

namespace orbadil::registry {

namespace {

using C = RecordCommand;

const QString kCaption = QStringLiteral("006 - Cadastro de proprietário e animal.");
// The two person types, in combo order: index 0 is the physical person (CPF mask), index 1 the
// company (CNPJ mask), as personTypeChosen relies on.
const QString kPhysical = QStringLiteral("FÍSICA");
const QString kCompany = QStringLiteral("JURÍDICA");
const QString kCpfMask = QStringLiteral("999.999.999-99;0;_");
// Company numbers may carry letters in their first twelve places since 2026.
const QString kCnpjMask = QStringLiteral(">aa.aaa.aaa/aaaa-99;0;_");
const QString kBlockCaption = QStringLiteral("Bloquear acesso.");
// Carries its own single quotes so it can be appended straight after "Status_Registro =" in SQL
// text.
const QString kActive = QStringLiteral("'ATIVO'");
const QString kDone = QStringLiteral("Operação realizada com sucesso!");

// Trimmed so that space-padded columns compare and test empty the same as blank ones.
QString trimmedText(const db::RecordSet& set, const QString& field) {
    return set.text(field).trimmed();
}

// Copies the colour of role into Base; with QPalette::Button the edit's background takes the
// button colour, which is how setPasswordOpen marks a closed password.
void setPaletteColour(QWidget* widget, QPalette::ColorRole role) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, widget->palette().color(role));
    widget->setPalette(palette);
}

}  // namespace

// Both record sets use the main connection and are children of the screen, so Qt deletes them with
// it.
TfrmPropAnimal::TfrmPropAnimal(QWidget* parent)
    : QWidget(parent),
      qryProprietario_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryEndereco_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setWindowTitle(kCaption);
    qryProprietario_->setObjectName(QStringLiteral("qryProprietario"));
    qryProprietario_->setTable(QStringLiteral("proprietario"), QStringLiteral("Id_Proprietario"),
                               true);
    qryEndereco_->setObjectName(QStringLiteral("qryEndereco"));
    qryEndereco_->setTable(QStringLiteral("endereco"), QStringLiteral("Id_Endereco"), true);
    // The tick is shown, never stored, by the owner's address.
    qryEndereco_->setUnwritten({QStringLiteral("Ind_Endereco_Informado")});

    // Page order matters: refusesLeaving and the page-turn handler treat index 0 as the owner
    // page.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcPrincipal"));
    pages_->addTab(buildOwnerPage(), QStringLiteral("Proprietário"));
    animal_ = new AnimalPage(this);
    pages_->addTab(animal_, QStringLiteral("Animal"));
    vaccination_ = new VaccinationPage(animal_, this);
    pages_->addTab(vaccination_, QStringLiteral("Vacinas"));
    layout->addWidget(pages_, 1);
    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status_ = std::make_unique<StatusPanels>(bar, 2, 0);
    layout->addWidget(bar);

    // Turning away from the owner page while the owner row is being edited shows refusesLeaving's
    // message and turns back to page 0.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        // turningPage_ stops the turn back to page 0 from running this handler again, since
        // setCurrentIndex emits currentChanged itself. With closing false, only an owner edit
        // refuses; an animal edit does not hold the page.
        if (turningPage_ || page == 0 || !refusesLeaving(false)) return;
        turningPage_ = true;
        pages_->setCurrentIndex(0);
        turningPage_ = false;
    });
    // reportErrors keeps a failing load from escaping the signal; the error is reported and the
    // row change stands.
    connect(qryProprietario_, &db::RecordSet::currentChanged, this,
            [this] { reportErrors([&] { loadOwner(); }); });
    // The caption shows the animal count, so it is rebuilt whenever the animal rows are reset.
    connect(&animal_->animal(), &db::RecordSet::rowsReset, this, [this] { updateCaption(); });
    // commands_ already exists here because buildOwnerPage ran while the tabs were added.
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryProprietario_, signal, this, [this] { commands_->update(true); });

    // Lists first, so the unit combo has its items before any owner is shown; "where 1=2" opens
    // the owner query with its columns but no rows.
    reportErrors([&] {
        openLists();
        openOwnerStatement(
            {QStringLiteral(" select * from proprietario "), QStringLiteral(" where 1=2 ")});
    });
    animal_->clearAnimals();
    setAccountEditable(false);
    commands_->update(true);
}

// The fields lose the focus as they go: their rules must not run then.
TfrmPropAnimal::~TfrmPropAnimal() {
    // A watcher already destroyed reads as null through its QPointer, and deleting null does
    // nothing.
    for (const QPointer<QObject>& watcher : leaveWatchers_) delete watcher.data();
}

QWidget* TfrmPropAnimal::buildOwnerPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsProprietario"));
    auto* layout = new QVBoxLayout(page);
    auto* toolbar = new QToolBar(page);
    toolbar->setObjectName(QStringLiteral("tlbProprietario"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolbar);
    // recordRuns supplies the record-set actions; Print, Search and Exit are then given this
    // screen's own handlers.
    RecordCommands::Setup setup{
        .shown = {C::Append, C::Edit, C::Delete, C::Refresh, C::Post, C::Cancel, C::First, C::Prior,
                  C::Next, C::Last, C::Print, C::Search, C::Exit},
        .runs = recordRuns(this, qryProprietario_)};
    setup.runs.insert(C::Print, [this] { printOwner(); });
    setup.runs.insert(C::Search, [this] { openSearch(); });
    setup.runs.insert(C::Exit, [this] { closeScreen(this); });
    // commands_ is created here, before the constructor connects to it.
    commands_ = new RecordCommands(page, toolbar, qryProprietario_, std::move(setup));
    // Shown by the rights of screen 6; it has nothing to do on this page.
    action(C::Information)->setVisible(false);
    action(C::Help)->setVisible(false);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    // The panel is found back by its object name, so renaming pnlProprietario in buildOwnerFields
    // would leave the body without the fields.
    buildOwnerFields(page);
    body->addWidget(page->findChild<QWidget*>(QStringLiteral("pnlProprietario")), 1);
    address_ = new AddressBlock(AddressBlock::Kind::Owner, qryEndereco_, nullptr, page);
    body->addWidget(address_, 1);
    return page;
}

void TfrmPropAnimal::buildOwnerFields(QWidget* page) {
    auto* panel = new QWidget(page);
    panel->setObjectName(QStringLiteral("pnlProprietario"));
    auto* form = new QFormLayout(panel);
    // The last argument is passed to bind as the upper-case flag: name, document and identity get
    // true, key, phone and e-mail false.
    const auto edit = [&](const char* name, const QString& caption, const QString& field,
                          bool upper) {
        auto* e = new DbEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->bind(qryProprietario_, field, upper);
        addLabelledRow(form, caption, e);
        return e;
    };
    auto* key = edit("dbeId_Proprietario", QStringLiteral("Código:"),
                     QStringLiteral("Id_Proprietario"), false);
    // The key is only shown, never typed.
    key->setEnabled(false);
    unit_ = new DbLookupCombo(panel);
    unit_->setObjectName(QStringLiteral("dblUnidade"));
    unit_->bind(qryProprietario_, QStringLiteral("id_Unidade_Trabalho"));
    moveFocusOnEnter(unit_);
    addLabelledRow(form, QStringLiteral("&Unidade:"), unit_);
    name_ = edit("dbeNome", QStringLiteral("&Nome:"), QStringLiteral("Nome"), true);
    phone_ = edit("dbeTelefone_Residencial", QStringLiteral("&Telefone:"),
                  QStringLiteral("Telefone_Residencial"), false);
    phone_->setEditMask(QStringLiteral("(99)9999##9999;1;_"));
    // The other two phones are kept, not typed, on this screen.
    for (const auto& [name, field] : {std::pair{"dbeTelefone_Celular", "Telefone_Celular"},
                                      std::pair{"dbeTelefone_Recado", "Telefone_Recado"}}) {
        auto* hidden = new DbEdit(panel);
        hidden->setObjectName(QLatin1String(name));
        hidden->bind(qryProprietario_, QLatin1String(field));
        hidden->setEditMask(QStringLiteral("(99)99999-9999;1;_"));
        hidden->hide();
    }
    personType_ = new QComboBox(panel);
    personType_->setObjectName(QStringLiteral("cbbTipo_Pessoa"));
    personType_->addItems({kPhysical, kCompany});
    // -1 means no type chosen; validate reports it and personTypeChosen ignores it.
    personType_->setCurrentIndex(-1);
    moveFocusOnEnter(personType_);
    addLabelledRow(form, QStringLiteral("&Pessoa:"), personType_);
    document_ =
        edit("dbeNum_CPF_CNPJ", QStringLiteral("&CPF/CNPJ:"), QStringLiteral("Num_CPF_CNPJ"), true);
    // Starts on the CPF mask; personTypeChosen swaps it when the type changes.
    document_->setEditMask(kCpfMask);
    edit("dbeNum_CI", QStringLiteral("&Identidade:"), QStringLiteral("Num_CI"), true);
    email_ = edit("dbeEmail_Proprietario", QStringLiteral("&E-mail:"),
                  QStringLiteral("Email_Proprietario"), false);
    // Hidden and read-only: filled from the account by readAccount or from the document as it is
    // typed, and written to the account on save.
    login_ = new QLineEdit(panel);
    login_->setObjectName(QStringLiteral("edtLogin"));
    login_->setReadOnly(true);
    login_->hide();
    password_ = new QLineEdit(panel);
    password_->setObjectName(QStringLiteral("mkeSenha"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(20);
    // Ten characters, and after them only the few signs old passwords may end with.
    static const QRegularExpression password(QStringLiteral(".{0,10}[%&'(.]*"));
    password_->setValidator(new QRegularExpressionValidator(password, password_));
    moveFocusOnEnter(password_);
    addLabelledRow(form, QStringLiteral("&Senha:"), password_);
    // Its caption also carries the portal block state set by showBlockState.
    blocked_ = new QCheckBox(kBlockCaption, panel);
    blocked_->setObjectName(QStringLiteral("chkBloqueado"));
    form->addRow(QString(), blocked_);

    connect(personType_, &QComboBox::currentIndexChanged, this, [this] { personTypeChosen(); });
    // Ticked turns the caption red; unticking restores the plain caption, dropping any "(Esta
    // bloqueado ...)" suffix showBlockState added.
    connect(blocked_, &QCheckBox::toggled, this, [this](bool on) {
        QPalette palette = blocked_->palette();
        palette.setColor(QPalette::WindowText,
                         on ? Qt::red : QPalette().color(QPalette::WindowText));
        blocked_->setPalette(palette);
        if (!on) blocked_->setText(kBlockCaption);
    });
    // The login follows the document: it is read from the record's field, not the edit's text, and
    // trimmed.
    connect(document_, &QLineEdit::textEdited, this, [this] {
        login_->setText(trimmedText(*qryProprietario_, QStringLiteral("Num_CPF_CNPJ")));
    });
    // Kept so the destructor can delete them before the fields go, and with them the lost-focus
    // checks.
    leaveWatchers_ = {onFocusLeave(name_, [this] { nameLeft(); }),
                      onFocusLeave(document_, [this] { documentLeft(); })};
}

void TfrmPropAnimal::openLists() {
    qryAuxiliar_.clear();
    // Only active work units are offered.
    qryAuxiliar_.add(
        QStringLiteral("select id_Unidade_Trabalho, nome from unidade_Trabalho where ind_status = "
                       "'ATIVO'"));
    unit_->loadList(qryAuxiliar_, QStringLiteral("id_Unidade_Trabalho"), QStringLiteral("nome"));
    address_->openLists();
    animal_->openLists();
    vaccination_->openLists();
}

// A row key above 0 wins; a row whose key is still null reads 0 through toInt, so the key kept by
// loadOwner or insertOwner is returned instead.
int TfrmPropAnimal::currentOwnerKey() const {
    const int key = qryProprietario_->value(QStringLiteral("Id_Proprietario")).toInt();
    return key > 0 ? key : currentOwnerKey_;
}

QString TfrmPropAnimal::ownerName() const {
    return trimmedText(*qryProprietario_, QStringLiteral("Nome"));
}

QVariant TfrmPropAnimal::chosenWorkUnit() const {
    return unit_->key();
}

// The old statement is cleared and each line is added in order before the query is opened.
void TfrmPropAnimal::openOwnerStatement(const QStringList& statement) {
    qryProprietario_->clear();
    for (const QString& line : statement) qryProprietario_->add(line);
    qryProprietario_->open();
}

void TfrmPropAnimal::openOwner(const QStringList& statement) {
    // Ignored while the owner row is being inserted or edited, so a search cannot drop typed
    // changes.
    if (qryProprietario_->isEditing()) return;
    reportErrors([&] { openOwnerStatement(statement); });
}

// Runs whenever another owner row is current.
void TfrmPropAnimal::loadOwner() {
    const db::RecordSet& owner = *qryProprietario_;
    const QString account = trimmedText(owner, QStringLiteral("id_usu_web"));
    // The block caption is queried only when the account key is all digits, since portalBlock
    // splices it into SQL.
    if (db::isDigitsOnly(account)) showBlockState(portalBlock());
    currentOwnerKey_ = owner.value(QStringLiteral("Id_Proprietario")).toInt();
    const QString addressKey = trimmedText(owner, QStringLiteral("Id_Endereco"));
    // While the owner is being edited the address row is left alone, so what has been typed into
    // it is kept.
    if (!owner.isEditing()) {
        qryEndereco_->clear();
        // A digits-only key is spliced into the statement; anything else opens the empty "1=2"
        // query.
        if (db::isDigitsOnly(addressKey))
            qryEndereco_->add(QStringLiteral(" select * from endereco "))
                .add(QStringLiteral(" where id_endereco = ") + addressKey);
        else
            qryEndereco_->add(QStringLiteral(" select * from endereco where 1=2 "));
        qryEndereco_->open();
    }
    const QString type = trimmedText(owner, QStringLiteral("Tipo_Pessoa"));
    // findText gives -1 for an unknown type, which clears the combo.
    if (!owner.isEditing()) personType_->setCurrentIndex(personType_->findText(type));
    // With no name there is no owner on show: the status panel is emptied and the animal page
    // cleared.
    if (!ownerName().isEmpty()) {
        status_->setText(0, QStringLiteral("Prop.:") + QString::number(currentOwnerKey()) +
                                QStringLiteral(" - ") + ownerName());
        animal_->loadAnimals(currentOwnerKey());
    } else {
        status_->setText(0, QString());
        animal_->clearAnimals();
    }
    // Set by the owner search; stays set until append or refresh resets it to 0.
    if (animalToLocate_ != 0) animal_->locate(animalToLocate_);
    // A stored owner reads its account; otherwise login and password are cleared, but only when
    // there is no numeric account key.
    if (currentOwnerKey_ > 0)
        readAccount();
    else if (!db::isDigitsOnly(account)) {
        login_->clear();
        password_->clear();
    }
    updateCaption();
}

void TfrmPropAnimal::updateCaption() {
    if (ownerName().isEmpty()) {
        setWindowTitle(kCaption);
        return;
    }
    // Gives "Prop.: " plus the name, then the animal row count between double quotes, e.g. 2
    // animals give "... ele tem "2" animal(s) em seu nome.".
    setWindowTitle(QStringLiteral("Prop.: ") + ownerName() + QStringLiteral(" ele tem ") + u'"' +
                   QString::number(animal_->animal().rowCount()) + u'"' +
                   QStringLiteral(" animal(s) em seu nome."));
}

// Empty when the account key is not all digits or no user row matches; otherwise the trimmed
// "bloqueado" value. It runs its own query so qryAuxiliar_ is left untouched.
QString TfrmPropAnimal::portalBlock() const {
    const QString account = trimmedText(*qryProprietario_, QStringLiteral("id_usu_web"));
    if (!db::isDigitsOnly(account)) return {};
    db::Query query;
    query.add(QStringLiteral(" select bloqueado from usuario "))
        .add(QStringLiteral(" where id_usuario = ") + account);
    query.open();
    return query.eof() ? QString() : query.text(QStringLiteral("bloqueado")).trimmed();
}

void TfrmPropAnimal::showBlockState(const QString& blocked) {
    // Compared exactly and case-sensitively here, whereas readAccount upper-cases before its test.
    if (blocked == QLatin1String("WEB"))
        blocked_->setText(QStringLiteral("Bloquear acesso.(Esta bloqueado pela WEB)"));
    else if (blocked == QLatin1String("SIM"))
        blocked_->setText(QStringLiteral("Bloquear acesso.(Esta bloqueado pelo legado)"));
    else
        blocked_->setText(kBlockCaption);
}

// Reads login, password and block flag of the account whose id_Proprietario is currentOwnerKey_
// into the account fields.
void TfrmPropAnimal::readAccount() {
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral("select Login, Senha, Bloqueado from Usuario "))
        .add(QStringLiteral("where id_Proprietario = ") + QString::number(currentOwnerKey_));
    qryAuxiliar_.open();
    login_->setText(qryAuxiliar_.text(QStringLiteral("Login")));
    password_->setText(qryAuxiliar_.text(QStringLiteral("Senha")));
    const QString blocked = qryAuxiliar_.text(QStringLiteral("Bloqueado")).trimmed().toUpper();
    // setChecked(false) fires the toggled handler, which resets the caption; saving and restoring
    // it keeps the block state shown by showBlockState.
    const QString caption = blocked_->text();
    blocked_->setChecked(blocked == QLatin1String("SIM") || blocked == QLatin1String("WEB"));
    blocked_->setText(caption);
}

void TfrmPropAnimal::setAccountEditable(bool editable) {
    login_->setReadOnly(!editable);
    password_->setReadOnly(!editable);
    blocked_->setEnabled(editable);
}

// A password is required, and rewritten, only while its edit is open.
void TfrmPropAnimal::setPasswordOpen(bool open) {
    // The palette is reset first so that reopening the edit drops the Button background set when
    // it was closed.
    password_->setEnabled(open);
    password_->setPalette(QPalette());
    if (!open) setPaletteColour(password_, QPalette::Button);
}

bool TfrmPropAnimal::passwordRequired() const {
    return password_->isEnabled();
}

// Changing the type swaps the document's mask; -1, no type, leaves the mask as it is.
void TfrmPropAnimal::personTypeChosen() {
    const int index = personType_->currentIndex();
    if (index < 0) return;
    document_->setEditMask(index == 0 ? kCpfMask : kCnpjMask);
}

// Order matters: the owner query is emptied first, then the address query is emptied and given a
// new row with the tick set, and only then the owner row is appended.
void TfrmPropAnimal::append() {
    setPasswordOpen(true);
    setAccountEditable(true);
    login_->clear();
    password_->clear();
    animalToLocate_ = 0;
    openOwnerStatement(
        {QStringLiteral(" select * from proprietario   "), QStringLiteral(" where 1=2 ")});
    qryEndereco_->clear();
    qryEndereco_->add(QStringLiteral(" select * from endereco "))
        .add(QStringLiteral(" where 1=2 "));
    qryEndereco_->open();
    qryEndereco_->append({{QStringLiteral("Ind_Endereco_Informado"), QStringLiteral("SIM")}});
    qryProprietario_->append();
    // Index 0 fires personTypeChosen, which puts the CPF mask back on the document.
    personType_->setCurrentIndex(0);
    blocked_->setChecked(false);
    blocked_->setText(kBlockCaption);
    unit_->setFocus();
}

void TfrmPropAnimal::edit() {
    // Without an owner on show there is nothing to change.
    if (qryProprietario_->isEditing() || ownerName().isEmpty()) return;
    // Asked only when the account is blocked by the portal; refusing leaves both rows unchanged.
    if (portalBlock() == QLatin1String("WEB") &&
        !MessageService::current().confirm(
            QStringLiteral("Este tutor está bloqueado pelo sistema WEB deseja continuar com a "
                           "edição?")))
        return;
    setAccountEditable(true);
    qryProprietario_->edit();
    // An owner stored without an address gets one now.
    if (qryEndereco_->isEmpty())
        qryEndereco_->append();
    else
        qryEndereco_->edit();
    // The password edit opens only when no matching active account row exists or its digest is
    // blank; a stored digest keeps it closed, and updateAccount then leaves senha_crip unchanged.
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select senha_crip from usuario "))
        .add(QStringLiteral(" where id_proprietario = ") + QString::number(currentOwnerKey()))
        .add(QStringLiteral(" and Status_Registro =") + kActive)
        .add(QStringLiteral(" and Id_Unidade_Trabalho = 15 "));
    qryAuxiliar_.open();
    setPasswordOpen(qryAuxiliar_.eof() ||
                    qryAuxiliar_.text(QStringLiteral("senha_crip")).trimmed().isEmpty());
}

void TfrmPropAnimal::nameLeft() {
    // Only while a new owner is typed and a name has been given.
    if (qryProprietario_->state() != db::RecordSet::State::Insert || ownerName().isEmpty()) return;
    qryAuxiliar_.clear();
    // Looks for an active owner with exactly this name, joined to its address for the question
    // text.
    qryAuxiliar_
        .add(QStringLiteral(
            " select top 1 a.*, b.TIP_LOGR, b.NOM_LOGR, b.NUM_IMOV_LOGR, b.DES_CMPL_ENDR "))
        .add(QStringLiteral(" from proprietario a "))
        .add(QStringLiteral(" left join endereco b on (a.id_endereco = b.id_endereco) "))
        .add(QStringLiteral(" where nome = ") + db::quoted(ownerName()))
        .add(QStringLiteral(" and Status_Registro = ") + kActive);
    qryAuxiliar_.open();
    if (qryAuxiliar_.eof()) return;
    const auto t = [&](const char* field) { return qryAuxiliar_.text(QLatin1String(field)); };
    const QString question =
        QStringLiteral(
            "Um Proprietário com o mesmo nome foi localizado. Click em \"SIM\" se o "
            "proprietário for o mesmo ou \"NÂO\" caso não seja.\rNome: ") +
        ownerName() + u'\r' + QStringLiteral("Telefones: ") + t("Telefone_Residencial") +
        QStringLiteral(" / ") + t("Telefone_Celular") + QStringLiteral(" / ") +
        t("Telefone_Recado") + u'\r' + QStringLiteral("Endereço: ") + t("TIP_LOGR") + u':' +
        t("NOM_LOGR") + u',' + t("NUM_IMOV_LOGR") + u' ' + t("DES_CMPL_ENDR");
    // Yes drops the new row and shows the found owner; no keeps typing the new one.
    if (MessageService::current().confirm(question))
        switchToOwner(qryAuxiliar_.text(QStringLiteral("Id_Proprietario")), false);
}

void TfrmPropAnimal::documentLeft() {
    if (qryProprietario_->state() != db::RecordSet::State::Insert) return;
    const QString document = trimmedText(*qryProprietario_, QStringLiteral("Num_CPF_CNPJ"));
    // An 11-character CPF is matched on its first 9 characters, a 14-character CNPJ on its first
    // 12; any other length is not checked.
    const int base = document.size() == 11 ? 9 : document.size() == 14 ? 12 : 0;
    if (base == 0) return;
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select top 1 id_proprietario from proprietario "))
        .add(QStringLiteral(" where substring(Num_CPF_CNPJ,1,%1) = ").arg(base) +
             db::quoted(document.left(base)))
        .add(QStringLiteral(" and Status_Registro = ") + kActive);
    qryAuxiliar_.open();
    if (qryAuxiliar_.eof()) return;
    MessageService::current().information(QStringLiteral("Usuário já cadastrado!"));
    // The owner already stored replaces the one being typed, reopened as an active owner only.
    switchToOwner(qryAuxiliar_.text(QStringLiteral("id_proprietario")), true);
}

// Drops the owner being typed and shows a stored one instead.
void TfrmPropAnimal::switchToOwner(const QString& key, bool activeOnly) {
    // Cancelling first drops the inserted owner and address rows before the owner query is
    // replaced.
    cancel();
    QStringList statement{QStringLiteral(" select * from proprietario"),
                          QStringLiteral(" where id_proprietario = ") + key.trimmed()};
    if (activeOnly) statement << QStringLiteral(" and Status_Registro = ") + kActive;
    openOwnerStatement(statement);
}

void TfrmPropAnimal::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    commands_->guardShortcuts();
    animal_->guardShortcuts();
}

// Closing is refused while the owner or an animal is being edited; turning the page only while the
// owner is. When refused, the message is shown and page 0 is brought forward under turningPage_.
bool TfrmPropAnimal::refusesLeaving(bool closing) {
    QString message;
    if (qryProprietario_->isEditing())
        message = closing ? QStringLiteral(
                                "Você deve gravar ou cancelar a operação em andamento "
                                "no cadastro do proprietário antes de fechar o "
                                "formulário!")
                          : QStringLiteral(
                                "Você deve gravar ou cancelar a operação em andamento "
                                "no cadastro do proprietário antes de prosseguir!");
    else if (closing && animal_->editing())
        message = QStringLiteral(
            "Você deve gravar ou cancelar a operação em andamento no "
            "cadastro do animal antes de fechar o formulário!");
    if (message.isEmpty()) return false;
    MessageService::current().information(message);
    turningPage_ = true;
    pages_->setCurrentIndex(0);
    turningPage_ = false;
    return true;
}

// A refused close keeps the window open; otherwise the base class accepts it.
void TfrmPropAnimal::closeEvent(QCloseEvent* event) {
    if (refusesLeaving(true))
        event->ignore();
    else
        QWidget::closeEvent(event);
}

}  // namespace orbadil::registry
