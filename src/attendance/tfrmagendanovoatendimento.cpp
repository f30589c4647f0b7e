/*
 * Edits one attendance at a time together with its professionals, procedures, medicines spent,
 * prescriptions and a one-day summary of a work unit. qryPrincipal_ holds the attendance rows; its
 * currentChanged signal drives attendanceMoved, which loads the owner list, the detail sets keyed
 * by attendanceKey(), the authorisation radios and the date and hour edits. post() validates,
 * joins date and hour into Data_Hora_Atendimento and saves through AttendanceStore; an insert then
 * reopens every attendance of the animal and sends a notice. Detail commands need a saved
 * attendance key: each add checks for a duplicate through qryAuxiliar_, writes the row and reloads
 * its set, and each remove deletes in a transaction of its own. The shared booking hand-over can
 * preset owner, animal and unit for a new attendance.
 */
#include "attendance/tfrmagendanovoatendimento.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/tfrmmenuprincipal.h"
#include "attendance/attendancestore.h"
#include "attendance/notice.h"
#include "attendance/tfrmautorizacirurgia.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/connections.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "scheduling/tfrmselagendaprofissional.h"

namespace orbadil::attendance {

namespace {

using C = RecordCommand;
const QString kDone = QStringLiteral("Operação realizada com sucesso!");
const QString kDeleteQuestion =
    QStringLiteral("Você esta preste a excluir definitivamente um registro!\rDeseja continuar?");
// Ends with a newline so the failure text appended by notify() starts on its own line.
const QString kNoticeFailed =
    QStringLiteral("O atendimento foi gravado, mas o aviso por e-mail não foi enviado.\n");

// A null value gives an empty string and anything else its trimmed text, so " 12 " compares equal
// to "12" in the shown-key checks.
QString keyText(const QVariant& value) {
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Runs a delete in a transaction of its own, rolled back before any error goes on.
void deleteInTransaction(const QString& statement) {
    // The commit sits inside the try, so a failing commit is rolled back as well before the error
    // goes on.
    db::Connections& connections = db::Connections::current();
    connections.startTransaction();
    try {
        db::Query q;
        q.add(statement);
        q.exec();
        connections.commit();
    } catch (...) {
        connections.rollback();
        throw;
    }
}

// Writes a detail row appended to set; a failure rolls back and drops the row.
void writeDetail(db::RecordSet& set) {
    // Cancelling the still-pending row keeps the set from holding an unsaved append; the rethrow
    // lets the button's reportErrors show the error.
    try {
        db::writeTogether({&set}, [&] { set.write(); });
    } catch (...) {
        if (set.isEditing()) set.cancel();
        throw;
    }
}

}  // namespace

// Every record set uses the main connection and is a child of this window.
TfrmAgendaNovoAtendimento::TfrmAgendaNovoAtendimento(QWidget* parent)
    : QWidget(parent),
      handOver_(app::bookingHandOver()),
      qryPrincipal_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryProfissional_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryProcedimento_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qryMedicamento_(new db::RecordSet(db::Connections::mainConnection(), this)),
      qrySumario_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("frmAgendaNovoAtendimento"));
    setWindowTitle(QStringLiteral("Novo atendimento."));
    rememberWindow(this);
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));
    qryPrincipal_->setTable(QStringLiteral("atendimento"), QStringLiteral("Id_Atendimento"), true);
    qryProfissional_->setObjectName(QStringLiteral("qryProfissional"));
    qryProfissional_->setTable(QStringLiteral("atendimento_profissional"),
                               QStringLiteral("Id_Profissional"));
    qryProcedimento_->setObjectName(QStringLiteral("qryProcedimento"));
    qryProcedimento_->setTable(QStringLiteral("procedimento"), QStringLiteral("Id_Procedimento"),
                               true);
    qryMedicamento_->setObjectName(QStringLiteral("qryMedicamento"));
    qryMedicamento_->setTable(QStringLiteral("medicamento_gasto"),
                              QStringLiteral("Id_Medicamento_Gasto"));
    // qrySumario_ gets no table; it is only filled by refreshSummary() and sortSummary().
    qrySumario_->setObjectName(QStringLiteral("qrySumario"));

    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcPrincipal"));
    layout->addWidget(pages_);
    // The pages must be built before the signal connections below and openLists(), which use the
    // combos, edits and command bar these builders create.
    pages_->addTab(buildIdentification(), QStringLiteral("Identificação"));
    pages_->addTab(buildProfessionals(), QStringLiteral("Profissionais"));
    pages_->addTab(buildProcedures(), QStringLiteral("Procedimentos"));
    pages_->addTab(buildMedicines(), QStringLiteral("Medicamento gasto"));
    // The page gets callbacks instead of values, so it reads the key and heading of whatever
    // attendance is current when it uses them.
    prescriptions_ = new PrescriptionPage(
        {[this] { return attendanceKey(); }, [this] { return prescriptionHeading(); }}, this);
    pages_->addTab(prescriptions_, QStringLiteral("Receituários"));
    pages_->addTab(buildSummary(), QStringLiteral("Resumo atend."));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        reportErrors([&] {
            QWidget* page = pages_->widget(index);
            // The active professional list is read again each time its tab is entered, so newly
            // activated professionals show up.
            if (page->objectName() == u"tbsProfissionais") {
                db::Query list;
                list.add(QStringLiteral(" select id_profissional, nome from profissional ") +
                         QStringLiteral(" where Inativo <> ") + QStringLiteral("'SIM'"));
                professionalList_->loadList(list, QStringLiteral("id_profissional"),
                                            QStringLiteral("nome"));
            }
            // Leaving the summary closes it, so it shows data again only after "&Atualizar" on a
            // later visit.
            if (page->objectName() != u"tbsResumo") qrySumario_->close();
        });
    });

    // Reading the rows again makes a row current too: one signal, one reload of the details.
    connect(qryPrincipal_, &db::RecordSet::currentChanged, this,
            [this] { reportErrors([&] { attendanceMoved(); }); });
    // While a row is edited, a changed owner or animal reloads the animal list or the sterilised
    // flag through rowValuesChanged.
    connect(qryPrincipal_, &db::RecordSet::rowChanged, this,
            [this] { reportErrors([&] { rowValuesChanged(); }); });
    // The same state refresh after any of these signals: the sterilised combo and hour edit are
    // usable only while editing, and the detail buttons learn whether the attendance is saved.
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryPrincipal_, signal, this, [this] {
            commands_->update(true);
            sterilised_->setEnabled(qryPrincipal_->isEditing());
            hour_->setReadOnly(!qryPrincipal_->isEditing());
            updateDetailCommands();
        });

    openLists();
    // A booking starts only in new-attendance mode with both an owner and an animal key; otherwise
    // the hand-over is reset so openOwners() and rowValuesChanged() behave as with no owner given.
    if (handOver_.mode == app::BookingHandOver::kNewAttendance &&
        !handOver_.ownerKey.trimmed().isEmpty() && !handOver_.animalKey.trimmed().isEmpty())
        startBooking();
    else
        handOver_ = {};
    // Repeats the signal handler's refresh so the widgets start consistent even if no signal fired
    // during construction.
    commands_->update(true);
    sterilised_->setEnabled(qryPrincipal_->isEditing());
    hour_->setReadOnly(!qryPrincipal_->isEditing());
    updateDetailCommands();
}

