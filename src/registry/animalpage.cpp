/*
 * Edits the animals of the owner shown on the owner/animal screen. qryAnimal_ holds that owner's
 * animals, and each time another row becomes current loadAnimal reopens qryEnderecoAnimal_ on the
 * animal's latest address, shown in an AddressBlock that can copy the owner's address. The breed
 * list follows the species: active breeds only while editing, every breed of the species
 * otherwise, with breeds_ recording which list is loaded. Append, edit, cancel, post and remove
 * act on both record sets together; post validates, then writes the animal, its address and, for a
 * new animal, its history rows in one transaction. Extra toolbar commands show audit details, hand
 * the animal to a new attendance, or open its occurrences.
 */
#include "registry/animalpage.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"
#include "common/dbwidgets.h"
#include "common/error.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "registry/addressblock.h"
#include "registry/tfrmcalculaidade.h"
#include "registry/tfrmpropanimal.h"

namespace orbadil::registry {

namespace {

using C = RecordCommand;
// Already quoted, as it is spliced straight into the breed statement.
const QString kActive = QStringLiteral("'ATIVO'");
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
constexpr int kNameShown = 24;  // characters of the owner's name beside the commands

// Positions a list on the entry whose text matches, ignoring case; false when none does.
bool chooseText(DbLookupCombo* list, db::RecordSet& set, const QString& field,
                const QString& text) {
    // Qt::MatchFixedString compares the whole text without regard to case; the field gets the
    // entry's key (item data), not its text.
    const int index = list->findText(text, Qt::MatchFixedString);
    if (index < 0) return false;
    set.setValue(field, list->itemData(index));
    return true;
}

}  // namespace

// Both record sets use the main connection and are children of the page, so they go with it.
AnimalPage::AnimalPage(TfrmPropAnimal* screen)
    : QWidget(screen),
      screen_(screen),
      qryAnimal_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryEnderecoAnimal_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("tbsAnimal"));
    qryAnimal_->setObjectName(QStringLiteral("qryAnimal"));
    qryAnimal_->setTable(QStringLiteral("animal"), QStringLiteral("Id_Animal"), true);
    qryEnderecoAnimal_->setObjectName(QStringLiteral("qryEnderecoAnimal"));
    qryEnderecoAnimal_->setTable(QStringLiteral("endereco"), QStringLiteral("Id_Endereco"), true);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbAnimal"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    top->addWidget(toolbar);
    // The owner's name takes what room the commands leave, and never less than a short name.
    ownerName_ = new QLabel(this);
    ownerName_->setObjectName(QStringLiteral("lblProprietario"));
    ownerName_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ownerName_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The floor is the width of 24 'N's in the label's font; loadAnimals also elides the owner's
    // name to this same width.
    ownerName_->setMinimumWidth(
        ownerName_->fontMetrics().horizontalAdvance(QString(kNameShown, u'N')));
    top->addWidget(ownerName_, 1);
    layout->addLayout(top);
    // Only the commands in shown appear on the toolbar; the rest are only named, and Information
    // and Help are hidden just below.
    commands_ =
        new RecordCommands(this, toolbar, qryAnimal_,
                           {.shown = {C::Append, C::Edit, C::Delete, C::Refresh, C::Post, C::Cancel,
                                      C::First, C::Prior, C::Next, C::Last},
                            .names = {{C::Append, QStringLiteral("actAnimalNovo")},
                                      {C::Edit, QStringLiteral("actAnimalAlterar")},
                                      {C::Delete, QStringLiteral("actAnimalExcluir")},
                                      {C::Refresh, QStringLiteral("actAnimalAtualizar")},
                                      {C::Post, QStringLiteral("actAnimalGravar")},
                                      {C::Cancel, QStringLiteral("actAnimalCancelar")},
                                      {C::First, QStringLiteral("actAnimalPrimeiro")},
                                      {C::Prior, QStringLiteral("actAnimalAnterior")},
                                      {C::Next, QStringLiteral("actAnimalProximo")},
                                      {C::Last, QStringLiteral("actAnimalUltimo")},
                                      {C::Print, QStringLiteral("actAnimalImprimir")},
                                      {C::Search, QStringLiteral("actAnimalPesquisar")},
                                      {C::Exit, QStringLiteral("actAnimalSair")},
                                      {C::Information, QStringLiteral("actAnimalInformacoes")},
                                      {C::Help, QStringLiteral("actAnimalAjuda")}},
                            .runs = recordRuns(this, qryAnimal_)});
    action(C::Information)->setVisible(false);
    action(C::Help)->setVisible(false);
    toolbar->addSeparator();
    // Each extra command runs its member function through reportErrors.
    const auto extra = [&](const char* name, const QString& caption, void (AnimalPage::*run)()) {
        auto* a = toolbar->addAction(caption);
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, this,
                [this, run] { reportErrors([&] { (this->*run)(); }); });
    };
    extra("actAnimalInformacao", QStringLiteral("&Informação..."), &AnimalPage::information);
    extra("actMarcaAtendimento", QStringLiteral("&Marca atendimento..."), &AnimalPage::book);
    extra("actOcorrencias", QStringLiteral("Ocorrencias..."), &AnimalPage::occurrences);

    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);
    buildFields();
    // The panel is found by the object name buildFields gave it, so buildFields must run first.
    body->addWidget(findChild<QWidget*>(QStringLiteral("pnlAnimal")), 1);
    // The owner's address record set is the copy source of the block's "same as owner" box.
    address_ = new AddressBlock(AddressBlock::Kind::Animal, qryEnderecoAnimal_,
                                &screen->ownerAddress(), this);
    body->addWidget(address_, 1);

    // Moving to another animal reloads its address and breeds; any state, reset or move also
    // refreshes which commands are enabled.
    connect(qryAnimal_, &db::RecordSet::currentChanged, this,
            [this] { reportErrors([&] { loadAnimal(); }); });
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryAnimal_, signal, this, [this] { commands_->update(true); });
}

