#pragma once

#include <QString>
#include <QVariant>

#include "db/recordset.h"

namespace orbadil::attendance {

// Writes an attendance with the animal's sterilised flag in one
// transaction of the main connection. On failure the transaction is rolled back, the flag is
// as it was, the attendance row is back as it was before the write, still inserted or edited,
// and the error goes on to the caller. A new row's key is read on the same connection.
class AttendanceStore {
  public:
    explicit AttendanceStore(db::RecordSet& attendance) : attendance_(attendance) {}

    // sterilised: "SIM" or "NAO", written to the row's animal.
    void save(const QString& sterilised);
    // The key of the row just saved.
    int key() const;

  private:
    db::RecordSet& attendance_;
};

}  // namespace orbadil::attendance
