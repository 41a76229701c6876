// What the release process stamps into a toolkit library after the build: its status character
// among the version and build texts.
#pragma once

#include <cstdint>

struct JtBuildInfo {
    // The status character's code; an unstamped library is "N".
    enum JtBuildStatus : std::uint8_t { Unstamped = 'N' };
};