// breedLeft_ is a guarded pointer to the focus-leave watcher; data() is null once it is gone, and
// deleting null does nothing.
AnimalPage::~AnimalPage() {
    delete breedLeft_.data();
}

void AnimalPage::buildFields() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlAnimal"));
    auto* form = new QFormLayout(panel);
    // upper is handed to bind for each edit; the code and birth edits pass false.
    const auto edit = [&](const char* name, const QString& caption, const char* field, bool upper) {
        auto* e = new DbEdit(panel);
        e->setObjectName(QLatin1String(name));
        e->bind(qryAnimal_, QLatin1String(field), upper);
        addLabelledRow(form, caption, e);
        return e;
    };
    const auto list = [&](const char* name, const QString& caption, const char* field) {
        auto* l = new DbLookupCombo(panel);
        l->setObjectName(QLatin1String(name));
        l->bind(qryAnimal_, QLatin1String(field));
        moveFocusOnEnter(l);
        addLabelledRow(form, caption, l);
        return l;
    };
    // The key comes from the database and is shown only.
    edit("dbeId_Animal", QStringLiteral("Código:"), "Id_Animal", false)->setEnabled(false);
    name_ = edit("dbeAnimalNome", QStringLiteral("&Nome:"), "Nome", true);
    group_ = list("dblGrupo_Animal", QStringLiteral("&Grupo:"), "Id_Grupo_Animal");
    species_ = list("dblEspecie", QStringLiteral("&Espécie:"), "Id_Especie");
    breed_ = list("dblRaca", QStringLiteral("&Raça:"), "Id_Raca");
    size_ = list("dblPorte", QStringLiteral("&Porte:"), "Id_Porte");
    coat_ = list("dblPelo", QStringLiteral("Pe&lo:"), "Id_Pelo");
    birth_ = edit("dbeData_Nascimento", QStringLiteral("&Data nasc.:"), "Data_Nascimento", false);
    birth_->setShortDate();
    addAgeButton(form);
    sex_ = list("cbbSexo", QStringLiteral("&Sexo:"), "Sexo");
    // The list offers exactly these stored values.
    sex_->setValues({QStringLiteral("M"), QStringLiteral("F")});
    sterilised_ = list("cbbEsterilizado", QStringLiteral("Es&terilizado:"), "Esterilizado");
    sterilised_->setValues({QStringLiteral("SIM"), QStringLiteral("NAO")});
    edit("dbeNum_Microchip", QStringLiteral("&Microchip:"), "Num_Microchip", true);
    edit("dbeCor", QStringLiteral("&Cor:"), "Cor", true);
    edit("dbeSinais", QStringLiteral("Sin&ais:"), "Sinais", true);
    edit("dbeNum_Pedigree", QStringLiteral("Ped&igree:"), "Num_Pedigree", true);
    auto* remarks = new DbMemo(panel);
    remarks->setObjectName(QStringLiteral("dbmOBS"));
    remarks->bind(qryAnimal_, QStringLiteral("OBS"));
    // About four lines of text high.
    remarks->setMaximumHeight(remarks->fontMetrics().height() * 4);
    addLabelledRow(form, QStringLiteral("&Obs.:"), remarks);

    // The breeds offered are those of the chosen species.
    connect(species_, &QComboBox::activated, this,
            [this] { reportErrors([&] { reloadBreeds(); }); });
    connect(breed_, &QComboBox::activated, this, [this] { reportErrors([&] { breedChosen(); }); });
    // Leaving the breed list also fills size and coat, but this call is not wrapped in
    // reportErrors as the activation is.
    breedLeft_ = onFocusLeave(breed_, [this] { breedChosen(); });
}

