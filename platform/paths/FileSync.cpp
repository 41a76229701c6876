#include "platform/paths/FileSync.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

bool syncPath(const std::filesystem::path& path, int flags) {
    int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    bool synced = ::fsync(descriptor) == 0;
    return ::close(descriptor) == 0 && synced;
}

} // namespace

bool FileSync::syncFile(const std::filesystem::path& path) {
    return syncPath(path, O_RDONLY);
}

bool FileSync::syncFolder(const std::filesystem::path& folder) {
    return syncPath(folder.empty() ? std::filesystem::path(".") : folder, O_RDONLY | O_DIRECTORY);
}
