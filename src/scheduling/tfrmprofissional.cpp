/*
 * The professional maintenance screen: a MaintenanceScreen set up for the profissional table, with
 * three SchedulePanels for journeys, impediments and extra hours, saved and read through
 * ProfessionalStore together with the row. Signals from the principal record set drive the panels.
 * State changes enable them and reload or clear their lists, a new current row reloads them, and a
 * changed row passes the name on. listsOwner_ remembers whose lists are on screen and saving_
 * blocks reloads while a save runs. The constructor builds every widget and connection before
 * start() and the first stateChanged().
 */
#include "scheduling/tfrmprofissional.h"

#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QScopeGuard>
#include <QTabWidget>

#include "common/guard.h"
#include "common/inputs.h"
#include "common/windows.h"
#include "db/keys.h"
#include "scheduling/schedulepanel.h"
#include "scheduling/tfrmprofissionalpesquisa.h"
#include "scheduling/tfrmrelproficional.h"

namespace orbadil::scheduling {

namespace {

using Config = MaintenanceConfig;

// The one mask shared by all three phone inputs built in the loop below.
const QString kPhoneMask = QStringLiteral("(99)99999-9999;1;_");

// The open and append statements end in "where 1=2", so they select no rows: the screen opens
// empty and an append starts from an empty set. Refresh and reload read the whole table. The key
// statement returns the highest Id_Profissional first.
MaintenanceConfig makeConfig() {
    MaintenanceConfig s;
    s.table = QStringLiteral("profissional");
    s.keyField = QStringLiteral("Id_Profissional");
    s.keyStatement = {QStringLiteral(" select top 1 Id_Profissional as Max from Profissional "),
                      QStringLiteral(" order by  Id_Profissional desc ")};
    s.openStatement = {QStringLiteral(" select * from profissional "),
                       QStringLiteral(" where 1=2 ")};
    s.appendStatement = {QStringLiteral(" select * from Profissional"),
                         QStringLiteral(" where 1=2 ")};
    s.refreshStatement = {QStringLiteral(" select * from profissional ")};
    s.reloadStatement = {QStringLiteral(" select * from profissional ")};
    // New rows start with both flags at "NAO", the unchecked value the two check boxes below
    // write.
    s.defaults = {{QStringLiteral("Inativo"), QStringLiteral("NAO")},
                  {QStringLiteral("Bloqueado"), QStringLiteral("NAO")}};
    s.deleteQuestion =
        QStringLiteral("O registro será excluído definitivamente.\r Deseja continuar?");
    // A professional with rows in atendimento_profissional cannot be deleted and the message is
    // shown instead.
    s.dependencies = {
        {{QStringLiteral(" select id_Profissional from atendimento_profissional "),
          QStringLiteral(" where id_Profissional = ")},
         QStringLiteral("O profissional realizou atendimento e não poderá ser excluído!")}};
    s.checksAfterQuestion = true;
    s.emptyDeleteRefused = false;
    return s;
}

}  // namespace

TfrmProfissional::TfrmProfissional(QWidget* parent)
    : MaintenanceScreen(QStringLiteral("007 - Profissional."), makeConfig(), parent) {
    setObjectName(QStringLiteral("frmProfissional"));
    // The personal data beside the journeys, the other two schedules under both.
    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* box = new QGroupBox(QStringLiteral(" Dados pessoais: "), body);
    box->setObjectName(QStringLiteral("grbDadosPessoais"));
    auto* personal = new QFormLayout(box);
    grid->addWidget(box, 0, 0);
    principalForm()->addRow(body);
    dblUnidade_ = addLookup("dblUnidade", QStringLiteral("Unidade de &origem:"),
                            QStringLiteral("Id_Unidade_Trabalho"), personal);
    addEdit("dbeNome", QStringLiteral("Nome do &profissional:"), QStringLiteral("Nome"), true,
            personal);
    forceLowerCase(
        addEdit("dbeEmail", QStringLiteral("&E-mail:"), QStringLiteral("Email"), false, personal));
    const std::pair<const char*, QString> phones[] = {
        {"dbeTelefone_residencial", QStringLiteral("Tel.re&sidencial:")},
        {"dbeTelefone_celular", QStringLiteral("&Tel. celular:")},
        {"dbeTelefone_Recado", QStringLiteral("Tel. reca&do:")}};
    // Each field name is the widget name without its three-letter prefix, e.g.
    // "dbeTelefone_celular" gives "Telefone_celular".
    for (const auto& [name, caption] : phones)
        addEdit(name, caption, QString::fromLatin1(name).mid(3), false, personal)
            ->setEditMask(kPhoneMask);
    addKey(QStringLiteral("Id_Profissional"), "dbeCodigo", QStringLiteral("Cód.:"), personal);
    addCheck("dbcInativo", QStringLiteral("Inati&vo"), QStringLiteral("Inativo"),
             QStringLiteral("SIM"), QStringLiteral("NAO"), personal);
    addCheck("dbcBloqueado", QStringLiteral("Blo&queado"), QStringLiteral("Bloqueado"),
             QStringLiteral("SIM"), QStringLiteral("NAO"), personal);
    // Puts the journeys beside the personal box in column 1 and the two tabbed panels across both
    // columns in row 1.
    buildSchedules(grid);
    setGridColumns({
        {.title = QStringLiteral("Código"),
         .field = QStringLiteral("Id_Profissional"),
         .greyed = true},
        {.title = QStringLiteral("Nome"), .field = QStringLiteral("Nome")},
        listColumn(QStringLiteral("Unidade"), QStringLiteral("Id_Unidade_Trabalho"), dblUnidade_),
        {.title = QStringLiteral("E-mail"), .field = QStringLiteral("Email")},
        {.title = QStringLiteral("Inativo"), .field = QStringLiteral("Inativo")},
        {.title = QStringLiteral("Bloqueado"), .field = QStringLiteral("Bloqueado")},
    });
    connect(&principal(), &db::RecordSet::stateChanged, this, &TfrmProfissional::stateChanged);
    connect(&principal(), &db::RecordSet::currentChanged, this,
            &TfrmProfissional::showStoredSchedules);
    // Keeps the name shown in the impediment and extra panels in step with the edited Nome.
    connect(&principal(), &db::RecordSet::rowChanged, this, [this] {
        const QString name = principal().text(QStringLiteral("Nome"));
        impediments_->setProfessionalName(name);
        extras_->setProfessionalName(name);
    });
    // "Atualizar" reads the active units again too.
    connect(action(Config::Refresh), &QAction::triggered, this,
            [this] { reportErrors([this] { loadUnits(); }); });
    // Units are loaded before the panels get their start time, which comes from the database
    // server's clock rather than the local one. Errors here are reported instead of stopping
    // construction.
    reportErrors([this] {
        loadUnits();
        const QDateTime now = db::serverNow();
        for (SchedulePanel* panel : {journeys_, impediments_, extras_}) panel->setStart(now);
    });
    // The first stateChanged() call sets the panels' enabled state for the state start() leaves.
    start();
    stateChanged();
}

// Each panel's editing test asks the record set at call time, so it follows later state changes
// without being reset.
void TfrmProfissional::buildSchedules(QGridLayout* grid) {
    journeys_ = new SchedulePanel(SchedulePanel::Kind::Journeys,
                                  QStringLiteral(" Dias/Hora do atendimento: "), this);
    grid->addWidget(journeys_, 0, 1);
    grid->setColumnStretch(1, 1);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcHorarios"));
    impediments_ =
        new SchedulePanel(SchedulePanel::Kind::Impediments, QStringLiteral(" Impedimento: "), tabs);
    extras_ =
        new SchedulePanel(SchedulePanel::Kind::Extras, QStringLiteral(" Impedimento: "), tabs);
    tabs->addTab(impediments_, QStringLiteral("Horários impedido de trabalhar."));
    tabs->addTab(extras_, QStringLiteral("Horários extras de trabalho."));
    grid->addWidget(tabs, 1, 0, 1, 2);
    for (SchedulePanel* panel : {journeys_, impediments_, extras_})
        panel->setEditingTest([this] { return principal().isEditing(); });
}

// Only ATIVO units are listed, with upper-cased names, and the same query fills the unit combo and
// all three panels.
void TfrmProfissional::loadUnits() {
    db::Query units;
    units.add(
        QStringLiteral(" select id_Unidade_trabalho,upper(nome)as nome from Unidade_trabalho "));
    units.add(QStringLiteral(" where ind_status = 'ATIVO'"));
    dblUnidade_->loadList(units, QStringLiteral("id_Unidade_trabalho"), QStringLiteral("nome"));
    for (SchedulePanel* panel : {journeys_, impediments_, extras_}) panel->setUnits(units);
}

// The lists are edited only while a professional is added or changed. A change starts from
// the stored lists, whatever the screen showed before.
void TfrmProfissional::stateChanged() {
    // All three panels are enabled only while the row is being inserted or edited.
    const db::RecordSet::State state = principal().state();
    for (SchedulePanel* panel : {journeys_, impediments_, extras_})
        panel->setEnabled(principal().isEditing());
    // An insert clears the lists with an empty owner, returns to the first page and focuses the
    // unit combo.
    if (state == db::RecordSet::State::Insert) {
        showSchedules({}, QString());
        pages()->setCurrentIndex(0);
        dblUnidade_->setFocus();
    } else if (state == db::RecordSet::State::Edit) {
        showStoredSchedules();
    }
}

void TfrmProfissional::showStoredSchedules() {
    // A save can move or change the current row, so reloading is skipped while saving_ is set.
    // During an insert, reloading would wipe the lists being typed.
    if (saving_ || principal().state() == db::RecordSet::State::Insert) return;
    const QString key = currentKey();
    reportErrors([&] { showSchedules(ProfessionalStore::read(key), key); });
}

void TfrmProfissional::showSchedules(const Schedules& schedules, const QString& owner) {
    journeys_->setLines(schedules.journeys);
    impediments_->setLines(schedules.impediments);
    extras_->setLines(schedules.extras);
    // Recorded only after all three panels are filled, so a failed read in showStoredSchedules
    // leaves the previous owner in place.
    listsOwner_ = owner;
    const QString name = principal().text(QStringLiteral("Nome"));
    impediments_->setProfessionalName(name);
    extras_->setProfessionalName(name);
}

// The lists as typed, in journeys, impediments, extras order.
Schedules TfrmProfissional::typedSchedules() const {
    return {journeys_->lines(), impediments_->lines(), extras_->lines()};
}

// The professional and every schedule row are one write: a failure part-way leaves the
// stored rows as they were and the screen as it was.
void TfrmProfissional::writeRow(bool inserting) {
    // An edit may only save lists read for this same key. If the last read failed, listsOwner_
    // still holds another key and the save is refused. Inserts skip the check because their lists
    // start out ownerless.
    const QString key = currentKey();
    if (!inserting && listsOwner_ != key)
        throw Error(
            QStringLiteral("As listas exibidas não são deste profissional. Cancele e "
                           "altere novamente."));
    saving_ = true;
    // The guard clears saving_ even when save throws.
    const auto done = qScopeGuard([this] { saving_ = false; });
    ProfessionalStore::save(principal(), key, typedSchedules(), inserting);
}

// After a save the panels show what was stored, not what was typed.
void TfrmProfissional::afterWrite(bool) {
    showStoredSchedules();
}

// Cancelling throws away the typed lists and shows the stored ones again.
void TfrmProfissional::afterCancel() {
    showStoredSchedules();
}

// Removal of the row and its schedule rows is left entirely to ProfessionalStore.
void TfrmProfissional::deleteRow(const QString& key) {
    ProfessionalStore::remove(key);
}

void TfrmProfissional::openSearch() {
    showChildWindow(new TfrmProfissionalPesquisa);
}

void TfrmProfissional::printListing() {
    TfrmRelProficional::preview(this, false);
}

}  // namespace orbadil::scheduling