// "..." beside the birth date opens the age calculator for this page's animal.
void AnimalPage::addAgeButton(QFormLayout* form) {
    auto* row = new QWidget(form->parentWidget());
    auto* box = new QHBoxLayout(row);
    box->setContentsMargins(0, 0, 0, 0);
    // The label now stands beside the row, so the edit is named by hand.
    birth_->setAccessibleName(QStringLiteral("Data nasc."));
    // replaceWidget hands back the old layout item, which is deleted; the edit is then placed
    // inside the new row, and the row keeps the edit's label.
    delete form->replaceWidget(birth_, row);
    box->addWidget(birth_, 1);
    QPushButton* button = commandButton("btnCalculaIdade", QStringLiteral("..."), row);
    button->setAccessibleName(QStringLiteral("Calcula Idade"));
    box->addWidget(button);
    // Tab goes from the date straight to its button.
    setTabOrder(birth_, button);
    connect(button, &QPushButton::clicked, this,
            [this] { showChildWindow(new TfrmCalcula_Idade(this)); });
}

// 0 when the field is null or there is no row, which is what the callers' "<= 0" checks catch.
int AnimalPage::animalKey() const {
    return qryAnimal_->value(QStringLiteral("Id_Animal")).toInt();
}

QString AnimalPage::ownerKeyText() const {
    return QString::number(screen_->currentOwnerKey());
}

void AnimalPage::guardShortcuts() {
    commands_->guardShortcuts();
}

// Every list loads through the one shared qryAuxiliar_, cleared before each statement.
void AnimalPage::openLists() {
    const auto load = [this](DbLookupCombo* list, const QString& statement, const char* key,
                             const char* text) {
        qryAuxiliar_.clear();
        qryAuxiliar_.add(statement);
        list->loadList(qryAuxiliar_, QLatin1String(key), QLatin1String(text));
    };
    load(group_, QStringLiteral("select id_grupo_animal, nome from grupo_animal"),
         "id_grupo_animal", "nome");
    load(species_, QStringLiteral("select id_especie, nome, descricao from especie"), "id_especie",
         "nome");
    load(breed_, QStringLiteral("select id_raca, nome, descricao from raca order by nome"),
         "id_raca", "nome");
    // Every breed is now loaded, which breeds_ records as no species and not active-only;
    // showBreedsOf then skips reloading for an animal whose species is empty, since "" matches "".
    breeds_ = {};
    load(size_, QStringLiteral("select id_porte, descricao from porte"), "id_porte", "descricao");
    load(coat_, QStringLiteral("select id_pelo, descricao from pelo"), "id_pelo", "descricao");
    address_->openLists();
}

// An empty key opens "where 1=2", a set with the table's columns and no rows; any other key is
// spliced into the statement as text.
void AnimalPage::openAnimals(const QString& ownerKey) {
    qryAnimal_->clear();
    if (ownerKey.isEmpty())
        qryAnimal_->add(QStringLiteral(" select * from animal where 1=2 "));
    else
        qryAnimal_->add(QStringLiteral(" select * from animal "))
            .add(QStringLiteral(" where id_proprietario = ") + ownerKey);
    qryAnimal_->open();
}

void AnimalPage::loadAnimals(int ownerKey) {
    openAnimals(QString::number(ownerKey));
    // A longer name is cut with an ellipsis and read whole in its tip.
    const QString name = screen_->ownerName();
    // Elided to the label's minimum width, so the text never asks for more than its floor.
    ownerName_->setText(
        ownerName_->fontMetrics().elidedText(name, Qt::ElideRight, ownerName_->minimumWidth()));
    ownerName_->setToolTip(name);
    ownerName_->setAccessibleName(name);
}

void AnimalPage::clearAnimals() {
    reportErrors([&] { openAnimals({}); });
    ownerName_->clear();
    ownerName_->setToolTip({});
    ownerName_->setAccessibleName({});
}

