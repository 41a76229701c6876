// How a crossing draws itself in its frame, and where it is hit.
#include "KorvantCore/blocks/NwCrossing.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <array>

namespace {

constexpr DeviceContext::Color markColor = 0x000000;

} // namespace

void NwCrossing::updateDisplay(const DrawRecord& record) {
    // Without a device nothing is drawn: the area is only reported to the frame, and a crossing
    // outside a network frame reports nothing.
    if (!record.dc) {
        auto* frame = dynamic_cast<Network*>(location());
        const std::optional<Rect> box = getIconRect(false);
        if (!frame || !box)
            return;
        // The margin covers both the pen and the selection marks, which are pen width plus 4 wide.
        // A pen of 5 gives 9 on each side, so width and height grow by 18; a pen of -1 counts as 0
        // and gives 4. A change to the size of the marks must be followed here, or their edges are
        // not repainted.
        const std::int32_t margin = std::max(values_[penWidth], 0) + 4;
        frame->addToUpdateRect(static_cast<std::int16_t>(box->left - margin),
                               static_cast<std::int16_t>(box->top - margin),
                               static_cast<std::int16_t>(box->right - box->left + 2 * margin),
                               static_cast<std::int16_t>(box->bottom - box->top + 2 * margin));
        return;
    }
    DeviceContext& dc = *record.dc;
    // The geometry is relative to the node, so each point goes through here before it reaches the
    // device.
    auto at = [&](Pair point) {
        return DeviceContext::Point{positionX() + point.first, positionY() + point.second};
    };
    const std::int32_t pen = values_[penWidth];
    const bool outlined = pen >= 0;
    const bool filled = values_[transparent] == 0;
    const std::vector<Pair> corners = outline();
    // The array has room for the twelve corners of the outline and the copy checks no bound, so
    // outline() must not return more.
    std::array<DeviceContext::Point, 12> points;
    std::transform(corners.begin(), corners.end(), points.begin(), at);
    if (outlined || filled) {
        dc.setPen(outlined ? DeviceContext::solid : DeviceContext::noPen, std::max(pen, 0),
                  static_cast<DeviceContext::Color>(values_[penColor]));
        if (filled)
            dc.setBrush(static_cast<DeviceContext::Color>(values_[color]));
        else
            dc.setNoBrush();
        dc.polygon(points);
    }
    // Style 1 means no mid line. Styles 2 to 6 are handed to the device as pen styles 0 to 4.
    // Without an outline pen the mid lines are left out too.
    if (outlined && values_[midLine] != 1) {
        // Each arm's middle from its end inwards over its lane's length, right, bottom, left,
        // top; the tick at the inner end points left of the way in.
        const Geometry g = geometry();
        const std::int32_t half = g.w / 2;
        const std::array<Pair, 4> inwards = {Pair{-g.right, 0}, Pair{0, -g.bottom}, Pair{g.left, 0},
                                             Pair{0, g.top}};
        // Here y grows downwards. With an arm width of 20 the right arm's tick runs 10 pixels up,
        // the bottom arm's to the right, the left arm's down and the top arm's to the left.
        const std::array<Pair, 4> ticks = {Pair{0, -half}, Pair{half, 0}, Pair{0, half},
                                           Pair{-half, 0}};
        const auto color = static_cast<DeviceContext::Color>(values_[penColor]);
        dc.setBackgroundTransparent(true);
        for (int side = 0; side < 4; ++side) {
            const Pair end = armEnd(side);
            const Pair inner{end.first + inwards[side].first, end.second + inwards[side].second};
            dc.setPen(values_[midLine] - 2, 0, color);
            dc.line(at(end), at(inner));
            // The tick is solid whatever the style of the mid line.
            dc.setPen(DeviceContext::solid, 0, color);
            dc.line(at(inner),
                    at({inner.first + ticks[side].first, inner.second + ticks[side].second}));
        }
    }
    if (hasFlag(flagSelected)) {
        // With a pen of 5 the mark is 9 wide and reaches from 4 before the arm end to 5 behind it.
        const std::int32_t size = std::max(pen, 0) + 4;
        for (int side = 0; side < 4; ++side) {
            const DeviceContext::Point end = at(armEnd(side));
            dc.fillRect(end.x - size / 2, end.y - size / 2, end.x - size / 2 + size,
                        end.y - size / 2 + size, markColor);
        }
    }
}

// The argument is not used: the box has the same size either way, and there is always one.
std::optional<NwObj::Rect> NwCrossing::getIconRect(bool) const {
    const Pair size = iconSize();
    return Rect{positionX(), positionY(), positionX() + size.first, positionY() + size.second};
}

NwObj* NwCrossing::hitTest(std::int32_t x, std::int32_t y) {
    const Pair size = iconSize();
    const Geometry g = geometry();
    const std::int32_t dx = x - positionX();
    const std::int32_t dy = y - positionY();
    // The bars are tested over their width only, so the box limits their length. All edges count
    // as hits, and a point in one of the box's four empty corners misses.
    const bool inBox = dx >= 0 && dx <= size.first && dy >= 0 && dy <= size.second;
    const bool onUpright = dx >= g.x0 && dx <= g.x0 + g.w;
    const bool onCrossbar = dy >= g.y0 && dy <= g.y0 + g.w;
    return inBox && (onUpright || onCrossbar) ? this : nullptr;
}
