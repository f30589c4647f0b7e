#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace orbadil::scheduling {

// What the special booking tab shows of an owner. The fields are filled only when the
// statement found exactly one owner; the other lines whenever there is an owner code.
struct OwnerInformation {
    bool found = false;
    QString code, name, document;
    QStringList record;        // "Proprietário:" ... "Registro inserido na data "
    QStringList statusLines;   // "AGENDADO = 3", status 7 left out
    std::optional<int> total;  // granted and in force; none without a code or a grant
    QStringList attendanceLines;
};

// An owner's grants in force against his attendances.
struct GrantBalance {
    int granted = 0;
    int used = 0;  // attendances in any status but 7
};

// A grant of `quantity` may go unless it is below used minus granted (the owner's balance,
// this grant included).
bool grantMayGo(int quantity, const GrantBalance& balance);

// A quantity as typed: a whole number above 0; nullopt otherwise.
std::optional<int> grantQuantity(const QString& typed);

// The statements of the special booking quotas. Grants are never deleted, only marked, and
// the booking service outside this client reads them. Owner codes and quantities reach a
// statement only as digits; anything else throws.
class GrantStore {
  public:
    static OwnerInformation ownerInformation(const QString& code, const QString& name);
    static bool ownerExists(const QString& code);
    static GrantBalance balance(const QString& owner);
    static void insert(const QString& owner, int quantity);
    static void remove(const QString& grantKey);
    // The grid's statement, line by line.
    static QStringList inForce();
};

}  // namespace orbadil::scheduling
