/*
 * Checks a shown window for usability problems and returns them as text findings, each built by
 * finding() from the window's name, the widget's name and a message. isControl, shownSomewhere and
 * insideCompound pick the controls for the name check, and isNamed looks for a name the way Qt
 * does. widthFinding and the two textRoom overloads measure shown text against the room the style
 * gives it, while mnemonics, checkMnemonics and menuBarTakes collect Alt keys and press them.
 * onEveryPage turns each visible tab widget through its enabled pages and then puts back the page
 * it showed, and findings from several pages pass through a QSet so repeats merge.
 */
#include "support/screenaudit.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace orbadil::test {

namespace {

// Prefers objectName; an unnamed widget is named by its class, " in " and its parent's name,
// recursing up to a named ancestor or the top, so a nameless QLineEdit in a widget named form
// gives "QLineEdit in form".
QString nameOf(const QWidget& w) {
    if (!w.objectName().isEmpty()) return w.objectName();
    const QString kind = QString::fromLatin1(w.metaObject()->className());
    return w.parentWidget() ? kind + QStringLiteral(" in ") + nameOf(*w.parentWidget()) : kind;
}

QString finding(const QWidget& window, const QWidget& widget, const QString& what) {
    return nameOf(window) + QStringLiteral(": ") + nameOf(widget) + QStringLiteral(": ") + what;
}

// Shown when its page is: hidden neither itself nor by a container other than a page stack.
bool shownSomewhere(const QWidget* w, const QWidget& window) {
    // A hidden ancestor is forgiven only when its parent is a QStackedWidget, which hides the
    // pages it does not show. A widget outside the window walks up to null, so the last test
    // returns false for it.
    for (; w && w != &window; w = w->parentWidget())
        if (w->isHidden() && !qobject_cast<QStackedWidget*>(w->parentWidget())) return false;
    return w == &window;
}

// Part of a compound control, which names itself.
bool insideCompound(const QWidget* w, const QWidget& window) {
    // Starts at the parent rather than the widget, so a combo box or spin box is kept while the
    // line edit, view or buttons inside it are dropped.
    for (const QWidget* p = w->parentWidget(); p && p != &window; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
            qobject_cast<const QAbstractItemView*>(p) || qobject_cast<const QCalendarWidget*>(p) ||
            qobject_cast<const QTabBar*>(p))
            return true;
    return false;
}

bool isControl(const QWidget* w) {
    // Scroll bars and tab bars are pieces of other controls, and Qt's own internal children carry
    // object names starting with qt_.
    if (qobject_cast<const QScrollBar*>(w) || qobject_cast<const QTabBar*>(w)) return false;
    if (w->objectName().startsWith(QLatin1String("qt_"))) return false;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QCalendarWidget*>(w);
}

QString stripped(QString text) {
    // Removes each & that is not followed by another &: "Sa&ve" becomes "Save", and in "&&Save"
    // only the second & goes, leaving "&Save".
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return text.trimmed();
}

// What a screen reader finds as the control's name, as Qt looks it up: its own name, a label
// beside it whose buddy it is, or the group it sits in. Lists and grids read their own only.
bool isNamed(const QWidget* w) {
    // An explicit accessible name wins, and a blank or whitespace-only one counts as none.
    if (!w->accessibleName().trimmed().isEmpty()) return true;
    // Item views stop here, so a buddy label or a group title never names a list or grid.
    if (qobject_cast<const QAbstractItemView*>(w)) return false;
    if (const auto* button = qobject_cast<const QAbstractButton*>(w))
        if (!stripped(button->text()).isEmpty()) return true;
    const QWidget* parent = w->parentWidget();
    if (!parent) return false;
    // Only labels that are the control's siblings, direct children of its parent, are searched for
    // a buddy that points at it.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (label->buddy() == w && !stripped(label->text()).isEmpty()) return true;
    // Only the immediate parent can be the naming group; a group box further up does not name the
    // control.
    const auto* group = qobject_cast<const QGroupBox*>(parent);
    return group && !stripped(group->title()).isEmpty();
}

QList<QWidget*> controls(const QWidget& window) {
    QList<QWidget*> out;
    // findChildren searches the whole subtree, so controls in nested containers are found too. A
    // control inside a hidden container that is not a page stack, or inside a compound control, is
    // left out.
    for (QWidget* w : window.findChildren<QWidget*>())
        if (isControl(w) && shownSomewhere(w, window) && !insideCompound(w, window)) out << w;
    return out;
}

// The room a line edit gives its text, as QLineEdit lays it out.
int textRoom(const QLineEdit& edit) {
    // Rebuilds the frame option the way the line edit does, so that the style returns the same
    // contents rectangle it paints the text into.
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    room = room.marginsRemoved(edit.textMargins());
    // For example, a 100 px contents rectangle with no text margins leaves 100 - 2 * 2 = 96 px.
    constexpr int kLineEditMargin = 2;  // QLineEdit's own, each side
    return room.width() - 2 * kLineEditMargin;
}

int textRoom(const QComboBox& combo) {
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.rect = combo.rect();
    // Editable and framed state move the edit field within the combo, so both are copied before
    // SC_ComboBoxEditField is asked for.
    option.editable = combo.isEditable();
    option.frame = combo.hasFrame();
    return combo.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo)
        .width();
}

