// The notice that the model holds libraries of which the catalogue knows a higher version: a
// message bar under the main window's ribbon whose button opens the library manager.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class ClassLibraryCatalog;
class NwObjFolder;

class KORVANT_CORE_API OutdatedLibraries {
public:
    static constexpr std::uint32_t noticeText = 9291;
    static constexpr std::uint32_t buttonText = 9292;
    static constexpr std::uint32_t buttonToolTip = 9293;

    // Whether the folder is a library whose catalogue entry has a higher version than the
    // folder's, or holds one (sub-folders from the last). A library the catalogue does not know
    // is not outdated.
    static bool hasOutdatedLibrary(const NwObjFolder& folder, const ClassLibraryCatalog& catalog);
    // The bar goes, and comes back when the model holds an outdated library.
    static void checkOutdatedLibraries();
    // Whether the bar was shown in this run of the program.
    static bool noticeShown();
};
