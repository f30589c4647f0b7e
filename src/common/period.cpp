#include "common/period.h"

#include <QDateEdit>

#include "common/inputs.h"
#include "common/messages.h"

namespace orbadil {

QDateEdit* datePicker(const char* name, const QDate& date) {
    auto* picker = new QDateEdit(date);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    moveFocusOnEnter(picker);
    return picker;
}

bool periodInOrder(QDateEdit* start, QDateEdit* end) {
    if (end->date() >= start->date()) return true;
    MessageService::current().information(
        QStringLiteral("A data inicial não pode ser maior que a data final."));
    start->setFocus();
    return false;
}

QDateTime periodStart(const QDate& start) {
    return QDateTime(start, QTime(0, 0));
}

// .997: the server's datetime keeps thousandths in steps of 3, so nothing of the last second
// is left out; SQLite keeps whole seconds.
QDateTime periodEnd(const QDate& end) {
    return QDateTime(end, QTime(23, 59, 59, 997));
}

}  // namespace orbadil
