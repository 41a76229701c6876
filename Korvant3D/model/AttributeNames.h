// The registered names of the settings attributes, engine-wide by key (the declaring class's
// number and the index): the name under which an attribute block is written. Each class with
// settings of its own enters its names once.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>

class KORVANT_3D_API AttributeNames {
public:
    // `names` holds `count` texts that live as long as the process, for the indexes from
    // `firstIndex` on.
    static void registerNames(std::int32_t classNumber, const char* const* names, int firstIndex,
                              int count);
    // Null for a key no class entered.
    static const char* nameOf(std::uint32_t key);
};
