/*
 * Turns UTF-16 text into wide characters, one for each code point, by joining surrogate pairs.
 */
#include "KorvantUI/grid/GridText.h"

std::wstring GridTextFromUtf16(std::u16string_view text) {
    std::wstring wide;
    wide.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const bool pair = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() &&
                          text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF;
        if (pair) {
            // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600, which needs a wchar_t wider than
            // 16 bits.
            wide.push_back(
                static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            // A surrogate without its partner, even at the end, passes through unchanged.
            wide.push_back(static_cast<wchar_t>(unit));
        }
    }
    return wide;
}