// Each row is compared; the set moves to a matching row and stays where it was when none matches.
void AnimalPage::locate(int animal) {
    const int column = qryAnimal_->fieldIndex(QStringLiteral("Id_Animal"));
    for (int row = 0; row < qryAnimal_->rowCount(); ++row)
        if (qryAnimal_->value(row, column).toInt() == animal) qryAnimal_->moveTo(row);
}

// Runs whenever another animal row is current: its current address, and its vaccinations.
void AnimalPage::loadAnimal() {
    const int key = animalKey();
    try {
        showBreedsOf(qryAnimal_->value(QStringLiteral("Id_Especie")));
        QString addressKey;
        // The animal's current address is its link with the highest id_endereco; a new animal (key
        // 0) has none.
        if (key > 0) {
            qryAuxiliar_.clear();
            qryAuxiliar_.add(QStringLiteral(" select top 1 id_endereco from endereco_animal "))
                .add(QStringLiteral(" where id_animal = ") + QString::number(key))
                .add(QStringLiteral(" order by id_endereco  desc"));
            qryAuxiliar_.open();
            if (!qryAuxiliar_.eof()) addressKey = qryAuxiliar_.text(QStringLiteral("id_endereco"));
        }
        // While either set is being edited the address is not reopened, so pending changes are not
        // thrown away.
        if (!qryAnimal_->isEditing() && !qryEnderecoAnimal_->isEditing()) {
            qryEnderecoAnimal_->clear();
            // A key that is not digits only opens the empty "where 1=2" set instead.
            if (db::isDigitsOnly(addressKey))
                qryEnderecoAnimal_->add(QStringLiteral(" select * from endereco "))
                    .add(QStringLiteral(" where id_endereco = ") + addressKey);
            else
                qryEnderecoAnimal_->add(QStringLiteral(" select * from endereco where 1=2 "));
            qryEnderecoAnimal_->open();
        }
    } catch (const Error&) {
        // Any Error on the way gives only this warning; the signal below is still emitted.
        MessageService::current().warning(
            QStringLiteral("Verifique se todos os dados do animal está preenchido."));
    }
    emit animalChanged(key);
}

// Only while editing and with a species chosen; the list becomes that species' active breeds,
// ordered by name.
void AnimalPage::reloadBreeds() {
    const QVariant species = species_->key();
    if (!qryAnimal_->isEditing() || species.isNull()) return;
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_raca, nome, descricao from raca "))
        .add(QStringLiteral(" where 1=1 "))
        .add(QStringLiteral(" and id_especie = ") + species.toString())
        .add(QStringLiteral(" and Ind_Status = ") + kActive)
        .add(QStringLiteral(" order by nome "));
    try {
        breed_->loadList(qryAuxiliar_, QStringLiteral("id_raca"), QStringLiteral("nome"));
        // Marking the list active-only makes showBreedsOf reload it once the animal is only on
        // show again.
        breeds_ = {species, true};
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao carregar a lista de raça."));
    }
}

// An animal on show finds its own breed on the list, whatever was typed before, inactive
// breeds too.
void AnimalPage::showBreedsOf(const QVariant& species) {
    if (qryAnimal_->isEditing()) return;
    const QString key = species.toString().trimmed();
    // Skipped only when the list already holds every breed of this same species; for species 3
    // after reloadBreeds, activeOnly is true and the list is read again.
    if (!breeds_.activeOnly && breeds_.species.toString().trimmed() == key) return;
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_raca, nome, descricao from raca "));
    // A species key that is not digits only loads every breed instead, recorded below with a null
    // species.
    if (db::isDigitsOnly(key)) qryAuxiliar_.add(QStringLiteral(" where id_especie = ") + key);
    qryAuxiliar_.add(QStringLiteral(" order by nome "));
    breed_->loadList(qryAuxiliar_, QStringLiteral("id_raca"), QStringLiteral("nome"));
    breeds_ = {db::isDigitsOnly(key) ? species : QVariant(), false};
}

// A breed brings its usual size and coat; the clerk may change both afterwards.
void AnimalPage::breedChosen() {
    const QVariant breed = breed_->key();
    if (!qryAnimal_->isEditing() || breed.isNull()) return;
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_porte, id_pelo from raca "))
        .add(QStringLiteral(" where id_raca = ") + breed.toString());
    qryAuxiliar_.open();
    if (qryAuxiliar_.eof()) return;
    // Only non-null values overwrite the animal's size and coat; a breed without them leaves the
    // current choices.
    for (const auto& [column, field] : {std::pair{"id_porte", "Id_Porte"}, {"id_pelo", "Id_Pelo"}})
        if (const QVariant v = qryAuxiliar_.value(QLatin1String(column)); !v.isNull())
            qryAnimal_->setValue(QLatin1String(field), v);
}

