// The current colour palette: colours by number, which pictures drawn as characters and old
// files' one-byte pixels index (character or byte - 32). Each entry also says whether old files
// named it the background. It starts with the built-in colours of the icon editor in its first
// entries and black in the rest.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>

class KORVANT_CORE_API ColorPalette {
public:
    static constexpr int size = 256;
    // Characters and pixel bytes below this one index the palette's last entries.
    static constexpr unsigned char firstCharacter = 32;

    struct Entry {
        std::uint8_t red = 0;
        std::uint8_t green = 0;
        std::uint8_t blue = 0;
        bool background = false;
    };

    // The one palette of the process.
    static ColorPalette& current();

    ColorPalette();

    // The colour value (red lowest) of the entry that the character names.
    std::uint32_t colorOfCharacter(char character) const;
    Entry& entry(int index) { return entries_[static_cast<std::size_t>(index)]; }
    const Entry& entry(int index) const { return entries_[static_cast<std::size_t>(index)]; }

private:
    void reset();

    std::array<Entry, size> entries_;
};
