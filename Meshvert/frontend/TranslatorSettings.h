// The settings with which a translator drives the JT exporter, with their defaults: where the
// files go, how they are split, levels of detail and their tolerances, format and clean-up.
#pragma once

#include "Meshvert/frontend/Text.h"

#include <array>
#include <cstdint>

namespace meshvert {

inline constexpr int maxLevelsOfDetail = 10;

struct TranslatorSettings {
    using LevelValues = std::array<float, maxLevelsOfDetail>;

    Text OutputDirectory{"./"};
    // Empty while none is set.
    Text CommonPartsPath;
    bool compression = true;
    bool triStripOpt = true;
    bool seamSewing = true;
    float seamSewingTol = 0.001f;
    bool partMonitor = false;
    // 32 RELATIVE, 33 ABSOLUTE.
    std::int32_t chordalOption = 32;
    // 4 PER_PART, 5 MIMIC, 6 FULL_SHATTER, 7 MONOLITHIC.
    std::int32_t structureOption = 4;
    // 0 assembly and parts, 1 assembly only, 2 parts only.
    std::int32_t writeWhichFiles = 0;
    // 0 PART_AND_ASM, 1 ASM_ONLY, 2 PART_ONLY, 3 NONE.
    std::int32_t pmiOption = 3;
    bool includeBrep = true;
    // 0 automatic, else the format's number (64 ... 100).
    std::int32_t JtFileFormat = 0;
    bool useQuillonFormat = false;
    bool includeGeom = true;
    // 0 SINGLE, 1 DOUBLE.
    std::int32_t brepPrecision = 1;
    bool autoNameSanitize = true;
    bool deleteUnusedParts = false;
    bool updateChangedPartsOnly = false;
    bool verboseReporting = false;
    bool writeAsciiAssembly = false;
    bool singlePartsNoAssem = false;
    bool autoLowLODgeneration = true;
    bool smartLODgeneration = false;
    std::int32_t numLODs = 3;
    // Per level of detail, index 0 for level 1.
    LevelValues chordal{0.001f, 0.0035f, 0.01f};
    LevelValues angular{20.0f};
    LevelValues length{};
    LevelValues featureSuppression{};
    LevelValues simplify{1.0f, 0.4f, 0.1f};
};

} // namespace meshvert
