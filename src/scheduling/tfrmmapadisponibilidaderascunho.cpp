/*
 * Edits draft availability slots in Mapa_rascunho before they are transferred to production. A
 * RecordSet feeds the grid, the toolbar commands and the lookup lists. The date, time and count
 * inputs are filled from the current row by hand, and they are enabled only while appending or
 * editing. Saving never posts the RecordSet: post runs three lists of field checks, asks
 * DraftStore about duplicates in production and among drafts, and writes through DraftStore. saved
 * then cancels the RecordSet and reopens the pending list. The transfer button moves the pending
 * drafts to production through DraftStore::transfer after a confirmation.
 */
#include "scheduling/tfrmmapadisponibilidaderascunho.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/query.h"
#include "db/quoting.h"
#include "db/recordset.h"
#include "scheduling/draftstore.h"
#include "scheduling/trelmapadisponibilidaderascunho.h"

namespace orbadil::scheduling {

namespace {

using C = RecordCommand;

// Shown after a save, a delete and a transfer.
const QString kDone = QStringLiteral("Operação realizada com sucesso.");
const QString kKey = QStringLiteral("Id_Mapa_rascunho");
const QString kSlot = QStringLiteral("Data_hora_disponibilidade");
const QString kGeneral = QStringLiteral("Qt_vaga_disponivel_geral");
const QString kLargeFemale = QStringLiteral("Qt_vaga_disp_f_grande_porte");
// The species key that isFeline compares against.
constexpr int kFeline = 2;

// What the user typed, without the mask's separators and blanks.
QString typed(const QLineEdit* edit) {
    // With the date and time masks, an untouched input reads as only separators. Removing them
    // makes it empty, so blank() treats it as not filled.
    QString text = edit->text();
    text.remove(u'/').remove(u':');
    return text.trimmed();
}

// Empty text or anything that is not a whole number gives nullopt.
std::optional<int> whole(const QLineEdit* edit) {
    bool ok = false;
    const int value = edit->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool blank(const QLineEdit* edit) {
    return typed(edit).isEmpty();
}

bool isFeline(const DbLookupCombo* species) {
    return species->key().toInt() == kFeline;
}

// Empty and invalid text both count as 0 here, so the checks that compare to 0 treat them alike.
int valueOf(const QLineEdit* edit) {
    return whole(edit).value_or(0);
}

QDate dateOf(const QLineEdit* edit) {
    // Incomplete or impossible dates, such as 31/02/2020, give an invalid QDate.
    return QDate::fromString(edit->text(), QStringLiteral("dd/MM/yyyy"));
}

// "24:00" stands for midnight of the same day.
QTime timeOf(const QLineEdit* edit) {
    // Example: "24:00" becomes 00:00 and is valid, while "25:00" gives an invalid time, which
    // valueChecks rejects.
    const QString text = edit->text() == u"24:00" ? QStringLiteral("00:00") : edit->text();
    return QTime::fromString(text, QStringLiteral("HH:mm"));
}

QString stamp(const db::RecordSet& set, int row, const QString& field) {
    const QDateTime at = db::toDateTime(set.value(row, set.fieldIndex(field)));
    // A null or unreadable timestamp shows as empty text rather than an invalid date string.
    return at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")) : QString();
}

// The grid shows the formatted text but sorts on the raw field.
GridColumn stampColumn(const QString& title, const QString& field) {
    return {.title = title,
            .compute = [field](const db::RecordSet& set,
                               int row) { return QVariant(stamp(set, row, field)); },
            .sortField = field};
}

// Each lookup column turns a key into a name with its statement prefix. The two count columns show
// their fields as they are.
QList<GridColumn> gridColumns() {
    return {
        lookupColumn(QStringLiteral("Unidade"), QStringLiteral("Id_unidade_trabalho"),
                     {QStringLiteral("select upper(nome) as nome from unidade_trabalho where "
                                     "id_unidade_trabalho = ")}),
        lookupColumn(QStringLiteral("Procedimento"), QStringLiteral("Id_tipo_procedimento"),
                     {QStringLiteral(" select upper(Nome)as nome from tipo_procedimento where "
                                     "id_tipo_procedimento = ")}),
        lookupColumn(
            QStringLiteral("Espécie"), QStringLiteral("Id_Especie"),
            {QStringLiteral(" select upper(nome) as nome from Especie where Id_Especie =  ")}),
        stampColumn(QStringLiteral("Data/Hora"), kSlot),
        {.title = QStringLiteral("Qt. vaga geral"), .field = kGeneral},
        {.title = QStringLiteral("Qt.vaga fêmea grande"), .field = kLargeFemale},
        lookupColumn(
            QStringLiteral("Quem inseriu o registro"), QStringLiteral("Inserido_por"),
            {QStringLiteral(" select upper(Nome)as nome from usuario where id_usuario = ")}),
        stampColumn(QStringLiteral("Data de criação do registro"), QStringLiteral("Inserido_em")),
    };
}

QLineEdit* input(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

DbLookupCombo* lookup(const char* name, QWidget* parent) {
    auto* list = new DbLookupCombo(parent);
    list->setObjectName(QLatin1String(name));
    // The hint names the description of the unit, procedure or species chosen.
    QObject::connect(list, &QComboBox::currentIndexChanged, list,
                     [list] { list->setToolTip(list->extra()); });
    return list;
}

// Each text becomes one add() on the query, in order.
db::Query statement(const QStringList& lines) {
    db::Query query;
    for (const QString& line : lines) query.add(line);
    return query;
}

QString digitsOrRefuse(const QString& text) {
    // Throws an Error for any value that is not made only of digits. Every value DraftStore
    // receives passes through here first.
    if (!db::isDigitsOnly(text)) throw Error(QStringLiteral("Valor inválido: %1.").arg(text));
    return text;
}

}  // namespace

TfrmMapaDisponibilidadeRascunho::TfrmMapaDisponibilidadeRascunho(QWidget* map, QWidget* parent)
    : QWidget(parent),
      map_(map),
      qryPrincipal_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("TfrmMapaDisponibilidadeRascunho"));
    setWindowTitle(QStringLiteral("Mapa de disponibilidade (Temporário)"));
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));
    qryPrincipal_->setTable(QStringLiteral("Mapa_rascunho"), kKey);

    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbPrincipal"));
    layout->addWidget(toolbar);
    RecordCommands::Setup setup{
        .shown = {C::Append, C::Edit, C::Delete, C::Refresh, C::Post, C::Cancel, C::First, C::Prior,
                  C::Next, C::Last, C::Print, C::Exit},
        .runs = recordRuns(this, qryPrincipal_)};
    setup.runs.insert(C::Print, [this] { print(); });
    setup.runs.insert(C::Exit, [this] { closeScreen(this); });
    commands_ = new RecordCommands(this, toolbar, qryPrincipal_, setup);

    layout->addWidget(buildInputs());
    dbgPrincipal_ = new DbGrid(this);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    dbgPrincipal_->bind(qryPrincipal_, gridColumns());
    auto* caption = new QLabel(QStringLiteral("D&isponível para transferencia:"), this);
    caption->setBuddy(dbgPrincipal_);
    dbgPrincipal_->setAccessibleName(QStringLiteral("Disponível para transferencia:"));
    layout->addWidget(caption);
    layout->addWidget(dbgPrincipal_, 1);

    // State changes, reloads and row moves all refresh which toolbar commands are enabled.
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryPrincipal_, signal, this, [this] { commands_->update(true); });
    connect(qryPrincipal_, &db::RecordSet::currentChanged, this, [this] {
        // Moving to another row refills the inputs, except while editing, so typed values are not
        // overwritten.
        if (!qryPrincipal_->isEditing()) fillFromRow();
    });
    // The inputs start disabled, and the grid starts enabled.
    setInputsEnabled(false);
    // Read before the first show, so that the lists open wide enough for their names.
    reportErrors([this] {
        // The empty list (where 1=2) opens the grid with its columns but no rows. Drafts show only
        // after a refresh or a save.
        openList(false);
        openLookups();
    });
    commands_->update(true);
}

