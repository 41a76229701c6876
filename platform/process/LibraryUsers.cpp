#include "platform/process/LibraryUsers.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// One line of /proc/<pid>/maps: "start-end perms offset major:minor inode path".
bool mapsFile(const std::string& line, unsigned long major, unsigned long minor,
              unsigned long inode) {
    std::istringstream fields(line);
    std::string range, permissions, offset, device;
    unsigned long lineInode = 0;
    if (!(fields >> range >> permissions >> offset >> device >> lineInode) || lineInode != inode)
        return false;
    unsigned long lineMajor = 0, lineMinor = 0;
    return std::sscanf(device.c_str(), "%lx:%lx", &lineMajor, &lineMinor) == 2 &&
           lineMajor == major && lineMinor == minor;
}

} // namespace

bool LibraryUsers::anyMaps(const std::filesystem::path& file) {
    struct stat status;
    if (::stat(file.c_str(), &status) != 0)
        return false;
    const unsigned long major = ::major(status.st_dev), minor = ::minor(status.st_dev);
    const unsigned long inode = static_cast<unsigned long>(status.st_ino);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.front())))
            continue;
        std::ifstream maps(entry.path() / "maps");
        for (std::string line; std::getline(maps, line);)
            if (mapsFile(line, major, minor, inode))
                return true;
    }
    return false;
}
