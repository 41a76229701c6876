/*
 * Collects portions with a caption and colour and writes them as a row of coloured HTML spans,
 * scaled so that together they fill a bar of fixed width.
 */
#include "KorvantCore/attributes/PortionBar.h"

#include "KorvantCore/attributes/PortionColours.h"
#include "KorvantCore/attributes/StatisticCaptionCache.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int barWidth = 100;
constexpr int segmentHeight = 8;

} // namespace

void PortionBar::add(std::uint8_t chapter, std::string_view valueName, double portion) {
    const PortionColours* colours = PortionColours::find(chapter, valueName);
    // A value without colours gets no entry, so it does not count in the sum and the other
    // segments widen.
    if (!colours)
        return;
    // A portion beyond every percentage takes the largest, and NaN none, so that the
    // conversion stays defined.
    constexpr double largest = std::numeric_limits<std::uint32_t>::max();
    // Rounds to whole percent: 0.126 gives 13.1, cut to 13.
    double rounded = portion * 100 + 0.5;
    auto percent = rounded > 0 ? static_cast<std::uint32_t>(std::min(rounded, largest)) : 0u;
    entries_.push_back({percent, colours->caption, colours->colour});
}

void PortionBar::writeTo(HtmlTextBuffer& html) const {
    // Wider than the entries' 32 bits, so that several very large percentages do not overflow it.
    std::uint64_t sum = 0;
    for (const Entry& entry : entries_)
        sum += entry.percent;
    // Percentages 30 and 20 give the factor 2 and widths 60 and 40. A sum of 0 would divide by
    // zero.
    double factor = sum == 0 ? 1.0 : double(barWidth) / double(sum);
    html.append("<div class=\"portionsbar\" style=\"width: ")
        .appendDecimal(barWidth)
        .append("px;\">");
    for (const Entry& entry : entries_) {
        auto width = static_cast<long long>(entry.percent * factor);
        html.append("<span class=\"portion\" style=\"width: ")
            .appendDecimal(width)
            .append("px; height: ")
            .appendDecimal(segmentHeight)
            .append("px; background-color:")
            .appendHexColor(entry.colour)
            .append("; float: left;\" title=\"")
            .appendEscaped(statisticCaption(entry.caption))
            .append("\"></span>");
    }
    html.append("</div>");
}