TfrmMapaDisponibilidadeRascunho::~TfrmMapaDisponibilidadeRascunho() {
    // The focus watchers made by onFocusLeave are owned here and deleted with the screen.
    qDeleteAll(watchers_);
}

QWidget* TfrmMapaDisponibilidadeRascunho::buildInputs() {
    auto* group = new QGroupBox(QStringLiteral("Vagas:"), this);
    group->setObjectName(QStringLiteral("grbVagas"));
    auto* form = new QFormLayout(group);
    dblUnidade_Trabalho_ = lookup("dblUnidade_Trabalho", group);
    sblTipoProcedimento_ = lookup("sblTipoProcedimento", group);
    dblEspecie_ = lookup("dblEspecie", group);
    // Only the three lookups are bound to record fields. The date, time and count inputs are read
    // directly by slot().
    dblUnidade_Trabalho_->bind(qryPrincipal_, QStringLiteral("Id_unidade_trabalho"));
    sblTipoProcedimento_->bind(qryPrincipal_, QStringLiteral("Id_tipo_procedimento"));
    dblEspecie_->bind(qryPrincipal_, QStringLiteral("Id_Especie"));
    mkeData_ = input("mkeData", group);
    mkeData_->setInputMask(QStringLiteral("99/99/9999;_"));
    mkeHora_ = input("mkeHora", group);
    mkeHora_->setInputMask(QStringLiteral("99:99;_"));
    edtQtVagaGeral_ = input("edtQtVagaGeral", group);
    edtQt_vaga_disp_f_grande_porte_ = input("edtQt_vaga_disp_f_grande_porte", group);
    addLabelledRow(form, QStringLiteral("&Unidade de trabalho:"), dblUnidade_Trabalho_);
    addLabelledRow(form, QStringLiteral("&Procedimento:"), sblTipoProcedimento_);
    addLabelledRow(form, QStringLiteral("&Espécie:"), dblEspecie_);
    addLabelledRow(form, QStringLiteral("&Data:"), mkeData_);
    addLabelledRow(form, QStringLiteral("&Hora:"), mkeHora_);
    addLabelledRow(form, QStringLiteral("Qt.vaga &geral:"), edtQtVagaGeral_);
    addLabelledRow(form, QStringLiteral("Qt.vaga &fêmea grande:"), edtQt_vaga_disp_f_grande_porte_);
    // The two count inputs accept digits only.
    for (QLineEdit* count : {edtQtVagaGeral_, edtQt_vaga_disp_f_grande_porte_}) digitsOnly(count);
    for (QWidget* w : std::initializer_list<QWidget*>{
             dblUnidade_Trabalho_, sblTipoProcedimento_, dblEspecie_, mkeData_, mkeHora_,
             edtQtVagaGeral_, edtQt_vaga_disp_f_grande_porte_})
        moveFocusOnEnter(w);
    // Leaving the species list applies the feline rule on the large-female count.
    watchers_ << onFocusLeave(dblEspecie_, [this] { speciesLeft(); });

    transfer_ = commandButton("bmpTransferir",
                              QStringLiteral("&Tranferir programação para produção"), group);
    QFont bold = transfer_->font();
    bold.setBold(true);
    transfer_->setFont(bold);
    form->addRow(transfer_);
    connect(transfer_, &QPushButton::clicked, this,
            [this] { reportErrors([this] { transfer(); }); });
    return group;
}

