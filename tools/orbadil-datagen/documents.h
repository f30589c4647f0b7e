#pragma once

#include <cstdint>
#include <set>
#include <string>

// Taxpayer numbers and microchips that never repeat: each comes from its index through a
// bijection, so a million of them need no set to stay unique.
namespace orbadil::datagen {

class Documents {
  public:
    // taken: numbers already in the database (the demo's), which are never handed out.
    // owners and animals: how many indices are in use; those past them are spares.
    Documents(std::uint64_t seed, std::uint32_t owners, std::uint32_t animals,
              std::set<std::string> taken);

    // 11 digits with valid check digits, not all the same digit; index: the owner's.
    std::string cpf(std::uint32_t index) const;
    // 14 digits: 8 of the company, branch 0001, and valid check digits; index: the owner's.
    std::string cnpj(std::uint32_t index) const;
    // 15 digits: a maker's prefix and nine digits; index: the animal's.
    std::string microchip(std::uint32_t index) const;

  private:
    std::uint64_t scrambled(std::uint64_t index, std::uint64_t modulus, std::uint64_t offset) const;
    bool usable(const std::string& number) const;

    std::uint64_t offset_;
    std::uint32_t owners_;
    std::uint32_t animals_;
    std::set<std::string> taken_;
};

}  // namespace orbadil::datagen
