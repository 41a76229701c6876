// Before an export writes its 3D part into an existing compound file, the file's other content
// is kept: the file becomes its ".bak" copy beside it, and a new file of the old path takes
// every element of the copy but the 3D part's two streams. The copy stays as the previous file.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <filesystem>

class KORVANT_3D_API ExportFileKeeper {
public:
    static constexpr const char* backupSuffix = ".bak";

    // True when nothing needs keeping (no file, or one that is no compound file or cannot be
    // written) or the new file holds the kept content; false, with the file back as it was,
    // when a step fails.
    static bool keepOtherContent(const std::filesystem::path& path);
    static std::filesystem::path backupPath(const std::filesystem::path& path);
};
