// Which entries of the completion list the editor's list box shows: the editor passes three
// bytes, the first with two source bits, the second with member-category bits, the third with
// kind bits; an entry shows when its category bit and its kind bit are both set.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/PathExtension.h"

#include <cstdint>

struct KORVANT_CORE_API PathExtensionFilter {
    std::uint8_t sources = 0;
    std::uint8_t categories = 0;
    std::uint8_t kinds = 0;

    // Whether the list box shows the entry on the given line of the method.
    bool admits(const PathExtension& entry, int line) const;
};