// A new animal needs a located owner; the screen's owner name is the sign of one.
void AnimalPage::append() {
    if (screen_->ownerName().isEmpty()) {
        MessageService::current().information(
            QStringLiteral("Você deve localizar o proprietário para inserir um novo animal!"));
        return;
    }
    // The list is emptied first, so the new row is the only one in the set.
    openAnimals({});
    qryAnimal_->append();
    qryEnderecoAnimal_->clear();
    qryEnderecoAnimal_->add(QStringLiteral(" select * from endereco where 1=2 "));
    qryEnderecoAnimal_->open();
    // The address starts as a new row in an empty set, to be filled from the owner's address.
    qryEnderecoAnimal_->append();
    setDefaults();
    {
        // The box is ticked with its signals blocked so its own handling does not run, and the
        // copy is then made once, explicitly.
        const QSignalBlocker quiet(address_->sameAsOwner());
        address_->sameAsOwner()->setChecked(true);
    }
    address_->copyOwnerAddress();
    name_->setFocus();
}

// Entries are sought by text, case ignored; a text not on a list leaves that field empty.
void AnimalPage::setDefaults() {
    db::RecordSet& a = *qryAnimal_;
    chooseText(group_, a, QStringLiteral("Id_Grupo_Animal"), QStringLiteral("DOMICILIADO"));
    // The species is set first and its active breeds loaded, so the default breed is sought in
    // that species' list.
    if (chooseText(species_, a, QStringLiteral("Id_Especie"), QStringLiteral("CANINA")))
        reloadBreeds();
    chooseText(breed_, a, QStringLiteral("Id_Raca"), QStringLiteral("SEM RAÇA DEFINIDA - SRD"));
    chooseText(size_, a, QStringLiteral("Id_Porte"), QStringLiteral("PEQUENO"));
    chooseText(coat_, a, QStringLiteral("Id_Pelo"), QStringLiteral("CURTO"));
}

// Editing needs a stored animal; an animal with no address row gets a new one here, which
// updateAnimal then links.
void AnimalPage::edit() {
    if (qryAnimal_->isEditing()) return;
    if (animalKey() <= 0) {
        MessageService::current().information(QStringLiteral("Falta localizar o animal!"));
        return;
    }
    qryAnimal_->edit();
    if (qryEnderecoAnimal_->isEmpty())
        qryEnderecoAnimal_->append();
    else
        qryEnderecoAnimal_->edit();
    // While editing, the breed list is narrowed to the species' active breeds.
    reloadBreeds();
}

// Both sets drop their changes, then the owner's animals are read again, or an empty set is opened
// when no owner is shown.
void AnimalPage::cancel() {
    qryAnimal_->cancel();
    qryEnderecoAnimal_->cancel();
    if (!screen_->ownerName().isEmpty())
        loadAnimals(screen_->currentOwnerKey());
    else
        openAnimals({});
}

void AnimalPage::refresh() {
    cancel();
    address_->narrowNeighbourhoods();
}

// The checks run in this order; each lambda returns true when its field is blank, naming the
// message and the widget to focus.
bool AnimalPage::validate() {
    const db::RecordSet& a = *qryAnimal_;
    const db::RecordSet& e = *qryEnderecoAnimal_;
    const auto blank = [](const db::RecordSet& set, const char* field) {
        return set.text(QLatin1String(field)).trimmed().isEmpty();
    };
    using F = AddressBlock::Field;
    return passFieldChecks({
        {[&] { return blank(a, "Nome"); }, QStringLiteral("Falta digitar o nome do animal."),
         name_},
        {[&] { return blank(a, "Id_Grupo_Animal"); },
         QStringLiteral("Selecione o grupo de animal."), group_},
        {[&] { return blank(a, "Id_Especie"); }, QStringLiteral("Selecione a espécie do animal."),
         species_},
        {[&] { return blank(a, "Id_Raca"); }, QStringLiteral("Selecione a raça do animal."),
         breed_},
        {[&] { return blank(a, "Id_Porte"); }, QStringLiteral("Selecione o porte do animal."),
         size_},
        {[&] { return blank(a, "Id_Pelo"); },
         QStringLiteral("Falta selecionar a pelagem do animal."), coat_},
        {[&] { return blank(a, "Data_Nascimento"); },
         QStringLiteral("Falta informar a data de nascimento do animal."), birth_},
        {[&] { return blank(a, "Sexo"); }, QStringLiteral("Falta informar o sexo do animal."),
         sex_},
        {[&] { return blank(a, "Esterilizado"); },
         QStringLiteral("Falta informar se o animal foi esterilizado."), sterilised_},
        {[&] { return blank(e, "Id_Distrito"); },
         QStringLiteral("Selecione o distrito onde o animal reside."),
         address_->field(F::District)},
        {[&] { return blank(e, "NUM_BAIR"); },
         QStringLiteral("Falta informar o bairro onde o animal reside."),
         address_->field(F::Neighbourhood)},
        {[&] { return blank(e, "TIP_LOGR"); },
         QStringLiteral("Falta informar o tipo de logradouro."), address_->field(F::StreetType)},
        {[&] { return blank(e, "NOM_LOGR"); }, QStringLiteral("Falta informar o logradouro."),
         address_->field(F::StreetName)},
        {[&] { return blank(e, "NUM_IMOV_LOGR"); },
         QStringLiteral("Falta informar o número do imóvel."), address_->field(F::HouseNumber)},
    });
}

