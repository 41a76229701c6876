/*
 * Turns one border's side, width, line style and colour into CSS. When all three values are set
 * they go into a single shorthand declaration, otherwise into separate ones for the values that
 * are set. The side picks the suffix for the property names.
 */
#include "KorvantCore/reports/CssBorderStyle.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <array>

namespace {

constexpr std::array<const char*, 10> lineStyleNames = {
    "none", "hidden", "dotted", "dashed", "solid", "double", "groove", "ridge", "inset", "outset",
};
// Indexed by Side: whole is 4 and has an empty suffix, which leaves plain "border".
constexpr std::array<const char*, 5> sideSuffixes = {"-top", "-right", "-bottom", "-left", ""};

const char* lineStyleName(std::int32_t index) {
    return index >= 0 && index < static_cast<std::int32_t>(lineStyleNames.size())
               ? lineStyleNames[static_cast<std::size_t>(index)]
               : "none";
}

} // namespace

CssBorderStyle::CssBorderStyle(std::int32_t side, std::int32_t width, std::int32_t lineStyle,
                               std::int32_t colour)
    : color_(colour), side_(side), lineStyle_(lineStyle), width_(width) {
    // A width of -1 counts as no width here, so lineStyle_ becomes none even if the caller passed
    // unset.
    if (width <= 0 || colour == CssColor::none)
        lineStyle_ = none;
}

void CssBorderStyle::appendCss(HtmlTextBuffer& buffer) const {
    if (side_ < top || side_ > whole)
        return;
    const std::string prefix =
        std::string("border") + sideSuffixes[static_cast<std::size_t>(side_)];
    if (lineStyle_ != unset && width_ != -1 && !color_.isEmpty()) {
        buffer.append(prefix).append(": ");
        // none and hidden lie below dotted in the enum, so both come out as "none" whatever the
        // width.
        if (lineStyle_ < dotted || width_ < 1)
            buffer.append("none");
        else
            buffer.appendDecimal(width_)
                .append("px ")
                .append(lineStyleName(lineStyle_))
                .append(" ")
                .append(color_.text());
        buffer.append(";\n");
        return;
    }
    // Reached when the style or the colour is unset; a zero width then settles the border alone.
    if (width_ == 0) {
        buffer.append(prefix).append("-style: none;\n");
        return;
    }
    if (lineStyle_ != unset)
        buffer.append(prefix).append("-style: ").append(lineStyleName(lineStyle_)).append(";\n");
    if (width_ != -1)
        buffer.append(prefix).append("-width: ").appendDecimal(width_).append("px;\n");
    if (!color_.isEmpty())
        buffer.append(prefix).append("-color: ").append(color_.text()).append(";\n");
}
