/*
 * Builds one QAction per record command from a fixed table, attaches each to the scope widget so
 * its key acts only while the focus is inside the scope, and puts the shown ones on the toolbar
 * with separators between groups. update() then enables each action from the record set's state:
 * open, editing, empty, or at the first or last row. guardShortcuts(), called once the scope's
 * children exist, installs this object as an event filter on each child so that a command's key
 * wins a ShortcutOverride. It also appends the toolbar buttons to the window's Tab chain after the
 * scope's last field.
 */
#include "common/recordcommands.h"

#include <QAction>
#include <QKeyEvent>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include "common/guard.h"

namespace orbadil {

namespace {

using C = RecordCommand;

// One row of the command table: the command, its default objectName, its caption, its key (empty
// for none) and its standard icon, where SP_CustomBase means no icon.
struct Entry {
    C command;
    const char* name;
    const char* caption;
    QKeySequence key;
    QStyle::StandardPixmap icon;
};

// Ctrl+P belongs to "Pesquisar": the listing is reached by its button only.
const QList<Entry>& entries() {
    // Built on the first call and kept for the program's life; its order is the toolbar order,
    // since the constructor walks it front to back.
    static const QList<Entry> all{
        {C::Append, "actAppend", "Novo", QKeySequence(Qt::CTRL | Qt::Key_Insert),
         QStyle::SP_FileIcon},
        {C::Edit, "actEdit", "Alterar", QKeySequence(Qt::CTRL | Qt::Key_A),
         QStyle::SP_FileDialogDetailedView},
        {C::Delete, "actDelete", "Excluir", QKeySequence(Qt::CTRL | Qt::Key_Delete),
         QStyle::SP_TrashIcon},
        {C::Refresh, "actRefresh", "Atualizar", QKeySequence(Qt::CTRL | Qt::Key_F5),
         QStyle::SP_BrowserReload},
        {C::Post, "actPost", "Gravar", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return),
         QStyle::SP_DialogSaveButton},
        {C::Cancel, "actCancel", "Cancelar", QKeySequence(Qt::CTRL | Qt::Key_Backspace),
         QStyle::SP_DialogCancelButton},
        {C::First, "actFirst", "Primeiro", QKeySequence(Qt::CTRL | Qt::Key_Home),
         QStyle::SP_MediaSkipBackward},
        {C::Prior, "actPrior", "Anterior", QKeySequence(Qt::CTRL | Qt::Key_Left),
         QStyle::SP_MediaSeekBackward},
        {C::Next, "actNext", "Próximo", QKeySequence(Qt::CTRL | Qt::Key_Right),
         QStyle::SP_MediaSeekForward},
        {C::Last, "actLast", "Último", QKeySequence(Qt::CTRL | Qt::Key_End),
         QStyle::SP_MediaSkipForward},
        {C::Print, "actPrint", "Imprimir...", QKeySequence(), QStyle::SP_FileDialogContentsView},
        {C::Search, "actPesquisar", "Pesquisar", QKeySequence(Qt::CTRL | Qt::Key_P),
         QStyle::SP_FileDialogStart},
        {C::Exit, "actSair", "Sair", QKeySequence(Qt::CTRL | Qt::Key_S),
         QStyle::SP_DialogCloseButton},
        {C::Information, "actInformation", "Informações...", QKeySequence(Qt::CTRL | Qt::Key_I),
         QStyle::SP_CustomBase},
        {C::Help, "actAjuda", "Ajuda", QKeySequence(Qt::Key_F1), QStyle::SP_CustomBase},
    };
    return all;
}

}  // namespace

RecordCommands::RecordCommands(QWidget* scope, QToolBar* toolbar, db::RecordSet* set, Setup setup)
    : QObject(scope), scope_(scope), toolbar_(toolbar), set_(set) {
    // A separator goes in before each of these commands only when the toolbar already holds
    // something, so a toolbar whose first shown command is Post starts with no gap.
    const QList<C> gapsBefore{C::Post, C::First, C::Print, C::Exit};
    for (const Entry& e : entries()) {
        // Setup.names replaces the default objectName per command. Every command in the table gets
        // an action, shown or not, so action() finds one for each RecordCommand.
        QAction* action = make(e.command, setup.names.value(e.command, QLatin1String(e.name)),
                               QString::fromUtf8(e.caption));
        if (!e.key.isEmpty()) action->setShortcut(e.key);
        if (e.icon != QStyle::SP_CustomBase) action->setIcon(scope->style()->standardIcon(e.icon));
        // A command with no run in setup.runs is left unconnected, and triggering it does nothing.
        if (const auto run = setup.runs.value(e.command))
            connect(action, &QAction::triggered, this, [run] { reportErrors(run); });
        if (!setup.shown.contains(e.command)) {
            // Information and Help stay visible though off the toolbar, so their keys (Ctrl+I, F1)
            // still fire in the scope and still pass the visibility test of eventFilter; the other
            // unshown commands are hidden and so lose their keys.
            if (e.command != C::Information && e.command != C::Help) action->setVisible(false);
            continue;
        }
        if (gapsBefore.contains(e.command) && !toolbar->actions().isEmpty())
            toolbar->addSeparator();
        toolbar->addAction(action);
    }
    // Replaces the table's single key with two: Ctrl+Alt+Return and the same on the keypad's
    // Enter, which Qt reports as Key_Enter with KeypadModifier.
    action(C::Post)->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Return),
         QKeySequence(Qt::CTRL | Qt::ALT | Qt::KeypadModifier | Qt::Key_Enter)});
}