// Nothing is written unless a row is being edited and every check passes.
void AnimalPage::post() {
    if (!qryAnimal_->isEditing() || !validate()) return;
    const bool inserting = qryAnimal_->state() == db::RecordSet::State::Insert;
    // Only a change to an existing animal asks for confirmation first.
    if (!inserting &&
        !MessageService::current().confirm(QStringLiteral(
            "Esta alteração não vale para mudança de endereço e/ou novo grupo do animal.\rVoce "
            "deve ir em \"Mudar o endereço do animal\" ou \"\"\rDeseja continuar assim mesmo?")))
        return;
    try {
        if (inserting)
            insertAnimal();
        else
            updateAnimal();
    } catch (const Error&) {
        // The success message is shown only when no Error came out of the write.
        MessageService::current().information(
            QStringLiteral("Erro ao tentar gravar registro, saia e faça novamente o login."));
        return;
    }
    MessageService::current().information(kDone);
}

void AnimalPage::insertAnimal() {
    // One server time serves every audit stamp and history row of this insert.
    db::Query clock;
    clock.add(QStringLiteral(" select getDate() as data "));
    clock.open();
    const QDateTime now = clock.dateTime(QStringLiteral("data"));
    db::RecordSet& a = *qryAnimal_;
    db::RecordSet& e = *qryEnderecoAnimal_;
    // Coordinates copied from the owner's house are not the animal's.
    e.setValue(QStringLiteral("End_X"), {});
    e.setValue(QStringLiteral("End_Y"), {});
    stampAudit(e, true, now);
    stampAudit(a, true, now);
    a.setValue(QStringLiteral("Id_Proprietario"), screen_->currentOwnerKey());
    // A new animal always starts in weight band 1.
    a.setValue(QStringLiteral("Id_faixa_peso_animal"), 1);
    // One transaction: an address without its animal, or an animal without its history, is
    // never left behind.
    db::writeTogether({&e, &a}, [&] {
        e.write();
        a.write();
        // Called after both writes, so the animal's and the address's keys are set by then.
        writeHistory(animalKey(), a.value(QStringLiteral("Id_Grupo_Animal")), now);
    });
    // The key is read before loadAnimals reopens the set, so locate can move back to the new row.
    const int key = animalKey();
    loadAnimals(screen_->currentOwnerKey());
    locate(key);
}

