/*
 * Keeps the icon editor's colours and carries them to and from the model file as one run of 120
 * hexadecimal digits. The text holds no entry numbers, so writeTo() and readFrom() must walk rows,
 * columns and colour bytes in the same order. Reading replaces the colours only from a complete
 * run; files of the versions without a palette reset them instead.
 */
#include "KorvantCore/graphics/IconEditorPalette.h"

#include "KorvantBase/HexDigit.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view paletteKeyword = "colorpalette";
constexpr std::string_view paletteListKeyword = "colorpaletteList";
// Half the palette: entry row + 10 stands to the right of entry row. Each row takes 12 digits, two
// colours of three bytes.
constexpr int paletteRows = 10;
constexpr char lowerHexDigits[] = "0123456789abcdef";

// Files up to 7.0.0 build 33 carry no palette.
bool carriesNoPalette(const ObjFileReader& reader) {
    return reader.majorVersion() == 7 && reader.minorVersion() == 0 && reader.patchLevel() == 0 &&
           reader.buildNumber() <= 33;
}

} // namespace

const std::array<std::uint32_t, IconEditorPalette::size>& IconEditorPalette::builtInColors() {
    static constexpr std::array<std::uint32_t, size> colors = {
        0x0000FF, 0x008CFF, 0x00BFFF, 0x00FFFF, 0x00F000, 0x96C000, 0xFFB000,
        0xFF0000, 0xB40066, 0xB400B4, 0x145C8C, 0x328EBE, 0x46BCDC, 0x00F8C8,
        0x008000, 0xCE9282, 0xFFFFFF, 0xDEDEDE, 0xAFAFAF, 0x000000,
    };
    return colors;
}

IconEditorPalette& IconEditorPalette::global() {
    // Built on first use, with the built-in colours.
    static IconEditorPalette palette;
    return palette;
}

// Row by row, the left entry's red, green and blue, then the right one's.
void IconEditorPalette::writeTo(ObjFileWriter& writer) const {
    char digits[paletteRows * 12];
    char* out = digits;
    for (int row = 0; row < paletteRows; ++row)
        for (int entry : {row, row + paletteRows})
            for (int shift : {0, 8, 16}) {
                // Red is the lowest byte and is written first, so 0x008CFF becomes "ff8c00".
                const unsigned byte = colors_[entry] >> shift & 0xFF;
                *out++ = lowerHexDigits[byte >> 4];
                *out++ = lowerHexDigits[byte & 0xF];
            }
    writer.beginBlock(paletteKeyword);
    writer.writeKeyword(paletteListKeyword);
    writer.writeRaw(" ", 1);
    // The buffer has no terminating zero; its size gives the length.
    writer.writeRaw(digits, sizeof digits);
    writer.endBlock();
}

void IconEditorPalette::readFrom(ObjFileReader& reader) {
    if (carriesNoPalette(reader)) {
        // The palette outlives a model, so without this the colours of the model before would
        // stay.
        reset();
        return;
    }
    // The keyword is only peeked at, so another block is left whole for the caller.
    if (std::string_view(reader.peekKeyword()) != paletteKeyword)
        return;
    reader.consumeKeyword();
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keyword != paletteListKeyword)
            return false;
        reader.consumeKeyword();
        while (reader.peekByte() == ' ')
            reader.readChar();
        char digits[paletteRows * 12];
        std::size_t count = 0;
        // Stops at the first character that is no hexadecimal digit, or when the buffer is full.
        while (count < sizeof digits &&
               std::isxdigit(static_cast<unsigned char>(reader.peekByte())))
            digits[count++] = reader.readChar();
        // The digits are gathered before a colour is touched, so a short run leaves the palette as
        // it was. The keyword still counts as handled.
        if (count < sizeof digits) {
            consoleWriteLine("The icon editor's palette is incomplete and was not read.",
                             consoleInfo);
            reader.skipToNextLine();
            return true;
        }
        const char* in = digits;
        for (int row = 0; row < paletteRows; ++row)
            for (int entry : {row, row + paletteRows}) {
                // The reverse of writing: "ff8c00" gives 0xFF, 0x8C shifted by 8 and 0 shifted by
                // 16, together 0x008CFF.
                std::uint32_t color = 0;
                for (int shift : {0, 8, 16}) {
                    color |=
                        static_cast<std::uint32_t>(hexDigitValue(in[0]) << 4 | hexDigitValue(in[1]))
                        << shift;
                    in += 2;
                }
                colors_[entry] = color;
            }
        return true;
    });
}
