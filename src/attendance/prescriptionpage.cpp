/*
 * Builds the prescription tab of an attendance record and runs its toolbar commands against one
 * record set on the receituario table. The Attendance callbacks are asked for the current key and
 * heading on every call, so the page always follows the attendance on show. Generic runs come from
 * recordRuns, and Print runs this page's own preview. The record set's state, reset and
 * current-row signals re-evaluate which commands are enabled. Posting fills the keys, stamps the
 * audit fields, writes, reopens the list and returns to the saved row; the text buttons only
 * prepend text while a row is being edited.
 */
#include "attendance/prescriptionpage.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/dbwidgets.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/maintenance.h"
#include "common/messages.h"
#include "db/keys.h"
#include "db/query.h"

namespace orbadil::attendance {

namespace {

using C = RecordCommand;
// Shown after each successful post and delete.
const QString kDone = QStringLiteral("Operação realizada com sucesso!");

}  // namespace

// The record set is created in the initializer list because the command setup and the memo binding
// both take it.
PrescriptionPage::PrescriptionPage(Attendance attendance, QWidget* parent)
    : QWidget(parent),
      attendance_(std::move(attendance)),
      qryReceituario_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setObjectName(QStringLiteral("tbsReceituario"));
    qryReceituario_->setObjectName(QStringLiteral("qryReceituario"));
    qryReceituario_->setTable(QStringLiteral("receituario"), QStringLiteral("Id_Receituario"));

    auto* layout = new QVBoxLayout(this);
    auto* toolbar = new QToolBar(this);
    toolbar->setObjectName(QStringLiteral("tlbReceituario"));
    layout->addWidget(toolbar);
    RecordCommands::Setup setup{
        .shown = {C::Append, C::Edit, C::Delete, C::Refresh, C::Post, C::Cancel, C::First, C::Prior,
                  C::Next, C::Last, C::Print},
        .names = {{C::Append, QStringLiteral("actReceituarioNovo")},
                  {C::Edit, QStringLiteral("actReceituarioAlterar")},
                  {C::Delete, QStringLiteral("actReceituarioExcluir")},
                  {C::Refresh, QStringLiteral("actReceituarioAtualizar")},
                  {C::Post, QStringLiteral("actReceituarioGravar")},
                  {C::Cancel, QStringLiteral("actReceituarioCancelar")},
                  {C::First, QStringLiteral("actReceituarioPrimeiro")},
                  {C::Prior, QStringLiteral("actReceituarioAnterior")},
                  {C::Next, QStringLiteral("actReceituarioProximo")},
                  {C::Last, QStringLiteral("actReceituarioUltimo")},
                  {C::Print, QStringLiteral("actReceituarioImprimir")},
                  {C::Search, QStringLiteral("actReceituarioPesquisar")},
                  {C::Exit, QStringLiteral("actReceituarioSair")},
                  {C::Information, QStringLiteral("actReceituarioInformacoes")},
                  {C::Help, QStringLiteral("actReceituarioAjuda")}},
        .runs = recordRuns(this, qryReceituario_)};
    // Print previews this page's own text rather than using a generic record-set run.
    setup.runs.insert(C::Print, [this] { print(); });
    commands_ = new RecordCommands(this, toolbar, qryReceituario_, setup);
    // Tooltips go only to these ten commands; Print, Search, Exit, Information and Help get none.
    const QList<std::pair<C, const char*>> hints{{C::Append, "Insert"}, {C::Edit, "Edit"},
                                                 {C::Delete, "Delete"}, {C::Refresh, "Refresh"},
                                                 {C::Post, "Post"},     {C::Cancel, "Cancel"},
                                                 {C::First, "First"},   {C::Prior, "Prior"},
                                                 {C::Next, "Next"},     {C::Last, "Last"}};
    for (const auto& [command, hint] : hints) action(command)->setToolTip(QLatin1String(hint));

    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* weightRow = new QWidget(this);
    auto* weightLayout = new QHBoxLayout(weightRow);
    weightLayout->setContentsMargins(0, 0, 0, 0);
    // Left empty here; openWeights fills it on first use.
    weights_ = new DbLookupCombo(weightRow);
    weights_->setObjectName(QStringLiteral("dblTexto_Peso"));
    weights_->setAccessibleName(QStringLiteral("Peso:"));
    weightLayout->addWidget(weights_, 1);
    auto* byWeight =
        commandButton("bmpTextoPeso", QStringLiteral("Inserir texto por peso."), weightRow);
    auto* standard =
        commandButton("bmpTextoPadrao", QStringLiteral("&Inserir texto padrão."), weightRow);
    weightLayout->addWidget(byWeight);
    weightLayout->addWidget(standard);
    addLabelledRow(form, QStringLiteral("Peso:"), weightRow);
    // Both text buttons run through reportErrors, so an exception thrown while inserting text does
    // not leave the slot.
    connect(byWeight, &QPushButton::clicked, this,
            [this] { reportErrors([&] { insertWeightText(); }); });
    connect(standard, &QPushButton::clicked, this,
            [this] { reportErrors([&] { insertStandardText(); }); });
    text_ = new DbMemo(this);
    text_->setObjectName(QStringLiteral("dbmReceituario"));
    text_->bind(qryReceituario_, QStringLiteral("Descricao"));
    addLabelledRow(form, QStringLiteral("Texto:"), text_);
    total_ = new QLabel(this);
    total_->setObjectName(QStringLiteral("stbReceituario"));
    layout->addWidget(total_);

