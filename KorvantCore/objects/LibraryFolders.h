// The library folders of the loaded model: finding the folder that is a given library, known by
// its path or by one of the paths it had before.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class NwObjFolder;

class KORVANT_CORE_API LibraryFolders {
public:
    // The folder, or the first folder inside it (sub-folders from the last), whose path or one
    // of whose alternative paths (without language tag) equals one of the names, compared
    // without regard to case; null when none does.
    static NwObjFolder* findLibraryFolder(NwObjFolder& folder,
                                          const std::vector<std::string>& names);
};