void TfrmMapaDisponibilidadeRascunho::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shortcut guarding is done after each show.
    commands_->guardShortcuts();
}

void TfrmMapaDisponibilidadeRascunho::closeEvent(QCloseEvent* event) {
    // When the user refuses to lose the edit, the close is ignored and the screen stays open.
    // Otherwise the edit is cancelled before closing.
    if (qryPrincipal_->isEditing()) {
        if (!MessageService::current().confirm(
                QStringLiteral("Tem registro no modo de edição ou inserção.\rFechar este "
                               "formulário implica no cancelamento destas operações.\rDeseja "
                               "sair assim mesmo?"))) {
            event->ignore();
            return;
        }
        cancel();
    }
    event->accept();
}

void TfrmMapaDisponibilidadeRascunho::openLookups() {
    const QString active = db::quoted(QStringLiteral("ATIVO"));
    // Each list holds only active rows, with the description as an extra value used for the
    // tooltip.
    dblUnidade_Trabalho_->loadList(
        statement({QStringLiteral("select Id_Unidade_Trabalho, upper(Nome)  as nome, descricao "
                                  "from Unidade_Trabalho where Ind_Status = ") +
                   active}),
        QStringLiteral("Id_Unidade_Trabalho"), QStringLiteral("nome"), QStringLiteral("descricao"));
    sblTipoProcedimento_->loadList(
        statement({QStringLiteral(" select Id_Tipo_Procedimento, upper(Nome) as nome, descricao "
                                  "from Tipo_Procedimento "),
                   QStringLiteral(" where Ind_Status = ") + active,
                   QStringLiteral(" and  Id_Tipo_Procedimento = 12")}),
        QStringLiteral("Id_Tipo_Procedimento"), QStringLiteral("nome"),
        QStringLiteral("descricao"));
    dblEspecie_->loadList(
        statement({QStringLiteral("select Id_Especie, Nome, Descricao from Especie where "
                                  "Ind_Status = ") +
                   active}),
        QStringLiteral("Id_Especie"), QStringLiteral("Nome"), QStringLiteral("Descricao"));
}

