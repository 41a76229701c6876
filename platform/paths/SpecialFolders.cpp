#include "platform/paths/SpecialFolders.h"

#include "platform/environment/Environment.h"
#include "platform/paths/UserFolders.h"

#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

enum class Base { userDirectory, home, dataHome, configHome, cacheHome, fixed };

struct FolderRow {
    std::int32_t number;
    Base base;
    const char* name; // user-dirs key, folder below the base, or the fixed path
    const char* fallback;
};

// clang-format off
constexpr FolderRow folderRows[] = {
    {0x00, Base::userDirectory, "DESKTOP", "Desktop"},
    {0x02, Base::dataHome, "applications", nullptr},
    {0x05, Base::userDirectory, "DOCUMENTS", "Documents"},
    {0x08, Base::dataHome, "recently-used", nullptr},
    {0x0D, Base::userDirectory, "MUSIC", "Music"},
    {0x0E, Base::userDirectory, "VIDEOS", "Videos"},
    {0x10, Base::userDirectory, "DESKTOP", "Desktop"},
    {0x14, Base::dataHome, "fonts", nullptr},
    {0x15, Base::userDirectory, "TEMPLATES", "Templates"},
    {0x1A, Base::configHome, "", nullptr},
    {0x1C, Base::dataHome, "", nullptr},
    {0x20, Base::cacheHome, "", nullptr},
    {0x23, Base::fixed, "/usr/local/share", nullptr},
    {0x24, Base::fixed, "/usr", nullptr},
    {0x25, Base::fixed, "/usr/bin", nullptr},
    {0x26, Base::fixed, "/opt", nullptr},
    {0x27, Base::userDirectory, "PICTURES", "Pictures"},
    {0x28, Base::home, "", nullptr},
    {0x2E, Base::userDirectory, "PUBLICSHARE", "Public"},
};
// clang-format on

fs::path below(const fs::path& base, const char* name) {
    return base.empty() || !*name ? base : base / name;
}

} // namespace

fs::path SpecialFolders::path(std::int32_t folderNumber) {
    for (const FolderRow& row : folderRows) {
        if (row.number != folderNumber)
            continue;
        switch (row.base) {
        case Base::userDirectory:
            return UserFolders::userDirectory(row.name, row.fallback);
        case Base::home: {
            std::optional<std::string> home = Environment::value("HOME");
            return home ? fs::path(*home) : fs::path();
        }
        case Base::dataHome:
            return below(UserFolders::dataHome(), row.name);
        case Base::configHome:
            return below(UserFolders::configHome(), row.name);
        case Base::cacheHome:
            return below(UserFolders::cacheHome(), row.name);
        case Base::fixed:
            return row.name;
        }
    }
    return {};
}
