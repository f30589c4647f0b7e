#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include "db/query.h"

namespace orbadil::db {
class RecordSet;
}

namespace orbadil::registry {

// A house of the address base near the one being placed.
struct NearbyHouse {
    QString number;  // Num_Imov: its first five characters are the house number
    double x = 0;
    double y = 0;
};

struct MapPoint {
    double x = 0;
    double y = 0;
    bool operator==(const MapPoint&) const = default;
};

constexpr int kNeighbourRange = 100;  // house numbers either side a neighbour may lie

// The statements that read the address base's houses of a street (codes already digits).
db::Query exactHouse(const QString& street, const QString& house);
// sameSide: only houses whose number has the parity of the house's.
db::Query nearbyHouses(const QString& street, int house, bool sameSide);

// The point of the nearer existing neighbour within the range, the upper one on a tie;
// 0, 0 when none is, or when a number cannot be read.
MapPoint nearestNeighbour(const QList<NearbyHouse>& houses, int house);

// The point of a house: its own, else the nearest neighbour on its side, then on either side;
// 0, 0 on any failure.
MapPoint housePoint(const QString& street, const QString& house);

// Writes an animal's addresses: each change of its address and its link together.
class AnimalAddressStore {
  public:
    // The address row being inserted gets its key from the database, read back.
    static void insert(db::RecordSet& address, int animal);
    static void update(db::RecordSet& address);
    // The address and the animal's link to it.
    static void remove(int animal, int address);
};

}  // namespace orbadil::registry
