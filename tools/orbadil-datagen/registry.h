#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "orbadil-datagen/documents.h"
#include "orbadil-datagen/plan.h"
#include "orbadil-datagen/random.h"
#include "orbadil-datagen/stamps.h"
#include "orbadil-datagen/textline.h"

// The synthetic owners and animals. Each record is a pure function of the seed and its index,
// so every table that repeats a record's values (an owner in proprietario, endereco and
// usuario) computes them again instead of keeping a million records in memory.
namespace orbadil::datagen {

class Town;

// When and by whom a row was written.
struct Audit {
    Day day;
    int second;
    int staff;
};

// Where an owner lives, and when the counter registered them.
struct Residence {
    std::uint32_t house;
    TextLine complement;
    Audit registered;
};

struct Owner {
    int key;
    bool company;
    bool active;
    TextLine name;
    TextLine email;
    TextLine landline;
    TextLine mobile;
    TextLine message;
    TextLine identityCard;
    std::string document;
    int unit;
    Residence residence;
    bool modified;
    Audit modification;
    int account;               // 0 without a web account
    std::string_view blocked;  // the web account's: "NÃO", "SIM" (here) or "WEB" (the portal)
};

struct Animal {
    int key;
    std::uint32_t owner;       // index of the current owner
    std::uint32_t firstOwner;  // index of the owner who registered it
    bool transferred;
    Audit transfer;
    int species;
    int breed;
    int size;
    int coat;
    TextLine name;
    char sex;  // 'M' or 'F'
    bool birthKnown;
    Day birth;
    bool sterilised;
    TextLine microchip;
    TextLine colour;
    TextLine marks;
    TextLine pedigree;
    TextLine remarks;
    int group;
    Audit registered;
    bool modified;
    Audit modification;
    bool ownHouse;  // lives apart from its owner
    std::uint32_t house;
};

// What attendances and vaccinations need of an animal, kept for all of them.
struct AnimalFacts {
    Day registered;
    std::uint8_t species;
    char sex;
};

class Registry {
  public:
    Registry(std::uint64_t seed, const Plan& plan, const Keys& keys, const Town& town,
             const Reference& reference);

    std::uint64_t seed() const { return seed_; }
    const Plan& plan() const { return plan_; }
    std::uint32_t owners() const { return plan_.owners; }
    std::uint32_t animals() const { return plan_.animals; }
    const Keys& keys() const { return keys_; }
    const Reference& reference() const { return reference_; }

    Owner owner(std::uint32_t index) const;
    Residence residence(std::uint32_t ownerIndex) const;
    Animal animal(std::uint32_t index) const;
    const AnimalFacts& facts(std::uint32_t animal) const { return facts_[animal]; }
    std::uint32_t ownerOf(std::uint32_t animal) const { return animalOwners_[animal]; }
    // How many animals belong to the first `owners` owners: animals are numbered owner by
    // owner, oldest owner first.
    std::uint32_t animalsOfFirstOwners(std::uint32_t owners) const;
    // An animal registered by that day, whose owner came by then (any animal, early on).
    std::uint32_t animalKnownBy(Random& random, Day day) const;
    // The day an owner was registered: owners are numbered in the order they came.
    Day ownerDay(std::uint32_t index) const;

    int ownerAddressKey(std::uint32_t owner) const { return keys_.address + int(owner); }
    int animalAddressKey(std::uint32_t animal) const;
    // The address the animal moved to with its new owner; 0 when it never changed owners.
    int movedAddressKey(std::uint32_t animal) const;
    std::uint32_t transfers() const { return transfers_; }
    std::uint32_t accounts() const { return accounts_; }

    // A registration audit by a staff member in office hours.
    Audit audit(Random& random, Day day) const;

  private:
    void assignAnimals();
    void numberAccounts();
    void numberTransfers();
    void identify(Random& random, std::uint32_t index, Owner& owner) const;
    void describe(Random& random, Animal& animal) const;
    void identify(Random& random, std::uint32_t index, Animal& animal) const;

    std::uint64_t seed_;
    Plan plan_;
    Keys keys_;
    const Town& town_;
    const Reference& reference_;
    Documents documents_;
    std::vector<std::uint32_t> animalOwners_;
    std::vector<std::uint32_t> firstAnimals_;  // per owner, and one past the last
    std::vector<int> accountKeys_;             // per owner, 0 without an account
    std::vector<int> movedKeys_;               // per animal, 0 without a transfer
    std::vector<AnimalFacts> facts_;
    std::vector<std::vector<Reference::Breed>> breeds_;  // by species key
    std::uint32_t accounts_ = 0;
    std::uint32_t transfers_ = 0;
};

}  // namespace orbadil::datagen
