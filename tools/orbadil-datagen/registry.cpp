#include "orbadil-datagen/registry.h"

#include <algorithm>

#include "db/schema/demo_p.h"
#include "orbadil-datagen/people.h"
#include "orbadil-datagen/town.h"
#include "orbadil-datagen/words.h"

namespace orbadil::datagen {

namespace {

namespace key = db::schema::detail::demo::key;

// Where owners are registered: mostly the sterilisation units.
constexpr int kUnits[] = {key::kSurgeryUnit,   key::kSurgeryUnit, key::kWestUnit,
                          key::kNortheastUnit, key::kTarvelaUnit, key::kAdminUnit};

constexpr int kAccountChance = 750;  // owners with a web portal account, in thousandths
constexpr int kTransferChance = 30;  // animals that changed owners

// One draw decides: a value (fill), an empty text, or null, as often as given in thousandths.
template <typename Fill>
void sometimes(Random& random, TextLine& line, int value, int empty, Fill fill) {
    const int draw = int(random.below(1000));
    if (draw < value)
        fill();
    else if (draw >= value + empty)
        line.markNull();
}

void spacedMicrochip(const std::string& digits, TextLine& out) {
    for (std::size_t i = 0; i < digits.size(); i += 3) {
        if (i > 0) out.add(' ');
        out.add(std::string_view(digits).substr(i, 3));
    }
}

}  // namespace

Registry::Registry(std::uint64_t seed, const Plan& plan, const Keys& keys, const Town& town,
                   const Reference& reference)
    : seed_(seed),
      plan_(plan),
      keys_(keys),
      town_(town),
      reference_(reference),
      documents_(seed, plan.owners, plan.animals, reference.takenNumbers) {
    for (const Reference::Breed& b : reference.breeds) {
        if (b.species < 0) continue;
        if (std::size_t(b.species) >= breeds_.size()) breeds_.resize(std::size_t(b.species) + 1);
        breeds_[std::size_t(b.species)].push_back(b);
    }
    assignAnimals();
    numberAccounts();
    numberTransfers();
    facts_.reserve(plan.animals);
    for (std::uint32_t j = 0; j < plan.animals; ++j) {
        const Animal a = animal(j);
        facts_.push_back({a.registered.day, std::uint8_t(a.species), a.sex});
    }
}

// Each animal draws its owner; numbering them owner by owner keeps an owner's animals together.
void Registry::assignAnimals() {
    Random random(seed_, Stream::AnimalOwners);
    std::vector<std::uint32_t> counts(plan_.owners, 0);
    for (std::uint32_t j = 0; j < plan_.animals; ++j) ++counts[random.below(plan_.owners)];
    firstAnimals_.assign(plan_.owners + 1, 0);
    animalOwners_.reserve(plan_.animals);
    for (std::uint32_t i = 0; i < plan_.owners; ++i) {
        firstAnimals_[i + 1] = firstAnimals_[i] + counts[i];
        animalOwners_.insert(animalOwners_.end(), counts[i], i);
    }
}

// The first draw of an owner's stream says whether it has an account (see owner()).
void Registry::numberAccounts() {
    accountKeys_.assign(plan_.owners, 0);
    for (std::uint32_t i = 0; i < plan_.owners; ++i)
        if (Random(seed_, Stream::Owner, i).perMille(kAccountChance))
            accountKeys_[i] = keys_.account + int(accounts_++);
}

// The first draw of an animal's stream says whether it changed owners (see animal()). The
// first owner registered before the current one, so the oldest owner has no such animal.
void Registry::numberTransfers() {
    movedKeys_.assign(plan_.animals, 0);
    const int first = keys_.address + int(plan_.owners + plan_.animals);
    for (std::uint32_t j = 0; j < plan_.animals; ++j)
        if (Random(seed_, Stream::Animal, j).perMille(kTransferChance) && animalOwners_[j] > 0)
            movedKeys_[j] = first + int(transfers_++);
}

std::uint32_t Registry::animalsOfFirstOwners(std::uint32_t owners) const {
    return firstAnimals_[std::min(owners, plan_.owners)];
}

Day Registry::ownerDay(std::uint32_t index) const {
    const std::int64_t span = kLastRegistration - kFirstDay;
    return kFirstDay + Day(std::int64_t(index) * span / plan_.owners);
}

int Registry::animalAddressKey(std::uint32_t animal) const {
    return keys_.address + int(plan_.owners + animal);
}

int Registry::movedAddressKey(std::uint32_t animal) const {
    return movedKeys_[animal];
}

constexpr int kKnownTries = 16;

std::uint32_t Registry::animalKnownBy(Random& random, Day day) const {
    const std::int64_t span = kLastRegistration - kFirstDay;
    const std::int64_t owners = std::clamp<std::int64_t>(
        (std::int64_t(day) - kFirstDay) * plan_.owners / span + 1, 1, plan_.owners);
    const std::uint32_t known =
        std::max<std::uint32_t>(1, animalsOfFirstOwners(std::uint32_t(owners)));
    // An animal of an early owner may have been registered years later; taking it anyway
    // would pile every such event on its registration day, the last one above all.
    std::uint32_t animal = random.below(known);
    for (int tries = 1; tries < kKnownTries && facts_[animal].registered > day; ++tries)
        animal = random.below(known);
    return animal;
}

Audit Registry::audit(Random& random, Day day) const {
    const int second = random.between(8 * 3600, 17 * 3600 + 1800);
    const auto& staff = reference_.staff;
    return {day, second, staff.empty() ? 0 : random.pick(std::span<const int>(staff))};
}

Residence Registry::residence(std::uint32_t ownerIndex) const {
    Random random(seed_, Stream::OwnerAddress, ownerIndex);
    Residence r{};
    r.house = random.below(town_.houseCount());
    sometimes(random, r.complement, 220, 700,
              [&] { r.complement.add(random.pick(words::complements())); });
    r.registered = audit(random, ownerDay(ownerIndex));
    return r;
}

// Name, e-mail, document and phones: a company has no identity card.
void Registry::identify(Random& random, std::uint32_t index, Owner& o) const {
    o.company = random.perMille(25);
    TextLine mail;
    if (o.company)
        people::companyName(random, o.name, &mail);
    else
        people::personName(random, random.perMille(520), o.name, &mail, true);
    sometimes(random, o.email, 550, 300, [&] { people::email(random, mail, o.email); });
    o.document = o.company ? documents_.cnpj(index) : documents_.cpf(index);
    sometimes(random, o.landline, 450, 350, [&] { people::landline(random, o.landline); });
    sometimes(random, o.mobile, 700, 200, [&] { people::mobile(random, o.mobile); });
    sometimes(random, o.message, 100, 600, [&] { people::mobile(random, o.message); });
    if (!o.company)
        sometimes(random, o.identityCard, 700, 200,
                  [&] { people::identityCard(random, o.identityCard); });
}

Owner Registry::owner(std::uint32_t index) const {
    Random random(seed_, Stream::Owner, index);
    random.next();  // the account draw, see numberAccounts()
    Owner o{};
    o.key = keys_.owner + int(index);
    o.account = accountKeys_[index];
    o.blocked = random.perMille(940) ? "NÃO" : random.perMille(500) ? "SIM" : "WEB";
    identify(random, index, o);
    o.unit = random.pick(std::span<const int>(kUnits));
    o.active = !random.perMille(20);
    o.residence = residence(index);
    o.modified = random.perMille(200);
    o.modification =
        audit(random, std::min(kLastRegistration, ownerDay(index) + random.between(1, 2000)));
    return o;
}

// Species and breed, with the breed's size and coat mostly; name and sex.
void Registry::describe(Random& random, Animal& a) const {
    a.species = random.perMille(620) ? key::kDog : key::kCat;
    static const std::vector<Reference::Breed> kNoBreeds;
    const auto& breeds =
        std::size_t(a.species) < breeds_.size() ? breeds_[std::size_t(a.species)] : kNoBreeds;
    if (!breeds.empty()) {
        const auto& breed = random.perMille(600) ? breeds.front() : random.pick(std::span(breeds));
        const auto& looks = random.perMille(850) ? breed : random.pick(std::span(breeds));
        a.breed = breed.key;
        a.size = looks.size;
        a.coat = looks.coat;
    }
    a.name.add(words::animalNames()[random.skewed(std::uint32_t(words::animalNames().size()))]);
    if (random.perMille(10)) a.name.add(' ');
    a.sex = random.perMille(500) ? 'M' : 'F';
}

// The microchip, typed with or without blanks, and what else tells the animal apart.
void Registry::identify(Random& random, std::uint32_t index, Animal& a) const {
    if (random.perMille(350)) {
        const std::string chip = documents_.microchip(index);
        if (random.perMille(80))
            spacedMicrochip(chip, a.microchip);
        else
            a.microchip.add(chip);
    } else {
        a.microchip.markNull();
    }
    sometimes(random, a.colour, 950, 50, [&] { a.colour.add(random.pick(words::colours())); });
    sometimes(random, a.marks, 150, 750, [&] { a.marks.add(random.pick(words::marks())); });
    sometimes(random, a.pedigree, 20, 880,
              [&] { a.pedigree.add("SOB-").digits(random.below(10000000), 7); });
    sometimes(random, a.remarks, 0, 900, [] {});
}

// Registered with its first owner, the same day or later; a transfer comes after both the
// registration and the new owner's.
Animal Registry::animal(std::uint32_t index) const {
    Random random(seed_, Stream::Animal, index);
    random.next();  // the transfer draw, see numberTransfers()
    Animal a{};
    a.key = keys_.animal + int(index);
    a.owner = animalOwners_[index];
    a.transferred = movedKeys_[index] != 0;
    a.firstOwner = a.transferred ? random.below(a.owner) : a.owner;
    describe(random, a);
    const Day base = ownerDay(a.firstOwner);
    const Day day =
        random.perMille(700) ? base : std::min(kLastRegistration, base + random.between(1, 1500));
    a.registered = audit(random, day);
    a.birthKnown = random.perMille(880);
    a.birth = day - random.between(60, 4000);
    a.sterilised = random.perMille(400);
    identify(random, index, a);
    const auto& groups = reference_.groups;
    a.group = groups.empty()         ? 0
              : random.perMille(850) ? groups.front()
                                     : random.pick(std::span<const int>(groups));
    a.modified = random.perMille(100);
    a.modification = audit(random, std::min(kLastRegistration, day + random.between(1, 1500)));
    const Day moved = std::max(day, ownerDay(a.owner)) + random.between(1, 400);
    a.transfer = audit(random, std::min(kLastRegistration, moved));
    a.ownHouse = random.perMille(40);
    a.house = a.ownHouse ? random.below(town_.houseCount()) : 0;
    return a;
}

}  // namespace orbadil::datagen