QString tooNarrow(const QString& text, int needed, int room) {
    return QStringLiteral("\"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(room);
}

QString widthFinding(const QWidget* w) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(w)) {
        // A password's dots say nothing; they may run past the edge.
        if (edit->echoMode() != QLineEdit::Normal) return {};
        // displayText is what is drawn, so an empty field needs only the 1 px kept for the cursor.
        const QString shown = edit->displayText();
        const int needed = edit->fontMetrics().horizontalAdvance(shown) + 1;  // and the cursor
        const int room = textRoom(*edit);
        return needed > room ? tooNarrow(shown, needed, room) : QString();
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
        const QString shown = combo->currentText();
        // The combo's current text is measured with no margin, against the edit field's width
        // alone.
        const int needed = combo->fontMetrics().horizontalAdvance(shown);
        const int room = textRoom(*combo);
        return needed > room ? tooNarrow(shown, needed, room) : QString();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(w)) {
        const QString shown = stripped(button->text());
        // A button needs its caption's advance plus the style's PM_ButtonMargin, measured against
        // its whole width. For example, 70 px of text and a 6 px margin need 76 px, so a 75 px
        // button is reported.
        const int margin = w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
        const int needed = w->fontMetrics().horizontalAdvance(shown) + margin;
        return needed > w->width() ? tooNarrow(shown, needed, w->width()) : QString();
    }
    // Check boxes, radio buttons and single-line labels are judged by minimumSizeHint in both
    // width and height instead; word-wrapped labels are skipped.
    const bool captioned =
        qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w) ||
        (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->wordWrap());
    if (!captioned) return {};
    const QSize needed = w->minimumSizeHint();
    if (needed.width() <= w->width() && needed.height() <= w->height()) return {};
    const QString text = qobject_cast<const QLabel*>(w)
                             ? static_cast<const QLabel*>(w)->text()
                             : static_cast<const QAbstractButton*>(w)->text();
    return QStringLiteral("\"%1\" needs %2x%3, has %4x%5")
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(w->width())
        .arg(w->height());
}

// The window's mnemonics among the controls shown now, with the widget each reaches.
QMap<int, QList<QWidget*>> mnemonics(const QWidget& window) {
    QMap<int, QList<QWidget*>> out;
    // QKeySequence::mnemonic yields Alt plus the letter that follows a single &, or an empty
    // sequence when there is none. The combined key, with its modifier, is the map key, so every
    // target sharing a letter lands in one list.
    const auto note = [&](const QString& text, QWidget* target) {
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) out[key[0].toCombined()] << target;
    };
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // isVisibleTo leaves out widgets on tab pages not shown now, which onEveryPage reaches by
        // switching pages.
        if (!w->isVisibleTo(&window)) continue;
        // A label counts only when it has a buddy, and tool buttons are left out. The else-if
        // chain notes each widget at most once.
        if (auto* label = qobject_cast<QLabel*>(w); label && label->buddy())
            note(label->text(), label);
        else if (auto* button = qobject_cast<QAbstractButton*>(w);
                 button && !qobject_cast<QToolButton*>(w))
            note(button->text(), button);
        else if (auto* group = qobject_cast<QGroupBox*>(w))
            note(group->title(), group);
    }
    return out;
}