TfrmAgendaNovoAtendimento::~TfrmAgendaNovoAtendimento() {
    // Only the keys of the shared hand-over are cleared, so a later window does not reuse this
    // booking's owner, animal or unit.
    app::BookingHandOver& shared = app::bookingHandOver();
    shared.ownerKey.clear();
    shared.animalKey.clear();
    shared.unitKey.clear();
}

// Shortcut guarding runs once, on the first show, not on every show.
void TfrmAgendaNovoAtendimento::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shownOnce_) return;
    shownOnce_ = true;
    commands_->guardShortcuts();
    prescriptions_->guardShortcuts();
}

// Owner and animal names come from the combos' current text, the keys and date from the current
// row.
PrescriptionHeading TfrmAgendaNovoAtendimento::prescriptionHeading() const {
    const auto key = [this](const char* field) {
        return keyText(qryPrincipal_->value(QLatin1String(field)));
    };
    return {attendanceKey(),
            db::toDateTime(qryPrincipal_->value(QStringLiteral("Data_Hora_Atendimento"))),
            key("Id_Unidade_Agendada"),
            key("Id_Proprietario"),
            owners_->currentText(),
            key("Id_Animal"),
            animals_->currentText()};
}

QWidget* TfrmAgendaNovoAtendimento::buildIdentification() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("tbsIdentificacao"));
    auto* layout = new QVBoxLayout(page);
    auto* toolbar = new QToolBar(page);
    toolbar->setObjectName(QStringLiteral("tlbPrincipal"));
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolbar);
    // Delete is neither shown nor runnable on this bar; Exit closes the screen.
    RecordCommands::Setup setup{.shown = {C::Append, C::Edit, C::Refresh, C::Post, C::Cancel,
                                          C::First, C::Prior, C::Next, C::Last, C::Exit},
                                .runs = recordRuns(this, qryPrincipal_)};
    setup.runs.remove(C::Delete);
    setup.runs.insert(C::Exit, [this] { closeScreen(this); });
    commands_ = new RecordCommands(page, toolbar, qryPrincipal_, setup);

    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* key = new DbEdit(page);
    key->setObjectName(QStringLiteral("dbeId_Atendimento"));
    key->bind(qryPrincipal_, QStringLiteral("Id_Atendimento"));
    key->setReadOnly(true);
    addLabelledRow(form, QStringLiteral("Cód. atend."), key);

    units_ = new DbLookupCombo(page);
    units_->setObjectName(QStringLiteral("dblUnidadeTrabalho"));
    units_->bind(qryPrincipal_, QStringLiteral("Id_Unidade_Agendada"));
    moveFocusOnEnter(units_);
    addLabelledRow(form, QStringLiteral("Unidade de Trabalho:"), units_);

    date_ = new QDateEdit(page);
    date_->setObjectName(QStringLiteral("dtpData"));
    date_->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date_->setCalendarPopup(true);
    date_->setDateRange(QDate(2000, 1, 1), QDate(2050, 1, 1));
    // Today's client date until startBooking or a row's timestamp replaces it.
    date_->setDate(QDate::currentDate());
    moveFocusOnEnter(date_);
    addLabelledRow(form, QStringLiteral("Data:"), date_);

    hour_ = new QLineEdit(page);
    hour_->setObjectName(QStringLiteral("mkeHora"));
    // Two digits, a colon and two digits; hourOf() decides whether the result is a valid time.
    hour_->setInputMask(QStringLiteral("99:99;_"));
    moveFocusOnEnter(hour_);
    addLabelledRow(form, QStringLiteral("Hora:"), hour_);

    auto* authorised = new QGroupBox(page);
    authorised->setObjectName(QStringLiteral("dbrAutorCirurgia"));
    auto* buttons = new QHBoxLayout(authorised);
    authorisedYes_ = new QRadioButton(QStringLiteral("Sim"), authorised);
    authorisedYes_->setObjectName(QStringLiteral("rbtAutorCirurgiaSim"));
    authorisedNo_ = new QRadioButton(QStringLiteral("Não"), authorised);
    authorisedNo_->setObjectName(QStringLiteral("rbtAutorCirurgiaNao"));
    buttons->addWidget(authorisedYes_);
    buttons->addWidget(authorisedNo_);
    for (QRadioButton* b : {authorisedYes_, authorisedNo_})
        connect(b, &QRadioButton::toggled, this, [this](bool on) {
            if (on && qryPrincipal_->isEditing()) storeAuthorisation();
        });
    addLabelledRow(form, QStringLiteral("Autorizado cirurgia:"), authorised);

    auto* ownerKey = new DbEdit(page);
    ownerKey->setObjectName(QStringLiteral("dbeId_Proprietario"));
    ownerKey->bind(qryPrincipal_, QStringLiteral("Id_Proprietario"));
    ownerKey->setReadOnly(true);
    addLabelledRow(form, QStringLiteral("Cód. prop.:"), ownerKey);
    owners_ = new DbLookupCombo(page);
    owners_->setObjectName(QStringLiteral("dblNomeProp"));
    owners_->bind(qryPrincipal_, QStringLiteral("Id_Proprietario"));
    moveFocusOnEnter(owners_);
    addLabelledRow(form, QStringLiteral("Proprietário:"), owners_);

    auto* animalKey = new DbEdit(page);
    animalKey->setObjectName(QStringLiteral("dbeId_Animal"));
    animalKey->bind(qryPrincipal_, QStringLiteral("Id_Animal"));
    animalKey->setReadOnly(true);
    addLabelledRow(form, QStringLiteral("Cód. animal:"), animalKey);
    animals_ = new DbLookupCombo(page);
    animals_->setObjectName(QStringLiteral("cbbAnimal"));
    animals_->bind(qryPrincipal_, QStringLiteral("Id_Animal"));
    moveFocusOnEnter(animals_);
    addLabelledRow(form, QStringLiteral("Animal:"), animals_);

    statuses_ = new DbLookupCombo(page);
    statuses_->setObjectName(QStringLiteral("dblStatusAtendimento"));
    statuses_->bind(qryPrincipal_, QStringLiteral("Id_Atendimento_Status"));
    moveFocusOnEnter(statuses_);
    addLabelledRow(form, QStringLiteral("Status atendimento:"), statuses_);

    // Not bound to the row: loadSterilised() sets it from the animal table and post() hands its
    // text to AttendanceStore::save.
    sterilised_ = new QComboBox(page);
    sterilised_->setObjectName(QStringLiteral("dbcEsterilizado"));
    sterilised_->addItems({QStringLiteral("SIM"), QStringLiteral("NAO")});
    // No choice shown until an animal's flag is loaded.
    sterilised_->setCurrentIndex(-1);
    moveFocusOnEnter(sterilised_);
    addLabelledRow(form, QStringLiteral("Esterilizado:"), sterilised_);

    auto* row = new QHBoxLayout;
    layout->addLayout(row);
    auto* authorise =
        commandButton("bmpAutorCirurgia", QStringLiteral("&Autor. cirurgia..."), page);
    connect(authorise, &QPushButton::clicked, this,
            [this] { reportErrors([&] { this->authorise(); }); });
    auto* prescription = commandButton("bmpReceituario", QStringLiteral("&Receituário..."), page);
    connect(prescription, &QPushButton::clicked, this,
            [this] { reportErrors([&] { prescriptions(); }); });
    row->addWidget(authorise);
    row->addWidget(prescription);
    row->addStretch(1);
    layout->addStretch(1);
    return page;
}

