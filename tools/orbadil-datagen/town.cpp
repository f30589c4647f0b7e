/*
 * Builds the synthetic town in three passes that must run in order: neighbourhoods, then streets
 * that point into them, then houses laid along the streets, with postcodes handed out street by
 * street. Each neighbourhood and each street draws from a Random made from the seed, its stream
 * and its own index; all houses share one Town stream. Names come from the word lists and are cut
 * to fixed widths, and neighbourhood names are made unique with numerals. Postcodes and plane
 * coordinates are not stored but are worked out from a street and a house number.
 */
#include "orbadil-datagen/town.h"

#include <cmath>
#include <set>

#include "db/schema/demoaddress.h"
#include "orbadil-datagen/random.h"
#include "orbadil-datagen/textline.h"
#include "orbadil-datagen/words.h"

namespace orbadil::datagen {

namespace {

namespace demo = db::schema::detail::demo;

// The first street's first postcode; each street then takes two numbers per stretch, one for each
// side.
constexpr int kFirstPostcode = 30110000;
constexpr std::size_t kNameWidth = 50;

struct Weighted {
    std::string_view text;
    int weight;
};

// Street types of the demo's tipologradouro, as often as a town has them.
constexpr Weighted kStreetTypes[] = {{"RUA", 720}, {"AVE", 90}, {"TRV", 70}, {"ALA", 40},
                                     {"PCA", 30},  {"BEC", 30}, {"ROD", 20}};

constexpr Weighted kNeighbourhoodTypes[] = {{"BAIRRO", 500}, {"VILA", 150},    {"JARDIM", 150},
                                            {"PARQUE", 80},  {"CONJUNTO", 70}, {"RESIDENCIAL", 50}};

// Draws below the sum of the weights and walks the items, subtracting each weight. For street
// types the total is 1000, so a draw of 750 passes RUA (750 - 720 = 30) and lands on AVE, since 30
// < 90.
template <std::size_t N>
std::string_view weighted(Random& random, const Weighted (&items)[N]) {
    int total = 0;
    for (const Weighted& w : items) total += w.weight;
    int draw = int(random.below(std::uint32_t(total)));
    for (const Weighted& w : items) {
        if (draw < w.weight) return w.text;
        draw -= w.weight;
    }
    // Reached only when the weights sum to zero or less.
    return items[0].text;
}

void personName(Random& random, TextLine& out) {
    // About 300 in 1000 names are female. The index is drawn with skewed(), which favours the
    // lists' earlier entries.
    const words::Names& firsts = random.perMille(300) ? words::femaleNames() : words::maleNames();
    out.add(firsts[random.skewed(firsts.size())]).add(' ');
    out.add(words::surnames()[random.skewed(words::surnames().size())]);
}

void streetName(Random& random, TextLine& out) {
    const std::uint32_t kind = random.below(100);
    // Out of 100: 35 person names, 20 plants, 15 places, 5 dates, 12 saints and 13 numbered
    // PROJETADA streets.
    if (kind < 35) {
        if (random.perMille(600)) out.add(random.pick(words::streetTitles())).add(' ');
        personName(random, out);
    } else if (kind < 55) {
        out.add(random.pick(words::streetPlants()));
    } else if (kind < 70) {
        out.add(random.pick(words::streetPlaces()));
    } else if (kind < 75) {
        out.add(random.pick(words::streetDates()));
    } else if (kind < 87) {
        out.add(random.pick(words::saints()));
    } else {
        out.add("PROJETADA ").number(random.between(1, 999));
    }
    out.cutToWidth(kNameWidth);
}

void neighbourhoodName(Random& random, std::string_view type, TextLine& out) {
    if (type == "VILA") {
        out.add("VILA ");
        if (random.perMille(500))
            out.add(random.pick(words::saints()));
        else
            out.add(words::surnames()[random.below(words::surnames().size())]);
    } else if (type == "JARDIM" || type == "PARQUE") {
        out.add(type).add(' ');
        out.add(random.perMille(500) ? random.pick(words::streetPlants())
                                     : random.pick(words::streetPlaces()));
    } else if (type == "CONJUNTO") {
        out.add("CONJUNTO HABITACIONAL ");
        personName(random, out);
    } else if (type == "RESIDENCIAL") {
        out.add("RESIDENCIAL ").add(random.pick(words::neighbourhoodWords()));
    } else {
        out.add(random.perMille(700) ? random.pick(words::neighbourhoodWords())
                                     : random.pick(words::saints()));
    }
    // Neighbourhood names are cut to 45 characters, five short of a street name.
    out.cutToWidth(kNameWidth - 5);
}

// Names repeat across a big town; the register tells them apart with a numeral.
std::string distinctName(std::string name, std::set<std::string>& taken) {
    // The first copy keeps the plain name, the next five take II to VI, and later ones take a
    // number from 7 upwards; for example, the third "VILA ROSA" becomes "VILA ROSA III".
    static constexpr std::string_view kNumerals[] = {"", " II", " III", " IV", " V", " VI"};
    for (std::size_t i = 0;; ++i) {
        std::string candidate = i < std::size(kNumerals) ? name + std::string(kNumerals[i])
                                                         : name + ' ' + std::to_string(i + 1);
        // insert() reports false when the candidate is already taken, and the loop moves on to the
        // next suffix.
        if (taken.insert(candidate).second) return candidate;
    }
}

double rounded(double value) {
    // Rounds to two decimals, that is, to the centimetre.
    return std::round(value * 100.0) / 100.0;
}

}  // namespace

Town::Town(std::uint64_t seed, const Plan& plan, const Keys& keys) {
    // The order matters: buildStreets() reads neighbourhoods_ through primary(), and buildHouses()
    // reads streets_.
    buildNeighbourhoods(seed, plan, keys);
    buildStreets(seed, plan, keys);
    buildHouses(seed, plan);
}

void Town::buildNeighbourhoods(std::uint64_t seed, const Plan& plan, const Keys& keys) {
    std::vector<const demo::CoverageArea*> areas;
    // Only active coverage areas take neighbourhoods.
    for (const demo::CoverageArea& a : demo::coverageAreas())
        if (a.active) areas.push_back(&a);
    std::set<std::string> taken;
    neighbourhoods_.reserve(plan.neighbourhoods);
    for (std::uint32_t i = 0; i < plan.neighbourhoods; ++i) {
        Random random(seed, Stream::Neighbourhood, i);
        const std::string_view type = weighted(random, kNeighbourhoodTypes);
        TextLine name;
        neighbourhoodName(random, type, name);
        const demo::CoverageArea& area = *areas[random.below(std::uint32_t(areas.size()))];
        // Keys run on from keys.neighbourhood in index order. About 950 in 1000 neighbourhoods are
        // 'P'.
        neighbourhoods_.push_back({keys.neighbourhood + int(i), type,
                                   distinctName(std::string(name.view()), taken),
                                   random.perMille(950) ? 'P' : 'O', area.code, area.district});
    }
}

// The first of the neighbourhoods from `from` on that the street lists offer ('P'), where a
// street's houses lie; the others may be of any kind.
std::uint32_t Town::primary(std::uint32_t from) const {
    const std::uint32_t count = std::uint32_t(neighbourhoods_.size());
    // Scans forward from `from`, wrapping around the end; if no neighbourhood is 'P', `from`
    // itself is returned.
    for (std::uint32_t i = 0; i < count; ++i)
        if (neighbourhoods_[(from + i) % count].kind == 'P') return (from + i) % count;
    return from;
}

// Neighbouring streets lie in the same neighbourhood; a few cross into the next ones.
void Town::buildStreets(std::uint64_t seed, const Plan& plan, const Keys& keys) {
    const std::uint32_t count = std::uint32_t(neighbourhoods_.size());
    streets_.reserve(plan.streets);
    for (std::uint32_t i = 0; i < plan.streets; ++i) {
        Random random(seed, Stream::Street, i);
        Street s{};
        s.key = keys.street + int(i);
        s.type = weighted(random, kStreetTypes);
        TextLine name;
        streetName(random, name);
        s.name = name.view();
        if (random.perMille(50)) {
            name.clear();
            name.add("PROJETADA ").number(random.between(1, 999));
            s.formerName = name.view();
        }
        // Spreads the streets evenly over the neighbourhoods by index, multiplying in 64 bits so
        // that i * count cannot overflow. With 1000 streets and 50 neighbourhoods, street 420
        // starts its search at neighbourhood 21.
        const std::uint32_t home = primary(std::uint32_t(std::uint64_t(i) * count / plan.streets));
        // 150 in 1000 streets span more than one neighbourhood, and a fifth of those span three:
        // about 3% span three, 12% span two and 85% span one. The span is capped at the number of
        // neighbourhoods.
        s.neighbourhoodCount = random.perMille(150) ? (random.perMille(200) ? 3 : 2) : 1;
        s.neighbourhoodCount = std::min(s.neighbourhoodCount, count);
        for (std::uint32_t n = 0; n < s.neighbourhoodCount; ++n)
            s.neighbourhoods[n] = (home + n) % count;
        streets_.push_back(std::move(s));
    }
}

// Every street has a house; the rest go to the streets in proportion to a random length,
// avenues longer, alleys shorter.
void Town::buildHouses(std::uint64_t seed, const Plan& plan) {
    Random random(seed, Stream::Town);
    std::vector<double> lengths(streets_.size());
    double total = 0;
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        // The top 53 bits plus one, times 2^-53, give u in (0, 1], so the log never sees zero;
        // -log(u) is then an exponential length with mean 1, scaled by the factor.
        const double u = (double(random.next() >> 11) + 1.0) * 0x1.0p-53;
        const std::string_view type = streets_[i].type;
        const double factor = type == "AVE" ? 4.0 : type == "ROD" ? 2.0 : type == "BEC" ? 0.3 : 1.0;
        lengths[i] = -std::log(u) * factor;
        total += lengths[i];
    }
    // plan.houses is expected to be at least the street count, since this subtraction is unsigned.
    const std::uint64_t rest = plan.houses - streets_.size();
    std::uint64_t given = 0;
    for (std::size_t i = 0; i < streets_.size(); ++i) {
        // Truncation leaves some houses unassigned. For example, rest 10 shared over three equal
        // lengths gives 3 each, and 1 is left over.
        streets_[i].houseCount = 1 + std::uint32_t(double(rest) * lengths[i] / total);
        given += streets_[i].houseCount - 1;
    }
    // The leftover houses go one each to the streets in turn, starting from the first.
    for (std::size_t i = 0; given < rest; ++i, ++given) ++streets_[i % streets_.size()].houseCount;

