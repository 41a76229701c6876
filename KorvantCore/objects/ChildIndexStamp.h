// Counts the changes to the children of folders and frames: each one that adds, removes,
// renames or reorders a child advances it. An answer remembered from a child lookup holds as
// long as the stamp it was taken under is current.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ChildIndexStamp {
public:
    // Both link only inside the core library, where the stamp is visible.
    static std::uint64_t current() { return stamp_; }
    static void advance() { ++stamp_; }

private:
    // Hidden within the library, which alone asks: every call from code reads it, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static std::uint64_t stamp_;
};
