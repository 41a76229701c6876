// The keyboard's media keys in a frame window run the frame's event controller, unless the user
// setting "HandleMediaKeys" of the product's "Settings" key is 0.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>

class KORVANT_CORE_API MediaKeys {
public:
    static constexpr std::uint32_t nextTrack = 176;
    static constexpr std::uint32_t previousTrack = 177;
    static constexpr std::uint32_t stop = 178;
    static constexpr std::uint32_t playPause = 179;

    // The controller's user command for the key: none for another key, and none for Stop while
    // the controller does not run.
    static std::optional<int> controllerCommand(std::uint32_t key, bool running);
    // The setting, read once per process; a missing one counts as set.
    static bool handled();
};
