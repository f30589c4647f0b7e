/*
 * Availability map window. A calendar day lists its slot rows from Mapa_disponibilidade_agenda in
 * a grid, and the current row fills the hour, vacancy and list inputs read-only. mode_ drives the
 * editing: newSlot and change unlock the inputs and "Gravar". save then passes through typedSlot's
 * checks and writes through MapStore. cancel returns to Browse and reads the day again. change
 * captures changeKey_ and changeFrom_, which saveChange compares against, and chooseAreas fills
 * areas_, which saveNew stores with the new slot. The window also holds the e-mail and special
 * booking tabs and opens the area, summary, copy and draft windows.
 */
#include "scheduling/tfrmmapadisponibilidade.h"

#include <QCalendarWidget>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "scheduling/drafteditor.h"
#include "scheduling/noticetab.h"
#include "scheduling/slotchecks.h"
#include "scheduling/specialbookingtab.h"
#include "scheduling/tfrmmapadisponibilidadeclone.h"
#include "scheduling/tfrmmapadisponibilidadeinformacao.h"
#include "scheduling/tfrmvagasareaabrangencia.h"

namespace orbadil::scheduling {

namespace {

// Caption of the areas button, written at build time and restored by clearAreas once chosen areas
// are dropped.
const QString kAreaCaption = QStringLiteral("Associar vagas a áreas de abrangências");

void inform(const QString& text) {
    MessageService::current().information(text);
}

// Builds a query from its lines in order, one add call per line.
db::Query listOf(std::initializer_list<const char*> lines) {
    db::Query list;
    for (const char* line : lines) list.add(QString::fromUtf8(line));
    return list;
}

DbLookupCombo* lookup(const char* name, QWidget* parent) {
    auto* list = new DbLookupCombo(parent);
    list->setObjectName(QLatin1String(name));
    moveFocusOnEnter(list);
    return list;
}

QLineEdit* input(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    moveFocusOnEnter(edit);
    return edit;
}

// Items are compared by their data's text, and the last match wins. A null key or a key with no
// match sets index -1, which leaves the list with nothing chosen.
void selectKey(QComboBox* list, const QVariant& key) {
    int index = -1;
    for (int i = 0; i < list->count() && !key.isNull(); ++i)
        if (list->itemData(i).toString() == key.toString()) index = i;
    list->setCurrentIndex(index);
}

// Any key that is not all digits counts as nothing chosen, which is how typedSlot decides whether
// unit and procedure were picked.
QString keyText(const DbLookupCombo* list) {
    const QString key = list->key().toString();
    return db::isDigitsOnly(key) ? key : QString();
}

// Read-only inputs are grey, as the window's background.
void setEditable(QLineEdit* edit, bool editable) {
    edit->setReadOnly(!editable);
    QPalette palette;
    // A fresh default palette is used, so making a field editable again drops the grey.
    if (!editable) palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
}

// Columns of the day's grid whose names the copy dialog shows.
constexpr int kProcedureColumn = 1;
// These indices follow the order in dayColumns: 0 unit, 1 procedure, 2 date and hour, 3 to 6
// counts, 7 species, 8 area. Reordering that list moves them.
constexpr int kSpeciesColumn = 7;

// The unit, procedure and species columns show the name found by their lookup query for the row's
// key, instead of the key itself.
QList<GridColumn> dayColumns() {
    const auto column = [](const char* title, const char* field) {
        return GridColumn{.title = QString::fromUtf8(title), .field = QLatin1String(field)};
    };
    return {
        lookupColumn(QStringLiteral("Unidade"), QStringLiteral("Id_unidade_trabalho"),
                     {QStringLiteral("select upper(nome) as nome from unidade_trabalho where "
                                     "id_unidade_trabalho = ")}),
        lookupColumn(QStringLiteral("Procedimento"), QStringLiteral("Id_tipo_procedimento"),
                     {QStringLiteral(" select upper(Nome)as nome from tipo_procedimento where "
                                     "id_tipo_procedimento = ")}),
        column("Data / hora", "Data_hora_disponibilidade"),
        column("Qt.vaga geral", "Qt_vaga_disponivel_geral"),
        column("Qt.vaga fêmea grande", "Qt_vaga_disp_f_grande_porte"),
        column("Qt.vaga geral usada", "Qt_vaga_usada_geral"),
        column("Qt.vaga fêmea grande usada", "Qt_vaga_usada_f_grande_porte"),
        lookupColumn(
            QStringLiteral("Especie"), QStringLiteral("Id_Especie"),
            {QStringLiteral(" select upper(nome) as nome from Especie where Id_Especie =  ")}),
        column("Área de abrangência", "COD_AREA_ABRN"),
    };
}

QString hourText(const QDateTime& when) {
    return when.time() == QTime(0, 0) ? QStringLiteral("00:00")
                                      : when.time().toString(QStringLiteral("hh:mm"));
}

}  // namespace

// The Principal page is built first, so the inputs and buttons exist before connectCommands and
// watchInputs use them. status_ exists before the e-mail tab receives its pointer.
TfrmMapaDisponibilidade::TfrmMapaDisponibilidade(QWidget* parent)
    : QWidget(parent),
      tabs_(new QTabWidget(this)),
      qryResumo_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmMapaDisponibilidade"));
    setWindowTitle(QStringLiteral("48 - Mapa disponibilidade"));
    tabs_->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs_->addTab(buildPrincipal(), QStringLiteral("Principal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    auto* bar = new QStatusBar(this);
    status_ = std::make_unique<StatusPanels>(bar, 1, 0);
    layout->addWidget(bar);
    tabs_->addTab(new NoticeTab(status_.get()), QStringLiteral("Envio de e-mail"));
    // Index 1 is the e-mail tab just added, so it is shown but cannot be opened.
    tabs_->setTabEnabled(1, false);
    tabs_->addTab(new SpecialBookingTab, QStringLiteral("Agendamento especial"));
    tabs_->setTabToolTip(2, QStringLiteral("Usuário especial"));
    connectCommands();
    watchInputs();
    loadLists();
    // Setting the date emits neither clicked nor activated, so no day is read here; the first read
    // waits for showEvent.
    mtcData_->setSelectedDate(db::serverNow().date());
    setInputsEditable(false, false);
    // Alterar, Excluir, Gravar and the areas button stay off until a day with rows is shown.
    for (QPushButton* b : {bmpAlterar_, bmpExcluir_, bmpGravar_, bmpAreas_}) b->setEnabled(false);
    resize(1100, 640);
}

TfrmMapaDisponibilidade::~TfrmMapaDisponibilidade() {
    // The watchers are held as raw pointers and deleted here with the window.
    qDeleteAll(watchers_);
}

QWidget* TfrmMapaDisponibilidade::buildPrincipal() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("tbsPrincipal"));
    mtcData_ = new QCalendarWidget(page);
    mtcData_->setObjectName(QStringLiteral("mtcData"));
    mtcData_->setAccessibleName(QStringLiteral("Data"));
    mtcData_->setGridVisible(true);
    dblUnidade_trabalho_ = lookup("dblUnidade_trabalho", page);
    dblProcedimento_ = lookup("dblProcedimento", page);
    auto* lists = new QFormLayout;
    addLabelledRow(lists, QStringLiteral("Unidade de &trabalho:"), dblUnidade_trabalho_);
    addLabelledRow(lists, QStringLiteral("&Procedimento médico / Clínico:"), dblProcedimento_);
    bmpAreas_ = commandButton("bmpAreas", kAreaCaption, page);
    bmpInformacao_ = commandButton("bmpInformacao", QStringLiteral("Informação"), page);
    lblResumo_ = new QLabel(page);
    lblResumo_->setObjectName(QStringLiteral("lblResumo"));
    lblResumo_->setWordWrap(true);
    auto* areaRow = new QHBoxLayout;
    areaRow->addWidget(bmpAreas_);
    areaRow->addWidget(bmpInformacao_);
    lists->addRow(areaRow);
    lists->addRow(lblResumo_);

