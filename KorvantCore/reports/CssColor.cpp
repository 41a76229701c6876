/*
 * Keeps a colour's value and its CSS text together: setValue derives the text once, and writing
 * the colour merely appends it.
 */
#include "KorvantCore/reports/CssColor.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <array>
#include <cstdio>

namespace {

struct NamedColour {
    std::int32_t value;
    const char* name;
};

constexpr std::array<NamedColour, 16> namedColours = {{
    {0x000000, "black"},
    {0x000080, "maroon"},
    {0x0000FF, "red"},
    {0x008000, "green"},
    {0x008080, "olive"},
    {0x00A5FF, "orange"},
    {0x00FF00, "lime"},
    {0x00FFFF, "yellow"},
    {0x800000, "navy"},
    {0x800080, "purple"},
    {0x808000, "teal"},
    {0x808080, "gray"},
    {0xFF0000, "blue"},
    {0xFF00FF, "fuchsia"},
    {0xFFFF00, "cyan"},
    {0xFFFFFF, "white"},
}};

} // namespace

// setValue(-1) leaves "#ffffff" as the text of an unset colour; copying drops it, so text() can
// differ between an original and its copy.
CssColor::CssColor(const CssColor& other) : value_(other.value_) {
    if (value_ != none)
        text_ = other.text_;
}

CssColor& CssColor::operator=(const CssColor& other) {
    value_ = other.value_;
    text_ = value_ != none ? other.text_ : std::string();
    return *this;
}

void CssColor::setValue(std::int32_t value) {
    value_ = value;
    for (const NamedColour& named : namedColours)
        if (named.value == value) {
            text_ = named.name;
            return;
        }
    const auto bits = static_cast<std::uint32_t>(value);
    char text[8];
    // Red comes from the lowest byte: 0xA08228 gives 28, 82, a0 and so "#2882a0". Eight characters
    // hold "#", six digits and the terminator.
    std::snprintf(text, sizeof text, "#%02x%02x%02x", bits & 0xFF, (bits >> 8) & 0xFF,
                  (bits >> 16) & 0xFF);
    text_ = text;
}

void CssColor::appendCss(HtmlTextBuffer& buffer) const {
    buffer.append(text_);
}
