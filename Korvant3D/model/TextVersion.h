// The version a 3D keyword text was written in: four numbers, compared from the first on.
#pragma once

#include <array>
#include <string>

using TextVersion = std::array<int, 4>;

// A text without version (all 0) is one of the current version: older than none.
inline bool olderThan(const TextVersion& version, const TextVersion& other) {
    return version[0] != 0 && version < other;
}

// "a.b.c.d", as a header names the version.
inline std::string versionTextOf(const TextVersion& version) {
    return std::to_string(version[0]) + "." + std::to_string(version[1]) + "." +
           std::to_string(version[2]) + "." + std::to_string(version[3]);
}