// The new animal's first address link, group membership and ownership record.
void AnimalPage::writeHistory(int animal, const QVariant& group, const QDateTime& now) {
    db::Query link;
    link.add(QStringLiteral(" insert into endereco_animal (Id_Animal, Id_Endereco) "))
        .add(QStringLiteral(" values (:pId_Animal, :pId_Endereco) "));
    link.setParam(QStringLiteral("pId_Animal"), animal);
    link.setParam(QStringLiteral("pId_Endereco"),
                  qryEnderecoAnimal_->value(QStringLiteral("Id_Endereco")));
    link.exec();
    db::Query membership;
    membership
        .add(QStringLiteral(
            " insert into Grupo_Animal_Animal (Id_Grupo_Animal, Id_Animal, Dt_Entrada_Grupo) "))
        .add(QStringLiteral(" values (:pId_Grupo_Animal, :pId_Animal, :pDt_Entrada_Grupo) "));
    membership.setParam(QStringLiteral("pId_Grupo_Animal"), group);
    membership.setParam(QStringLiteral("pId_Animal"), animal);
    membership.setParam(QStringLiteral("pDt_Entrada_Grupo"), now);
    membership.exec();
    qryAuxiliar_.clear();
    qryAuxiliar_
        .add(QStringLiteral(
            " select top 1 id_Histo_Muda_Proprietario as max from Histo_Muda_Proprietario "))
        .add(QStringLiteral(" order by  id_Histo_Muda_Proprietario desc "));
    qryAuxiliar_.open();
    // The new row's key is the highest existing one plus one: 41 gives 42, and an empty table
    // gives 1.
    const int highest = qryAuxiliar_.eof() ? 0 : qryAuxiliar_.integer(QStringLiteral("max"));
    db::Query ownership;
    ownership
        .add(QStringLiteral(" insert into Histo_Muda_Proprietario (Id_Histo_Muda_Proprietario, "
                            "Id_Animal, Id_Proprietario, Inserido_Por, Inserido_Em) "))
        .add(
            QStringLiteral(" values (:pId_Histo_Muda_Proprietario, :pId_Animal, :pId_Proprietario, "
                           ":pInserido_Por, :pInserido_Em) "));
    ownership.setParam(QStringLiteral("pId_Histo_Muda_Proprietario"), highest + 1);
    ownership.setParam(QStringLiteral("pId_Animal"), animal);
    ownership.setParam(QStringLiteral("pId_Proprietario"), screen_->currentOwnerKey());
    ownership.setParam(QStringLiteral("pInserido_Por"), app::signedInUserKey());
    ownership.setParam(QStringLiteral("pInserido_Em"), now);
    ownership.exec();
}

void AnimalPage::updateAnimal() {
    const QDateTime now = db::serverNow();
    db::RecordSet& a = *qryAnimal_;
    db::RecordSet& e = *qryEnderecoAnimal_;
    // An address in Insert state is the one edit appended for an animal stored without an address.
    const bool newAddress = e.state() == db::RecordSet::State::Insert;
    stampAudit(e, newAddress, now);
    stampAudit(a, false, now);
    db::writeTogether({&e, &a}, [&] {
        e.write();
        a.write();
        // An existing address already has its link.
        if (!newAddress) return;
        // An animal stored without an address is linked to the one it gets now.
        db::Query link;
        link.add(QStringLiteral(" insert into endereco_animal (Id_Animal, Id_Endereco) "))
            .add(QStringLiteral(" values (%1, %2) ")
                     .arg(animalKey())
                     .arg(e.value(QStringLiteral("Id_Endereco")).toInt()));
        link.exec();
    });
}

// Returns true, after showing why, when the animal may not be deleted.
bool AnimalPage::deleteRefused(const QString& key) {
    qryAuxiliar_.clear();
    qryAuxiliar_
        .add(QStringLiteral(" select count( id_histo_muda_proprietario) as valor from "
                            "histo_muda_proprietario "))
        .add(QStringLiteral(" where id_animal = ") + key);
    qryAuxiliar_.open();
    QString refusal;
    // A new animal gets one ownership row from writeHistory, so two or more mean a later change of
    // owner.
    if (qryAuxiliar_.integer(QStringLiteral("valor")) >= 2)
        refusal = QStringLiteral(
            "Animal com histórico de dono anterior.\rRegistro não pode ser excluído!");
    const QList<std::pair<QString, QString>> attendances{
        {QStringLiteral(" select top 1 id_animal from Atendimento_Particular "),
         QStringLiteral("Animal com registro de atendimento particular.\rRegistro não pode ser "
                        "excluído!")},
        {QStringLiteral(" select top 1 id_animal  from Atendimento "),
         QStringLiteral("Animal com registro de atendimento.\rRegistro não pode ser excluído!")},
    };
    for (const auto& [statement, message] : attendances) {
        // The attendance checks stop at the first refusal, so only one message is shown.
        if (!refusal.isEmpty()) break;
        qryAuxiliar_.clear();
        qryAuxiliar_.add(statement).add(QStringLiteral(" where id_animal = ") + key);
        qryAuxiliar_.open();
        if (!qryAuxiliar_.eof()) refusal = message;
    }
    if (refusal.isEmpty()) return false;
    MessageService::current().information(refusal);
    return true;
}

