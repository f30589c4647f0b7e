/*
 * Implements the generic record maintenance screen: a main RecordSet bound to one table, a toolbar
 * of record commands, a "Principal" page of bound fields and a grid of the rows. The constructor
 * builds the pages, status bar and toolbar, then ties the RecordSet's state, current-row and reset
 * signals to updateCommands so the toolbar follows the data. Posting runs the validations, the
 * validate hook, key assignment and audit stamps, then writes inside a transaction. Deleting runs
 * dependency checks and a confirmation before deleteRow and a reload. A second query,
 * qryAuxiliar_, serves key lookups, dependency checks and deletes, so the main result is left
 * alone.
 */
#include "common/maintenance.h"

#include <QAction>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/signinstate.h"
#include "common/guard.h"
#include "common/inputs.h"
#include "common/messages.h"
#include "common/statuspanels.h"
#include "common/windows.h"
#include "db/connections.h"
#include "db/keys.h"

namespace orbadil {

using Config = MaintenanceConfig;

// The text is trimmed, so a value of only spaces counts as blank.
Validation requiredText(const QString& field, const QString& message, const QString& focus) {
    return {[field](const db::RecordSet& set) { return !set.text(field).trimmed().isEmpty(); },
            message, focus};
}

namespace {

const QString kDone = QStringLiteral("Operação realizada com sucesso!");

// A function-local static, built on first use; the QPointer entries turn null when their window is
// destroyed, which is how latestWindow returns null for a screen that is gone.
QHash<QByteArray, QPointer<QWidget>>& latestWindows() {
    static QHash<QByteArray, QPointer<QWidget>> windows;
    return windows;
}

// Leading spaces are ignored and case does not matter, so "  ORDER BY Nome" counts as an order
// clause.
bool isOrderClause(const QString& line) {
    return line.trimmed().startsWith(QStringLiteral("order by"), Qt::CaseInsensitive);
}

}  // namespace

QWidget* latestWindow(const char* className) {
    return latestWindows().value(QByteArray(className));
}

void rememberWindow(QWidget* window) {
    // Keyed by the most-derived class name, so each screen class keeps one entry and a newer
    // window replaces the older one.
    latestWindows().insert(QByteArray(window->metaObject()->className()), window);
}

MaintenanceScreen::MaintenanceScreen(const QString& caption, MaintenanceConfig config,
                                     QWidget* parent)
    : QWidget(parent),
      config_(std::move(config)),
      qryPrincipal_(new db::RecordSet(db::Connections::mainConnection(), this)) {
    setWindowTitle(caption);
    qryPrincipal_->setObjectName(QStringLiteral("qryPrincipal"));
    // The last argument is true only for Assigned keys; with ReadNext, post() reads the key
    // through assignKey.
    qryPrincipal_->setTable(config_.table, config_.keyField,
                            config_.keyRule == Config::KeyRule::Assigned);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    toolbar_ = new QToolBar(this);
    toolbar_->setObjectName(QStringLiteral("tlbPrincipal"));
    toolbar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolbar_);

    // buildPages creates dbgPrincipal_, which the connections below need.
    buildPages();
    layout->addWidget(pages_, 1);

    auto* bar = new QStatusBar(this);
    bar->setSizeGripEnabled(false);
    status_ = std::make_unique<StatusPanels>(bar, 3, 0);
    layout->addWidget(bar);

    // commands_ is built before the signals are connected, since any of them calls updateCommands,
    // which uses it.
    buildToolbar();
    connect(qryPrincipal_, &db::RecordSet::stateChanged, this, &MaintenanceScreen::updateCommands);
    connect(qryPrincipal_, &db::RecordSet::currentChanged, this,
            &MaintenanceScreen::updateCommands);
    connect(qryPrincipal_, &db::RecordSet::rowsReset, this, &MaintenanceScreen::updateCommands);
    // Enter or a double click on a row of "Geral" shows that row's fields.
    connect(dbgPrincipal_, &DbGrid::activated, this, [this] {
        pages_->setCurrentIndex(0);
        focusFirstControl(pages_->widget(0));
    });
    connect(dbgPrincipal_, &DbGrid::titleClicked, this, [this](int column) {
        // Title clicks do nothing unless the config turns sorting on.
        if (config_.sortByTitle) reportErrors([&] { sortBy(column); });
    });
}