    bmpClonar_ = commandButton("bmpClonar", QStringLiteral("&Clonar agenda"), page);
    bmpRascunho_ = commandButton("bmpRascunho", QStringLiteral("Criar rascunho..."), page);
    auto* others = new QVBoxLayout;
    others->addWidget(bmpClonar_);
    others->addWidget(bmpRascunho_);
    others->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(mtcData_);
    top->addLayout(lists, 1);
    top->addWidget(buildSlotGroup(page));
    top->addLayout(others);

    dbgResume_ = new DbGrid(page);
    dbgResume_->setObjectName(QStringLiteral("dbgResume"));
    dbgResume_->setAccessibleName(QStringLiteral("Vagas do dia"));
    dbgResume_->bind(qryResumo_, dayColumns());
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(dbgResume_, 1);
    return page;
}

QGroupBox* TfrmMapaDisponibilidade::buildSlotGroup(QWidget* page) {
    auto* group = new QGroupBox(QStringLiteral("Quadro de horário"), page);
    group->setObjectName(QStringLiteral("grpQuadroHorario"));
    mkeHora_ = input("mkeHora", group);
    mkeHora_->setInputMask(QStringLiteral("99:99;_"));
    mkeVagaGeral_ = input("mkeVagaGeral", group);
    mkeVagaFemea_ = input("mkeVagaFemea", group);
    digitsOnly(mkeVagaGeral_);
    digitsOnly(mkeVagaFemea_);
    dblEspecie_ = lookup("dblEspecie", group);
    auto* form = new QFormLayout;
    addLabelledRow(form, QStringLiteral("&Hora:"), mkeHora_);
    addLabelledRow(form, QStringLiteral("Qt.vaga &geral:"), mkeVagaGeral_);
    addLabelledRow(form, QStringLiteral("Qt.vaga &fêmea grande:"), mkeVagaFemea_);
    addLabelledRow(form, QStringLiteral("&Espécie:"), dblEspecie_);
    bmpNovo_ = commandButton("bmpNovo", QStringLiteral("Novas vagas"), group);
    bmpAlterar_ = commandButton("bmpAlterar", QStringLiteral("Alterar"), group);
    bmpGravar_ = commandButton("bmpGravar", QStringLiteral("Gravar"), group);
    bmpExcluir_ = commandButton("bmpExcluir", QStringLiteral("Excluir"), group);
    bmpCancelar_ = commandButton("bmpCancelar", QStringLiteral("Cancelar"), group);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {bmpNovo_, bmpAlterar_, bmpGravar_, bmpExcluir_, bmpCancelar_})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(group);
    layout->addLayout(form);
    layout->addLayout(buttons);
    return group;
}

