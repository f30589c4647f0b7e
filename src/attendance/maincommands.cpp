/*
 * Reaches other screens through the main window's commands. openAttendanceRecord notes the windows
 * already open, triggers the record command, and then hands the date and statement to the first
 * new window that has openFromAgenda.
 */
#include "attendance/maincommands.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "app/signinstate.h"
#include "app/tfrmmenuprincipal.h"

namespace orbadil::attendance {

namespace {

constexpr char kRecordCommand[] = "mnuAgendaNovoAtendimento";

QWidgetList openWindows() {
    QWidgetList windows = QApplication::topLevelWidgets();
    // Without a main window only top-level windows count. Otherwise the widget of each MDI child
    // is added.
    if (app::frmMenuPrincipal)
        for (QMdiSubWindow* frame : app::frmMenuPrincipal->mdiArea()->subWindowList())
            windows << frame->widget();
    return windows;
}

}  // namespace

QAction* mainCommand(const QString& name) {
    return app::frmMenuPrincipal ? app::frmMenuPrincipal->command(name) : nullptr;
}

void triggerMainCommand(const QString& name) {
    if (QAction* command = mainCommand(name)) command->trigger();
}

void openAttendanceRecord(QDate date, const QString& statement) {
    app::bookingHandOver() = {};
    const QWidgetList before = openWindows();
    triggerMainCommand(QLatin1String(kRecordCommand));
    for (QWidget* window : openWindows()) {
        // Windows open before the trigger are skipped, so a record that was already open is never
        // handed the data. When no new window has the method, nothing is handed over.
        if (!window || before.contains(window)) continue;
        if (window->metaObject()->indexOfMethod("openFromAgenda(QDate,QString)") < 0) continue;
        QMetaObject::invokeMethod(window, "openFromAgenda", Q_ARG(QDate, date),
                                  Q_ARG(QString, statement));
        return;
    }
}

}  // namespace orbadil::attendance
