// The characters 0 to 255 of a font as one-bit bitmaps, the form text display lists draw with
// glBitmap: the font is found by family through fontconfig (the nearest the system has) and
// rendered by FreeType at a pixel size.
#pragma once

#include "Fenstrel/FenstrelExport.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FENSTREL_API GlyphBitmaps {
public:
    // One character: rows bottom first, each (width + 7) / 8 bytes, leftmost pixel in the top
    // bit; the origin is where the pen stands, measured from the bitmap's lower left corner.
    struct Glyph {
        std::int32_t width = 0;
        std::int32_t height = 0;
        float xOrigin = 0;
        float yOrigin = 0;
        float advance = 0;
        std::vector<std::uint8_t> rows;
    };
    static constexpr std::size_t cCharacters = 256;

    // Character code c is Unicode character c (Latin-1). None when no font file can be found
    // or read.
    static std::optional<GlyphBitmaps> render(const std::string& family, std::uint32_t pixelSize,
                                              bool bold, bool italic);

    const Glyph& glyph(std::uint8_t code) const { return glyphs_[code]; }
    // The font file fontconfig chose.
    const std::string& file() const { return file_; }

private:
    std::array<Glyph, cCharacters> glyphs_;
    std::string file_;
};
