// Editing the library properties of a folder in the library information dialog: a folder
// becomes a library there, or stops being one when its name is emptied.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class NwObj;

class KORVANT_CORE_API LibraryInfoEditor {
public:
    static constexpr std::uint32_t emptyNameQuestion = 8313;

    // Whether the dialog ended with OK; false for an object that is no folder or a folder that
    // may not become a library (9286 shown).
    static bool editLibraryInfo(NwObj& object, bool hideAlternativePaths);
};
