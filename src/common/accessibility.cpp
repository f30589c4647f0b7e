/*
 * Gives item views an accessible name so screen readers can announce them. For each view, a
 * caption is sought in this order: a label whose buddy it is, the nearest group box title or tab
 * page text above it, the root's title, then its window's title. plain strips mnemonic ampersands
 * and trailing colons from whichever caption is found. An application-wide event filter runs
 * nameLists on each top-level window or MDI subwindow content as it is shown. Only views whose
 * accessible name is blank are changed.
 */
#include "common/accessibility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QStackedWidget>
#include <QTabWidget>

namespace orbadil {

namespace {

QString plain(QString caption) {
    // Drops each '&' that is not followed by another, so "I&nicio:" becomes "Inicio:" and "&&"
    // becomes "&".
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    caption = caption.trimmed();
    while (caption.endsWith(u':')) caption.chop(1);
    return caption.trimmed();
}

QString buddyCaption(const QWidget* list, const QWidget& root) {
    for (const QLabel* label : root.findChildren<QLabel*>())
        if (label->buddy() == list) return plain(label->text());
    return {};
}

// The group's title or the page's caption nearest to the list.
QString enclosingCaption(const QWidget* list) {
    // Starts at the list itself and stops below its window, so a group or tab outside that window
    // is never used.
    for (const QWidget* w = list; w && !w->isWindow(); w = w->parentWidget()) {
        if (const auto* group = qobject_cast<const QGroupBox*>(w->parentWidget());
            group && !plain(group->title()).isEmpty())
            return plain(group->title());
        const auto* stack = qobject_cast<const QStackedWidget*>(w->parentWidget());
        const auto* pages =
            stack ? qobject_cast<const QTabWidget*>(stack->parentWidget()) : nullptr;
        // A QTabWidget keeps its pages in an internal QStackedWidget; indexOf(w) >= 0 confirms
        // that w is one of its pages.
        if (pages && pages->indexOf(w) >= 0) return plain(pages->tabText(pages->indexOf(w)));
    }
    return {};
}

QString captionOf(const QWidget* list, const QWidget& root) {
    QString caption = buddyCaption(list, root);
    if (caption.isEmpty()) caption = enclosingCaption(list);
    if (caption.isEmpty()) caption = plain(root.windowTitle());
    if (caption.isEmpty()) caption = plain(list->window()->windowTitle());
    return caption;
}

class ListNamer : public QObject {
  public:
    ListNamer() : QObject(qApp) { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        // Only a top-level window or the direct content of an MDI subwindow triggers naming, so
        // the lists of a window are named together once it shows.
        if (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget())) nameLists(w);
        // The event always continues to its target; the filter only observes it.
        return false;
    }
};

}  // namespace

void nameLists(QWidget* root) {
    for (QAbstractItemView* list : root->findChildren<QAbstractItemView*>())
        if (list->accessibleName().trimmed().isEmpty())
            list->setAccessibleName(captionOf(list, *root));
}

void nameListsAsWindowsShow() {
    // The static pointer means repeated calls install a single filter; the filter is parented to
    // qApp.
    static ListNamer* installed = nullptr;
    if (!installed) installed = new ListNamer;
}

}  // namespace orbadil