namespace {

// A detail tab with a form, a button row and a stretching grid; the layouts and grid come back
// through the reference parameters.
QWidget* detailPage(QWidget* parent, const char* name, QFormLayout*& form, QHBoxLayout*& buttons,
                    DbGrid*& grid, const char* gridName) {
    auto* page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    form = new QFormLayout;
    layout->addLayout(form);
    buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    grid = new DbGrid(page);
    grid->setObjectName(QLatin1String(gridName));
    layout->addWidget(grid, 1);
    return page;
}

}  // namespace

// A detail page's command button; a failure shows in the error box.
void TfrmAgendaNovoAtendimento::button(QHBoxLayout* buttons, const char* name,
                                       const QString& caption,
                                       void (TfrmAgendaNovoAtendimento::*run)()) {
    // Buttons are named so updateDetailCommands() can find them by object name.
    auto* b = commandButton(name, caption, buttons->parentWidget());
    connect(b, &QPushButton::clicked, this, [this, run] { reportErrors([&] { (this->*run)(); }); });
    buttons->addWidget(b);
}

QWidget* TfrmAgendaNovoAtendimento::buildProfessionals() {
    QFormLayout* form;
    QHBoxLayout* buttons;
    DbGrid* grid;
    QWidget* page = detailPage(this, "tbsProfissionais", form, buttons, grid, "dbgProfissional");
    professionalList_ = new DbLookupCombo(page);
    professionalList_->setObjectName(QStringLiteral("dblProfissional"));
    addLabelledRow(form, QStringLiteral("Profissional:"), professionalList_);
    button(buttons, "bmpIncluirProfissional", QStringLiteral("&Incluir"),
           &TfrmAgendaNovoAtendimento::addProfessional);
    button(buttons, "bmpExcluirProfissional", QStringLiteral("&Excluir"),
           &TfrmAgendaNovoAtendimento::removeProfessional);
    button(buttons, "bmpAgendaProfissional", QStringLiteral("&Agenda prof."),
           &TfrmAgendaNovoAtendimento::professionalAgenda);
    buttons->addStretch(1);
    // The grid shows the professional's name, looked up from Id_Profissional.
    grid->bind(qryProfissional_,
               {lookupColumn(QStringLiteral("Profissional"), QStringLiteral("Id_Profissional"),
                             {QStringLiteral(" select nome from profissional  "),
                              QStringLiteral(" where  id_profissional = ")})});
    return page;
}

QWidget* TfrmAgendaNovoAtendimento::buildProcedures() {
    QFormLayout* form;
    QHBoxLayout* buttons;
    DbGrid* grid;
    QWidget* page = detailPage(this, "tbsProcedimentos", form, buttons, grid, "dbgProcedimento");
    procedureList_ = new DbLookupCombo(page);
    procedureList_->setObjectName(QStringLiteral("dblProcedimento"));
    addLabelledRow(form, QStringLiteral("Procedimento:"), procedureList_);
    button(buttons, "bmpIncluirProcedimento", QStringLiteral("&Incluir"),
           &TfrmAgendaNovoAtendimento::addProcedure);
    button(buttons, "bmpExcluirProcedimento", QStringLiteral("&Excluir"),
           &TfrmAgendaNovoAtendimento::removeProcedure);
    buttons->addStretch(1);
    grid->bind(qryProcedimento_,
               {lookupColumn(QStringLiteral("Procedimento"), QStringLiteral("Id_Tipo_Procedimento"),
                             {QStringLiteral(" select nome from tipo_procedimento  "),
                              QStringLiteral(" where id_tipo_procedimento = ")})});
    return page;
}

