/*
 * Screen for recording an animal's occurrences. AnimalRows supplies the owner and animal lists and
 * the occurrence rows the grid shows, while a type lookup and a short-date field describe a new
 * occurrence. Include runs confirmedAfterChecks, then insertOccurrence inside one write, then
 * reloads the rows and moves to the last one. typeChosen rebuilds the type hint whenever the
 * selection changes or the lists are refreshed. ownerStatement_ holds the owner list's statement:
 * every owner at construction, one owner after showAnimal, and each later refresh reuses whichever
 * was set last.
 */
#include "attendance/tfrmregistroocorrencia.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/signinstate.h"
#include "attendance/animalrows.h"
#include "attendance/maincommands.h"
#include "attendance/tfrmrelregistroocorrencia.h"
#include "common/dbwidgets.h"
#include "common/exportrun.h"
#include "common/formats.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/windows.h"
#include "db/keys.h"
#include "db/query.h"
#include "db/recordset.h"
#include "export/schemafield.h"

namespace orbadil::attendance {

namespace {

// Loaded into the type lookup with the id as key, nome as the shown text and descricao as the
// extra column that typeChosen reads back for the hint.
const QString kTypes = QStringLiteral(
    "select id_Tipo_Ocorrencia, nome, ind_finaliza_caso, descricao from Tipo_Ocorrencia");

// Adds each line in order to a fresh query and returns it unopened.
db::Query statement(const QStringList& lines) {
    db::Query query;
    for (const QString& line : lines) query.add(line);
    return query;
}

// The lookup key as decimal text, for appending to a statement; every caller here checks first
// that the key is not null.
QString keyText(const DbLookupCombo* list) {
    return QString::number(list->key().toLongLong());
}

// An untouched masked date field still holds its separators but no digit, so this tells an empty
// field from one that is partly typed.
bool hasDigit(const QString& text) {
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The sheet's columns, with the widths the file has always had.
QList<exports::Field> occurrenceExportFields() {
    using exports::Field;
    // Entries built here take their type and width from the schema column of the same name in the
    // given table; the Field::text entries fix a text width instead.
    const auto column = [](const char* name, const char* table) {
        return exports::schemaField(QLatin1String(name), QLatin1String(table), QLatin1String(name));
    };
    // The list order is the column order of the exported file, and each name matches a column
    // selected by TfrmRelRegistroOcorrencia::statement, which exportOccurrences reads.
    return {column("Dt_Ocorrencia", "ocorrencia"),
            column("Id_Animal", "animal"),
            Field::text(QStringLiteral("NomeAnimal"), 100),
            column("Id_Proprietario", "proprietario"),
            Field::text(QStringLiteral("nomeProprietario"), 50),
            Field::text(QStringLiteral("Sexo"), 1),
            column("Data_Nascimento", "animal"),
            Field::text(QStringLiteral("Esterilizado"), 3),
            column("Num_Microchip", "animal"),
            Field::text(QStringLiteral("nomeRaca"), 60),
            Field::text(QStringLiteral("nomeEspecie"), 100),
            Field::text(QStringLiteral("nomePelo"), 250),
            Field::text(QStringLiteral("nomePorte"), 250),
            Field::text(QStringLiteral("nomeTipo_ocorrencia"), 100),
            column("NUM_LOGR", "endereco"),
            Field::text(QStringLiteral("TIP_LOGR"), 10),
            Field::text(QStringLiteral("NOM_LOGR"), 80),
            column("NUM_IMOV_LOGR", "endereco"),
            Field::text(QStringLiteral("DES_CMPL_ENDR"), 80),
            Field::text(QStringLiteral("NOM_BAIR"), 50),
            Field::text(QStringLiteral("NUM_CEP"), 10)};
}

}  // namespace

// The value is trimmed and upper-cased before the comparison, so " sim" and "s" count as closing;
// any other value, empty included, does not.
bool closesCase(const QString& flag) {
    const QString value = flag.trimmed().toUpper();
    return value == u"SIM" || value == u"S";
}

// Example: flag "S", name "A", description "x" gives "Esta ocorrência finaliza o caso.\rA\r : x";
// with a non-closing flag the text simply starts with "\r".
QString occurrenceTypeHint(const QString& flag, const QString& name, const QString& description) {
    return (closesCase(flag) ? QStringLiteral("Esta ocorrência finaliza o caso.") : QString()) +
           u'\r' + name + u'\r' + QStringLiteral(" : ") + description;
}

// AnimalRows is given the occurrence table, its key column and typedCodes; ownerStatement_ starts
// as every owner, ordered by name.
TfrmRegistroOcorrencia::TfrmRegistroOcorrencia(QWidget* parent)
    : QWidget(parent),
      lists_(new AnimalRows({.table = QStringLiteral("ocorrencia"),
                             .key = QStringLiteral("Id_Ocorrencia"),
                             .typedCodes = true},
                            this)),
      dblTipo_Ocorrencia_(new DbLookupCombo),
      mkeDt_Ocorrencia_(new QLineEdit),
      dbgOcorrencia_(new DbGrid),
      ownerStatement_(
          QStringLiteral("select id_proprietario, nome from proprietario\norder by nome")) {
    setObjectName(QStringLiteral("TfrmRegistroOcorrencia"));
    setWindowTitle(QStringLiteral("022 - Registro Ocorrência."));
    dblTipo_Ocorrencia_->setObjectName(QStringLiteral("dblTipo_Ocorrencia"));
    mkeDt_Ocorrencia_->setObjectName(QStringLiteral("mkeDt_Ocorrencia"));
    mkeDt_Ocorrencia_->setInputMask(QStringLiteral("99/99/99;_"));
    dbgOcorrencia_->setObjectName(QStringLiteral("dbgOcorrencia"));
    // The grid shows the occurrence date and a type column, whose name lookup statement ends at
    // "id_tipo_ocorrencia =" with the key still to follow.
    dbgOcorrencia_->bind(
        lists_->rows(),
        {{.title = QStringLiteral("Data ocorrência"), .field = QStringLiteral("Dt_Ocorrencia")},
         lookupColumn(QStringLiteral("Ocorrência"), QStringLiteral("Id_Tipo_Ocorrencia"),
                      {QStringLiteral(" select nome from Tipo_ocorrencia "),
                       QStringLiteral(" where id_tipo_ocorrencia = ")})});
    // buildToolbar must run first: it installs the QVBoxLayout that buildPage fetches through
    // layout() and adds the tabs to.
    buildToolbar();
    buildPage();

    popup_ = new QMenu(this);
    popup_->setObjectName(QStringLiteral("popRegistroOcorrencia"));
    // A main-window command appears in the popup only when mainCommand returns an action for it;
    // the others are skipped.
    for (const char* command : {"mnuTipoOcorrencia", "mnuPropAnimal"})
        if (QAction* action = mainCommand(QLatin1String(command))) popup_->addAction(action);
    popup_->addAction(QStringLiteral("&Sair"), this, [this] { closeScreen(this); });

    // Every selection change rebuilds the hint; refreshLists also calls typeChosen itself after
    // reloading the list.
    connect(dblTipo_Ocorrencia_, &QComboBox::currentIndexChanged, this, [this] { typeChosen(); });
    refreshLists();
    resize(640, 480);
}

// Each action is also added to this widget with WidgetWithChildrenShortcut, so its shortcut works
// while focus is anywhere inside the screen, and its handler runs through reportErrors.
void TfrmRegistroOcorrencia::buildToolbar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tlbPrincipal"));
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto add = [&](const char* name, const QString& text, const QKeySequence& key,
                         auto handler) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        connect(action, &QAction::triggered, this, [handler] { reportErrors(handler); });
        // Only the export action has no shortcut; its tool button is then reachable by Tab, but a
        // click does not give it focus.
        if (key.isEmpty()) bar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    };
    add("actImprimir", QStringLiteral("Imprimir..."), QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { print(); });
    add("actExportar", QStringLiteral("&Exportar dados da intercorrência..."), QKeySequence(),
        [this] { exportOccurrences(); });
    // Here Ctrl+S closes the screen; it does not save.
    add("actSair", QStringLiteral("Sair"), QKeySequence(Qt::CTRL | Qt::Key_S),
        [this] { closeScreen(this); });
    // This is the layout that buildPage casts back from layout().
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
}