QAction* RecordCommands::make(C command, const QString& name, const QString& caption) {
    // The action is owned by the scope and added to it; with WidgetWithChildrenShortcut, its keys
    // then act only while the focus is in the scope or one of its children.
    auto* action = new QAction(caption, scope_);
    action->setObjectName(name);
    // Trailing dots are dropped from the hint: "Imprimir..." shows "Imprimir" as tooltip and
    // status tip.
    QString hint = caption;
    while (hint.endsWith(u'.')) hint.chop(1);
    action->setToolTip(hint);
    action->setStatusTip(hint);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    scope_->addAction(action);
    actions_.insert(command, action);
    return action;
}

void RecordCommands::update(bool writable) {
    // set_ is dereferenced on every call, so the record set must outlive this object.
    const db::RecordSet& set = *set_;
    const bool open = set.isOpen();
    // A screen that never read may still start, once it has a table.
    writable = writable && (set.canModify() || !open);
    const bool editing = set.isEditing();
    // Moves are allowed only while rows are shown and none is being edited. Example: an open set
    // on the first of three rows enables Next and Last and disables First and Prior.
    const bool browsing = open && !editing && !set.isEmpty();
    const QList<std::pair<C, bool>> rules{
        {C::Append, writable},
        {C::Edit, open && writable && !editing},
        {C::Delete, open && writable && !set.isEmpty()},
        {C::Refresh, writable},
        {C::Post, editing},
        {C::Cancel, editing},
        {C::First, browsing && !set.atFirst()},
        {C::Prior, browsing && !set.atFirst()},
        {C::Next, browsing && !set.atLast()},
        {C::Last, browsing && !set.atLast()},
    };
    // Print, Search, Exit, Information and Help have no rule here and keep whatever enabled state
    // they already have.
    for (const auto& [command, enabled] : rules) actions_.value(command)->setEnabled(enabled);
}

void RecordCommands::guardShortcuts() {
    // Runs once: a second call installs no second filter and leaves the Tab order alone.
    if (guarded_) return;
    guarded_ = true;
    // Only the children that exist now are watched; a widget added to the scope later gets no
    // filter.
    for (QWidget* child : scope_->findChildren<QWidget*>()) child->installEventFilter(this);
    chainToolbar();
}

// Every command, with or without a key of its own, is reached with Tab after the last field.
void RecordCommands::chainToolbar() {
    // Only tool buttons are chained; separators and other toolbar widgets are skipped.
    QList<QWidget*> buttons;
    for (QAction* a : toolbar_->actions())
        if (QWidget* button = toolbar_->widgetForAction(a); qobject_cast<QToolButton*>(button))
            buttons << button;
    QWidget* last = nullptr;
    QWidget* window = scope_->window();
    // One walk over the window's focus chain keeps the last widget that is inside the scope,
    // outside the toolbar and reachable by Tab.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (scope_->isAncestorOf(w) && !toolbar_->isAncestorOf(w) &&
            (w->focusPolicy() & Qt::TabFocus))
            last = w;
    for (QWidget* button : std::as_const(buttons)) {
        // Each button is placed after the previous one, so they follow in toolbar order. When no
        // field in the scope takes Tab, the buttons are chained only to each other.
        button->setFocusPolicy(Qt::TabFocus);
        if (last) QWidget::setTabOrder(last, button);
        last = button;
    }
}

// Edits claim keys such as Ctrl+A or Ctrl+Left for themselves; the scope's commands win.
bool RecordCommands::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return QObject::eventFilter(watched, event);
    // Built from the pressed combination and checked against each action's full list of keys,
    // which includes both of Post's.
    const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
    for (QAction* a : std::as_const(actions_)) {
        if (a->isVisible() && a->isEnabled() && a->shortcuts().contains(pressed)) {
            // Ignoring the override leaves the key unclaimed by the edit, so the shortcut system
            // hands it to the action; returning true keeps the edit from seeing the override and
            // accepting it.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace orbadil
