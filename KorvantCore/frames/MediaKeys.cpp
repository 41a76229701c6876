/*
 * Maps media keys to event controller commands through a small table and reads from the registry
 * whether they are handled at all.
 */
#include "KorvantCore/frames/MediaKeys.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/Preferences.h"
#include "platform/registry/RegistryStore.h"

#include <string>
#include <variant>

namespace {

struct KeyCommand {
    std::uint32_t key;
    int command;
    // Stop and Play/Pause send the same command, so Stop must be held back from a standing
    // controller: then 178 gives none, 179 gives userStartStop.
    bool onlyWhileRunning;
};

constexpr KeyCommand keyCommands[] = {
    {MediaKeys::nextTrack, EventCtl::userStartStopWithoutAnimation, false},
    {MediaKeys::previousTrack, EventCtl::userReset, false},
    {MediaKeys::stop, EventCtl::userStartStop, true},
    {MediaKeys::playPause, EventCtl::userStartStop, false},
};

bool readSetting() {
    const std::u16string path = std::u16string(Preferences::productKey) + u"\\Settings";
    RegistryStore::Handle key = 0;
    // A settings key that cannot be opened leaves the media keys on as well.
    if (RegistryStore::openKey(RegistryStore::currentUser, path, RegistryStore::keyRead, key) !=
        RegistryStore::success)
        return true;
    RegistryValue value;
    const bool read =
        RegistryStore::queryValue(key, u"HandleMediaKeys", value) == RegistryStore::success;
    RegistryStore::closeKey(key);
    // Only a 32-bit number 0 switches the keys off; a missing value or one of another type leaves
    // them on.
    return !read || !std::holds_alternative<std::uint32_t>(value) ||
           std::get<std::uint32_t>(value) != 0;
}

} // namespace

std::optional<int> MediaKeys::controllerCommand(std::uint32_t key, bool running) {
    for (const KeyCommand& entry : keyCommands)
        if (entry.key == key)
            return entry.onlyWhileRunning && !running ? std::nullopt
                                                      : std::optional<int>(entry.command);
    return std::nullopt;
}

bool MediaKeys::handled() {
    static const bool setting = readSetting();
    return setting;
}