QWidget* reachedBy(QWidget* target) {
    // A label's Alt key moves the focus to its buddy, so the buddy is the widget the focus test
    // expects.
    if (auto* label = qobject_cast<QLabel*>(target)) return label->buddy();
    return target;
}

QString text(const QWidget* target) {
    if (const auto* label = qobject_cast<const QLabel*>(target)) return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(target)) return group->title();
    return static_cast<const QAbstractButton*>(target)->text();
}

// Presses Alt and the target's letter where the focus is; the target must take it, not the
// menu bar. Its signals are held so that a button's command does not run.
QString menuBarTakes(QWidget& window, QWidget* target, int key) {
    QWidget* before = QApplication::focusWidget();
    // Without a focused widget in this window there is nowhere to press the key, so nothing is
    // reported.
    if (!before || !window.isAncestorOf(before)) return {};
    QWidget* reached = reachedBy(target);
    {
        const QSignalBlocker hold(target);
        // The combined key carries Alt's modifier bits. Masking them off leaves the plain key, and
        // Alt is added back as the click's modifier, so Alt+S is pressed as Qt::Key_S with
        // AltModifier. The blocker ends with this scope, so signals are back before the checks
        // below.
        QTest::keyClick(before, Qt::Key(key & ~Qt::KeyboardModifierMask), Qt::AltModifier);
    }
    QString problem;
    // An open popup means a menu opened. Every popup is closed with Escape until none is left, so
    // the next key starts from a clean state.
    if (QApplication::activePopupWidget()) {
        while (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
        problem = QStringLiteral("the menu bar took it");
    } else if (reached->isEnabled() && reached->focusPolicy() != Qt::NoFocus &&
               QApplication::focusWidget() != reached &&
               !reached->isAncestorOf(QApplication::focusWidget())) {
        // A disabled or unfocusable target is not faulted when the focus stays put. Focus landing
        // on a child of the target counts as reaching it.
        problem = QStringLiteral("the focus did not reach ") + nameOf(*reached);
    }
    before->setFocus();
    return problem.isEmpty()
               ? problem
               : finding(window, *target,
                         QStringLiteral("Alt key of \"%1\": %2").arg(text(target), problem));
}

void checkMnemonics(QWidget& window, const QSet<int>& menuKeys, QSet<QString>& out) {
    const QMap<int, QList<QWidget*>> keys = mnemonics(window);
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        const QList<QWidget*>& targets = it.value();
        // Only the first two sharers are named, giving one finding per key however many share it.
        if (targets.size() > 1)
            out << finding(window, *targets[0],
                           QStringLiteral("\"%1\" shares its mnemonic with %2 \"%3\"")
                               .arg(text(targets[0]), nameOf(*targets[1]), text(targets[1])));
        // Only keys that also open a menu are pressed, and only for the first target holding that
        // key.
        if (!menuKeys.contains(it.key())) continue;
        if (const QString problem = menuBarTakes(window, targets[0], it.key()); !problem.isEmpty())
            out << problem;
    }
}

// Runs `check` on the page shown and then on every other page of each tab widget.
template <typename Check>
void onEveryPage(QWidget& window, Check check) {
    // Layout requests are posted events. Delivering them settles the geometry after a page switch,
    // before any size is measured.
    const auto laidOut = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };
    laidOut();
    check();
    for (QTabWidget* pages : window.findChildren<QTabWidget*>()) {
        if (!pages->isVisibleTo(&window)) continue;
        const int shown = pages->currentIndex();
        for (int i = 0; i < pages->count(); ++i) {
            // The page shown at the start was already checked, and disabled pages are skipped.
            if (i == shown || !pages->isTabEnabled(i)) continue;
            pages->setCurrentIndex(i);
            laidOut();
            // The check runs only when the switch actually took effect.
            if (pages->currentIndex() == i) check();
        }
        // Restores the page that was shown, so later checks see the window as the test left it.
        pages->setCurrentIndex(shown);
    }
}

