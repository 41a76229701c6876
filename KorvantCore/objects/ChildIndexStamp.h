// Counts the changes to the children of folders and frames: each one that adds, removes,
// renames or reorders a child advances it. An answer remembered from a child lookup holds as
// long as the stamp it was taken under is current.
//
// A second count advances with every change that may give a name free again: each of those
// changes but an addition, and the removal of a user-defined attribute or of a derived object
// from its origin's list. Adding can only take names, so an answer that a name is taken holds
// as long as that count is current.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ChildIndexStamp {
public:
    // All link only inside the core library, where the stamps are visible.
    static std::uint64_t current() { return stamp_; }
    static std::uint64_t nameReleases() { return nameReleases_; }
    static void advance() {
        ++stamp_;
        ++nameReleases_;
    }
    static void advanceByAddition() { ++stamp_; }
    static void noteNameRelease() { ++nameReleases_; }

private:
    // Hidden within the library, which alone asks: every call from code reads them, and an
    // exported variable would be reached through a table.
    [[gnu::visibility("hidden")]] static std::uint64_t stamp_;
    [[gnu::visibility("hidden")]] static std::uint64_t nameReleases_;
};
