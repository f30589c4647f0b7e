#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbadil-datagen/plan.h"

// The synthetic town's street register, built in memory before anything is written: the
// address base is written from it, and every address of the main database is one of its
// houses, so both databases agree.
namespace orbadil::datagen {

struct Neighbourhood {
    int key;
    std::string_view type;  // BAIRRO, VILA, JARDIM...
    std::string name;
    char kind;  // 'P' or 'O'
    int area;   // coverage area of the demo's
    int district;
};

struct Street {
    int key;
    std::string_view type;  // RUA, AVE...
    std::string name;
    std::string formerName;  // a second name row when not empty
    std::array<std::uint32_t, 3> neighbourhoods;
    std::uint32_t neighbourhoodCount;  // the first is where its houses lie
    std::uint32_t firstHouse;
    std::uint32_t houseCount;
    int firstPostcode;
};

struct Coordinates {
    double x;
    double y;
};

class Town {
  public:
    static constexpr int kStretch = 1000;  // house numbers per postcode stretch

    Town(std::uint64_t seed, const Plan& plan, const Keys& keys);

    const std::vector<Neighbourhood>& neighbourhoods() const { return neighbourhoods_; }
    const std::vector<Street>& streets() const { return streets_; }
    std::uint32_t houseCount() const { return std::uint32_t(houseNumbers_.size()); }
    // The street index and house number of a house index.
    std::uint32_t streetOf(std::uint32_t house) const { return houseStreets_[house]; }
    int number(std::uint32_t house) const { return houseNumbers_[house]; }
    // The street's postcode stretches of a thousand numbers each.
    int stretches(const Street& street) const;
    // A postcode covers one side ('I' odd, 'P' even) of a stretch.
    int postcode(const Street& street, int number) const;
    Coordinates at(std::uint32_t street, int number) const;

  private:
    void buildNeighbourhoods(std::uint64_t seed, const Plan& plan, const Keys& keys);
    void buildStreets(std::uint64_t seed, const Plan& plan, const Keys& keys);
    void buildHouses(std::uint64_t seed, const Plan& plan);
    std::uint32_t primary(std::uint32_t from) const;

    std::vector<Neighbourhood> neighbourhoods_;
    std::vector<Street> streets_;
    std::vector<int> houseNumbers_;
    std::vector<std::uint32_t> houseStreets_;
};

}  // namespace orbadil::datagen
