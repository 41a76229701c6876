// The destinations that older files stored with the unit instead of with the turntable that
// holds it: collected while a file is read, resolved by the first turntable that relocates and
// dropped once the whole model has been read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class MatToken;
class NwObj;

class KORVANT_CORE_API TokenTargetList {
public:
    static void add(MatToken& unit, std::uint64_t objectNumber);
    // Replaces the object numbers by objects once per load; a missing one is reported.
    static void relocateOnce();
    // The target stored for the unit, or null.
    static NwObj* targetOf(const MatToken& unit);
};
