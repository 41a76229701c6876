// The three tables that mix a variant, a seed number and a sub-stream number into the start
// state of a random stream. They are constants of the library: the same model seeds the same
// streams on every machine and in every version.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

struct RandomSeedTables {
    std::uint32_t variantMixTable[64];  // indexed by variant & 63
    std::uint32_t seedMixTable[128];    // indexed by seed number & 127
    std::uint32_t subStreamMixTable[8]; // indexed by sub-stream number & 7
};

// Filled at compile time, so no stream can be seeded before the tables exist.
KORVANT_CORE_API extern const RandomSeedTables randomSeedTables;