QWidget* TfrmAgendaNovoAtendimento::buildMedicines() {
    QFormLayout* form;
    QHBoxLayout* buttons;
    DbGrid* grid;
    QWidget* page = detailPage(this, "tbsMedicamento", form, buttons, grid, "dbgMedicamento");
    medicineList_ = new DbLookupCombo(page);
    medicineList_->setObjectName(QStringLiteral("dblMedicamento"));
    addLabelledRow(form, QStringLiteral("Medicamento:"), medicineList_);
    auto* quantityRow = new QWidget(page);
    auto* quantityLayout = new QHBoxLayout(quantityRow);
    quantityLayout->setContentsMargins(0, 0, 0, 0);
    quantity_ = new QLineEdit(quantityRow);
    quantity_->setObjectName(QStringLiteral("mkeQuandidade"));
    quantity_->setAccessibleName(QStringLiteral("Quant."));
    measure_ = new QLabel(quantityRow);
    measure_->setObjectName(QStringLiteral("lblMedida"));
    quantityLayout->addWidget(quantity_);
    quantityLayout->addWidget(measure_, 1);
    addLabelledRow(form, QStringLiteral("Quant.:"), quantityRow);
    // The label follows the chosen medicine's extra value, the measure name loaded by openLists().
    connect(medicineList_, &QComboBox::currentIndexChanged, this,
            [this] { measure_->setText(medicineList_->extra()); });
    // Leaving the quantity only warns; addMedicine() checks the value again and refuses it.
    onFocusLeave(quantity_, [this] {
        const QString text = quantity_->text().trimmed();
        if (!text.isEmpty() && !parseDecimal(text))
            MessageService::current().information(QStringLiteral("Valor invalido!"));
    });
    button(buttons, "bmpIncluirMedicamento", QStringLiteral("&Incluir"),
           &TfrmAgendaNovoAtendimento::addMedicine);
    button(buttons, "bmpExcluirMedicamento", QStringLiteral("&Excluir"),
           &TfrmAgendaNovoAtendimento::removeMedicine);
    buttons->addStretch(1);
    const QStringList lookup{
        QStringLiteral(" select a.Nome as nome_medicamento, b.nome as nome_Medida "),
        QStringLiteral(" from medicamento a left outer join Unidade_Medida b  "),
        QStringLiteral(" on (a.Id_Unidade_Medida = b.Id_Unidade_Medida) "),
        QStringLiteral(" where id_Medicamento = ")};
    GridColumn measure =
        lookupColumn(QStringLiteral("Medida"), QStringLiteral("Id_Medicamento"), lookup);
    // Runs the lookup once per computed cell: all lines but the last, then the last line with the
    // row's medicine key appended. A key that is not digits gives an empty cell, and no matching
    // medicine gives an empty value too.
    measure.compute = [lookup](const db::RecordSet& set, int row) -> QVariant {
        const QString key =
            set.value(row, set.fieldIndex(QStringLiteral("Id_Medicamento"))).toString().trimmed();
        if (!db::isDigitsOnly(key)) return {};
        db::Query query;
        for (const QString& line : lookup.mid(0, lookup.size() - 1)) query.add(line);
        query.add(lookup.last() + key);
        query.open();
        return query.eof() ? QVariant() : query.value(QStringLiteral("nome_Medida"));
    };
    grid->bind(
        qryMedicamento_,
        {lookupColumn(QStringLiteral("Medicamento"), QStringLiteral("Id_Medicamento"), lookup),
         {.title = QStringLiteral("Quant."), .field = QStringLiteral("Quantidade")},
         measure});
    return page;
}

QWidget* TfrmAgendaNovoAtendimento::buildSummary() {
    QFormLayout* form;
    QHBoxLayout* buttons;
    QWidget* page = detailPage(this, "tbsResumo", form, buttons, summaryGrid_, "dbgResumo");
    auto* refreshButton = commandButton("bmpAtualizarResumo", QStringLiteral("&Atualizar"), page);
    connect(refreshButton, &QPushButton::clicked, this,
            [this] { reportErrors([&] { refreshSummary(); }); });
    buttons->addWidget(refreshButton);
    buttons->addStretch(1);
    // The cell lists the names of every procedure of that row's attendance, joined with commas,
    // e.g. "A,B"; a non-digit key gives an empty cell.
    GridColumn procedures{
        .title = QStringLiteral("Procedimentos"),
        .compute = [](const db::RecordSet& set, int row) -> QVariant {
            const QString key =
                set.value(row, set.fieldIndex(QStringLiteral("Id_Atendimento"))).toString();
            if (!db::isDigitsOnly(key)) return {};
            db::Query q;
            q.add(QStringLiteral(" select a.id_tipo_procedimento, nome from procedimento a ") +
                  QStringLiteral(" left join tipo_procedimento b on (a.id_tipo_procedimento = "
                                 "b.id_tipo_procedimento) ") +
                  QStringLiteral(" where a.id_atendimento = ") + key);
            QStringList names;
            for (q.open(); !q.eof(); q.next()) names << q.text(QStringLiteral("nome"));
            return names.join(u',');
        }};
    summaryGrid_->bind(
        qrySumario_,
        {{.title = QStringLiteral("Data atendimento"),
          .field = QStringLiteral("Data_Hora_Atendimento")},
         {.title = QStringLiteral("Especie"), .field = QStringLiteral("nomeEspecie")},
         {.title = QStringLiteral("Status do agendamento"), .field = QStringLiteral("nome")},
         procedures});
    // A title click re-sorts the summary by that column.
    connect(summaryGrid_, &DbGrid::titleClicked, this,
            [this](int column) { reportErrors([&] { sortSummary(column); }); });
    return page;
}

// Fills the unit list without inactive units, the statuses, the procedure types, and the medicines
// with their measure name as each item's extra.
void TfrmAgendaNovoAtendimento::openLists() {
    db::Query list;
    list.add(QStringLiteral("select id_unidade_trabalho, nome from unidade_trabalho"))
        .add(QStringLiteral("where ind_status <> 'inativo'"));
    units_->loadList(list, QStringLiteral("id_unidade_trabalho"), QStringLiteral("nome"));
    list.clear();
    list.add(
        QStringLiteral("select Id_Atendimento_status, nome, descricao from Atendimento_status"));
    statuses_->loadList(list, QStringLiteral("Id_Atendimento_status"), QStringLiteral("nome"));
    list.clear();
    list.add(
        QStringLiteral("select id_tipo_procedimento, nome, descricao  from tipo_procedimento"));
    procedureList_->loadList(list, QStringLiteral("id_tipo_procedimento"), QStringLiteral("nome"));
    list.clear();
    list.add(QStringLiteral("select a.Id_Medicamento, "))
        .add(QStringLiteral("a.Nome as nome_medicamento, a.Descricao,a.Id_Unidade_Medida,b.nome as "
                            "nome_Medida "))
        .add(QStringLiteral("from medicamento a left outer join Unidade_Medida b "))
        .add(QStringLiteral("on (a.Id_Unidade_Medida = b.Id_Unidade_Medida)"));
    medicineList_->loadList(list, QStringLiteral("Id_Medicamento"),
                            QStringLiteral("nome_medicamento"), QStringLiteral("nome_Medida"));
}

// Set first so attendanceMoved() loads the owners only once. With a hand-over owner the list holds
// that owner alone; otherwise every active owner, ordered by name.
void TfrmAgendaNovoAtendimento::openOwners() {
    ownersOpen_ = true;
    db::Query list;
    if (!handOver_.ownerKey.isEmpty()) {
        list.add(QStringLiteral(" select * from proprietario ") +
                 QStringLiteral(" where id_proprietario =  ") + handOver_.ownerKey);
        owners_->loadList(list, QStringLiteral("Id_Proprietario"), QStringLiteral("Nome"));
        return;
    }
    list.add(QStringLiteral("select b.id_Proprietario, b.nome from proprietario b"))
        .add(QStringLiteral("where status_registro = 'ATIVO'"))
        .add(QStringLiteral("order by b.nome"));
    owners_->loadList(list, QStringLiteral("id_Proprietario"), QStringLiteral("nome"));
}

