/*
 * Records procedures an animal received privately and lists them for the animal picked on the
 * screen. AnimalRows holds the owner and animal lists and the atendimento_particular rows of the
 * chosen animal, and the grid shows those same rows, with the procedure name looked up by key.
 * Incluir checks the animal, the procedure and the masked date, then inserts one row with a new
 * key inside writeTogether, reloads the rows and moves to the last one. Excluir hands the current
 * row to AnimalRows. The buttons run their handlers through reportErrors, and the constructor
 * loads the owners and the procedure list once.
 */
#include "attendance/tfrmatendimentoparticular.h"

#include <QContextMenuEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "attendance/animalrows.h"
#include "attendance/maincommands.h"
#include "common/dbwidgets.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/recordset.h"

namespace orbadil::attendance {

namespace {

// Shared by both failure paths of include: a date that does not parse and an insert that throws.
const QString kNotStored = QStringLiteral("Erro ao gravar!\rOperação cancelada.");

// Adds each string to a fresh Query in order; loadProcedures uses it to hand its select to the
// combo.
db::Query statement(const QStringList& lines) {
    db::Query query;
    for (const QString& line : lines) query.add(line);
    return query;
}

}  // namespace

// AnimalRows is told the table, its key column and the order clause for animals, and every later
// list, reload and delete goes through it.
TfrmAtendimentoParticular::TfrmAtendimentoParticular(QWidget* parent)
    : QWidget(parent),
      lists_(new AnimalRows({.table = QStringLiteral("atendimento_particular"),
                             .key = QStringLiteral("Id_Atendimento_Particular"),
                             .animalOrder = QStringLiteral(" order by nome ")},
                            this)),
      dblTipo_Procedimento_(new DbLookupCombo),
      mkeDt_Atendimento_(new QLineEdit),
      dbgPrincipal_(new DbGrid) {
    setObjectName(QStringLiteral("TfrmAtendimentoParticular"));
    setWindowTitle(QStringLiteral("008 - Atendimento particular."));
    dblTipo_Procedimento_->setObjectName(QStringLiteral("dblTipo_Procedimento"));
    mkeDt_Atendimento_->setObjectName(QStringLiteral("mkeDt_Atendimento"));
    // In a Qt mask each 9 asks for a digit, so the date is typed as two digits each for day, month
    // and year, with blanks shown as underscores; include parses it together with the server's
    // current year.
    mkeDt_Atendimento_->setInputMask(QStringLiteral("99/99/99;_"));
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    // The grid is bound to the RecordSet owned by lists_, so reloading there refreshes the grid;
    // the third column shows the procedure name from tipo_procedimento that matches each row's
    // Id_Tipo_Procedimento.
    dbgPrincipal_->bind(
        lists_->rows(),
        {{.title = QStringLiteral("Código"), .field = QStringLiteral("Id_Atendimento_Particular")},
         {.title = QStringLiteral("Data"), .field = QStringLiteral("dt_Atendimento")},
         lookupColumn(QStringLiteral("Atendimento"), QStringLiteral("Id_Tipo_Procedimento"),
                      {QStringLiteral(" select nome from tipo_procedimento "),
                       QStringLiteral(" where id_tipo_procedimento = ")})});

    QPushButton* incluir = commandButton("bmpIncluir", QStringLiteral("&Incluir"), this);
    QPushButton* excluir = commandButton("bmpExcluir", QStringLiteral("&Excluir"), this);
    QPushButton* sair = commandButton("bmpSair", QStringLiteral("&Sair"), this);
    QPushButton* atualiza = commandButton("bmpAtualiza", QStringLiteral("&Atualiza"), this);
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("pgcPrincipal"));
    tabs->addTab(lists_->page({{QStringLiteral("Proce&dimento:"), dblTipo_Procedimento_},
                               {QStringLiteral("Data  &realização:"), mkeDt_Atendimento_}},
                              {incluir, excluir, sair, atualiza}, dbgPrincipal_),
                 QStringLiteral("Principal"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);

    // mainCommand can return null; the menu then stays empty and contextMenuEvent shows nothing.
    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("popAtendimentoParticular"));
    if (QAction* procedures = mainCommand(QStringLiteral("mnuProcedimento")))
        popup_->addAction(procedures);

    // Wraps a handler so an error it throws is passed to reportErrors instead of leaving the Qt
    // slot; Sair is connected without it.
    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(incluir, &QPushButton::clicked, this, run([this] { include(); }));
    connect(excluir, &QPushButton::clicked, this, run([this] { remove(); }));
    connect(sair, &QPushButton::clicked, this, [this] { closeScreen(this); });
    connect(atualiza, &QPushButton::clicked, this, run([this] { loadProcedures(); }));