// Each list shows upper-case names and keeps the key column as item data, which selectKey and
// keyText read.
void TfrmMapaDisponibilidade::loadLists() {
    dblUnidade_trabalho_->loadList(
        listOf({"select Id_Unidade_Trabalho, upper(Nome)  as nome from Unidade_Trabalho",
                "where Ind_Status = 'ATIVO'"}),
        QStringLiteral("Id_Unidade_Trabalho"), QStringLiteral("nome"));
    // This list holds only the active procedure with key 12.
    dblProcedimento_->loadList(
        listOf({"select Id_Tipo_Procedimento, upper(Nome) as nome from Tipo_Procedimento",
                "where Ind_Status = 'ATIVO'", " and  Id_Tipo_Procedimento = 12"}),
        QStringLiteral("Id_Tipo_Procedimento"), QStringLiteral("nome"));
    dblEspecie_->loadList(listOf({"select Id_Especie, upper(Nome) as Nome from especie"}),
                          QStringLiteral("Id_Especie"), QStringLiteral("Nome"));
}

void TfrmMapaDisponibilidade::connectCommands() {
    // Wraps each handler in reportErrors so a failure becomes a message; the draft editor and
    // rowChosen are connected without it.
    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(bmpNovo_, &QPushButton::clicked, this, run([this] { newSlot(); }));
    connect(bmpAlterar_, &QPushButton::clicked, this, run([this] { change(); }));
    connect(bmpGravar_, &QPushButton::clicked, this, run([this] { save(); }));
    connect(bmpExcluir_, &QPushButton::clicked, this, run([this] { remove(); }));
    connect(bmpCancelar_, &QPushButton::clicked, this, run([this] { cancel(); }));
    connect(bmpAreas_, &QPushButton::clicked, this, run([this] { openAreas(); }));
    connect(bmpInformacao_, &QPushButton::clicked, this, run([this] { openSummary(); }));
    connect(bmpClonar_, &QPushButton::clicked, this, run([this] { openCopy(); }));
    connect(bmpRascunho_, &QPushButton::clicked, this, [this] { openDraftEditor(this); });
    // While a slot is being typed, picking another date or list entry does not replace the inputs;
    // the calendar's date is still the one typedSlot uses.
    const auto dayPicked = run([this] {
        if (mode_ == Mode::Browse) showDay();
    });
    connect(mtcData_, &QCalendarWidget::clicked, this, dayPicked);
    connect(mtcData_, &QCalendarWidget::activated, this, dayPicked);
    connect(dblUnidade_trabalho_, &QComboBox::activated, this, dayPicked);
    connect(dblProcedimento_, &QComboBox::activated, this, dayPicked);
    connect(qryResumo_, &db::RecordSet::currentChanged, this, [this] { rowChosen(); });
}

