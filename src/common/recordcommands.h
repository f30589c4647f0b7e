#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "db/recordset.h"

class QAction;
class QToolBar;
class QWidget;

namespace orbadil {

// The record commands of a screen's toolbar, in toolbar order.
enum class RecordCommand {
    Append,
    Edit,
    Delete,
    Refresh,
    Post,
    Cancel,
    First,
    Prior,
    Next,
    Last,
    Print,
    Search,
    Exit,
    Information,
    Help  // no toolbar buttons
};

// A toolbar of record commands over one record set: captions, shortcut keys, icons and the
// enabling rules of the record states. Shortcuts act while the focus is inside the scope, and
// win over the edits there that would claim the same keys.
class RecordCommands : public QObject {
  public:
    struct Setup {
        QList<RecordCommand> shown = {};  // in the toolbar; the others exist hidden
        // objectNames that differ from the usual ("actAppend", "actEdit", ...).
        QHash<RecordCommand, QString> names = {};
        QHash<RecordCommand, std::function<void()>> runs = {};
    };

    RecordCommands(QWidget* scope, QToolBar* toolbar, db::RecordSet* set, Setup setup);

    QAction* action(RecordCommand command) const { return actions_.value(command); }
    // writable: the screen has a table to write to.
    void update(bool writable);
    // Call once the scope's children exist (on first show): the commands' keys win over the
    // edits', and the toolbar's buttons follow the scope's fields in the Tab order.
    void guardShortcuts();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QAction* make(RecordCommand command, const QString& name, const QString& caption);
    void chainToolbar();
    QWidget* scope_;
    QToolBar* toolbar_;
    db::RecordSet* set_;
    QHash<RecordCommand, QAction*> actions_;
    bool guarded_ = false;
};

// What the record commands run on a screen or page that has append(), edit(), remove(),
// refresh(), post() and cancel(), and moves in `set`.
template <typename Page>
QHash<RecordCommand, std::function<void()>> recordRuns(Page* page, db::RecordSet* set) {
    using C = RecordCommand;
    return {{C::Append, [page] { page->append(); }}, {C::Edit, [page] { page->edit(); }},
            {C::Delete, [page] { page->remove(); }}, {C::Refresh, [page] { page->refresh(); }},
            {C::Post, [page] { page->post(); }},     {C::Cancel, [page] { page->cancel(); }},
            {C::First, [set] { set->first(); }},     {C::Prior, [set] { set->prior(); }},
            {C::Next, [set] { set->next(); }},       {C::Last, [set] { set->last(); }}};
}

}  // namespace orbadil