    // Owners are loaded before anything else so the animal list has something to fill from.
    lists_->loadOwners(
        QStringLiteral("select id_proprietario, nome from proprietario\norder by nome"));
    loadProcedures();
    resize(620, 460);
}

void TfrmAtendimentoParticular::contextMenuEvent(QContextMenuEvent* event) {
    if (!popup_->isEmpty()) popup_->popup(event->globalPos());
}

// Runs at start and again from Atualiza, so procedure types added elsewhere show up; keys come
// from Id_Tipo_Procedimento and the visible text from Nome.
void TfrmAtendimentoParticular::loadProcedures() {
    dblTipo_Procedimento_->loadList(
        statement({QStringLiteral("select Id_Tipo_Procedimento, Nome, descricao from "
                                  "tipo_procedimento")}),
        QStringLiteral("Id_Tipo_Procedimento"), QStringLiteral("Nome"));
}

// Dereferences the rows pointer of lists_, which the constructor always creates.
db::RecordSet& TfrmAtendimentoParticular::attendances() {
    return *lists_->rows();
}

// Shows the message, moves focus to the field at fault and returns false; include discards the
// result through void().
bool TfrmAtendimentoParticular::refuse(const QString& message, QWidget* field) {
    MessageService::current().information(message);
    field->setFocus();
    return false;
}

// A row without its animal or procedure would be listed under no animal and could never be
// deleted, so it is refused.
void TfrmAtendimentoParticular::include() {
    // The animal is checked by its key text being empty, the procedure by its combo key being
    // null.
    if (lists_->animalKey().isEmpty())
        return void(refuse(QStringLiteral("Falta selecionar o animal."), lists_->animals()));
    if (dblTipo_Procedimento_->key().isNull())
        return void(
            refuse(QStringLiteral("Falta selecionar o procedimento."), dblTipo_Procedimento_));
    // One server time serves both as the year for the short date and as Inserido_Em.
    const QDateTime now = db::serverNow();
    const auto date = parseShortDate(mkeDt_Atendimento_->text(), now.date().year());
    // An unparseable date shows the same failure message as a failed insert, moves focus to the
    // date and writes nothing.
    if (!date) {
        MessageService::current().error(kNotStored);
        mkeDt_Atendimento_->setFocus();
        return;
    }
    try {
        // Runs the insert through writeTogether with no record sets; an Error thrown inside is
        // caught below, and then the rows are not reloaded.
        db::writeTogether({}, [&] {
            db::Query insert;
            insert.add(QStringLiteral("insert into atendimento_particular"));
            insert.add(QStringLiteral(
                " (Id_Atendimento_Particular, Id_Animal, Id_Tipo_Procedimento, dt_Atendimento, "
                "Inserido_Por, Inserido_Em, Modificado_Por, Modificado_Em)"));
            insert.add(
                QStringLiteral(" values (:pId, :pAnimal, :pTipo, :pData, :pPor, :pEm, "
                               ":pModPor, :pModEm)"));
            // The new key is taken from nextKeyMax on the table's key column.
            insert.setParam(QStringLiteral("pId"),
                            db::nextKeyMax(QStringLiteral("atendimento_particular"),
                                           QStringLiteral("Id_Atendimento_Particular")));
            insert.setParam(QStringLiteral("pAnimal"), lists_->animals()->key());
            insert.setParam(QStringLiteral("pTipo"), dblTipo_Procedimento_->key());
            // Only the date is kept, stored at midnight.
            insert.setParam(QStringLiteral("pData"), QDateTime(*date, QTime(0, 0)));
            insert.setParam(QStringLiteral("pPor"), app::signedInUserKey());
            insert.setParam(QStringLiteral("pEm"), now);
            // A new row has no modifier, so both modification columns are written as null.
            insert.setParam(QStringLiteral("pModPor"), QVariant());
            insert.setParam(QStringLiteral("pModEm"), QVariant());
            insert.exec();
        });
    } catch (const Error&) {
        MessageService::current().error(kNotStored);
        return;
    }
    // Reloads the list for the selected animal and then moves the cursor to its last row.
    lists_->reloadRows();
    lists_->rows()->last();
    MessageService::current().information(QStringLiteral("operação realizada com sucesso!"));
}

// The selection, confirmation and delete all happen inside AnimalRows.
void TfrmAtendimentoParticular::remove() {
    lists_->removeCurrent();
}

}  // namespace orbadil::attendance