void TfrmMapaDisponibilidade::watchInputs() {
    // The hour field's check always passes in Browse; while editing it passes only when hourLeft
    // accepts the text.
    const auto editing = [this] { return mode_ != Mode::Browse; };
    watchers_ << watchField(
        mkeHora_, [=, this] { return !editing() || hourLeft(); },
        [=, this] {
            if (editing()) hourLeft();
        });
    for (QLineEdit* count : {mkeVagaGeral_, mkeVagaFemea_})
        watchers_ << onFocusLeave(count, [=, this] {
            if (editing()) countLeft(count);
        });
}

void TfrmMapaDisponibilidade::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show reads the day, so hiding and showing the window again keeps the grid as
    // it was.
    if (shownOnce_) return;
    shownOnce_ = true;
    reportErrors([this] { showDay(); });
}

QString TfrmMapaDisponibilidade::statusText() const {
    return status_->text(0);
}

QList<qint64> TfrmMapaDisponibilidade::chosenAreas() const {
    // Codes are kept in the order the areas were chosen.
    QList<qint64> codes;
    for (const ChosenArea& area : areas_) codes << area.code;
    return codes;
}

void TfrmMapaDisponibilidade::showDay() {
    // The status panel is cleared first, so a failed read leaves no old total behind.
    status_->setText(0, QString());
    const QDate day = mtcData_->selectedDate();
    qryResumo_->clear();
    // The date parts are compared one by one; "dd" and "MM" are zero-padded, so day 5 is sent as
    // "05", which the comparison reads as 5.
    qryResumo_->add(QStringLiteral(" select * from  Mapa_disponibilidade_agenda where 1=1"));
    qryResumo_->add(QStringLiteral(" and DATEPART(day,Data_hora_disponibilidade) = ") +
                    day.toString(QStringLiteral("dd")));
    qryResumo_->add(QStringLiteral(" and DATEPART(month,Data_hora_disponibilidade) = ") +
                    day.toString(QStringLiteral("MM")));
    qryResumo_->add(QStringLiteral(" and DATEPART(year,Data_hora_disponibilidade) = ") +
                    day.toString(QStringLiteral("yyyy")));
    qryResumo_->open();
    const bool rows = !qryResumo_->isEmpty();
    if (rows) {
        status_->setText(
            0, QStringLiteral(" Total de registro: ") + QString::number(qryResumo_->rowCount()));
        // With rows, the current row fills the inputs; with none, the inputs are cleared.
        rowChosen();
    } else {
        status_->setText(
            0,
            QStringLiteral("Nenhum registro que atende aos critérios informados foi encontrado!"));
        clearInputs();
    }
    // Alterar and Excluir need both rows and Browse, so reading the day during an edit leaves them
    // off.
    bmpAlterar_->setEnabled(rows && mode_ == Mode::Browse);
    bmpExcluir_->setEnabled(rows && mode_ == Mode::Browse);
}

// The row shown fills the inputs, which stay read-only until "Alterar".
void TfrmMapaDisponibilidade::rowChosen() {
    // Outside Browse the typed values are kept, even when the grid's current row changes.
    if (mode_ != Mode::Browse || !qryResumo_->isOpen() || qryResumo_->isEmpty()) return;
    const MapSlot row = shownSlot();
    // Blocks the calendar's signals while its date is set from the row.
    const QSignalBlocker hold(mtcData_);
    mtcData_->setSelectedDate(row.when.date());
    mkeHora_->setText(hourText(row.when));
    mkeVagaGeral_->setText(row.general);
    mkeVagaFemea_->setText(row.largeFemale);
    selectKey(dblUnidade_trabalho_, row.unit);
    selectKey(dblProcedimento_, row.procedure);
    selectKey(dblEspecie_, row.species);
    // A chosen row always leaves the inputs read-only and Gravar off.
    setInputsEditable(false, false);
    for (QPushButton* b : {bmpExcluir_, bmpAlterar_, bmpNovo_}) b->setEnabled(true);
    bmpGravar_->setEnabled(false);
    bmpAreas_->setEnabled(false);
}

