// Which entries of the completion list the editor's list box shows: the editor passes three
// bytes, the first with two source bits, the second with member-category bits, the third with
// kind bits; an entry shows when its category bit and its kind bit are both set.
#pragma once

#include <cstdint>

struct PathExtensionFilter {
    std::uint8_t sources = 0;
    std::uint8_t categories = 0;
    std::uint8_t kinds = 0;
};
