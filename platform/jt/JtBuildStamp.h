// The build information that the release tooling writes into a finished library: a version
// text, a build text and a status character, each directly behind a 32-character marker that
// the tooling searches for ("__<LIBRARY>_VERSION_MARKER" and so on, padded with underscores).
// A library keeps one writable, used object of this type, so that the compiler neither folds
// its empty texts into the readers nor drops it.
#pragma once

#include "platform/jt/JtBuildInfo.h"

#include <array>
#include <string_view>

class JtBuildStamp {
public:
    static constexpr std::size_t markerSize = 32;
    using Marker = std::array<char, markerSize>;

    static constexpr Marker marker(std::string_view library, std::string_view field) {
        Marker text{};
        text.fill('_');
        std::size_t at = 2;
        for (char c : library)
            text[at++] = c;
        at++;
        for (char c : field)
            text[at++] = c;
        for (char c : std::string_view("_MARKER"))
            text[at++] = c;
        return text;
    }

    // library: the upper-case tag of the library, at most 15 characters.
    constexpr explicit JtBuildStamp(std::string_view library)
        : versionMarker_(marker(library, "VERSION")), buildMarker_(marker(library, "BUILD")),
          statusMarker_(marker(library, "STATUS")) {}

    const char* version() const { return version_.data(); }
    const char* build() const { return build_.data(); }
    JtBuildInfo::JtBuildStatus status() const {
        return static_cast<JtBuildInfo::JtBuildStatus>(status_);
    }

private:
    Marker versionMarker_;
    std::array<char, 112> version_{};
    Marker buildMarker_;
    std::array<char, 104> build_{};
    Marker statusMarker_;
    char status_ = JtBuildInfo::Unstamped;
};