MapSlot TfrmMapaDisponibilidade::shownSlot() const {
    const auto text = [this](const char* field) {
        return qryResumo_->text(QLatin1String(field)).trimmed();
    };
    const auto count = [this](const char* field) {
        // Counts go through toInt, so a null or non-numeric field shows as "0".
        return QString::number(qryResumo_->value(QLatin1String(field)).toInt());
    };
    return {text("Id_unidade_trabalho"),
            text("Id_tipo_procedimento"),
            text("Id_Especie"),
            db::toDateTime(qryResumo_->value(QStringLiteral("Data_hora_disponibilidade"))),
            count("Qt_vaga_disponivel_geral"),
            count("Qt_vaga_disp_f_grande_porte")};
}

// The hour has its own flag because change keeps it locked once a slot has vacancies in use.
void TfrmMapaDisponibilidade::setInputsEditable(bool editable, bool hourEditable) {
    setEditable(mkeHora_, hourEditable);
    setEditable(mkeVagaGeral_, editable);
    setEditable(mkeVagaFemea_, editable);
    dblEspecie_->setEnabled(editable);
}

// Index -1 on each list leaves nothing chosen, so keyText then gives an empty key.
void TfrmMapaDisponibilidade::clearInputs() {
    mkeHora_->clear();
    mkeVagaGeral_->clear();
    mkeVagaFemea_->clear();
    for (QComboBox* list :
         {static_cast<QComboBox*>(dblUnidade_trabalho_), static_cast<QComboBox*>(dblProcedimento_),
          static_cast<QComboBox*>(dblEspecie_)})
        list->setCurrentIndex(-1);
}

void TfrmMapaDisponibilidade::newSlot() {
    mode_ = Mode::New;
    setInputsEditable(true, true);
    bmpExcluir_->setEnabled(false);
    bmpAlterar_->setEnabled(false);
    bmpGravar_->setEnabled(true);
    bmpAreas_->setEnabled(true);
    // The inputs are cleared after the mode changes, so rowChosen cannot refill them while the new
    // slot is typed.
    clearInputs();
    lblResumo_->setEnabled(false);
    mkeHora_->setFocus();
}

void TfrmMapaDisponibilidade::change() {
    if (!qryResumo_->isOpen() || qryResumo_->isEmpty()) return;
    mode_ = Mode::Change;
    const MapSlot row = shownSlot();
    // The key and the row as read are kept so saveChange can compare the edit with what was
    // stored.
    changeKey_ = qryResumo_->text(QStringLiteral("Id_Mapa_disponibilidade_agenda")).trimmed();
    changeFrom_ = row;
    mkeHora_->setText(hourText(row.when));
    mkeVagaGeral_->setText(row.general);
    mkeVagaFemea_->setText(row.largeFemale);
    selectKey(dblEspecie_, row.species);
    // Any used general or large-female vacancy counts as used, and then the hour cannot be edited
    // and focus goes to the general count.
    const bool used = qryResumo_->value(QStringLiteral("Qt_vaga_usada_geral")).toInt() > 0 ||
                      qryResumo_->value(QStringLiteral("Qt_vaga_usada_f_grande_porte")).toInt() > 0;
    setInputsEditable(true, !used);
    for (QPushButton* b : {bmpExcluir_, bmpAlterar_, bmpNovo_}) b->setEnabled(false);
    bmpGravar_->setEnabled(true);
    bmpAreas_->setEnabled(true);
    (used ? mkeVagaGeral_ : mkeHora_)->setFocus();
}

bool TfrmMapaDisponibilidade::hourLeft() {
    const QString text = mkeHora_->text();
    // The input mask leaves ":" when nothing is typed, so both an empty field and a lone ":" are
    // accepted. Any other text must parse through slotHour.
    if (text.trimmed().isEmpty() || text.trimmed() == u":" || slotHour(text)) return true;
    inform(QStringLiteral("A data ") + text + QStringLiteral(" não está em um formato válido."));
    mkeHora_->setFocus();
    return false;
}

void TfrmMapaDisponibilidade::countLeft(QLineEdit* edit) {
    const QString message = countLeftMessage(edit->text());
    // An empty message means the count is accepted; otherwise the field is cleared and focused
    // again.
    if (message.isEmpty()) return;
    inform(message);
    edit->clear();
    edit->setFocus();
}

