/*
 * Drives screens in tests the way a user does: finding children by name, triggering toolbar
 * commands, clicking, typing, picking list keys, reading grid columns and running the search
 * dialog. Look-ups stop the test with qFatal when a name, column or dialog is absent, so later
 * steps use the result without null checks. gridTexts and clickTitle build on gridColumn, and
 * search works on the dialog that openSearch returns.
 */
#include "support/driving.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "common/searchdialog.h"

namespace orbadil::test {

QObject* findChildNamed(const QObject& parent, const char* name) {
    QObject* found = parent.findChild<QObject*>(QLatin1String(name));
    if (!found) qFatal("no child named %s", name);
    return found;
}

void trigger(MaintenanceScreen& screen, MaintenanceConfig::Command command) {
    QAction* action = screen.action(command);
    // On failure QVERIFY2 returns from this function, so a disabled command is reported by its
    // action name and never triggered.
    QVERIFY2(action->isEnabled(), qPrintable(action->objectName()));
    action->trigger();
}

void click(const QObject& parent, const char* button) {
    find<QPushButton>(parent, button)->click();
}

void type(const QObject& parent, const char* edit, const QString& text) {
    auto* box = find<QLineEdit>(parent, edit);
    // Selecting all first makes the typed keys replace the old text, and an empty text becomes one
    // Backspace that deletes the selection.
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

void pickKey(QComboBox* list, int key) {
    for (int i = 0; i < list->count(); ++i) {
        // Keys are compared as text, so item data of 7 or "7" both match key 7.
        if (list->itemData(i).toString() == QString::number(key)) {
            list->setCurrentIndex(i);
            return;
        }
    }
    // Reached only when no entry matched, naming both the list and the key.
    QFAIL(qPrintable(QStringLiteral("%1 offers no key %2").arg(list->objectName()).arg(key)));
}

int gridColumn(const MaintenanceScreen& screen, const QString& title) {
    const QAbstractItemModel* model = screen.grid()->model();
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal).toString() == title) return c;
    qFatal("no grid column %s", qPrintable(title));
}

QStringList gridTexts(const MaintenanceScreen& screen, const QString& title) {
    return columnTexts(*screen.grid(), gridColumn(screen, title));
}

QStringList columnTexts(const QAbstractItemView& grid, int column) {
    const QAbstractItemModel* model = grid.model();
    QStringList out;
    for (int r = 0; r < model->rowCount(); ++r) out << model->index(r, column).data().toString();
    return out;
}

void clickTitle(MaintenanceScreen& screen, const QString& title) {
    // The grid's tab is made current first, so its header is shown to receive the click.
    find<QTabWidget>(screen, "pgcPrincipal")->setCurrentWidget(screen.grid());
    QHeaderView* header = screen.grid()->horizontalHeader();
    const int column = gridColumn(screen, title);
    // The click lands 5 pixels inside the section's left edge, halfway down the header, and
    // sectionViewportPosition already allows for horizontal scrolling.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
}

SearchDialog* openSearch(MaintenanceScreen& screen) {
    screen.action(MaintenanceConfig::Search)->trigger();
    // Only a visible SearchDialog counts, so a hidden one left from an earlier search is skipped.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<SearchDialog*>(w); dialog && dialog->isVisible())
            return dialog;
    qFatal("no search dialog open");
}

void search(SearchDialog& dialog, int column, const QString& text) {
    find<QComboBox>(dialog, "cbbCampo")->setCurrentIndex(column);
    type(dialog, "edtTexto", text);
    click(dialog, "bmpLocalizar");
}

}  // namespace orbadil::test
