#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace orbadil::scheduling {

// One slot of the availability map as the screens write it. Keys and counts are decimal
// text that has passed db::isDigitsOnly().
struct MapSlot {
    QString unit;
    QString procedure;
    QString species;
    QDateTime when;
    QString general;
    QString largeFemale;
};

// The used counts of a stored row.
struct UsedCounts {
    int general = 0;
    int largeFemale = 0;
    bool any() const { return general > 0 || largeFemale > 0; }
};

// Why a change was not written.
enum class ChangeRefusal { None, Duplicate, BelowUsedGeneral, BelowUsedLargeFemale, Moved, Gone };

// Messages the map screens show.
namespace message {
QString duplicate();
QString belowUsedGeneral();
QString belowUsedLargeFemale();
QString moved();
QString usedCannotDelete();
QString saved();
}  // namespace message

// The statements of the availability map. The used counts belong to the booking service:
// nothing here writes them but the 0 of a new row, and every change is conditional on the
// used counts it relied on.
class MapStore {
  public:
    // Rows of the same unit, species, date-time and procedure; exceptKey leaves one row out.
    static int duplicates(const MapSlot& slot, const QString& exceptKey = {});
    // The same for a change of row `key` from `stored`: a row that keeps its unit, species,
    // date-time and procedure is not checked, so an area row does not collide with its
    // siblings.
    static int duplicatesOfChange(const MapSlot& slot, const MapSlot& stored, const QString& key);
    // One row per area (each with the full counts), or one row without area, in one
    // transaction: all are written or none. Throws on failure, after the rollback.
    static void insert(const MapSlot& slot, const QList<qint64>& areas);
    // The used counts as a change reads them; nullopt when the row is gone.
    static std::optional<UsedCounts> usedForChange(const QString& key);
    // The same, as a deletion reads them.
    static std::optional<UsedCounts> usedForDelete(const QString& key);
    // What stops changing `stored` (the row as shown) into `slot`, given its used counts.
    static ChangeRefusal refusal(const MapSlot& slot, const MapSlot& stored,
                                 std::optional<UsedCounts> used);
    // Writes the change only while the used counts still allow it; otherwise reads them again
    // and says why it was refused.
    static ChangeRefusal update(const QString& key, const MapSlot& slot, const MapSlot& stored);
    // Deletes the row only while nothing of it is used; false otherwise.
    static bool remove(const QString& key);

    // A slot copied to days and units: the pairs that already exist are skipped. All in one
    // transaction; throws after the rollback. Returns the skipped pairs.
    struct Copy {
        QString procedure, species, general, largeFemale;
        QTime time;
    };
    struct Target {
        QString unit, name;
    };
    static QList<std::pair<QDateTime, Target>> copy(const Copy& source, const QList<QDate>& days,
                                                    const QList<Target>& units);
};

// The signed-in user's key for the audit columns, or null before a sign-in.
QString auditUser();

}  // namespace orbadil::scheduling
