#pragma once

#include <QList>
#include <QString>

#include "scheduling/schedulerules.h"

namespace orbadil::db {
class RecordSet;
}

namespace orbadil::scheduling {

// One line of a schedule list as the screen shows it.
struct ScheduleLine {
    QString unit;  // key as text; empty: no unit
    QString unitName;
    Period period;
    QString weekday;  // journeys only: the name written to dia_semana's look-up
};

struct Schedules {
    QList<ScheduleLine> journeys, impediments, extras;
};

QList<Period> periodsOf(const QList<ScheduleLine>& lines);

// The statements of the professionals' screen: its three schedules read and written with the
// professional, and the professional deleted with them.
class ProfessionalStore {
  public:
    // The stored lists of a professional: the active journeys, the impediments and the extra
    // hours.
    static Schedules read(const QString& professional);

    // The professional's row and its schedules, in the transaction the caller holds open. The
    // schedules go first, so the row is still inserted or edited when any of them fails.
    static void save(db::RecordSet& professional, const QString& key, const Schedules& schedules,
                     bool inserting);

    // The professional and its three schedules, in one transaction.
    static void remove(const QString& professional);
};

}  // namespace orbadil::scheduling
