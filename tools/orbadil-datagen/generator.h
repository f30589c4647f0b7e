#pragma once

#include <QString>
#include <cstdint>

#include "orbadil-datagen/plan.h"

namespace orbadil::datagen {

class Progress;

inline constexpr std::uint64_t kDefaultSeed = 20240917;

struct Options {
    QString dir;
    double scale = 1.0;
    std::uint64_t seed = kDefaultSeed;
    bool replace = false;  // delete the databases that hold data and write them again
};

struct Outcome {
    Keys firstKeys;  // the first synthetic key of each table
    qint64 rows = 0;
    double loadSeconds = 0;
    double indexSeconds = 0;
    double analyzeSeconds = 0;
};

// Writes the three embedded databases into a folder: the program's schema and demo data, the
// synthetic rows after them, then the indexes and the planner's statistics. Refuses a folder
// whose databases hold data unless told to replace them. Throws Error; on failure the files
// it was writing are removed.
Outcome generate(const Options& options, Progress& progress);

}  // namespace orbadil::datagen