void TfrmRegistroOcorrencia::buildPage() {
    QPushButton* incluir = commandButton("bmpIncluir", QStringLiteral("&Incluir"), this);
    QPushButton* excluir = commandButton("bmpExcluir", QStringLiteral("&Excluir"), this);
    QPushButton* atualizar = commandButton("bmpAtualizar", QStringLiteral("&Atualizar"), this);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("pgcPrincipal"));
    // The one tab holds the two labelled fields, the three buttons and the grid.
    tabs->addTab(lists_->page({{QStringLiteral("&Ocorrência:"), dblTipo_Ocorrencia_},
                               {QStringLiteral("&Data ocorrência:"), mkeDt_Ocorrencia_}},
                              {incluir, excluir, atualizar}, dbgOcorrencia_),
                 QStringLiteral("Principal"));
    // The static_cast holds only because buildToolbar has already set a QVBoxLayout on this
    // widget.
    static_cast<QVBoxLayout*>(layout())->addWidget(tabs, 1);

    // Wraps a handler so that anything it throws is passed to reportErrors instead of leaving the
    // slot.
    const auto run = [this](auto handler) { return [this, handler] { reportErrors(handler); }; };
    connect(incluir, &QPushButton::clicked, this, run([this] { include(); }));
    connect(excluir, &QPushButton::clicked, this, run([this] { remove(); }));
    connect(atualizar, &QPushButton::clicked, this, run([this] { refreshLists(); }));
}