// pending: the drafts still to transfer; otherwise none, as the editor opens.
void TfrmMapaDisponibilidadeRascunho::openList(bool pending) {
    // The previous statement is cleared first. fillFromRow then brings the inputs in line with the
    // new current row, clearing them when the list is empty.
    qryPrincipal_->clear();
    if (pending) {
        qryPrincipal_->add(
            QStringLiteral(" select * from Mapa_rascunho where Status_Registro <> ") +
            db::quoted(QStringLiteral("INATIVO")));
    } else {
        qryPrincipal_->add(QStringLiteral(" select * from Mapa_rascunho "));
        qryPrincipal_->add(QStringLiteral(" where 1=2 "));
    }
    qryPrincipal_->open();
    fillFromRow();
}

void TfrmMapaDisponibilidadeRascunho::fillFromRow() {
    if (qryPrincipal_->currentRow() < 0) {
        clearTexts();
        return;
    }
    // The slot timestamp is split into the date and time inputs. The bound lookups follow the row
    // on their own.
    const QDateTime at = db::toDateTime(qryPrincipal_->value(kSlot));
    mkeData_->setText(at.isValid() ? at.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    mkeHora_->setText(at.isValid() ? at.toString(QStringLiteral("HH:mm")) : QString());
    edtQtVagaGeral_->setText(qryPrincipal_->text(kGeneral));
    edtQt_vaga_disp_f_grande_porte_->setText(qryPrincipal_->text(kLargeFemale));
}

void TfrmMapaDisponibilidadeRascunho::clearTexts() {
    for (QLineEdit* edit : {mkeData_, mkeHora_, edtQtVagaGeral_, edtQt_vaga_disp_f_grande_porte_})
        edit->clear();
}

void TfrmMapaDisponibilidadeRascunho::setInputsEnabled(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             dblUnidade_Trabalho_, sblTipoProcedimento_, dblEspecie_, mkeData_, mkeHora_,
             edtQtVagaGeral_, edtQt_vaga_disp_f_grande_porte_})
        w->setEnabled(enabled);
    // The grid is disabled while the inputs are enabled, so the current row cannot move during an
    // edit.
    dbgPrincipal_->setEnabled(!enabled);
}

void TfrmMapaDisponibilidadeRascunho::lockLargeFemale(bool locked) {
    QLineEdit* count = edtQt_vaga_disp_f_grande_porte_;
    count->setReadOnly(locked);
    QPalette palette;
    // A locked count is drawn with the window colour. Unlocking sets a default palette again.
    if (locked) palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    count->setPalette(palette);
}

void TfrmMapaDisponibilidadeRascunho::speciesLeft() {
    // Does nothing outside editing. A non-feline species unlocks the count.
    if (!qryPrincipal_->isEditing()) return;
    QLineEdit* count = edtQt_vaga_disp_f_grande_porte_;
    if (!isFeline(dblEspecie_)) {
        lockLargeFemale(false);
        return;
    }
    // The user is told only when a non-zero value is being replaced. The count is then forced to 0
    // and locked in every feline case.
    if (!count->text().trimmed().isEmpty() && count->text().trimmed() != u"0")
        MessageService::current().information(
            QStringLiteral("Para a especie felino a quantidade de fêmea grande não é permitido, o "
                           "valor do campo deve ser zero."));
    count->setText(QStringLiteral("0"));
    lockLargeFemale(true);
}

