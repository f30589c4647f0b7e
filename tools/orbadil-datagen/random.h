#pragma once

#include <cstdint>
#include <span>

namespace orbadil::datagen {

// The families of values, each drawn from its own stream so that one table's values do not
// depend on how many numbers another table took.
enum class Stream : std::uint64_t {
    Town = 1,
    Street,
    Neighbourhood,
    Owner,
    OwnerAddress,
    AnimalOwners,
    Animal,
    Vaccination,
    Professional,
    Attendance,
    Documents,
    Map,
    Draft,
};

// xoshiro256** seeded through splitmix64: small, fast and the same on every platform.
class Random {
  public:
    // The stream of one entity: the same (seed, stream, index) always gives the same numbers.
    Random(std::uint64_t seed, Stream stream, std::uint64_t index = 0);

    std::uint64_t next();
    // Uniform in [0, bound); bound > 0.
    std::uint32_t below(std::uint32_t bound);
    // Uniform in [low, high].
    int between(int low, int high);
    // True with the given probability in thousandths.
    bool perMille(int chance) { return below(1000) < std::uint32_t(chance); }
    // An index in [0, size) that favours the first entries, as real name frequencies do.
    std::uint32_t skewed(std::uint32_t size);

    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[below(std::uint32_t(items.size()))];
    }

  private:
    std::uint64_t state_[4];
};

// splitmix64's mixing step: a cheap, well spread hash of a number.
std::uint64_t mix(std::uint64_t value);

}  // namespace orbadil::datagen
