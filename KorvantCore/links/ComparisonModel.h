// Compares the open model with a model file, or with an object or library file: the file is
// read into a palette of its own beside the open model, the two root folders are compared, the
// window shows the result with both files' versions and paths, and the second model is freed
// again. The open model is never changed by the reading.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/OpenErrorReport.h"

#include <cstdint>
#include <filesystem>
#include <string>

class CompPalete;
class ObjFileReader;

class KORVANT_CORE_API ComparisonModel {
public:
    // An empty path asks the user for the file; false when cancelled or when the file cannot
    // be compared (a message says why). With errorText the first error comes back as text
    // instead of a box; with failure why the file did not open.
    static bool openModelToCompare(const std::filesystem::path& path,
                                   std::string* errorText = nullptr,
                                   OpenErrorReport::Failure* failure = nullptr);

    // The second model's palette with its empty folder, the numbering of read items starting
    // at 10; freeComparisonModel destroys it and restores the numbering.
    static CompPalete* createComparisonPalette();
    static void freeComparisonModel();
};