// The typed slot after the checks; nullopt when one failed (its message shown).
std::optional<MapSlot> TfrmMapaDisponibilidade::typedSlot() {
    QString hour = mkeHora_->text().trimmed();
    // The mask's lone ":" counts as no hour.
    if (hour == u":") hour.clear();
    SlotInput in{!keyText(dblUnidade_trabalho_).isEmpty(),
                 !keyText(dblProcedimento_).isEmpty(),
                 hour,
                 mkeVagaGeral_->text().trimmed(),
                 mkeVagaFemea_->text().trimmed(),
                 keyText(dblEspecie_),
                 dblEspecie_->currentIndex() < 0 ? QString() : dblEspecie_->currentText()};
    const std::optional<SlotFailure> failure = checkSlot(in);
    // checkSlot may rewrite the two counts, and the rewritten values go back into the fields
    // whether or not a check failed.
    mkeVagaGeral_->setText(in.general);
    mkeVagaFemea_->setText(in.largeFemale);
    if (failure) {
        // A failure can lock the large-female field, and it stays read-only until
        // setInputsEditable runs again.
        if (failure->largeFemaleLocked) setEditable(mkeVagaFemea_, false);
        if (failure->focus == SlotField::General) mkeVagaGeral_->setFocus();
        if (failure->focus == SlotField::LargeFemale) mkeVagaFemea_->setFocus();
        inform(failure->message);
        return std::nullopt;
    }
    // "24:00" becomes "00:00" on the same calendar day.
    if (hour == u"24:00") hour = QStringLiteral("00:00");
    const std::optional<QTime> time = slotHour(hour);
    if (!time) {
        hourLeft();
        return std::nullopt;
    }
    // Counts go through toInt, so "007" is stored as "7".
    return MapSlot{keyText(dblUnidade_trabalho_),
                   keyText(dblProcedimento_),
                   in.species,
                   QDateTime(mtcData_->selectedDate(), *time),
                   QString::number(in.general.toInt()),
                   QString::number(in.largeFemale.toInt())};
}

// A failed save keeps the mode, what was typed and the chosen areas, so it can be tried again.
void TfrmMapaDisponibilidade::save() {
    // Gravar has nothing to save in Browse.
    if (mode_ == Mode::Browse) return;
    const std::optional<MapSlot> slot = typedSlot();
    if (!slot) return;
    try {
        if (mode_ == Mode::New)
            saveNew(*slot);
        else
            saveChange(*slot);
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao tentar gravar."));
    }
}

void TfrmMapaDisponibilidade::saveNew(const MapSlot& slot) {
    // Any duplicate stops the insert with only the message, and the mode and inputs stay as typed.
    if (MapStore::duplicates(slot) > 0) return inform(message::duplicate());
    MapStore::insert(slot, chosenAreas());
    inform(message::saved());
    // cancel returns to Browse, drops the chosen areas and reads the day again.
    cancel();
}

void TfrmMapaDisponibilidade::saveChange(const MapSlot& slot) {
    const QString& key = changeKey_;
    // A key that is not all digits ends the save without a message.
    if (!db::isDigitsOnly(key)) return;
    const MapSlot& stored = changeFrom_;
    if (MapStore::duplicatesOfChange(slot, stored, key) > 0) return inform(message::duplicate());
    // The refusal compares the new slot with the stored one and with the vacancies in use read now
    // for this key.
    if (const ChangeRefusal why = MapStore::refusal(slot, stored, MapStore::usedForChange(key));
        why != ChangeRefusal::None)
        return refuse(why);
    if (!MessageService::current().confirm(QStringLiteral("Deseja realmente alterar o registro?")))
        return cancel();
    // The update can also refuse, and its reason is shown the same way.
    if (const ChangeRefusal why = MapStore::update(key, slot, stored); why != ChangeRefusal::None)
        return refuse(why);
    inform(message::saved());
    cancel();
}

void TfrmMapaDisponibilidade::refuse(ChangeRefusal why) {
    // Each refusal maps to one message, and None shows nothing.
    switch (why) {
        case ChangeRefusal::BelowUsedGeneral:
            return inform(message::belowUsedGeneral());
        case ChangeRefusal::BelowUsedLargeFemale:
            return inform(message::belowUsedLargeFemale());
        case ChangeRefusal::Moved:
            return inform(message::moved());
        case ChangeRefusal::Duplicate:
            return inform(message::duplicate());
        case ChangeRefusal::Gone:
            return inform(QStringLiteral("O registro foi excluído em outra estação."));
        case ChangeRefusal::None:
            return;
    }
}

