#include "StorageFolder.h"

#include "MetrivaLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace Metriva {
namespace {

constexpr mode_t ownerOnlyFolder = 0700;

struct FolderState {
    std::mutex mutex;
    std::string alternate;
    std::string computed;
    bool wasComputed = false;
};

FolderState& folderState() {
    static FolderState state;
    return state;
}

std::string environmentText(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool isFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

enum class FolderKind { Missing, Own, Foreign };

// Only a real folder of this user that nobody else may write to is ours: a link or a folder
// others can change would let them read or replace the records and storage.
FolderKind folderKind(const std::string& path) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? FolderKind::Missing : FolderKind::Foreign;
    const bool own = S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
                     (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
    return own ? FolderKind::Own : FolderKind::Foreign;
}

// Makes the sub-folder owner-only when missing; empty when that fails or it is not ours.
std::string subFolder(const std::string& parent, const char* name, const char* createdMessage) {
    const std::string path = joinPath(parent, name);
    const FolderKind kind = folderKind(path);
    if (kind == FolderKind::Own)
        return path;
    if (kind == FolderKind::Foreign ||
        (::mkdir(path.c_str(), ownerOnlyFolder) != 0 && folderKind(path) != FolderKind::Own)) {
        logError("*SF: Cannot create directory '%s'", path.c_str());
        return std::string();
    }
    logTrace("%s", createdMessage);
    return path;
}

// The local application-data folder of the user: LOCALAPPDATA where set, else the XDG data
// home, else ~/.local/share.
std::string localDataFolder() {
    std::string folder = environmentText("LOCALAPPDATA");
    if (folder.empty())
        folder = environmentText("XDG_DATA_HOME");
    if (folder.empty()) {
        const std::string home = environmentText("HOME");
        if (!home.empty())
            folder = home + "/.local/share";
    }
    return folder;
}

std::string computeFolder() {
    const std::string base = localDataFolder();
    if (base.empty()) {
        logError("SF: PS env var %s missing", "LOCALAPPDATA");
        return std::string();
    }
    if (!isFolder(base)) {
        logError("*SF: PS directory does not exist");
        return std::string();
    }
    const std::string company = subFolder(base, "Velmora", "Created PS sub-dir");
    if (company.empty())
        return std::string();
    return subFolder(company, "Metriva", "Created PS sub-dir-2");
}

} // namespace

std::string storageFolder() {
    FolderState& state = folderState();
    std::lock_guard<std::mutex> guard(state.mutex);
    if (!state.alternate.empty())
        return state.alternate;
    if (!state.wasComputed) {
        state.wasComputed = true;
        state.computed = computeFolder();
    }
    return state.computed;
}

void setAlternateFolder(const std::string& path) {
    logTrace("Alternate PS dir set to %s", path.c_str());
    std::string folder = path;
    std::replace(folder.begin(), folder.end(), '\\', '/');
    FolderState& state = folderState();
    std::lock_guard<std::mutex> guard(state.mutex);
    state.alternate = folder;
}

std::string joinPath(const std::string& folder, const std::string& name) {
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + '/' + name;
}

std::string storagePath(const std::string& name) {
    const std::string folder = storageFolder();
    return folder.empty() ? std::string() : joinPath(folder, name);
}

void listFolder(const std::string& folder, std::vector<std::string>& names) {
    std::size_t found = 0;
    if (DIR* directory = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(directory)) {
            names.emplace_back(entry->d_name);
            ++found;
        }
        ::closedir(directory);
    }
    logTrace("ReadDir found %d files", static_cast<int>(found));
}

bool fileExists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

} // namespace Metriva
