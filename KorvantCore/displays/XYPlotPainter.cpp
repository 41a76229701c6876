/*
 * Turns recorded samples into pixels in three stages: drawCurve cuts a pair of neighbouring points
 * to the view's time range, then to the channel's value range, and pixel() converts what is left.
 * The cutting is done in real numbers, so rounding comes last. The painter reads the plotter's
 * view and scales anew on each call and changes nothing but the device context, whose font, pen
 * and colours it leaves set.
 */
#include "KorvantCore/displays/XYPlotPainter.h"

#include "KorvantBase/PhysTime.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwXYPlotter.h"
#include "KorvantCore/displays/YChannel.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color black = 0;
constexpr int margin = NwXYPlotter::margin;

std::u16string wide(const std::string& text) {
    return std::u16string(text.begin(), text.end());
}

// The text with its bottom-left corner at the point.
void textAbove(DeviceContext& dc, std::int32_t x, std::int32_t bottom, const std::u16string& text) {
    dc.text({x, bottom - dc.lineHeight()}, text);
}

struct Point {
    double x;
    double y;
};

// The point of the segment from a to b at x.
Point atX(const Point& a, const Point& b, double x) {
    // A segment with equal x has no slope to divide by, so a's y stands. Otherwise the cut is
    // linear: from (2, 10) to (6, 30), x = 3 gives y = 15.
    if (b.x == a.x)
        return {x, a.y};
    return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}

Point atY(const Point& a, const Point& b, double y) {
    if (b.y == a.y)
        return {a.x, y};
    return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

} // namespace

void XYPlotPainter::drawAxes(DeviceContext& dc) const {
    const NwXYPlotter::View& view = plotter_.view();
    const std::int32_t k = view.plotWidth;
    const std::int32_t l = view.plotHeight;
    // Kept as reals so that the lost fraction does not build up from line to line: a width of 405
    // gives 40.5, and the grid lines fall 0, 41, 81 and 122 pixels after the margin.
    const double a = k / 10.0;
    const double b = l / 10.0;
    dc.fillRect(1, 1, k + 40, l + 40, white);
    DisplayStyle::selectFont(dc, 0);
    dc.setTextColor(black);
    dc.setBackgroundColor(white);
    dc.setBackgroundTransparent(false);
    for (int step = 0; step <= NwXYPlotter::divisions; ++step) {
        const std::u16string number = wide(std::to_string(NwXYPlotter::divisions - step));
        const auto y = static_cast<std::int32_t>(step * b) + margin;
        textAbove(dc, 2, y, number);
        textAbove(dc, k + 23, y, number);
    }
    const double middle = view.viewStart + (view.viewEnd - view.viewStart) / 2;
    textAbove(dc, margin, l + 38, PhysTime(view.viewStart).getTimeStringW());
    textAbove(dc, k / 2 + margin, l + 38, PhysTime(middle).getTimeStringW());
    // A spacing of 0 would keep the loop conditions below true for ever.
    if (!plotter_.hasFlag(NwXYPlotter::grid) || a == 0 || b == 0)
        return;
    dc.setPen(DeviceContext::solid, 1, black);
    // The bound leaves the last line half a pixel of play: with width 400, j = 10 gives 400.5 <=
    // 401, while j = 11 gives 440.5 and ends the loop.
    for (int j = 0; 0.5 + j * a <= k + 1; ++j) {
        const auto x = static_cast<std::int32_t>(0.5 + j * a) + margin;
        dc.line({x, 17}, {x, l + 23});
    }
    for (int j = 0; 0.5 + j * b <= l + 1; ++j) {
        const auto y = static_cast<std::int32_t>(0.5 + j * b) + margin;
        dc.line({17, y}, {k + 23, y});
    }
}

void XYPlotPainter::drawCurves(DeviceContext& dc, bool newestOnly) const {
    for (std::size_t i = 0; i < plotter_.channelCount(); ++i) {
        const YChannel& channel = plotter_.channel(i);
        if (channel.enabled() && channel.count() >= 2)
            drawCurve(dc, channel, newestOnly);
    }
}

// Value 0 lands on the baseline, and each yScale of value lies plotHeight / divisions pixels
// further up; viewStart lands on the margin.
DeviceContext::Point XYPlotPainter::pixel(double x, double y, double yScale,
                                          double baseline) const {
    const NwXYPlotter::View& view = plotter_.view();
    const double span = NwXYPlotter::divisions * double{plotter_.xScale()};
    return {
        static_cast<std::int32_t>((x - view.viewStart) * view.plotWidth / span) + margin,
        saturatedInt32(baseline + 0.5 - view.plotHeight * y / (NwXYPlotter::divisions * yScale))};
}