void TfrmMapaDisponibilidadeRascunho::append() {
    if (qryPrincipal_->isEditing()) return;
    // The grid is emptied first, so the new row is the only one. The large-female count starts
    // locked until speciesLeft unlocks it for a non-feline species.
    openList(false);
    qryPrincipal_->append({{QStringLiteral("Status_Registro"), QStringLiteral("ATIVO")}});
    clearTexts();
    setInputsEnabled(true);
    lockLargeFemale(true);
    dblUnidade_Trabalho_->setFocus();
}

void TfrmMapaDisponibilidadeRascunho::edit() {
    // Needs a current row and no edit already in progress.
    if (qryPrincipal_->isEditing() || qryPrincipal_->currentRow() < 0) return;
    qryPrincipal_->edit();
    setInputsEnabled(true);
    fillFromRow();
    // An existing feline row opens with its large-female count already locked.
    lockLargeFemale(isFeline(dblEspecie_));
    dblUnidade_Trabalho_->setFocus();
}

void TfrmMapaDisponibilidadeRascunho::cancel() {
    if (!qryPrincipal_->isEditing()) return;
    qryPrincipal_->cancel();
    setInputsEnabled(false);
    lockLargeFemale(false);
    clearTexts();
    // Index -1 leaves the three lookups with nothing chosen.
    for (DbLookupCombo* list : {dblUnidade_Trabalho_, sblTipoProcedimento_, dblEspecie_})
        list->setCurrentIndex(-1);
}

void TfrmMapaDisponibilidadeRascunho::refresh() {
    // Reloads every draft whose Status_Registro is not INATIVO. Nothing happens while editing.
    if (qryPrincipal_->isEditing()) return;
    openList(true);
}

// Something left out: warning boxes.
QList<FieldCheck> TfrmMapaDisponibilidadeRascunho::presenceChecks() const {
    QLineEdit* general = edtQtVagaGeral_;
    QLineEdit* largeFemale = edtQt_vaga_disp_f_grande_porte_;
    const DbLookupCombo* species = dblEspecie_;
    // A lookup with a null key counts as not chosen.
    const auto none = [](const DbLookupCombo* list) {
        return [list] { return list->key().isNull(); };
    };
    const auto empty = [](const QLineEdit* edit) { return [edit] { return blank(edit); }; };
    return {
        {.fails = none(dblUnidade_Trabalho_),
         .message = QStringLiteral("Falta informar a unidade para onde as vagas são destinadas."),
         .field = dblUnidade_Trabalho_,
         .warning = true},
        {.fails = none(sblTipoProcedimento_),
         .message = QStringLiteral("Falta informar o procedimento a ser realizado."),
         .field = sblTipoProcedimento_,
         .warning = true},
        {.fails = none(dblEspecie_),
         .message = QStringLiteral("Falta informar a especie."),
         .field = dblEspecie_,
         .warning = true},
        {.fails = empty(mkeData_),
         .message = QStringLiteral("Falta informar a data."),
         .field = mkeData_,
         .warning = true},
        {.fails = empty(mkeHora_),
         .message = QStringLiteral("Falta informar o horario."),
         .field = mkeHora_,
         .warning = true},
        {.fails = empty(general),
         .message = QStringLiteral("Falta informar a quantidade de vaga geral."),
         .field = general,
         .warning = true},
        {.fails = [=] { return blank(largeFemale) && !isFeline(species); },
         .message = QStringLiteral("Informe a quantidade de vaga para fêmea grande.\rCaso deseje "
                                   "inserir vagas do tipo geral, mantenha o campo de fêmea grande "
                                   "com o valor zero(0)."),
         .field = largeFemale,
         .warning = true},
    };
}

