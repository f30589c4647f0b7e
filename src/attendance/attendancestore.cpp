/*
 * Saves an attendance row and its animal's sterilised flag in one writeTogether call: first the
 * flag update, then the row's own write.
 */
#include "attendance/attendancestore.h"

#include "db/query.h"
#include "db/quoting.h"

namespace orbadil::attendance {

void AttendanceStore::save(const QString& sterilised) {
    // The animal key comes from the row's Id_Animal and is read before the transaction starts.
    const QString animal = QString::number(attendance_.value(QStringLiteral("Id_Animal")).toInt());
    db::writeTogether({&attendance_}, [&] {
        db::Query flag;
        flag.add(QStringLiteral("update animal set esterilizado = ") + db::quoted(sterilised))
            .add(QStringLiteral("where id_animal = ") + animal);
        flag.exec();
        attendance_.write();
    });
}

int AttendanceStore::key() const {
    return attendance_.value(QStringLiteral("Id_Atendimento")).toInt();
}

}  // namespace orbadil::attendance