void TfrmRegistroOcorrencia::contextMenuEvent(QContextMenuEvent* event) {
    popup_->popup(event->globalPos());
}

db::RecordSet& TfrmRegistroOcorrencia::occurrences() {
    return *lists_->rows();
}

// Reloads the types, refreshes the hint for whatever is now selected, then reloads the owners with
// the current ownerStatement_, which after showAnimal still holds the single owner.
void TfrmRegistroOcorrencia::refreshLists() {
    dblTipo_Ocorrencia_->loadList(statement({kTypes}), QStringLiteral("id_Tipo_Ocorrencia"),
                                  QStringLiteral("nome"), QStringLiteral("descricao"));
    typeChosen();
    lists_->loadOwners(ownerStatement_);
}

// The narrowed statement is kept in ownerStatement_, so later refreshes keep showing only this
// owner.
void TfrmRegistroOcorrencia::showAnimal(qlonglong owner, qlonglong animal) {
    reportErrors([&] {
        ownerStatement_ = QStringLiteral(" select id_proprietario, nome from proprietario ") +
                          QStringLiteral(" where id_proprietario = ") + QString::number(owner);
        lists_->loadOwners(ownerStatement_);
        lists_->locate(owner, animal);
    });
}

// With no type selected the hint stays empty. If the lookup throws, reportErrors handles it, hint
// is never assigned and an empty hint is stored.
void TfrmRegistroOcorrencia::typeChosen() {
    QString hint;
    if (!dblTipo_Ocorrencia_->key().isNull()) {
        reportErrors([&] {
            db::Query type;
            type.add(QStringLiteral(" select ind_finaliza_caso from tipo_ocorrencia "));
            type.add(QStringLiteral(" where id_tipo_ocorrencia = ") + keyText(dblTipo_Ocorrencia_));
            type.open();
            hint = occurrenceTypeHint(type.text(QStringLiteral("ind_finaliza_caso")),
                                      dblTipo_Ocorrencia_->currentText(),
                                      dblTipo_Ocorrencia_->extra());
        });
    }
    // The same hint goes to the tooltip, through messageText, and to the "hint" property.
    dblTipo_Ocorrencia_->setToolTip(messageText(hint));
    dblTipo_Ocorrencia_->setProperty("hint", hint);
}

// Always returns false, so each failed check can be written as return refuse(...).
bool TfrmRegistroOcorrencia::refuse(const QString& message, QWidget* field) {
    MessageService::current().information(message);
    field->setFocus();
    return false;
}

// The case-closing check reads no date: a closing occurrence refuses any other, before or
// after it, and a typed date never reaches the statement.
bool TfrmRegistroOcorrencia::confirmedAfterChecks() {
    // Checks run in this order, and focus goes to the first failing field: date typed, type
    // chosen, animal chosen, date valid. The database is read only after all four pass.
    if (!hasDigit(mkeDt_Ocorrencia_->text()))
        return refuse(QStringLiteral("Falta digitar a data."), mkeDt_Ocorrencia_);
    if (dblTipo_Ocorrencia_->key().isNull())
        return refuse(QStringLiteral("Falta selecionar a ocorrência."), dblTipo_Ocorrencia_);
    if (lists_->animalKey().isEmpty())
        return refuse(QStringLiteral("Falta selecionar o animal"), lists_->animals());
    if (!parseShortDate(mkeDt_Ocorrencia_->text()))
        return refuse(QStringLiteral("Data da ocorrência inválida."), mkeDt_Ocorrencia_);
    const QString animal = lists_->animalKey();
    // The same animal with the same type asks for confirmation; declining stops the insert, while
    // accepting goes on to the closing check.
    db::Query same;
    same.add(QStringLiteral(" select id_ocorrencia from ocorrencia "));
    same.add(QStringLiteral(" where id_animal = ") + animal +
             QStringLiteral(" and id_tipo_ocorrencia = ") + keyText(dblTipo_Ocorrencia_));
    same.open();
    if (!same.eof() &&
        !MessageService::current().confirm(QStringLiteral(
            "Uma ocorrência identica a esta já foi inserida\rDeseja gravar assim mesmo?")))
        return false;
    // Any existing occurrence of this animal whose type is flagged 'SIM' or 'S' blocks the insert,
    // and the message names the first such row. The statement matches only those exact values,
    // without the trimming and case folding of closesCase.
    db::Query closed;
    closed.add(QStringLiteral(" select a.id_ocorrencia,b.nome, b.ind_finaliza_caso "));
    closed.add(QStringLiteral(" from ocorrencia a left outer join  tipo_ocorrencia b "));
    closed.add(QStringLiteral(" on (a.id_Tipo_ocorrencia = b.id_Tipo_ocorrencia ) "));
    closed.add(QStringLiteral(" where b.ind_finaliza_caso in ('SIM', 'S') "));
    closed.add(QStringLiteral(" and id_animal = ") + animal);
    closed.open();
    if (closed.eof()) return true;
    return refuse(QStringLiteral("A ocorreência '") + closed.text(QStringLiteral("nome")) +
                      QStringLiteral("'") +
                      QStringLiteral(" impede que outras ocorrências possam ser inserida!"),
                  dblTipo_Ocorrencia_);
}