// Narrows owner and animal lists to the hand-over keys, opens a query that returns no rows to get
// the columns, and appends a row with defaults. The owner default is the list's first item, the
// only owner loaded. Clearing shownAnimal_ makes the append's signals load the sterilised flag,
// while the hand-over owner key keeps rowValuesChanged from replacing the one-animal list.
void TfrmAgendaNovoAtendimento::startBooking() {
    openOwners();
    db::Query list;
    list.add(QStringLiteral(" select * from animal ") + QStringLiteral(" where id_animal =  ") +
             handOver_.animalKey);
    animals_->loadList(list, QStringLiteral("Id_Animal"), QStringLiteral("Nome"));
    shownAnimal_.clear();
    qryPrincipal_->clear();
    qryPrincipal_->add(QStringLiteral(" select * from atendimento ") +
                       QStringLiteral(" where 1=2 "));
    qryPrincipal_->open();
    QVariantMap defaults{{QStringLiteral("Id_Proprietario"), owners_->itemData(0)},
                         {QStringLiteral("Id_Animal"), handOver_.animalKey.toInt()},
                         {QStringLiteral("Ind_Autoriza_Cirurgia"), QStringLiteral("SIM")}};
    if (!handOver_.unitKey.trimmed().isEmpty())
        defaults.insert(QStringLiteral("Id_Unidade_Agendada"), handOver_.unitKey.toInt());
    qryPrincipal_->append(defaults);
    qryAuxiliar_.clear();
    // The date comes from the server's clock through getdate(), not from the client.
    qryAuxiliar_.add(QStringLiteral(" select getdate() as data"));
    qryAuxiliar_.open();
    date_->setDate(qryAuxiliar_.dateTime(QStringLiteral("data")).date());
}

void TfrmAgendaNovoAtendimento::openAttendance(int key, const QDate& day) {
    // A key above zero opens that one attendance; zero or less opens every attendance.
    openFromAgenda(day, key > 0
                            ? QStringLiteral(" select * from atendimento ") +
                                  QStringLiteral(" where id_atendimento = ") + QString::number(key)
                            : QStringLiteral("  select * from atendimento "));
}

void TfrmAgendaNovoAtendimento::openFromAgenda(QDate date, const QString& statement) {
    reportErrors([&] {
        if (date.isValid()) date_->setDate(date);
        qryPrincipal_->clear();
        qryPrincipal_->add(statement);
        qryPrincipal_->open();
    });
}

// Clears the whole shared hand-over, triggers the menu command and takes the newest window of this
// type. It returns null without a main menu or command, or when no new window appeared. A key of
// zero or more opens rows through openAttendance (zero gives all); a negative key only sets the
// date when the day is valid.
TfrmAgendaNovoAtendimento* openAttendanceRecord(int key, const QDate& day) {
    app::bookingHandOver() = {};
    if (!app::frmMenuPrincipal) return nullptr;
    QAction* command = app::frmMenuPrincipal->command(QLatin1String(kAttendanceCommand));
    if (!command) return nullptr;
    QPointer<QWidget> before = latestWindow<TfrmAgendaNovoAtendimento>();
    command->trigger();
    auto* record = latestWindow<TfrmAgendaNovoAtendimento>();
    if (!record || record == before) return nullptr;
    if (key >= 0)
        record->openAttendance(key, day);
    else if (day.isValid())
        record->findChild<QDateEdit*>(QStringLiteral("dtpData"))->setDate(day);
    return record;
}

// Another attendance is on show, or the same one read again.
void TfrmAgendaNovoAtendimento::attendanceMoved() {
    // The owner list is loaded lazily, on the first open row.
    if (!ownersOpen_ && qryPrincipal_->isOpen()) openOwners();
    rowValuesChanged();
    loadDetails();
    showAuthorisation();
    const QDateTime when =
        db::toDateTime(qryPrincipal_->value(QStringLiteral("Data_Hora_Atendimento")));
    // A stored timestamp fills both edits; a row being inserted without one clears the hour but
    // keeps the date.
    if (when.isValid()) {
        hour_->setText(when.time().toString(QStringLiteral("hh:mm")));
        date_->setDate(when.date());
    } else if (qryPrincipal_->state() == db::RecordSet::State::Insert) {
        hour_->clear();
    }
}

// The owner or the animal of the row may have changed.
void TfrmAgendaNovoAtendimento::rowValuesChanged() {
    const QString owner = keyText(qryPrincipal_->value(QStringLiteral("Id_Proprietario")));
    // The animal list reloads only when the owner really changes and no hand-over owner fixes it;
    // storing the shown keys afterwards makes repeated signals for the same values do nothing.
    if (owner != shownOwner_ && handOver_.ownerKey.isEmpty()) loadAnimals(owner);
    shownOwner_ = owner;
    const QString animal = keyText(qryPrincipal_->value(QStringLiteral("Id_Animal")));
    if (animal != shownAnimal_) loadSterilised(animal);
    shownAnimal_ = animal;
}

void TfrmAgendaNovoAtendimento::loadAnimals(const QString& ownerKey) {
    // An empty or non-digit owner key empties the animal combo instead of querying.
    if (!db::isDigitsOnly(ownerKey) || ownerKey.isEmpty()) {
        animals_->clear();
        return;
    }
    db::Query list;
    list.add(QStringLiteral(" select a.id_Proprietario, a.id_animal, a.nome from animal a") +
             QStringLiteral(" where id_proprietario = ") + ownerKey);
    animals_->loadList(list, QStringLiteral("id_animal"), QStringLiteral("nome"));
}

void TfrmAgendaNovoAtendimento::loadSterilised(const QString& animalKey) {
    db::Query flag;
    // A non-digit or empty key turns into a condition that matches nothing, so the combo shows no
    // choice.
    flag.add(QStringLiteral(" select id_animal, esterilizado from animal ") +
             (db::isDigitsOnly(animalKey) && !animalKey.isEmpty()
                  ? QStringLiteral(" where id_animal = ") + animalKey
                  : QStringLiteral(" where 1 = 2")));
    flag.open();
    // findText gives -1 when the stored flag matches no item, which also shows no choice.
    sterilised_->setCurrentIndex(
        flag.eof() ? -1
                   : sterilised_->findText(flag.text(QStringLiteral("esterilizado")).trimmed()));
}

void TfrmAgendaNovoAtendimento::showAuthorisation() {
    const QString flag = qryPrincipal_->text(QStringLiteral("Ind_Autoriza_Cirurgia")).trimmed();
    // The blockers keep toggled from reaching storeAuthorisation(). Only "NAO" in any case checks
    // "Não"; anything else, blank included, checks "Sim".
    const QSignalBlocker yes(authorisedYes_), no(authorisedNo_);
    if (flag.compare(u"NAO", Qt::CaseInsensitive) == 0)
        authorisedNo_->setChecked(true);
    else
        authorisedYes_->setChecked(true);
}

