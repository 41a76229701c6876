// The makers of new empty lists of the kinds whose classes lie above the list classes (time
// sequences): a variable or attribute declared with such a kind gets its list from here.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class List;

class KORVANT_CORE_API ListKindFactory {
public:
    using Creator = List* (*)();
    struct Registration {
        std::uint8_t kind;
        Creator creator;
    };

    static void add(const Registration& registration);
    // Null for a kind that the list classes make themselves.
    static Creator find(std::uint8_t kind);
};