MaintenanceScreen::~MaintenanceScreen() = default;

void MaintenanceScreen::buildPages() {
    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("pgcPrincipal"));
    pages_->setDocumentMode(true);
    auto* principalPage = new QWidget(pages_);
    principalPage->setObjectName(QStringLiteral("tbsPrincipal"));
    pages_->addTab(principalPage, QStringLiteral("Principal"));
    dbgPrincipal_ = new DbGrid(pages_);
    dbgPrincipal_->setObjectName(QStringLiteral("dbgPrincipal"));
    // Without a grid caption the grid gets its own "Geral" tab and the form fills "Principal"
    // directly.
    if (config_.gridCaption.isEmpty()) {
        form_ = new QFormLayout(principalPage);
        pages_->addTab(dbgPrincipal_, QStringLiteral("Geral"));
        return;
    }
    // The grid under the fields, below a divider the user moves.
    auto* splitter = new QSplitter(Qt::Vertical, principalPage);
    splitter->setObjectName(QStringLiteral("splDivisor"));
    // The form's host is added to the splitter before the grid block, so the fields sit above the
    // grid.
    form_ = new QFormLayout(new QWidget(splitter));
    auto* history = new QWidget(splitter);
    auto* historyLayout = new QVBoxLayout(history);
    historyLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(config_.gridCaption, history);
    caption->setBuddy(dbgPrincipal_);
    historyLayout->addWidget(caption);
    historyLayout->addWidget(dbgPrincipal_);
    // Neither pane can be dragged down to zero height.
    splitter->setChildrenCollapsible(false);
    (new QVBoxLayout(principalPage))->addWidget(splitter);
}

void MaintenanceScreen::buildToolbar() {
    using C = Config::Command;
    // The standard runs come from recordRuns; Print and Search are then sent to the virtual hooks
    // and Exit closes the screen.
    RecordCommands::Setup setup{.shown = config_.commands, .runs = recordRuns(this, qryPrincipal_)};
    setup.runs.insert(C::Print, [this] { printListing(); });
    setup.runs.insert(C::Search, [this] { openSearch(); });
    setup.runs.insert(C::Exit, [this] { closeScreen(this); });
    commands_ = new RecordCommands(this, toolbar_, qryPrincipal_, std::move(setup));
    action(C::Information)->setEnabled(!config_.informationDisabled);
    action(C::Help)->setEnabled(!config_.helpDisabled);
}

QAction* MaintenanceScreen::action(Config::Command command) const {
    return commands_->action(command);
}

void MaintenanceScreen::updateCommands() {
    // bound() tells the commands whether the screen has a table at all.
    commands_->update(bound());
}

DbEdit* MaintenanceScreen::addEdit(const char* name, const QString& caption, const QString& field,
                                   bool upperCase, QFormLayout* into) {
    auto* edit = new DbEdit(this);
    edit->setObjectName(QLatin1String(name));
    edit->bind(qryPrincipal_, field, upperCase);
    addRow(caption, edit, into);
    return edit;
}

DbMemo* MaintenanceScreen::addMemo(const char* name, const QString& caption, const QString& field,
                                   QFormLayout* into) {
    auto* memo = new DbMemo(this);
    memo->setObjectName(QLatin1String(name));
    memo->bind(qryPrincipal_, field);
    addRow(caption, memo, into);
    return memo;
}