void TfrmMapaDisponibilidade::remove() {
    if (!qryResumo_->isOpen() || qryResumo_->isEmpty()) return;
    // Unlike change and openCopy, the key is used here without trimming.
    const QString key = qryResumo_->text(QStringLiteral("Id_Mapa_disponibilidade_agenda"));
    if (!db::isDigitsOnly(key)) return;
    if (MessageService::current().confirm(QStringLiteral("Tem certeza que deseja excluir?"))) {
        // When the counts cannot be read, nothing is removed and no message is shown.
        const std::optional<UsedCounts> used = MapStore::usedForDelete(key);
        if (used && used->any()) return inform(message::usedCannotDelete());
        // A booking that came after the read keeps the row.
        if (used && !MapStore::remove(key)) {
            const std::optional<UsedCounts> now = MapStore::usedForDelete(key);
            if (now && now->any()) return inform(message::usedCannotDelete());
        }
        if (used) inform(QStringLiteral("Registro excluído com sucesso!"));
    }
    // Whether or not the removal was confirmed, the window returns to Browse and reads the day
    // again.
    setInputsEditable(false, false);
    cancel();
}

void TfrmMapaDisponibilidade::cancel() {
    // Browse mode is set before showDay, which lets rowChosen fill the inputs again and enable
    // Alterar and Excluir.
    mode_ = Mode::Browse;
    setInputsEditable(false, false);
    for (QPushButton* b : {bmpExcluir_, bmpAlterar_, bmpNovo_}) b->setEnabled(true);
    bmpGravar_->setEnabled(false);
    bmpAreas_->setEnabled(false);
    clearInputs();
    clearAreas();
    showDay();
}

void TfrmMapaDisponibilidade::clearAreas() {
    areas_.clear();
    lblResumo_->clear();
    bmpAreas_->setText(kAreaCaption);
    // A default palette takes away the green the button gets when areas are chosen.
    bmpAreas_->setPalette(QPalette());
}

void TfrmMapaDisponibilidade::openAreas() {
    // Areas can be linked only while a new slot is typed.
    if (mode_ == Mode::Change)
        return inform(
            QStringLiteral("Não é permitido fazer alteração vinculando áreas de abrangências"));
    showChildWindow(new TfrmVagasAreaAbrangencia(this));
}

void TfrmMapaDisponibilidade::chooseAreas(const QList<ChosenArea>& areas) {
    areas_ = areas;
    QString summary;
    // For example, codes 3 and 7 give the summary "Resumo: [3] [7]".
    for (const ChosenArea& area : areas) summary += QStringLiteral(" [%1]").arg(area.code);
    bmpAreas_->setText(QStringLiteral("* Áreas de abrangência selecionada."));
    QPalette green = bmpAreas_->palette();
    green.setColor(QPalette::ButtonText, Qt::darkGreen);
    bmpAreas_->setPalette(green);
    lblResumo_->setText(QStringLiteral("Resumo:") + summary);
    lblResumo_->setEnabled(true);
}

void TfrmMapaDisponibilidade::openSummary() {
    showChildWindow(new TfrmMapaDisponibilidadeInformacao);
}

void TfrmMapaDisponibilidade::openCopy() {
    // Copying needs a current row to copy from.
    if (!qryResumo_->isOpen() || qryResumo_->isEmpty())
        return inform(QStringLiteral("É preciso ter um agenda cadastrada para poder clonar."));
    const MapSlot row = shownSlot();
    const CopySource source{
        qryResumo_->text(QStringLiteral("Id_Mapa_disponibilidade_agenda")).trimmed(),
        row.procedure,
        dbgResume_->model()->index(qryResumo_->currentRow(), kProcedureColumn).data().toString(),
        row.when,
        row.general,
        row.largeFemale,
        row.species,
        dbgResume_->model()->index(qryResumo_->currentRow(), kSpeciesColumn).data().toString()};
    // The callback may run after this window is gone, so it holds a guarded pointer and checks it
    // first.
    QPointer<TfrmMapaDisponibilidade> map(this);
    TfrmMapaDisponibilidadeClone dialog(
        source,
        [map] {
            if (!map) return;
            // Outside Browse only the rows are read again, so the inputs being typed are kept.
            if (map->mode() == Mode::Browse)
                map->showDay();
            else
                map->dayRows().open();
        },
        this);
    dialog.exec();
}

}  // namespace orbadil::scheduling
