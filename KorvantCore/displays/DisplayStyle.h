// What the value displays and the comments share in how they look: the four display fonts by
// their number (0 small to 3 x-large) and the colour numbers that older model files stored in
// place of a colour.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>
#include <string_view>

class TransientObject;

class KORVANT_CORE_API DisplayStyle {
public:
    static constexpr int fontCount = 4;
    static constexpr int smallFont = 0;
    static constexpr int xLargeFont = 3;
    // Files up to this format version (major × 100 + minor) store a colour number.
    static constexpr int lastIndexedColorFormat = 805;

    // The font of the number; a number outside 0 to 3 selects the small one.
    static void selectFont(DeviceContext& dc, int font);
    // The size of the text in the font on the screen; none without fonts.
    static DeviceContext::Size measure(int font, std::u16string_view text);
    // The height of a line of the font on the screen.
    static std::int32_t lineHeight(int font);
    // The family and the size in points of the font of the number.
    static const char* fontFamily(int font);
    static int fontPointSize(int font);
    // "small", "medium", "large", "x-large".
    static const char* fontSizeName(int font);
    // The font of a control's text on a face or beside an icon of that height in pixels: the
    // small one below 30 pixels, else the x-large one.
    static int fontForHeight(std::int32_t height) { return height < 30 ? smallFont : xLargeFont; }
    // The font number that a one-based value of the method language gives: 0 unless 1 to 4.
    static std::uint8_t fontFromOneBased(std::int64_t value);
    // The colour of an old colour number: 0 red, 1 green, 2 blue, 3 magenta, 4 yellow, 5 cyan,
    // 6 black; black for any other.
    static std::uint32_t colorOfIndex(std::int64_t index);
    // What a boolean setting is given: a boolean, or a number other than 0.
    static bool switchedOn(const TransientObject& value);
    // Whether a file of that version stores a colour number.
    static bool storesColorIndex(int majorVersion, int minorVersion) {
        return majorVersion * 100 + minorVersion <= lastIndexedColorFormat;
    }
};
