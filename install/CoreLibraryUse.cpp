#include "install/CoreLibraryUse.h"

#include "platform/process/LibraryUsers.h"

#include <fstream>

bool CoreLibraryUse::replaceable(const std::filesystem::path& coreLibrary) {
    if (!std::ifstream(coreLibrary, std::ios::binary))
        return true;
    // Opened for reading and writing, the file is neither truncated nor changed.
    const bool writable =
        std::fstream(coreLibrary, std::ios::binary | std::ios::in | std::ios::out).is_open();
    return writable && !LibraryUsers::anyMaps(coreLibrary);
}
