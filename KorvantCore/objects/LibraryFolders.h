// The library folders of the loaded model: finding the folder that is a given library, known by
// its path or by one of the paths it had before.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class NwObj;
class NwObjFolder;

class KORVANT_CORE_API LibraryFolders {
public:
    static constexpr std::uint32_t onlyFolderMessage = 8285;
    static constexpr std::uint32_t subLibraryMessage = 9286;
    static constexpr std::uint32_t outsideOriginsMessage = 8559;
    static constexpr std::size_t listedOrigins = 10;

    // Why the object may not be (or be saved as) a library: it is no folder or the root
    // folder (8285), it lies in a library or holds one (9286), or classes inside it derive
    // from classes outside every library (8559, the first ten paths). None when it may.
    static std::optional<std::string> checkCanBeLibrary(NwObj& object);

    // The folder, or the first folder inside it (sub-folders from the last), whose path or one
    // of whose alternative paths (without language tag) equals one of the names, compared
    // without regard to case; null when none does.
    static NwObjFolder* findLibraryFolder(NwObjFolder& folder,
                                          const std::vector<std::string>& names);
    // Deletes a library folder or basic object with its toolbox button. A folder it leaves
    // empty, or holding only its palette toolbar, goes too, and `parent` is then null. Methods
    // the deletion queued run before it returns.
    static void deleteLibraryFolder(NwObj& object, NwObjFolder*& parent);
};