    // Any of the three signals re-evaluates the commands. The call after the loop sets their first
    // state before the set has ever been opened.
    for (auto signal :
         {&db::RecordSet::stateChanged, &db::RecordSet::rowsReset, &db::RecordSet::currentChanged})
        connect(qryReceituario_, signal, this, [this] { commands_->update(true); });
    commands_->update(true);
}

QString PrescriptionPage::total() const {
    return total_->text();
}

// Replaces the statement and reopens. An empty key selects with 1=2, so the set opens with no rows
// instead of staying closed. The label counts the rows just fetched; three prescriptions give
// "Total de receituário: 3".
void PrescriptionPage::open(const QString& key) {
    qryReceituario_->clear();
    qryReceituario_->add(QStringLiteral(" select * from receituario ") +
                         (key.isEmpty() ? QStringLiteral(" where 1=2")
                                        : QStringLiteral(" where id_atendimento = ") + key));
    qryReceituario_->open();
    total_->setText(QStringLiteral("Total de receituário: ") +
                    QString::number(qryReceituario_->rowCount()));
}

// The weight list is loaded before the prescriptions of the newly shown attendance are opened.
void PrescriptionPage::load() {
    openWeights();
    open(attendance_.key());
}

// weightsOpen_ is set only after loadList returns, so a load that throws is tried again on the
// next call.
void PrescriptionPage::openWeights() {
    if (weightsOpen_) return;
    db::Query list;
    list.add(
        QStringLiteral("select id_receituario_texto_peso,peso, texto from Receituario_Texto_Peso"));
    weights_->loadList(list, QStringLiteral("id_receituario_texto_peso"), QStringLiteral("peso"),
                       QStringLiteral("texto"));
    weightsOpen_ = true;
}

// An unsaved attendance has no key, so no prescription can be tied to it. Reopening first places
// the new row in this attendance's list.
void PrescriptionPage::append() {
    const QString key = attendance_.key();
    if (key.isEmpty()) {
        MessageService::current().information(
            QStringLiteral("Registro não reconhecido.\rReceituário não pode ser criado."));
        return;
    }
    open(key);
    qryReceituario_->append();
    text_->setFocus();
}

// A closed or empty set is left alone, without a message.
void PrescriptionPage::edit() {
    if (qryReceituario_->isOpen() && !qryReceituario_->isEmpty()) qryReceituario_->edit();
}

// With no key, the set keeps whatever it last showed.
void PrescriptionPage::refresh() {
    const QString key = attendance_.key();
    if (!key.isEmpty()) open(key);
}

void PrescriptionPage::cancel() {
    qryReceituario_->cancel();
}

