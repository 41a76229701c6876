// The core's half of the class-library manager: it fills the manager's pages from the table of
// basic objects and the catalogue of class libraries, and applies them to the open model, to
// the model about to be made, or to the defaults of new models, which it stores for later runs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CManageClassLibDialog;

class KORVANT_CORE_API LibraryManager {
public:
    enum Mode { forNewModel = 0, forModel = 1, forModelLibraries = 2 };
    static constexpr std::uint32_t toolsDescription = 8302;
    static constexpr std::uint32_t standardDescription = 8303;
    static constexpr std::uint32_t freeDescription = 8304;
    static constexpr std::uint32_t licensedDescription = 8305;
    static constexpr std::uint32_t additionalCaption = 9284;
    static constexpr std::uint32_t additionalDescription = 9285;
    static constexpr std::uint32_t freeCaption = 9314;
    static constexpr std::uint32_t licensedCaption = 9315;
    static constexpr std::uint32_t standardCaption = 9321;
    static constexpr std::uint32_t folderTakenMessage = 8224;
    static constexpr std::uint32_t keepForNewModelsQuestion = 8286;
    static constexpr std::uint32_t derivedObjectsQuestion = 8324;
    static constexpr std::uint32_t libraryDerivedObjectsQuestion = 8188;

    // Lets new models offer the manager and fills the libraries page when a scan ends.
    static void install();

    // Opens the manager (or focuses the open one, changing nothing) and starts a scan of the
    // library folders unless one runs.
    static void openLibraryManager(Mode mode);
    // Fills the libraries page when it has no rows yet.
    static void fillLibrariesPage(CManageClassLibDialog& dialog);
    // "Apply" (false) or "Apply to New Models" (true).
    static void applyLibraryManager(bool saveAsDefaults);
    // Every checked library takes its highest version.
    static void selectNewestVersions();
};