QStringList sorted(const QSet<QString>& findings) {
    QStringList out(findings.cbegin(), findings.cend());
    out.sort();
    return out;
}

}  // namespace

QStringList focusFindings(const QWidget& window) {
    const QWidget* focus = QApplication::focusWidget();
    // On a page tab or a toolbar button the screen's keys would not work yet.
    if (focus && window.isAncestorOf(focus) && !qobject_cast<const QTabBar*>(focus) &&
        !qobject_cast<const QToolButton*>(focus))
        return {};
    // At most one finding, naming where the focus is, or "nothing".
    return {nameOf(window) + QStringLiteral(": no field has the focus (it is on %1)")
                                 .arg(focus ? nameOf(*focus) : QStringLiteral("nothing"))};
}

QStringList nameFindings(const QWidget& window) {
    QStringList out;
    for (const QWidget* w : controls(window))
        if (!isNamed(w)) out << finding(window, *w, QStringLiteral("no name for screen readers"));
    return out;
}

QStringList widthFindings(QWidget& window) {
    QSet<QString> out;
    onEveryPage(window, [&] {
        for (const QWidget* w : window.findChildren<QWidget*>()) {
            if (!w->isVisibleTo(&window)) continue;
            if (const QString problem = widthFinding(w); !problem.isEmpty())
                out << finding(window, *w, problem);
        }
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (!bar->isVisibleTo(&window)) continue;
            for (QAction* a : bar->actions()) {
                const QWidget* button = bar->widgetForAction(a);
                // The action is visible and its toolbar button exists, yet the button is hidden
                // while the bar is shown, so the command is pushed out of sight.
                if (a->isVisible() && !a->isSeparator() && button && !button->isVisibleTo(&window))
                    out << finding(window, *bar,
                                   QStringLiteral("\"%1\" is out of sight").arg(a->text()));
            }
        }
    });
    return sorted(out);
}

QStringList keyboardFindings(const QWidget& window) {
    QStringList out;
    for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
        // shownSomewhere lets a toolbar on a stacked page not shown now still count, unlike the
        // width check, which needs the bar visible now.
        if (!shownSomewhere(bar, window)) continue;
        for (QAction* a : bar->actions()) {
            // An action with a shortcut can already be reached by key, and hidden actions and
            // separators are not commands.
            if (!a->isVisible() || a->isSeparator() || !a->shortcut().isEmpty()) continue;
            const QWidget* button = bar->widgetForAction(a);
            // A place in the Tab order needs the TabFocus bit of the button's focus policy; an
            // action with no button has no place at all.
            if (!button || !(button->focusPolicy() & Qt::TabFocus))
                out << finding(window, *bar,
                               QStringLiteral("\"%1\" has no key and no place in the Tab order")
                                   .arg(a->text()));
        }
    }
    return out;
}

QStringList mnemonicFindings(QWidget& window, const QMenuBar* menuBar) {
    QSet<int> menuKeys;
    // Menu titles give the keys the menu bar answers, in the same combined form mnemonics()
    // builds, so the two sets compare directly.
    if (menuBar)
        for (const QAction* a : menuBar->actions())
            if (const QKeySequence key = QKeySequence::mnemonic(a->text()); !key.isEmpty())
                menuKeys << key[0].toCombined();
    QSet<QString> out;
    onEveryPage(window, [&] { checkMnemonics(window, menuKeys, out); });
    return sorted(out);
}

QStringList auditWindow(QWidget& window, const QMenuBar* menuBar) {
    // The checks run in this order. The two that switch pages restore each tab widget, so every
    // check starts from the window as it was.
    return focusFindings(window) + nameFindings(window) + widthFindings(window) +
           keyboardFindings(window) + mnemonicFindings(window, menuBar);
}

}  // namespace orbadil::test