// Values that do not convert.
QList<FieldCheck> TfrmMapaDisponibilidadeRascunho::valueChecks() const {
    QList<FieldCheck> checks;
    const QList<std::pair<QLineEdit*, QString>> counts{
        {edtQtVagaGeral_, QStringLiteral("\"Qt. vagas geral\"")},
        {edtQt_vaga_disp_f_grande_porte_, QStringLiteral("\"Qt.vaga fêmea grande\"")}};
    // A count that is not empty but does not convert fails here. Empty counts are handled by the
    // warnings below.
    for (const auto& [count, name] : counts)
        checks << FieldCheck{.fails = [count] { return !blank(count) && !whole(count); },
                             .message = QStringLiteral("Valor inválido no campo ") + name + u'.',
                             .field = count};
    // whole() accepts a leading minus, so "-3" reads as -3 and is refused here.
    for (const auto& [count, name] : counts)
        checks << FieldCheck{
            .fails = [count] { return valueOf(count) < 0; },
            .message = QStringLiteral("Não pode haver valor negativo no campo ") + name + u'.',
            .field = count};
    checks << FieldCheck{.fails = [this] { return !dateOf(mkeData_).isValid(); },
                         .message = QStringLiteral("Data invalida ou vazia"),
                         .field = mkeData_,
                         .warning = true}
           << FieldCheck{.fails = [this] { return !timeOf(mkeHora_).isValid(); },
                         .message = QStringLiteral("Hora invalida ou vazia."),
                         .field = mkeHora_,
                         .warning = true}
           << FieldCheck{.fails = [this] { return blank(edtQtVagaGeral_); },
                         .message = QStringLiteral("A quantidade de vaga geral não pode ficar "
                                                   "vazio."),
                         .field = edtQtVagaGeral_,
                         .warning = true}
           << FieldCheck{.fails = [this] { return blank(edtQt_vaga_disp_f_grande_porte_); },
                         .message = QStringLiteral("A quantidade de vaga para fêmea grande deve "
                                                   "ser informada."),
                         .field = edtQt_vaga_disp_f_grande_porte_,
                         .warning = true};
    return checks;
}

// What a slot may offer.
QList<FieldCheck> TfrmMapaDisponibilidadeRascunho::offerChecks() {
    QLineEdit* general = edtQtVagaGeral_;
    QLineEdit* largeFemale = edtQt_vaga_disp_f_grande_porte_;
    const DbLookupCombo* species = dblEspecie_;
    const auto tooLong = [](const QLineEdit* edit) {
        // Three or more characters fail, so "99" passes and "100" is refused.
        return [edit] { return edit->text().trimmed().size() >= 3; };
    };
    const QString tooMany = QStringLiteral(".\rNão deve ultrapassar 99 vagas.");
    return {
        {.fails = [this] { return dogWithBothCounts(); },
         .message = QStringLiteral("Para vaga de cães fêmeas de porte grande, o registro deve ser "
                                   "criado separadamente."),
         .field = largeFemale,
         .paint = false},
        {.fails = [=] { return isFeline(species) && valueOf(largeFemale) > 0; },
         .message = QStringLiteral("No caso de FELINA não pode haver fêmea grande."),
         .field = largeFemale},
        {.fails = tooLong(general),
         .message = QStringLiteral("Valor inválido no campo \"Qt. vagas geral\"") + tooMany,
         .field = general},
        {.fails = tooLong(largeFemale),
         .message = QStringLiteral("Valor inválido no campo \"Qt.vaga fêmea grande\"") + tooMany,
         .field = largeFemale},
        {.fails = [=] { return valueOf(general) == 0 && valueOf(largeFemale) == 0; },
         .message =
             QStringLiteral("Pelo menos uma vaga deve ser disponibilizada para gravar o registro."),
         .field = general},
    };
}

// A dog slot offers general or large-female vacancies: the large-female count goes back to 0.
bool TfrmMapaDisponibilidadeRascunho::dogWithBothCounts() {
    QLineEdit* largeFemale = edtQt_vaga_disp_f_grande_porte_;
    // Applies only when both counts are non-zero and the shown species text is "CANINA". Example:
    // counts 5 and 3 make the large-female count 0 and fail once; saving again with 5 and 0
    // passes.
    if (valueOf(edtQtVagaGeral_) == 0 || valueOf(largeFemale) == 0 ||
        dblEspecie_->currentText().trimmed().compare(u"CANINA", Qt::CaseInsensitive) != 0)
        return false;
    largeFemale->setText(QStringLiteral("0"));
    lockLargeFemale(true);
    return true;
}

bool TfrmMapaDisponibilidadeRascunho::passChecks() {
    // The checks are passed as presence checks, then value checks, then offer checks.
    return passFieldChecks(presenceChecks() + valueChecks() + offerChecks());
}

