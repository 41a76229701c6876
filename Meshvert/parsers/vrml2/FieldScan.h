#pragma once

#include <string_view>

namespace meshvert {

// Single field values as "%d" and "%f" read them: leading white space skipped, the number's
// longest prefix taken. Each returns false and leaves the target alone when the text does not
// start with a number; an integer beyond the 32-bit range is clamped to it.
bool scanInt(std::string_view text, int& value);
bool scanFloat(std::string_view text, float& value);
// n floats in a row, white space between them; all are stored or none.
bool scanFloats(std::string_view text, float* values, int n);

} // namespace meshvert