void TfrmAgendaNovoAtendimento::storeAuthorisation() {
    qryPrincipal_->setValue(QStringLiteral("Ind_Autoriza_Cirurgia"), authorisedNo_->isChecked()
                                                                         ? QStringLiteral("NAO")
                                                                         : QStringLiteral("SIM"));
}

QString TfrmAgendaNovoAtendimento::attendanceKey() const {
    // Empty while the set is closed or a row is being inserted, since such a row has no saved key
    // yet; detail loads and commands rely on this.
    if (!qryPrincipal_->isOpen()) return {};
    if (qryPrincipal_->state() == db::RecordSet::State::Insert) return {};
    return keyText(qryPrincipal_->value(QStringLiteral("Id_Atendimento")));
}

void TfrmAgendaNovoAtendimento::reloadDetail(db::RecordSet& set, const QString& statement) {
    set.clear();
    set.add(statement);
    set.open();
}

void TfrmAgendaNovoAtendimento::loadDetails() {
    const QString key = attendanceKey();
    const auto where = [&](const QString& condition) {
        // Without a key every detail set opens empty through a condition that matches nothing.
        return key.isEmpty() ? QStringLiteral(" where 1=2") : condition + key;
    };
    reloadDetail(*qryProfissional_, QStringLiteral(" select * from atendimento_profissional ") +
                                        where(QStringLiteral(" where id_atendimento =  ")));
    reloadDetail(*qryProcedimento_, QStringLiteral(" select * from procedimento  ") +
                                        where(QStringLiteral(" where id_atendimento = ")));
    reloadDetail(*qryMedicamento_, QStringLiteral(" select * from medicamento_gasto ") +
                                       where(QStringLiteral(" where id_atendimento =  ")));
    prescriptions_->load();
}

void TfrmAgendaNovoAtendimento::updateDetailCommands() {
    // Only a "saved" property is set on the detail buttons; each add and remove also checks the
    // key itself.
    const bool saved = !attendanceKey().isEmpty();
    for (const char* name :
         {"bmpIncluirProfissional", "bmpExcluirProfissional", "bmpIncluirProcedimento",
          "bmpExcluirProcedimento", "bmpIncluirMedicamento", "bmpExcluirMedicamento"})
        if (auto* b = findChild<QPushButton*>(QLatin1String(name))) b->setProperty("saved", saved);
}

std::optional<QTime> TfrmAgendaNovoAtendimento::hourOf(const QString& text) {
    const QString t = text.trimmed();
    // E.g. "09:30" gives 09:30, while "9:30" (four characters), "24:00" or "12:60" give nullopt.
    if (t.isEmpty() || t == u":" || t.size() != 5 || t.at(2) != u':') return std::nullopt;
    const QString hh = t.left(2), mm = t.mid(3, 2);
    if (!db::isDigitsOnly(hh) || !db::isDigitsOnly(mm) || hh.size() != 2 || mm.size() != 2)
        return std::nullopt;
    const int h = hh.toInt(), m = mm.toInt();
    if (h > 23 || m > 59) return std::nullopt;
    return QTime(h, m);
}

// Record commands -----------------------------------------------------------------------------

void TfrmAgendaNovoAtendimento::append() {
    // Opens a query with no rows to get the columns, then appends a row whose authorisation
    // defaults to "SIM".
    qryPrincipal_->clear();
    qryPrincipal_->add(QStringLiteral(" select * from atendimento ") +
                       QStringLiteral(" where 1=2 "));
    qryPrincipal_->open();
    qryPrincipal_->append({{QStringLiteral("Ind_Autoriza_Cirurgia"), QStringLiteral("SIM")}});
    hour_->clear();
    units_->setFocus();
}

void TfrmAgendaNovoAtendimento::edit() {
    // Without an open row there is nothing to edit.
    if (!qryPrincipal_->isOpen() || qryPrincipal_->isEmpty()) return;
    qryPrincipal_->edit();
}

// Reloads every attendance, not only the current one.
void TfrmAgendaNovoAtendimento::refresh() {
    qryPrincipal_->clear();
    qryPrincipal_->add(QStringLiteral(" select * from atendimento "));
    qryPrincipal_->open();
}

void TfrmAgendaNovoAtendimento::cancel() {
    qryPrincipal_->cancel();
    // Called directly so the widgets show the row's values again after the cancel.
    attendanceMoved();
}

bool TfrmAgendaNovoAtendimento::validate() {
    const auto blank = [this](const char* field) {
        return keyText(qryPrincipal_->value(QLatin1String(field))).isEmpty();
    };
    // Checks run in this order; each lambda returns true when its check fails. The hour comes from
    // the edit, the rest from the row's values.
    return passFieldChecks(
        {{[this] { return !hourOf(hour_->text()); },
          QStringLiteral("Falta preencher a hora do atendimento ou hora invalida!"), hour_},
         {[=] { return blank("Id_Atendimento_Status"); },
          QStringLiteral("Falta selecionar o status."), statuses_},
         {[=] { return blank("Id_Unidade_Agendada"); },
          QStringLiteral("Falta selecionar a unidade de trabalho."), units_},
         {[=] { return blank("Id_Proprietario"); },
          QStringLiteral("Falta selecionar o proprietário."), owners_},
         {[=] { return blank("Id_Animal"); }, QStringLiteral("Falta selecionar o animal."),
          animals_}});
}

void TfrmAgendaNovoAtendimento::post() {
    // Outside an edit or insert there is nothing to post.
    if (!qryPrincipal_->isEditing()) return;
    if (!validate()) return;
    // Written again so the flag matches the radios even if neither was toggled during this edit.
    storeAuthorisation();
    // validate() has already rejected a missing or invalid hour, so hourOf gives a value here.
    const QDateTime when(date_->date(), *hourOf(hour_->text()));
    if (qryPrincipal_->state() == db::RecordSet::State::Insert)
        insertAttendance(when);
    else
        updateAttendance(when);
}

void TfrmAgendaNovoAtendimento::insertAttendance(const QDateTime& when) {
    // Only inserts take the signed-in work unit, which is separate from the scheduled unit chosen
    // on screen.
    qryPrincipal_->setValue(QStringLiteral("Id_Unidade_Trabalho"), app::signInState().workUnit);
    qryPrincipal_->setValue(QStringLiteral("Data_Hora_Atendimento"), when);
    stampAudit(*qryPrincipal_, true, db::serverNow());
    AttendanceStore store(*qryPrincipal_);
    store.save(sterilised_->currentText());
    const int key = store.key();
    const QString animal = keyText(qryPrincipal_->value(QStringLiteral("Id_Animal")));
    // Every attendance of the animal, on the new one.
    qryPrincipal_->clear();
    qryPrincipal_->add(QStringLiteral(" select * from atendimento ") +
                       QStringLiteral(" where  Id_Animal = ") + animal);
    qryPrincipal_->open();
    const int column = qryPrincipal_->fieldIndex(QStringLiteral("Id_Atendimento"));
    for (int row = 0; row < qryPrincipal_->rowCount(); ++row)
        if (qryPrincipal_->value(row, column).toInt() == key) qryPrincipal_->moveTo(row);
    notify(key, when);
}

