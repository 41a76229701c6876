/*
 * Keeps one process-wide table of colours, filled on construction, and turns a character into a
 * colour value by its distance from the first character.
 */
#include "KorvantCore/graphics/ColorPalette.h"

#include "KorvantCore/graphics/IconEditorPalette.h"

ColorPalette& ColorPalette::current() {
    static ColorPalette palette;
    return palette;
}

ColorPalette::ColorPalette() {
    reset();
}

std::uint32_t ColorPalette::colorOfCharacter(char character) const {
    // The cast back to a byte wraps round: 'A' (65) gives 33, byte 31 gives 255, so the index
    // stays inside the 256 entries.
    const auto index =
        static_cast<unsigned char>(static_cast<unsigned char>(character) - firstCharacter);
    const Entry& named = entries_[index];
    return named.red | named.green << 8 | static_cast<std::uint32_t>(named.blue) << 16;
}

void ColorPalette::reset() {
    entries_.fill(Entry{});
    const auto& builtIn = IconEditorPalette::builtInColors();
    for (std::size_t i = 0; i < builtIn.size(); ++i)
        entries_[i] =
            Entry{static_cast<std::uint8_t>(builtIn[i]), static_cast<std::uint8_t>(builtIn[i] >> 8),
                  static_cast<std::uint8_t>(builtIn[i] >> 16), false};
}
