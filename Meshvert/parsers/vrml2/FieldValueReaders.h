#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace meshvert {

// Readers that turn a field's value text into what a node keeps. Each replaces the array it is
// given and returns how many values it stored.

// Numbers separated by blanks, tabs, line ends or commas; "#" starts a comment to the line end.
int readFloats(std::string_view text, std::vector<float>& floats);
// Numbers separated by blanks.
int readInts(std::string_view text, std::vector<int>& ints);
// SFImage pixel values (decimal, or hexadecimal after "0x") into width x height pixels of three
// bytes (1 or 3 components) or four (2 or 4); no bytes for another component count or size, and
// only those of the pixels the text gives when it gives fewer.
int readPixels(std::string_view text, std::vector<std::uint8_t>& bytes, int width, int height,
               int components);
// The texts between double quotes, trimmed; the first that trims to nothing ends them.
int splitStrings(std::string_view text, std::vector<std::string>& strings);
// The first url of a list: the text after its first double quote (all of it when it has none)
// up to the next one.
std::string_view firstUrl(std::string_view text);

// Removes leading and trailing white space.
void trimSpaces(std::string& text);

} // namespace meshvert