// The notice goes after the commit, outside any transaction; nothing it does touches the row.
void TfrmAgendaNovoAtendimento::notify(int key, const QDateTime& when) {
    QString failure;
    {
        // The wait cursor is put back before any message box shows.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            sendNotice(key, when);
        } catch (const Error& e) {
            failure = e.message();
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
        QApplication::restoreOverrideCursor();
    }
    if (failure.isEmpty())
        MessageService::current().information(kDone);
    else
        MessageService::current().error(kNoticeFailed + failure);
}

// Unlike an insert, an update keeps the work unit as stored and sends no notice.
void TfrmAgendaNovoAtendimento::updateAttendance(const QDateTime& when) {
    qryPrincipal_->setValue(QStringLiteral("Data_Hora_Atendimento"), when);
    stampAudit(*qryPrincipal_, false, db::serverNow());
    AttendanceStore(*qryPrincipal_).save(sterilised_->currentText());
    MessageService::current().information(kDone);
}

// Detail tabs ---------------------------------------------------------------------------------

void TfrmAgendaNovoAtendimento::addProfessional() {
    // Needs a saved attendance; the button does nothing before the first post.
    const QString key = attendanceKey();
    if (key.isEmpty()) return;
    const QString chosen = keyText(professionalList_->key());
    if (chosen.isEmpty()) {
        MessageService::current().information(QStringLiteral("Falta selecionar o profissional."));
        professionalList_->setFocus();
        return;
    }
    // One professional per attendance: an existing pair shows a message and adds nothing.
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_profissional from Atendimento_Profissional ") +
                     QStringLiteral(" where id_profissional = ") + chosen +
                     QStringLiteral(" and id_atendimento = ") + key);
    qryAuxiliar_.open();
    if (!qryAuxiliar_.eof()) {
        MessageService::current().information(QStringLiteral("Este profissional já foi incluído."));
        return;
    }
    qryProfissional_->append({{QStringLiteral("Id_Atendimento"), key.toInt()},
                              {QStringLiteral("Id_Profissional"), chosen.toInt()}});
    // Audit fields are stamped on the appended row before it is written; a failed write drops the
    // row.
    stampAudit(*qryProfissional_, true, db::serverNow());
    writeDetail(*qryProfissional_);
    // Reloading shows the saved row as the database stored it.
    reloadDetail(*qryProfissional_, QStringLiteral(" select * from Atendimento_Profissional  ") +
                                        QStringLiteral(" where id_Atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::removeProfessional() {
    const QString key = attendanceKey();
    // The row to delete is the detail set's current row, chosen in the grid.
    if (key.isEmpty() || qryProfissional_->isEmpty()) return;
    if (!MessageService::current().confirm(kDeleteQuestion)) return;
    const QString professional =
        keyText(qryProfissional_->value(QStringLiteral("Id_Profissional")));
    const QString attendance = keyText(qryProfissional_->value(QStringLiteral("Id_Atendimento")));
    // The delete needs both keys; a row missing either is left alone.
    if (professional.isEmpty() || attendance.isEmpty()) return;
    deleteInTransaction(QStringLiteral(" delete Atendimento_Profissional ") +
                        QStringLiteral(" where Id_Profissional = ") + professional +
                        QStringLiteral(" and Id_Atendimento =") + attendance);
    reloadDetail(*qryProfissional_, QStringLiteral(" select * from Atendimento_Profissional  ") +
                                        QStringLiteral(" where id_Atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::addProcedure() {
    const QString key = attendanceKey();
    if (key.isEmpty()) return;
    const QString type = keyText(procedureList_->key());
    if (type.isEmpty()) {
        MessageService::current().information(QStringLiteral("Falta selecionar o procedimento."));
        procedureList_->setFocus();
        return;
    }
    // One row per procedure type and attendance, so the delete below, which matches both, removes
    // one row.
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_procedimento from procedimento ") +
                     QStringLiteral(" where id_tipo_Procedimento =  ") + type +
                     QStringLiteral(" and id_atendimento = ") + key);
    qryAuxiliar_.open();
    if (!qryAuxiliar_.eof()) {
        MessageService::current().information(
            QStringLiteral("Este procedimento já foi incluído neste atendimento."));
        return;
    }
    qryProcedimento_->append({{QStringLiteral("Id_Tipo_Procedimento"), type.toInt()},
                              {QStringLiteral("Id_Atendimento"), key.toInt()}});
    stampAudit(*qryProcedimento_, true, db::serverNow());
    writeDetail(*qryProcedimento_);
    reloadDetail(*qryProcedimento_, QStringLiteral(" select * from procedimento ") +
                                        QStringLiteral(" where id_atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::removeProcedure() {
    const QString key = attendanceKey();
    if (key.isEmpty() || qryProcedimento_->isEmpty()) return;
    if (!MessageService::current().confirm(kDeleteQuestion)) return;
    const QString type = keyText(qryProcedimento_->value(QStringLiteral("Id_Tipo_Procedimento")));
    const QString attendance = keyText(qryProcedimento_->value(QStringLiteral("Id_Atendimento")));
    if (type.isEmpty() || attendance.isEmpty()) return;
    deleteInTransaction(QStringLiteral(" delete procedimento ") +
                        QStringLiteral(" where Id_Atendimento =") + attendance +
                        QStringLiteral(" and Id_Tipo_Procedimento =") + type);
    reloadDetail(*qryProcedimento_, QStringLiteral(" select * from procedimento ") +
                                        QStringLiteral(" where id_atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::addMedicine() {
    const QString key = attendanceKey();
    if (key.isEmpty()) return;
    MessageService& messages = MessageService::current();
    const QString medicine = keyText(medicineList_->key());
    if (medicine.isEmpty()) {
        messages.information(QStringLiteral("Falta selecionar o medicamento."));
        medicineList_->setFocus();
        return;
    }
    // A quantity must be given and parse to a number above zero, e.g. "0" or "abc" is refused.
    const QString typed = quantity_->text().trimmed();
    if (typed.isEmpty()) {
        messages.information(QStringLiteral("Informe a quantidade do medicamento a ser usado!"));
        quantity_->setFocus();
        return;
    }
    const std::optional<double> quantity = parseDecimal(typed);
    if (!quantity || *quantity <= 0) {
        messages.information(QStringLiteral("Quantidade invalida!"));
        quantity_->setFocus();
        return;
    }
    qryAuxiliar_.clear();
    qryAuxiliar_.add(QStringLiteral(" select id_Medicamento_Gasto from Medicamento_Gasto ") +
                     QStringLiteral(" where id_Atendimento =  ") + key +
                     QStringLiteral(" and id_Medicamento = ") + medicine);
    qryAuxiliar_.open();
    if (!qryAuxiliar_.eof()) {
        messages.information(QStringLiteral("Este medicamento já foi incluído neste atendimento."));
        return;
    }
    // The new row's key is taken from nextKeyNewest before the append.
    const int next = db::nextKeyNewest(QStringLiteral("Medicamento_Gasto"),
                                       QStringLiteral("Id_Medicamento_Gasto"));
    qryMedicamento_->append({{QStringLiteral("Id_Medicamento_Gasto"), next},
                             {QStringLiteral("Quantidade"), *quantity},
                             {QStringLiteral("Id_Atendimento"), key.toInt()},
                             {QStringLiteral("Id_Medicamento"), medicine.toInt()}});
    stampAudit(*qryMedicamento_, true, db::serverNow());
    writeDetail(*qryMedicamento_);
    reloadDetail(*qryMedicamento_, QStringLiteral(" select * from medicamento_Gasto ") +
                                       QStringLiteral(" where id_atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::removeMedicine() {
    const QString key = attendanceKey();
    if (key.isEmpty() || qryMedicamento_->isEmpty()) return;
    if (!MessageService::current().confirm(kDeleteQuestion)) return;
    // Deleted by its own key, so only the current grid row goes.
    const QString row = keyText(qryMedicamento_->value(QStringLiteral("Id_Medicamento_Gasto")));
    if (row.isEmpty()) return;
    deleteInTransaction(QStringLiteral(" delete Medicamento_Gasto ") +
                        QStringLiteral(" where Id_Medicamento_Gasto =") + row);
    reloadDetail(*qryMedicamento_, QStringLiteral(" select * from medicamento_Gasto ") +
                                       QStringLiteral(" where id_atendimento = ") + key);
}

void TfrmAgendaNovoAtendimento::refreshSummary() {
    // The unit and day come from the identification tab's widgets, not from the current row.
    const QString unit = keyText(units_->key());
    const QDate day = date_->date();
    // The statement is kept so sortSummary() can rebuild it with another order. Both sides of the
    // date test are cut to ten characters in style 120, so the trailing '-' of the formatted day
    // falls outside the compared text.
    summaryStatement_ = {
        QStringLiteral(" select a.Id_Atendimento,  a.Id_Unidade_Agendada,b.nome, "
                       "b.Id_Atendimento_Status,Data_Hora_Atendimento, "),
        QStringLiteral(" c.id_especie, d.nome as nomeEspecie "),
        QStringLiteral(" from atendimento a "),
        QStringLiteral(" left join Atendimento_Status b on (a.Id_Atendimento_Status = "
                       "b.Id_Atendimento_Status) "),
        QStringLiteral(" left join animal c on (a.id_animal = c.id_animal) "),
        QStringLiteral(" left join especie d on (c.id_especie = d.id_especie) "),
        QStringLiteral(" where id_unidade_agendada = ") + unit,
        QStringLiteral(" and convert(char(10),a.Data_Hora_Atendimento, 120) = convert(char(10),") +
            db::quoted(day.toString(QStringLiteral("yyyy-MM-dd-"))) + QStringLiteral(", 120) ")};
    try {
        // An empty or non-digit unit is sent to the same message as a failing query, and the
        // summary is not reopened.
        if (!db::isDigitsOnly(unit) || unit.isEmpty()) throw Error(QString());
        qrySumario_->clear();
        for (const QString& line : summaryStatement_) qrySumario_->add(line);
        qrySumario_->add(
            QStringLiteral(" order by a.id_unidade_agendada,b.nome,Data_Hora_Atendimento, "
                           "b.Id_Atendimento_Status "));
        qrySumario_->open();
        // No column is marked as the sort after a refresh.
        summaryGrid_->markColumn(-1);
    } catch (const Error&) {
        MessageService::current().information(
            QStringLiteral("Erro ao tentar ao recuperar os dados!"));
    }
}

void TfrmAgendaNovoAtendimento::sortSummary(int column) {
    // Sorting needs a summary built and open.
    if (summaryStatement_.isEmpty() || !qrySumario_->isOpen()) return;
    const GridColumn& c = summaryGrid_->columns().at(column);
    const QString field = c.sortField.isEmpty() ? c.field : c.sortField;
    const auto reopen = [&](const QString& order) {
        qrySumario_->clear();
        for (const QString& line : summaryStatement_) qrySumario_->add(line);
        if (!order.isEmpty()) qrySumario_->add(order);
        qrySumario_->open();
    };
    try {
        // A column with neither sort field nor field, such as the computed procedures column,
        // cannot be sorted; it and any failing query reopen the summary without an order and
        // unmark the columns.
        if (field.isEmpty()) throw Error(QString());
        reopen(QStringLiteral(" order by ") + field);
        summaryGrid_->markColumn(column);
    } catch (const Error&) {
        reopen({});
        summaryGrid_->markColumn(-1);
        MessageService::current().error(QStringLiteral("Não pode ser ordenado por este campo!"));
    }
}

void TfrmAgendaNovoAtendimento::authorise() {
    // Printing is refused while a row is being inserted or edited, so the authorisation only reads
    // saved values.
    if (qryPrincipal_->isEditing()) {
        MessageService::current().information(QStringLiteral(
            "Você esta cadastrando ou alterando um atendimento, é necessário concluir esta "
            "operação clicando primeiramente em \"GRAVAR\" antes de imprimir a autorização para "
            "cirurgia."));
        return;
    }
    TfrmAutorizaCirurgia::preview(
        this, keyText(qryPrincipal_->value(QStringLiteral("Id_Proprietario"))),
        keyText(qryPrincipal_->value(QStringLiteral("Id_Animal"))), attendanceKey());
}

void TfrmAgendaNovoAtendimento::prescriptions() {
    prescriptions_->print();
}

void TfrmAgendaNovoAtendimento::professionalAgenda() {
    if (app::frmMenuPrincipal) {
        // Uses the main menu's command when there is one; otherwise opens the professional agenda
        // as a child window.
        if (QAction* command =
                app::frmMenuPrincipal->command(QStringLiteral("mnuAgendaProfissional"))) {
            command->trigger();
            return;
        }
    }
    // Opened on its own, the record still reaches the report.
    showChildWindow(scheduling::openProfessionalAgenda(nullptr));
}

}  // namespace orbadil::attendance
