/*
 * Places a house on the map from the address base and writes an animal's address rows. housePoint
 * accepts only digit codes, tries the house's own row through exactHouse, then reads nearbyHouses
 * on the same side and, when that finds nothing, on both sides, and lets nearestNeighbour pick a
 * point; any Error gives 0, 0. AnimalAddressStore stamps the audit fields from the server clock
 * and writes each address change, with the animal's link to it, inside one writeTogether call.
 */
#include "registry/animaladdress.h"

#include <cstdlib>
#include <optional>

#include "common/error.h"
#include "common/maintenance.h"
#include "db/keys.h"
#include "db/quoting.h"
#include "db/recordset.h"

namespace orbadil::registry {

namespace {

// Every house statement runs on this connection, not the main one.
const QString kAddressBase = QStringLiteral("DB_Padrao");
// The statements' form of the house number: the first five characters of Num_Imov as an int, the
// same rule houseNumber applies on this side.
const QString kHouseNumber = QStringLiteral("convert(int, Substring(Num_Imov, 1, 5))");

// The first five characters, trimmed, read as an int; "57A" fails and gives nullopt, as does an
// empty text.
std::optional<int> houseNumber(const QString& numImov) {
    bool ok = false;
    const int number = numImov.left(5).trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

// Opens the statement and collects every row in the order the statement returns them.
QList<NearbyHouse> readHouses(db::Query& q) {
    q.open();
    QList<NearbyHouse> houses;
    for (; !q.eof(); q.next())
        houses.append({q.text(QStringLiteral("Num_Imov")), q.number(QStringLiteral("Val_Cood_X")),
                       q.number(QStringLiteral("Val_Cood_Y"))});
    return houses;
}

}  // namespace

// The codes are spliced into the text unquoted, which is why housePoint lets only digits through.
db::Query exactHouse(const QString& street, const QString& house) {
    db::Query q(kAddressBase);
    q.add(
        QStringLiteral("select Val_Cood_X, Val_Cood_Y   from LogradouroImovel where NUM_LOGR = ") +
        street + QStringLiteral(" and ") + QStringLiteral("      NUM_IMOV = ") + house);
    return q;
}

// Rows within kNeighbourRange of the house: for house 57 that is numbers -43 to 157.
db::Query nearbyHouses(const QString& street, int house, bool sameSide) {
    db::Query q(kAddressBase);
    q.add(QStringLiteral("Select Num_Imov, Val_Cood_X, Val_Cood_Y From logradouroimovel Where "
                         "Num_Logr = ") +
          street);
    q.add(QStringLiteral("  and ") + kHouseNumber + QStringLiteral(" >= ") +
          QString::number(house - kNeighbourRange));
    q.add(QStringLiteral("  and ") + kHouseNumber + QStringLiteral(" <= ") +
          QString::number(house + kNeighbourRange));
    // For an odd house only rows where n differs from 2 * (n / 2), that is odd numbers, are kept;
    // for an even house only those where they are equal.
    if (sameSide && house % 2 != 0)
        q.add(
            QStringLiteral("  and convert(int, Substring(Num_Imov, 1, 5))<>(2 * convert(int, "
                           "convert(int, Substring(Num_Imov, 1, 5))/2)) "));
    else if (sameSide)
        q.add(
            QStringLiteral("  and convert(int, Substring(Num_Imov, 1, "
                           "5))=(2 * convert(int,convert(int,Substring(Num_Imov, 1, 5))/2))"));
    q.add(QStringLiteral("  Order By Num_Imov "));
    return q;
}

// The rows come in text order ("100" before "51"), so both neighbours are sought over all of
// them rather than where the walk would stop.
MapPoint nearestNeighbour(const QList<NearbyHouse>& houses, int house) {
    std::optional<std::pair<int, MapPoint>> lower, upper;
    for (const NearbyHouse& h : houses) {
        const std::optional<int> number = houseNumber(h.number);
        // One unreadable number makes the whole result 0, 0, not just that row.
        if (!number) return {};
        const std::pair<int, MapPoint> found{*number, {h.x, h.y}};
        // A number equal to the house counts as the lower neighbour.
        if (*number > house) {
            if (!upper || *number < upper->first) upper = found;
        } else if (!lower || *number > lower->first) {
            lower = found;
        }
    }
    const auto distance = [house](const auto& n) { return n ? std::abs(house - n->first) : -1; };
    const auto within = [&](const auto& n) { return n && distance(n) <= kNeighbourRange; };
    // Worked case: house 57 with neighbours 51 and 63 gives distances 6 and 6; the lower one is
    // not strictly nearer, so 63's point is returned.
    if (within(lower) && (!within(upper) || distance(lower) < distance(upper)))
        return lower->second;
    return within(upper) ? upper->second : MapPoint{};
}

MapPoint housePoint(const QString& street, const QString& house) {
    bool ok = false;
    const int number = house.toInt(&ok);
    // Both codes must be digits and the house must parse as an int before any statement is built.
    if (!db::isDigitsOnly(street) || street.isEmpty() || !db::isDigitsOnly(house) || !ok) return {};
    try {
        db::Query exact = exactHouse(street, house);
        exact.open();
        if (!exact.eof())
            return {exact.number(QStringLiteral("Val_Cood_X")),
                    exact.number(QStringLiteral("Val_Cood_Y"))};
        // No exact row: first the neighbours of the same parity, then either side only when that
        // finds none.
        db::Query side = nearbyHouses(street, number, true);
        QList<NearbyHouse> houses = readHouses(side);
        if (houses.isEmpty()) {
            db::Query both = nearbyHouses(street, number, false);
            houses = readHouses(both);
        }
        return nearestNeighbour(houses, number);
    } catch (const Error&) {
        return {};
    }
}

void AnimalAddressStore::insert(db::RecordSet& address, int animal) {
    stampAudit(address, true, db::serverNow());
    // The link is inserted after the address is written, in the same transaction, so it uses the
    // key just read back and neither row is kept without the other.
    db::writeTogether({&address}, [&] {
        address.write();
        db::Query link;
        link.add(QStringLiteral(" insert into Endereco_Animal (id_animal, id_endereco)  "))
            .add(QStringLiteral(" values  "))
            .add(QStringLiteral(" (:pAnimal, :pEndereco) "));
        link.setParam(QStringLiteral("pAnimal"), animal);
        link.setParam(QStringLiteral("pEndereco"), address.value(QStringLiteral("Id_Endereco")));
        link.exec();
    });
}

void AnimalAddressStore::update(db::RecordSet& address) {
    stampAudit(address, false, db::serverNow());
    db::writeTogether({&address}, [&] { address.write(); });
}

void AnimalAddressStore::remove(int animal, int address) {
    // The link goes first, then the address row itself, both in one transaction.
    db::writeTogether({}, [&] {
        db::Query del;
        del.add(QStringLiteral(" delete from endereco_animal "))
            .add(QStringLiteral(" where id_endereco = :pEndereco and id_animal = :pAnimal"));
        del.setParam(QStringLiteral("pEndereco"), address);
        del.setParam(QStringLiteral("pAnimal"), animal);
        del.exec();
        del.clear();
        del.add(QStringLiteral(" delete from endereco "))
            .add(QStringLiteral(" where id_endereco = :pEndereco "));
        del.setParam(QStringLiteral("pEndereco"), address);
        del.exec();
    });
}

}  // namespace orbadil::registry