DraftSlot TfrmMapaDisponibilidadeRascunho::slot() const {
    const QDateTime at(dateOf(mkeData_), timeOf(mkeHora_));
    // Every key and count must be digits; otherwise this throws before anything is written. The
    // slot is passed as "dd/MM/yyyy HH:mm:ss" text.
    return {digitsOrRefuse(dblUnidade_Trabalho_->key().toString()),
            digitsOrRefuse(sblTipoProcedimento_->key().toString()),
            digitsOrRefuse(dblEspecie_->key().toString()),
            at.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            digitsOrRefuse(QString::number(valueOf(edtQtVagaGeral_))),
            digitsOrRefuse(QString::number(valueOf(edtQt_vaga_disp_f_grande_porte_)))};
}

void TfrmMapaDisponibilidadeRascunho::post() {
    if (!qryPrincipal_->isEditing() || !passChecks()) return;
    // timeOf already maps "24:00" to midnight. Rewriting the input makes the screen show the time
    // that is saved.
    if (mkeHora_->text() == u"24:00") mkeHora_->setText(QStringLiteral("00:00"));
    const DraftSlot draft = slot();
    MessageService& messages = MessageService::current();
    const QString replan = QStringLiteral(
        "\rSe for preciso um replanejamento, altere a quantidade de vagas do registro já "
        "existente.");
    // A matching slot already in production stops the save before the drafts are checked.
    if (DraftStore::publishedCount(draft) > 0) {
        messages.information(QStringLiteral("Já existe um registro com a mesma data, hora, "
                                            "unidade, procedimento e especie cadastrado EM "
                                            "PRODUÇÃO") +
                             replan);
        return;
    }
    const bool inserting = qryPrincipal_->state() == db::RecordSet::State::Insert;
    // When changing, the row's own key is passed to draftCount; when inserting, the key is empty.
    const QString key = inserting ? QString() : qryPrincipal_->text(kKey);
    if (DraftStore::draftCount(draft, key) > 0) {
        messages.information(QStringLiteral("Já existe um registro com a mesma data, hora, "
                                            "unidade, procedimento e especie cadastrado.") +
                             replan);
        return;
    }
    // The signed-in user's id must also be digits only.
    const QString user = digitsOrRefuse(app::signInState().user);
    if (inserting)
        DraftStore::insert(draft, user);
    else
        DraftStore::update(digitsOrRefuse(key), draft, user);
    saved();
}

void TfrmMapaDisponibilidadeRascunho::saved() {
    // The data was written by DraftStore, so the RecordSet's own edit is cancelled and the pending
    // list is reopened to show the saved row.
    qryPrincipal_->cancel();
    setInputsEnabled(false);
    lockLargeFemale(false);
    openList(true);
    MessageService::current().warning(kDone);
}

void TfrmMapaDisponibilidadeRascunho::remove() {
    if (qryPrincipal_->isEditing() || qryPrincipal_->currentRow() < 0) return;
    // The key is checked before the confirmation, so a non-numeric key throws without asking.
    const QString key = digitsOrRefuse(qryPrincipal_->text(kKey));
    MessageService& messages = MessageService::current();
    if (!messages.confirm(QStringLiteral("O registro será excluído.\rConfirma a exclusão?")))
        return;
    DraftStore::markDeleted(key);
    openList(true);
    messages.warning(kDone);
}

void TfrmMapaDisponibilidadeRascunho::transfer() {
    MessageService& messages = MessageService::current();
    // The checks run in order: no edit in progress, at least one pending draft, then the user's
    // confirmation.
    if (qryPrincipal_->isEditing()) {
        messages.warning(QStringLiteral(
            "Um registro esta sendo editado ou inserido. Finalise a operação para continuar."));
        return;
    }
    if (DraftStore::pendingCount() == 0) {
        messages.warning(QStringLiteral("Não há rascunho pendente para transferir."));
        return;
    }
    if (!messages.confirm(QStringLiteral("Deseja realmente transferir a programação para "
                                         "produção?\rEsta operação será definitiva.")))
        return;
    try {
        DraftStore::transfer();
    } catch (const TransferRefused& refused) {
        messages.warning(refused.message());
        return;
    }
    openList(true);
    clearTexts();
    messages.warning(kDone);
}

void TfrmMapaDisponibilidadeRascunho::print() {
    // Opens the draft report's preview with false as its second argument.
    TrelMapaDisponibilidadeRascunho::preview(this, false);
}

}  // namespace orbadil::scheduling
