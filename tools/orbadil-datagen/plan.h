#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace orbadil::datagen {

class SqliteFile;

// How many records of each kind a scale asks for. Scale 1 is the municipal set: half a
// million owners, a million animals.
struct Plan {
    std::uint32_t neighbourhoods;
    std::uint32_t streets;
    std::uint32_t houses;
    std::uint32_t owners;
    std::uint32_t animals;
    std::uint32_t vaccinations;
    std::uint32_t professionals;
    std::uint32_t attendances;
    std::uint32_t mapUnits;  // work units that publish a year of availability maps
    std::uint32_t drafts;    // pending draft slots, and as many transferred ones

    static Plan scaled(double scale);
};

// The first key of each synthetic table: the one after the demo data's last.
struct Keys {
    int neighbourhood = 0;
    int street = 0;
    int address = 0;
    int owner = 0;
    int account = 0;
    int animal = 0;
    int groupRow = 0;
    int history = 0;
    int vaccination = 0;
    int professional = 0;
    int attendance = 0;
    int procedure = 0;
    int unit = 0;
    int mapSlot = 0;
    int draft = 0;

    static Keys after(SqliteFile& main, SqliteFile& addressBase);
};

// The demo's reference rows the synthetic ones point at, read from the database.
struct Reference {
    struct Breed {
        int key;
        int species;
        int size;
        int coat;
    };
    std::vector<Breed> breeds;           // active ones
    std::vector<int> groups;             // active ones, the usual first
    std::vector<int> staff;              // users who register records at the counter
    std::vector<int> vaccines;           // active, besides "does not apply"
    std::vector<int> refusals;           // reasons for not vaccinating, the same
    std::vector<int> reactions;          // vaccinal occurrences, the same
    std::set<std::string> takenNumbers;  // CPFs, CNPJs and microchips already there

    static Reference read(SqliteFile& main);
};

}  // namespace orbadil::datagen