    houseNumbers_.reserve(plan.houses);
    houseStreets_.reserve(plan.houses);
    int postcode = kFirstPostcode;
    for (std::uint32_t i = 0; i < streets_.size(); ++i) {
        Street& s = streets_[i];
        s.firstHouse = std::uint32_t(houseNumbers_.size());
        // Numbers rise along a street by random steps of 2 to 30, so odd and even numbers mix.
        int number = random.between(1, 30);
        for (std::uint32_t h = 0; h < s.houseCount; ++h, number += random.between(2, 30)) {
            houseNumbers_.push_back(number);
            houseStreets_.push_back(i);
        }
        s.firstPostcode = postcode;
        // Reserves two postcodes per stretch, one for the odd side and one for the even side,
        // before the next street starts.
        postcode += 2 * stretches(s);
    }
}

int Town::stretches(const Street& street) const {
    // Numbers only rise along a street, so its last house has the highest number. A last number of
    // 1000 gives one stretch, and 1001 gives two.
    const int last = houseNumbers_[street.firstHouse + street.houseCount - 1];
    return (last - 1) / kStretch + 1;
}

int Town::postcode(const Street& street, int number) const {
    // With firstPostcode 30110000 and number 1234: the stretch is 1233 / 1000 = 1, which adds 2,
    // and an even number adds 1, giving 30110003.
    return street.firstPostcode + 2 * ((number - 1) / kStretch) + (number % 2 == 0 ? 1 : 0);
}

// Plane coordinates in metres: streets in rows a block apart, houses along them.
Coordinates Town::at(std::uint32_t street, int number) const {
    // Streets sit in rows of 300 streets, 140 m apart; each house number adds 1.5 m along the
    // street, and each row of streets is 95 m further on. Even numbers lie 8.25 m on one side and
    // odd numbers on the other. Street 301, number 10 gives x 598155 and y 7790086.75.
    const double x = 598000.0 + (street % 300) * 140.0 + number * 1.5;
    const double y = 7790000.0 + (street / 300) * 95.0 + (number % 2 == 0 ? -8.25 : 8.25);
    return {rounded(x), rounded(y)};
}

}  // namespace orbadil::datagen