// Does nothing outside insert or edit state. The audit time comes from the server clock. Only a
// new row receives a key from nextKeyNewest and the attendance key; toInt gives 0 for a key that
// is not numeric.
void PrescriptionPage::post() {
    if (!qryReceituario_->isEditing()) return;
    const QString key = attendance_.key();
    const bool inserting = qryReceituario_->state() == db::RecordSet::State::Insert;
    const QDateTime now = db::serverNow();
    if (inserting) {
        qryReceituario_->setValue(
            QStringLiteral("Id_Receituario"),
            db::nextKeyNewest(QStringLiteral("Receituario"), QStringLiteral("Id_Receituario")));
        qryReceituario_->setValue(QStringLiteral("Id_Atendimento"), key.toInt());
    }
    stampAudit(*qryReceituario_, inserting, now);
    db::writeTogether({qryReceituario_}, [this] { qryReceituario_->write(); });
    // The key is read before open(key) replaces the rows. The loop does not stop at a match, so
    // with duplicate keys the last matching row becomes current.
    const QVariant saved = qryReceituario_->value(QStringLiteral("Id_Receituario"));
    open(key);
    const int column = qryReceituario_->fieldIndex(QStringLiteral("Id_Receituario"));
    for (int row = 0; row < qryReceituario_->rowCount(); ++row)
        if (qryReceituario_->value(row, column) == saved) qryReceituario_->moveTo(row);
    MessageService::current().information(kDone);
}

// Asks first, then checks that there is a row. The delete runs in its own transaction, which
// commits on success and rolls back and rethrows on any exception. After that the list is
// reopened.
void PrescriptionPage::remove() {
    MessageService& messages = MessageService::current();
    if (!messages.confirm(QStringLiteral(
            " Você esta preste a excluir definitivamente um receituario \rDeseja continuar?")))
        return;
    if (!qryReceituario_->isOpen() || qryReceituario_->isEmpty()) {
        messages.information(QStringLiteral("Não há registro!"));
        return;
    }
    const QString row = qryReceituario_->text(QStringLiteral("Id_Receituario"));
    db::Connections& connections = db::Connections::current();
    connections.startTransaction();
    try {
        db::Query q;
        q.add(QStringLiteral("delete from receituario"))
            .add(QStringLiteral("where Id_Receituario = ") + row);
        q.exec();
        connections.commit();
    } catch (...) {
        connections.rollback();
        throw;
    }
    open(attendance_.key());
    messages.information(kDone);
}

// True only in insert or edit state. Otherwise it tells the user to press Novo or Alterar, and
// both text buttons stop there.
bool PrescriptionPage::editing() {
    if (qryReceituario_->isEditing()) return true;
    MessageService::current().information(
        QStringLiteral("Click em \"Novo\" para inserir um novo texto ou \"Alterar\" para alterar "
                       "o texto atual!"));
    return false;
}

// Prepends, so inserting "A" into a memo holding "B" gives "AB".
void PrescriptionPage::putInFront(const QString& text) {
    qryReceituario_->setValue(QStringLiteral("Descricao"),
                              text + qryReceituario_->text(QStringLiteral("Descricao")));
}

// With no weight chosen (index -1) nothing is inserted. extra() is the texto column loaded with
// the list.
void PrescriptionPage::insertWeightText() {
    openWeights();
    if (!editing()) return;
    if (weights_->currentIndex() < 0) return;
    putInFront(weights_->extra());
}

// Only the first row of receituario_padrao is used. With no rows an empty string is prepended,
// which leaves the text unchanged.
void PrescriptionPage::insertStandardText() {
    if (!editing()) return;
    db::Query q;
    q.add(QStringLiteral(" select descricao from receituario_padrao  "));
    q.open();
    putInFront(q.eof() ? QString() : q.text(QStringLiteral("descricao")));
}

// Previews the current row's description under the heading from the attendance callback.
void PrescriptionPage::print() {
    TfrmRelReceituario::preview(this, attendance_.heading(),
                                qryReceituario_->text(QStringLiteral("Descricao")));
}

}  // namespace orbadil::attendance
