// The paths of library folders as texts: dotted names from the root, the same path whatever the
// case of its letters.
#pragma once

#include "KorvantCore/util/NameCompare.h"

#include <string>
#include <string_view>

namespace LibraryPathText {

inline bool samePath(std::string_view first, std::string_view second) {
    return compareNamesNoCase(std::string(first).c_str(), std::string(second).c_str()) == 0;
}

// The text after the last "."; the whole path without one.
inline std::string_view lastComponent(std::string_view path) {
    const std::size_t dot = path.rfind('.');
    return dot == std::string_view::npos ? path : path.substr(dot + 1);
}

} // namespace LibraryPathText