DbCheckBox* MaintenanceScreen::addCheck(const char* name, const QString& caption,
                                        const QString& field, const QString& checkedValue,
                                        const QString& uncheckedValue, QFormLayout* into) {
    auto* check = new DbCheckBox(caption, this);
    check->setObjectName(QLatin1String(name));
    check->bind(qryPrincipal_, field, checkedValue, uncheckedValue);
    (into ? into : form_)->addRow(QString(), check);
    return check;
}

DbLookupCombo* MaintenanceScreen::addLookup(const char* name, const QString& caption,
                                            const QString& field, QFormLayout* into) {
    auto* combo = new DbLookupCombo(this);
    combo->setObjectName(QLatin1String(name));
    combo->bind(qryPrincipal_, field);
    addRow(caption, combo, into);
    return combo;
}

DbEdit* MaintenanceScreen::addKey(const QString& field, const char* name, const QString& caption,
                                  QFormLayout* into) {
    DbEdit* key = addEdit(name, caption, field, false, into);
    key->setEnabled(false);
    // The width of twelve zero digits in the box's own font.
    key->setMaximumWidth(key->fontMetrics().horizontalAdvance(u'0') * 12);
    return key;
}

void MaintenanceScreen::addRow(const QString& caption, QWidget* field, QFormLayout* into) {
    addLabelledRow(into ? into : form_, caption, field);
}

void MaintenanceScreen::setGridColumns(const QList<GridColumn>& columns) {
    dbgPrincipal_->bind(qryPrincipal_, columns);
}

void MaintenanceScreen::start() {
    // With no open statement the result stays closed until a search or a command loads rows.
    if (!config_.openStatement.isEmpty())
        reportErrors([&] { runStatement(config_.openStatement); });
    updateCommands();
}

void MaintenanceScreen::setStatement(const QStringList& statement) {
    // baseStatement_ keeps the statement as set, the point from which any later title sort starts.
    baseStatement_ = statement;
    qryPrincipal_->clear();
    for (const QString& line : statement) qryPrincipal_->add(line);
}

void MaintenanceScreen::runStatement(const QStringList& statement) {
    setStatement(statement);
    // -1 clears the sorted-column mark, since the new statement carries no title ordering.
    dbgPrincipal_->markColumn(-1);
    qryPrincipal_->open();
}

void MaintenanceScreen::showRows(const QStringList& statement) {
    if (qryPrincipal_->isEditing()) return;
    runStatement(statement);
}

// The order clause is kept apart from the statement, so a typed "order" cannot cut it.
void MaintenanceScreen::sortBy(int gridColumn) {
    // gridColumn must be a valid index into the grid's columns.
    const GridColumn& column = dbgPrincipal_->columns().at(gridColumn);
    QStringList statement = baseStatement_;
    // A trailing order clause is dropped so two never pile up: ["select * from T", "order by
    // Nome"] sorted on a column of field Codigo becomes ["select * from T", "order by Codigo"].
    if (!statement.isEmpty() && isOrderClause(statement.last())) statement.removeLast();
    const QStringList base = statement;
    // A column's sortField, when set, is ordered by instead of its displayed field.
    statement << QStringLiteral("order by ") +
                     (column.sortField.isEmpty() ? column.field : column.sortField);
    qryPrincipal_->clear();
    for (const QString& line : std::as_const(statement)) qryPrincipal_->add(line);
    // When the database refuses the order, a message shows and baseStatement_ and the column mark
    // are left as they were.
    try {
        qryPrincipal_->open();
    } catch (const Error&) {
        MessageService::current().information(
            QStringLiteral("Não foi possível ordenar por este campo."));
        return;
    }
    // Only after a successful open does the statement without the order clause become the base for
    // the next sort.
    baseStatement_ = base;
    dbgPrincipal_->markColumn(gridColumn);
}

QString MaintenanceScreen::currentKey() const {
    // Trimmed, so a key of only spaces counts as empty in removeRow.
    return qryPrincipal_->text(config_.keyField).trimmed();
}

