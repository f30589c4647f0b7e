#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The invented vocabulary of the synthetic town, upper case with accents as it is typed.
namespace orbadil::datagen::words {

using List = std::span<const std::string_view>;

// Names with their lower-case ASCII form, for e-mail addresses.
class Names {
  public:
    explicit Names(List names);
    std::string_view operator[](std::uint32_t i) const { return names_[i]; }
    std::string_view plain(std::uint32_t i) const { return plain_[i]; }
    std::uint32_t size() const { return std::uint32_t(names_.size()); }

  private:
    List names_;
    std::vector<std::string> plain_;
};

const Names& maleNames();
const Names& femaleNames();
const Names& surnames();
List particles();  // DE, DA, DOS...

List companyKinds();
List companySuffixes();

List streetTitles();
List streetPlants();  // "DAS ACÁCIAS", "DOS IPÊS"
List streetPlaces();
List streetDates();
List saints();
List neighbourhoodWords();

List animalNames();
List colours();
List marks();
List complements();
List mailDomains();

// Lower-case ASCII of an upper-case name: accents, blanks and apostrophes go.
std::string plainText(std::string_view name);

}  // namespace orbadil::datagen::words
