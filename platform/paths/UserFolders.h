// The user's own folders for the program's files, found by the XDG base-directory rules: a
// variable that holds a relative path is ignored. Each is empty when neither its variable nor
// HOME is set.
#pragma once

#include "platform/PlatformExport.h"

#include <filesystem>

class KORVANT_PLATFORM_API UserFolders {
public:
    // The settings: $KORVANT_CONFIG_DIR when set (tests point it elsewhere), else
    // $XDG_CONFIG_HOME/Quandrel, else ~/.config/Quandrel.
    static std::filesystem::path config();
    // The program's state, such as its log: $XDG_STATE_HOME/Quandrel, else
    // ~/.local/state/Quandrel, made for the user alone when missing.
    static std::filesystem::path state();
    // The user's base folders themselves: $XDG_DATA_HOME, else ~/.local/share, and
    // $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path dataHome();
    static std::filesystem::path configHome();
    // $XDG_CACHE_HOME, else ~/.cache.
    static std::filesystem::path cacheHome();
    // A folder of user-dirs.dirs in configHome() by its key ("DESKTOP", "DOCUMENTS"), with
    // $HOME put in; else ~/<fallback>.
    static std::filesystem::path userDirectory(const char* key, const char* fallback);
};