void MaintenanceScreen::rebind(MaintenanceConfig config) {
    // The result is cleared before the config changes, so no row of the old table remains under
    // the new table's key rule.
    qryPrincipal_->clear();
    baseStatement_.clear();
    config_ = std::move(config);
    qryPrincipal_->setTable(config_.table, config_.keyField,
                            config_.keyRule == Config::KeyRule::Assigned);
    updateCommands();
}

void MaintenanceScreen::append() {
    if (!bound()) return;
    // appendStatement first reloads the result, then a new row is inserted with the config's
    // defaults.
    runStatement(config_.appendStatement);
    qryPrincipal_->append(config_.defaults);
}

void MaintenanceScreen::edit() {
    if (!bound()) return;
    if (config_.editNeedsRow && qryPrincipal_->isEmpty()) return;
    qryPrincipal_->edit();
}

void MaintenanceScreen::cancel() {
    // The hook runs after the row has been cancelled.
    qryPrincipal_->cancel();
    afterCancel();
}

void MaintenanceScreen::refresh() {
    if (!bound()) return;
    runStatement(config_.refreshStatement);
}

void MaintenanceScreen::assignKey() {
    // The auxiliary query keeps the pending insert in the main RecordSet untouched: a first column
    // of 41 gives the key 42, and no row at all gives 1.
    qryAuxiliar_.clear();
    for (const QString& line : config_.keyStatement) qryAuxiliar_.add(line);
    qryAuxiliar_.open();
    const int newest = qryAuxiliar_.eof() ? 0 : qryAuxiliar_.value(0).toInt();
    qryPrincipal_->setValue(config_.keyField, newest + 1);
}

void stampAudit(db::RecordSet& row, bool inserting, const QDateTime& now) {
    const QString prefix = inserting ? QStringLiteral("Inserido_") : QStringLiteral("Modificado_");
    const QString when = prefix + QStringLiteral("Em"), who = prefix + QStringLiteral("Por");
    // Each column is stamped only when the row has it, so tables without audit columns are left
    // alone.
    if (row.hasField(when)) row.setValue(when, now);
    if (row.hasField(who)) row.setValue(who, app::signedInUserKey());
}

bool passFieldChecks(const QList<FieldCheck>& checks) {
    for (const FieldCheck& check : checks) {
        if (!check.fails()) continue;
        if (check.warning)
            MessageService::current().warning(check.message);
        else
            MessageService::current().information(check.message);
        // A check with no field only shows its message.
        if (!check.field) return false;
        if (check.paint) highlightUntilLeft(check.field);
        check.field->setFocus();
        return false;
    }
    return true;
}

void MaintenanceScreen::post() {
    if (!qryPrincipal_->isEditing()) return;
    // Read before any step runs, since writing the row changes its state.
    const bool inserting = qryPrincipal_->state() == db::RecordSet::State::Insert;
    for (const Validation& v : config_.validations) {
        if (v.passes(*qryPrincipal_)) continue;
        MessageService::current().information(v.message);
        // The field is looked up by objectName among the screen's children; page 0 is shown first
        // so it is visible, and with no name or no match only the message shows.
        if (QWidget* field = v.focus.isEmpty() ? nullptr : findChild<QWidget*>(v.focus)) {
            pages_->setCurrentIndex(0);
            field->setFocus();
        }
        return;
    }
    if (!validate()) return;
    // The next key is read only on insert and only after every check has passed, just before
    // writing.
    if (inserting && config_.keyRule == Config::KeyRule::ReadNext) assignKey();
    // The time comes from the database server, not the local clock.
    stampAudit(*qryPrincipal_, inserting, db::serverNow());
    db::Connections& connections = db::Connections::current();
    // beforeWrite and writeRow share one transaction; on any exception it is rolled back and the
    // exception is rethrown, so afterWrite and the success message follow only a commit.
    connections.startTransaction();
    try {
        beforeWrite(inserting);
        writeRow(inserting);
        connections.commit();
    } catch (...) {
        // Settled before the error shows, so nothing stays half-written behind the box.
        connections.rollback();
        throw;
    }
    afterWrite(inserting);
    MessageService::current().information(kDone);
}

