#pragma once

#include <QDate>
#include <QString>

class QAction;

// The agenda reaches other screens through the main window's own commands, so the profile's
// rights and a screen not yet built behave as from the menu.
namespace orbadil::attendance {

// The main window's command of that objectName; nullptr without a main window.
QAction* mainCommand(const QString& name);
void triggerMainCommand(const QString& name);

// Opens a new attendance record on the attendances the statement reads, dated `date`. A
// pending booking from the owner and animal screen is dropped first, so the record never
// takes it. The record receives both through its invokable openFromAgenda(QDate, QString).
void openAttendanceRecord(QDate date, const QString& statement);

}  // namespace orbadil::attendance
