#include "KorvantCore/lists/ListColours.h"

#include <iterator>

namespace {

// The sixteen-colour palette's first twelve entries, as the old files numbered them.
constexpr std::uint32_t legacyColours[ListColours::legacyCount] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFFFF,
};

// The basic colours by number, from 1: black, red, green, blue, magenta, yellow, cyan.
constexpr std::int32_t basicColours[] = {
    0x000000, 0x0000FF, 0x00F500, 0xFF0000, 0xFF00FF, 0x00FFFF, 0xFFFF00,
};

} // namespace

// Without a window system at start-up the classic defaults stand: black text on white.
std::uint32_t ListColours::windowColour() {
    return 0xFFFFFF;
}

std::uint32_t ListColours::windowTextColour() {
    return 0x000000;
}

std::uint32_t ListColours::legacy(int index) {
    return legacyColours[index];
}

std::int32_t ListColours::colourOfNumber(std::int32_t number) {
    if (number < 1 || number > static_cast<std::int32_t>(std::size(basicColours)))
        return number;
    return basicColours[number - 1];
}