// A row being edited, or no stored animal, is never deleted.
void AnimalPage::remove() {
    if (qryAnimal_->isEditing() || animalKey() <= 0) return;
    const QString key = QString::number(animalKey());
    if (deleteRefused(key)) return;
    if (!MessageService::current().confirm(QStringLiteral(
            "O registro será excluído definitivamente e todo histórico do animal será perdido "
            "alterando analises realizada anteriormente.\rDeseja continuar?")))
        return;
    // Every address the animal has had goes with it, with all its history, at once.
    const QString where = QStringLiteral(" where id_animal = ") + key;
    // The address rows go first because their subquery reads endereco_animal, which the next
    // statement empties; the animal row goes last, and all of it is one transaction.
    db::writeTogether({}, [&] {
        for (const QString& statement :
             {QStringLiteral(" delete from endereco where id_endereco in (select id_endereco "
                             "from endereco_animal") +
                  where + u')',
              QStringLiteral(" delete from endereco_animal ") + where,
              QStringLiteral(" delete from grupo_animal_animal ") + where,
              QStringLiteral(" delete from Histo_Muda_Proprietario ") + where,
              QStringLiteral(" delete from vacina ") + where,
              QStringLiteral(" delete from animal ") + where}) {
            db::Query del;
            del.add(statement);
            del.exec();
        }
    });
    // The owner's animals are read again, without the deleted one.
    loadAnimals(screen_->currentOwnerKey());
    MessageService::current().information(kDone);
}

void AnimalPage::information() {
    const int key = animalKey();
    if (key <= 0) {
        MessageService::current().information(QStringLiteral("Sem informação."));
        return;
    }
    // The inner condition on b.nome makes the query return no row when the inserting user is not
    // found, so the text stays empty.
    qryAuxiliar_.clear();
    qryAuxiliar_
        .add(QStringLiteral("select b.nome as Nome_inseriu, c.nome as Nome_alterou, "
                            "a.inserido_em, a.Modificado_Em "))
        .add(QStringLiteral(" from animal a"))
        .add(QStringLiteral(" left join usuario b on (a.inserido_Por = b.id_usuario) "))
        .add(QStringLiteral(" left join usuario c on (a.Modificado_por = c.id_usuario) "))
        .add(QStringLiteral(" where b.nome is not null "))
        .add(QStringLiteral(" and a.Id_Animal = ") + QString::number(key));
    qryAuxiliar_.open();
    QString text;
    const auto when = [this](const char* field) {
        return qryAuxiliar_.dateTime(QLatin1String(field))
            .toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    };
    if (!qryAuxiliar_.eof()) {
        text = QStringLiteral("Usuário que inseriu o registro:") +
               qryAuxiliar_.text(QStringLiteral("Nome_inseriu")) +
               QStringLiteral("Data da inserção:") + when("inserido_em") + u'\r';
        // The modification part appears only when the animal row has a Modificado_por.
        if (!qryAnimal_->text(QStringLiteral("Modificado_por")).isEmpty())
            text += QStringLiteral("Usuário que Modificou o registro:") +
                    qryAuxiliar_.text(QStringLiteral("Nome_alterou")) +
                    QStringLiteral("Data de modificação:") + when("Modificado_Em");
    }
    MessageService::current().information(text.isEmpty() ? QStringLiteral("Sem informação.")
                                                         : text);
}

// The attendance record takes the animal over once it exists.
void AnimalPage::book() {
    // The hand-over is cleared before the checks, so a refusal leaves it empty.
    app::BookingHandOver& handOver = app::bookingHandOver();
    handOver = {};
    if (screen_->ownerName().isEmpty() || qryAnimal_->text(QStringLiteral("Nome")).isEmpty()) {
        MessageService::current().error(
            QStringLiteral("É preciso que o animal esteja cadastrado."));
        return;
    }
    handOver.mode = app::BookingHandOver::kNewAttendance;
    handOver.ownerKey = ownerKeyText();
    handOver.animalKey = QString::number(animalKey());
    const QVariant unit = screen_->chosenWorkUnit();
    // No chosen work unit gives an empty unit key.
    handOver.unitKey = unit.isNull() ? QString() : unit.toString();
    // The attendance record, opened by its hidden menu command.
    if (app::frmMenuPrincipal)
        if (QAction* command =
                app::frmMenuPrincipal->command(QStringLiteral("mnuAgendaNovoAtendimento")))
            command->trigger();
}

// Screen 22 opens with its own rights row, whether or not the profile has it in the menu.
void AnimalPage::occurrences() {
    if (!app::frmMenuPrincipal) return;
    QWidget* screen = app::frmMenuPrincipal->openCommand(QStringLiteral("mnuRegistroOcorrencia"));
    const QString owner = ownerKeyText();
    // No screen, or no owner key above 0, means showAnimal is not called.
    if (!screen || owner.toLongLong() <= 0) return;
    // showAnimal is called by name, with the owner and animal keys as qlonglong.
    QMetaObject::invokeMethod(screen, "showAnimal", Q_ARG(qlonglong, owner.toLongLong()),
                              Q_ARG(qlonglong, qlonglong(animalKey())));
}

}  // namespace orbadil::registry