// The default writes the row alone, the same way for inserts and edits.
void MaintenanceScreen::writeRow(bool) {
    qryPrincipal_->post();
}

bool MaintenanceScreen::dependenciesRefuse(const QString& key) {
    for (const DependencyCheck& check : config_.dependencies) {
        qryAuxiliar_.clear();
        // All lines but the last are added unchanged and the key is appended to the last: "where
        // Unidade = " with key 7 becomes "where Unidade = 7".
        for (const QString& line : check.statement.mid(0, check.statement.size() - 1))
            qryAuxiliar_.add(line);
        qryAuxiliar_.add(check.statement.last() + key);
        qryAuxiliar_.open();
        // A counting check refuses only when its first column is above 0, since a count query
        // returns a row even when nothing refers to the key; any other check refuses on any row.
        const bool refused = check.counts ? !qryAuxiliar_.eof() && qryAuxiliar_.value(0).toInt() > 0
                                          : !qryAuxiliar_.eof();
        if (!refused) continue;
        MessageService::current().information(check.message);
        return true;
    }
    return false;
}

void MaintenanceScreen::remove() {
    if (!bound()) return;
    // A row not stored yet has nothing to delete; what was typed is let go.
    if (qryPrincipal_->isEditing()) qryPrincipal_->cancel();
    const QString key = currentKey();
    // Without deleteFailureAnyStep, errors from removeRow reach the caller; with it, an Error from
    // the checks, the delete or the reload shows deleteFailure instead.
    if (!config_.deleteFailureAnyStep) {
        removeRow(key);
        return;
    }
    try {
        removeRow(key);
    } catch (const Error&) {
        MessageService::current().error(config_.deleteFailure);
    }
}

void MaintenanceScreen::removeRow(const QString& key) {
    // Without a stored row there is nothing to delete; only some screens say so.
    if (key.isEmpty() && !config_.emptyDeleteRefused) return;
    // checksAfterQuestion decides whether the dependency checks and refuseDelete run before the
    // question or after a Yes.
    const bool checksFirst = !config_.checksAfterQuestion;
    if (checksFirst && !key.isEmpty() && (dependenciesRefuse(key) || refuseDelete(key))) return;
    const QString& question = config_.deleteQuestion;
    // %1 is filled in only when present, so a question without it shows as written.
    if (!MessageService::current().confirm(
            question.contains(QStringLiteral("%1")) ? question.arg(key) : question))
        return;
    if (!checksFirst && !key.isEmpty() && (dependenciesRefuse(key) || refuseDelete(key))) return;
    if (config_.emptyDeleteRefused && (qryPrincipal_->isEmpty() || key.isEmpty())) {
        MessageService::current().information(QStringLiteral("Não há registro!"));
        return;
    }
    try {
        deleteRow(key);
    } catch (const Error&) {
        // With no deleteFailure text, or when remove() already covers every step, the error is
        // rethrown; otherwise the message replaces the database error and nothing is reloaded.
        if (config_.deleteFailure.isEmpty() || config_.deleteFailureAnyStep) throw;
        MessageService::current().error(config_.deleteFailure);
        return;
    }
    runStatement(config_.reloadStatement);
    MessageService::current().information(kDone);
}

void MaintenanceScreen::deleteRow(const QString& key) {
    qryAuxiliar_.clear();
    // arg puts the key in place of %1 in the delete statement.
    qryAuxiliar_.add(config_.deleteStatement.arg(key));
    qryAuxiliar_.exec();
}

void MaintenanceScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Runs on every show, so the window shown last becomes its class's latestWindow.
    rememberWindow(this);
    commands_->guardShortcuts();
}

}  // namespace orbadil