// The unchecked dereference of parseShortDate relies on confirmedAfterChecks having accepted the
// date. The key and the server time are both taken before the write starts.
void TfrmRegistroOcorrencia::insertOccurrence() {
    const QDate date = *parseShortDate(mkeDt_Ocorrencia_->text());
    const int key =
        db::nextKeyNewest(QStringLiteral("ocorrencia"), QStringLiteral("id_ocorrencia"));
    const QDateTime now = db::serverNow();
    // The modification columns are left null, and the occurrence date is stored at midnight.
    db::writeTogether({}, [&] {
        db::Query insert;
        insert.add(QStringLiteral("insert into ocorrencia"));
        insert.add(QStringLiteral(
            " (Id_Ocorrencia, Id_Animal, Id_Tipo_Ocorrencia, Inserido_Por, Inserido_Em, "
            "Modificado_Por, Modificado_Em, Dt_Ocorrencia)"));
        insert.add(QStringLiteral(
            " values (:pId, :pAnimal, :pTipo, :pPor, :pEm, :pModPor, :pModEm, :pData)"));
        insert.setParam(QStringLiteral("pId"), key);
        // The animal key is taken from the animals list itself, not from the animalKey text that
        // the checks used.
        insert.setParam(QStringLiteral("pAnimal"), lists_->animals()->key());
        insert.setParam(QStringLiteral("pTipo"), dblTipo_Ocorrencia_->key());
        insert.setParam(QStringLiteral("pPor"), app::signedInUserKey());
        insert.setParam(QStringLiteral("pEm"), now);
        insert.setParam(QStringLiteral("pModPor"), QVariant());
        insert.setParam(QStringLiteral("pModEm"), QVariant());
        insert.setParam(QStringLiteral("pData"), QDateTime(date, QTime(0, 0)));
        insert.exec();
    });
}

// Any Error thrown while inserting shows one generic message and leaves the grid as it was; on
// success the rows are reloaded and the cursor moves to the last row.
void TfrmRegistroOcorrencia::include() {
    if (!confirmedAfterChecks()) return;
    try {
        insertOccurrence();
    } catch (const Error&) {
        MessageService::current().error(QStringLiteral("Erro ao gravar!\rOperação cancelada."));
        return;
    }
    lists_->reloadRows();
    lists_->rows()->last();
    MessageService::current().information(QStringLiteral("operação realizada com sucesso!"));
}

// The success message appears only when removeCurrent returns true.
void TfrmRegistroOcorrencia::remove() {
    if (lists_->removeCurrent())
        MessageService::current().information(QStringLiteral("operação realizada com sucesso!"));
}

// Called without animal or owner, the statement reads every occurrence of every animal, with no
// order by.
void TfrmRegistroOcorrencia::exportOccurrences() {
    db::Query rows = statement(TfrmRelRegistroOcorrencia::statement());
    exportRowsToFile(this, QStringLiteral("DBF (*.dbf);;Texto (*.txt)"), occurrenceExportFields(),
                     rows);
}

// Both keys are needed, because the sheet's statement filters on the animal and on the owner.
void TfrmRegistroOcorrencia::print() {
    if (lists_->animalKey().isEmpty() || lists_->ownerKey().isEmpty()) {
        MessageService::current().information(QStringLiteral("Registro não localizado."));
        return;
    }
    TfrmRelRegistroOcorrencia::preview(this, lists_->animalKey(), lists_->ownerKey());
}

}  // namespace orbadil::attendance
