#include "orbadil-datagen/documents.h"

#include <algorithm>
#include <array>

#include "db/schema/demo_p.h"
#include "orbadil-datagen/random.h"

namespace orbadil::datagen {

namespace {

namespace demo = db::schema::detail::demo;

// Odd and not a multiple of 5: coprime with every power of ten, so x -> x * k mod 10^n is a
// bijection.
constexpr std::uint64_t kMultiplier = 387420489;  // 3^18

std::string padded(std::uint64_t value, int width) {
    std::string text(std::size_t(width), '0');
    for (int i = width - 1; i >= 0; --i, value /= 10) text[std::size_t(i)] = char('0' + value % 10);
    return text;
}

bool allSame(const std::string& digits) {
    return std::all_of(digits.begin(), digits.end(), [&](char c) { return c == digits[0]; });
}

constexpr std::array<const char*, 4> kChipMakers = {"982000", "981020", "985112", "900164"};

}  // namespace

Documents::Documents(std::uint64_t seed, std::uint32_t owners, std::uint32_t animals,
                     std::set<std::string> taken)
    : offset_(mix(seed ^ 0xD0C5)), owners_(owners), animals_(animals), taken_(std::move(taken)) {}

std::uint64_t Documents::scrambled(std::uint64_t index, std::uint64_t modulus,
                                   std::uint64_t offset) const {
    // Both factors stay below 10^9, so the product fits in 64 bits.
    return ((index + offset) % modulus * kMultiplier) % modulus;
}

bool Documents::usable(const std::string& number) const {
    return !allSame(number) && !taken_.contains(number);
}

// A rejected number is replaced by the one of a spare index past the last one in use.
std::string Documents::cpf(std::uint32_t index) const {
    for (std::uint64_t i = index;; i += owners_) {
        const std::string base = padded(scrambled(i, 1000000000, offset_), 9);
        const std::string number =
            demo::withCpfCheckDigits(QString::fromLatin1(base)).toStdString();
        if (usable(number)) return number;
    }
}

std::string Documents::cnpj(std::uint32_t index) const {
    for (std::uint64_t i = index;; i += owners_) {
        const std::string base = padded(scrambled(i, 100000000, offset_ >> 8), 8) + "0001";
        const std::string number =
            demo::withCnpjCheckDigits(QString::fromLatin1(base)).toStdString();
        if (usable(number)) return number;
    }
}

std::string Documents::microchip(std::uint32_t index) const {
    for (std::uint64_t i = index;; i += animals_) {
        const std::string number = kChipMakers[i % kChipMakers.size()] +
                                   padded(scrambled(i, 1000000000, offset_ >> 16), 9);
        if (usable(number)) return number;
    }
}

}  // namespace orbadil::datagen
