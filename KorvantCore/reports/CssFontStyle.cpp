/*
 * Writes a line for each font property that is set, in the order family, size, weight, style.
 */
#include "KorvantCore/reports/CssFontStyle.h"

#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the positive size itself: 1 gives "x-small", and 6 or more "xx-large".
constexpr std::array<const char*, 7> sizeKeywords = {
    "xx-small", "x-small", "small", "medium", "large", "x-large", "xx-large",
};

} // namespace

std::int32_t CssFontStyle::cssWeight(std::int32_t weight) {
    if (weight == 0)
        return 0;
    // 349 becomes 399 / 100 = 3 and so 300, while 350 becomes 400. A weight of 20 gives 0 hundreds
    // and is raised to 100.
    const std::int32_t hundreds = (weight + 50) / 100;
    return std::clamp(hundreds * 100, 100, 900);
}

void CssFontStyle::appendCss(HtmlTextBuffer& buffer) const {
    if (!families_.empty()) {
        buffer.append("font-family: ");
        for (const std::string& family : families_) {
            if (!family.empty() && family.find(' ') != std::string::npos)
                buffer.append("'").append(family).append("', ");
            else
                buffer.append(family).append(", ");
        }
        // The list ends in ", " here: a closing sans-serif just loses those two characters,
        // otherwise the fallback follows them.
        if (families_.back() == "sans-serif") {
            buffer.truncate(buffer.size() - 2);
        } else {
            buffer.append("sans-serif");
        }
        buffer.append(";\n");
    }
    // Widened before the sign change, since the lowest 32-bit value has no positive counterpart in
    // 32 bits.
    if (size_ < 0)
        buffer.append("font-size: ").appendDecimal(-static_cast<long long>(size_)).append("px;\n");
    else if (size_ > 0)
        buffer.append("font-size: ")
            .append(sizeKeywords[static_cast<std::size_t>(std::min<std::int32_t>(size_, 6))])
            .append(";\n");
    if (weight_ != 0)
        buffer.append("font-weight: ").appendDecimal(cssWeight(weight_)).append(";\n");
    if (style_ != -1)
        buffer.append("font-style: ").append(style_ != 0 ? "italic" : "normal").append(";\n");
}