void XYPlotPainter::drawCurve(DeviceContext& dc, const YChannel& channel, bool newestOnly) const {
    const NwXYPlotter::View& view = plotter_.view();
    const double scale = channel.yScale();
    const double level = channel.zeroLevel();
    // Scales of nothing, or without end, read from a damaged file, would give no pixels.
    if (scale == 0 || !std::isfinite(scale) || !std::isfinite(level) || !(plotter_.xScale() > 0) ||
        !std::isfinite(plotter_.xScale()))
        return;
    // The zero level counts divisions from the bottom: scale 5 and level 2 put the lower edge at
    // -10 and, with ten divisions, the upper edge at 40.
    const double bottom = -scale * level;
    const double top = (NwXYPlotter::divisions - level) * scale;
    const double baseline = std::trunc(view.plotHeight + margin - view.plotHeight / 10.0 * level);
    dc.setPen(DeviceContext::solid, channel.lineWidth() == 1 ? 0 : channel.lineWidth(),
              channel.lineColor());
    // Each pair of neighbouring points, newest first, as far as the view reaches back.
    for (std::size_t age = 0; age + 1 < channel.count(); ++age) {
        Point newer{channel.fromNewest(age).x, channel.fromNewest(age).y};
        Point older{channel.fromNewest(age + 1).x, channel.fromNewest(age + 1).y};
        // Stopping here rests on x never growing towards older points. A pair wholly after the
        // view is only passed over, since older pairs may still reach into it.
        if (newer.x < view.viewStart)
            break;
        if (older.x <= view.viewEnd) {
            // Both cuts are computed from the uncut segment, even when both ends move.
            const Point n = newer;
            const Point o = older;
            if (n.x > view.viewEnd)
                newer = atX(o, n, view.viewEnd);
            if (o.x < view.viewStart)
                older = atX(o, n, view.viewStart);
            const bool outside =
                (newer.y > top && older.y > top) || (newer.y < bottom && older.y < bottom);
            // NaN makes the comparisons above false, and a value that is not finite has no pixel
            // to convert to.
            const bool numbers = std::isfinite(newer.x) && std::isfinite(newer.y) &&
                                 std::isfinite(older.x) && std::isfinite(older.y);
            if (!outside && numbers) {
                // Here too both ends are cut from one unchanged segment. From (0, 30) to (4, 50)
                // with the top at 40, the newer end becomes (2, 40).
                const Point clippedNewer = newer;
                const Point clippedOlder = older;
                for (Point* end : {&newer, &older}) {
                    if (end->y > top)
                        *end = atY(clippedOlder, clippedNewer, top);
                    else if (end->y < bottom)
                        *end = atY(clippedOlder, clippedNewer, bottom);
                }
                const DeviceContext::Point from = pixel(older.x, older.y, scale, baseline);
                const DeviceContext::Point to = pixel(newer.x, newer.y, scale, baseline);
                if (!(from == to))
                    dc.line(from, to);
            }
        }
        if (newestOnly)
            break;
    }
}

// Row i starts at i * h without any offset, so a y divided by the returned height gives the
// channel's index: with a height of 16, y = 40 belongs to channel 2.
std::int32_t XYPlotPainter::drawLegend(DeviceContext& dc) const {
    dc.fillRect(1, 1, dc.width() - 1, dc.height() - 1, legendBackground);
    DisplayStyle::selectFont(dc, 0);
    const std::int32_t h = dc.lineHeight();
    dc.setTextColor(black);
    dc.setBackgroundTransparent(true);
    for (std::size_t i = 0; i < plotter_.channelCount(); ++i) {
        const YChannel& channel = plotter_.channel(i);
        const auto row = static_cast<std::int32_t>(i) * h;
        dc.fillRect(4, row + 4, h, row + h, channel.lineColor());
        dc.text({h + 4, row + 2}, label(channel, i));
    }
    return h;
}

std::u16string XYPlotPainter::label(const YChannel& channel, std::size_t index) {
    std::u16string text = BaseDLL::toUnicodeString(
        !channel.comment().empty() ? channel.comment().c_str() : channel.formulaText());
    if (text.empty()) {
        char number[16];
        std::snprintf(number, sizeof number, "# %d", static_cast<int>(index + 1));
        return wide(number);
    }
    // Without the test, resize would pad a shorter label with null characters.
    if (text.size() > labelLength)
        text.resize(labelLength);
    return text;
}
