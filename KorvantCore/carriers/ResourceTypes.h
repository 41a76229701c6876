// The categories a station books its units' statistics in: production (1), transport (2) and
// storage (3), with the names the method language and the dialogs show.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>

class KORVANT_CORE_API ResourceTypes {
public:
    struct Row {
        std::uint8_t type;
        const char* english;
        const char* german;
    };

    static std::span<const Row> rows();
    // The type's name in the language that the core's texts are shown in; null for another
    // number.
    static const char* nameOf(std::uint8_t type);
};
