#pragma once

#include <string_view>

namespace meshvert {

// VRML 2.0 node, field and type names are matched without regard to ASCII case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// Whether text begins with prefix, ignoring ASCII case.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix);

} // namespace meshvert
