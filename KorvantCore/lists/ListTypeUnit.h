// The unit a list data type shows its values in: the currency for money, the display unit of
// lengths, weights, speeds and accelerations.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ListTypeUnit {
public:
    // Null for a type without unit.
    static const char* of(std::uint8_t dataType);
};
