// How a connector shows itself in its frame: a polyline from its drawn source through its
// corners to its drawn target, with an open arrow head in the middle of each segment, and hit
// along it.
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwGraphicBase.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Half the diagonal: the arrow's strokes stand at 45 degrees to the segment.
constexpr double halfDiagonal = 0.707106781;

// A clip with neither width nor height sets no limit, so everything meets it.
bool meetsClip(const DrawRecord::Clip& clip, const NwObj::Rect& rect) {
    if (clip.width == 0 && clip.height == 0)
        return true;
    // The comparisons are strict, so rectangles that merely share an edge do not meet. An empty
    // rectangle such as 10,10,10,10 still meets a clip that surrounds it.
    return rect.left < clip.x + clip.width && clip.x < rect.right &&
           rect.top < clip.y + clip.height && clip.y < rect.bottom;
}

// Where the units of a converter or turntable change their way: its line reaches there from
// the point a connector meets it.
std::optional<NwObj::Pair> transferPoint(const BaseNode* node) {
    if (const auto* table = dynamic_cast<const NwTurnTable*>(node))
        return table->connectorAnchor();
    if (const auto* converter = dynamic_cast<const NwConverter*>(node))
        return converter->sidePosition(2);
    return std::nullopt;
}

} // namespace

// Adds the connector's course to the enclosing frame as separate line graphics, one for each pair
// of neighbouring points.
void NwArc::appendLineGraphics(std::uint32_t color, std::int32_t layer, std::int32_t width) const {
    NwObj* enclosing = getLocation();
    // The climb also stops at a folder: a connector kept in a folder adds nothing, even if that
    // folder itself lies within a frame.
    while (enclosing && !dynamic_cast<Network*>(enclosing) &&
           !dynamic_cast<NwObjFolder*>(enclosing))
        enclosing = enclosing->getLocation();
    auto* frame = dynamic_cast<Network*>(enclosing);
    if (!frame)
        return;
    // The order of the points is the order of the course. With two corners and no transfer points
    // there are four points and thus three graphics.
    std::vector<Pair> points;
    if (const std::optional<Pair> from = transferPoint(drawPredNode_))
        points.push_back(*from);
    points.push_back(startPoint());
    if (corners_)
        points.insert(points.end(), corners_->begin(), corners_->end());
    points.push_back(endPoint());
    if (const std::optional<Pair> to = transferPoint(drawSuccNode_))
        points.push_back(*to);
    for (std::size_t i = 1; i < points.size(); ++i)
        frame->addGraphic(std::make_unique<NwLineGraphic>(points[i - 1].first, points[i - 1].second,
                                                          points[i].first, points[i].second, width),
                          layer, color);
}

NwObj::Pair NwArc::startPoint() const {
    return drawPredNode_ ? drawPredNode_->connectorPoint(*this) : Pair{0, 0};
}

// With no target yet, the end falls back to the start, so the connector's extent is not stretched
// to 0,0.
NwObj::Pair NwArc::endPoint() const {
    return drawSuccNode_ ? drawSuccNode_->connectorPoint(*this) : startPoint();
}

// Spans the box over both ends and all corners, then widens it on each side for the line width and
// the arrow heads.
std::optional<NwObj::Rect> NwArc::getIconRect(bool) const {
    Pair low = startPoint();
    Pair high = low;
    auto extend = [&](Pair point) {
        low = {std::min(low.first, point.first), std::min(low.second, point.second)};
        high = {std::max(high.first, point.first), std::max(high.second, point.second)};
    };
    extend(endPoint());
    if (corners_)
        for (const Pair& corner : *corners_)
            extend(corner);
    // In 64 bits: ends and corners far apart span more than 32 bits.
    const std::int64_t width = std::int64_t{high.first} - low.first;
    const std::int64_t height = std::int64_t{high.second} - low.second;
    // A connector whose points practically coincide gets an empty rectangle at that point, without
    // the margin.
    if (width + height <= 2)
        return Rect{low.first, low.second, low.first, low.second};
    // The cast cuts towards zero, so a width of 3 gives -4.5, then -4, and a reach of 10; a width
    // of 0 gives 6.
    const std::int64_t reach = 6 - static_cast<std::int32_t>(width_ * -1.5);
    const std::int64_t left = std::max<std::int64_t>(low.first - reach, 0);
    const std::int64_t top = std::max<std::int64_t>(low.second - reach, 0);
    auto fit = [](std::int64_t value) {
        return static_cast<std::int32_t>(std::min<std::int64_t>(value, INT32_MAX));
    };
    // Right and bottom are counted from the left and top already raised to 0, so the box keeps its
    // full size. With a lowest x of 4, a span of 20 and a reach of 10, left is 0 and right is 40.
    // Sums beyond 32 bits stop at the largest value.
    return Rect{fit(left), fit(top), fit(left + width + 2 * reach), fit(top + height + 2 * reach)};
}

// Scales the corners alone, about the frame's axes origin; the ends come from the nodes. The new
// positions are worked out in a copy and handed over together.
void NwArc::rescale(double factor) {
    auto* frame = dynamic_cast<Network*>(getLocation());
    if (!corners_ || !frame || factor == 0.0)
        return;
    const Pair origin = frame->getAxesOrigin();
    CornerPoints moved = *corners_;
    for (Pair& corner : moved)
        corner = {Network::scaledAbout(corner.first, origin.first, factor),
                  Network::scaledAbout(corner.second, origin.second, factor)};
    setCornerPoints(std::move(moved));
}

void NwArc::drawConnectorSegment(DeviceContext& dc, std::int32_t width, Pair from, Pair to,
                                 bool arrow) {
    const std::int32_t dx = to.first - from.first;
    const std::int32_t dy = to.second - from.second;
    const std::int64_t squaredLength = std::int64_t(dx) * dx + std::int64_t(dy) * dy;
    // Leaves out segments shorter than the square root of 5, which also keeps the division by the
    // length below away from zero.
    if (squaredLength < 5)
        return;
    dc.line({from.first, from.second}, {to.first, to.second});
    if (!arrow)
        return;
    const DeviceContext::Point middle{from.first + dx / 2, from.second + dy / 2};
    // Makes each arrow stroke width + 8 long, whatever the segment's length. From 0,0 to 100,0
    // with width 1 the scale is 0.09 and h is 6, so the strokes run from 50,0 back to 44,-6 and to
    // 44,6.
    const double scale = (width + 8) / std::sqrt(double(squaredLength));
    const double f = dy * halfDiagonal;
    const double g = dx * halfDiagonal;
    const auto h = static_cast<std::int32_t>((f + g) * scale);
    dc.line(middle, {middle.x + static_cast<std::int32_t>((f - g) * scale), middle.y - h});
    dc.line(middle, {middle.x - h, middle.y + static_cast<std::int32_t>((g - f) * scale)});
}

// A source is required but a target is not, so a connector still being drawn can show the part it
// already has.
void NwArc::updateDisplay(const DrawRecord& record) {
    if (!record.dc || !record.frame || !drawPredNode_ || width_ < 0 ||
        !(record.frame->networkFlags() & showConnectorsOption))
        return;
    const std::optional<Rect> rect = getIconRect(false);
    if (!rect || !meetsClip(record.clip, *rect))
        return;
    DeviceContext& dc = *record.dc;
    dc.setMixMode(DeviceContext::copyPen);
    dc.setPen(DeviceContext::solid, width_ < 1 ? 0 : width_, color_);
    const bool arrow = isDirected();
    Pair from = startPoint();
    if (corners_)
        for (const Pair& corner : *corners_) {
            drawConnectorSegment(dc, width_, from, corner, arrow);
            from = corner;
        }
    // Without a target endPoint() would give the start, and this segment would run back there.
    if (drawSuccNode_)
        drawConnectorSegment(dc, width_, from, endPoint(), arrow);
}

// Tests the same course that updateDisplay draws, but needs both ends, so a connector without a
// target is never hit.
NwObj* NwArc::hitTest(std::int32_t x, std::int32_t y) {
    const auto* frame = dynamic_cast<const Network*>(getLocation());
    if (!frame || width_ < 0 || !(frame->networkFlags() & showConnectorsOption) || !drawPredNode_ ||
        !drawSuccNode_)
        return nullptr;
    Pair from = startPoint();
    auto near = [&](Pair to) {
        const bool hit =
            NwGraphicBase::nearSegment(x, y, from.first, from.second, to.first, to.second, width_);
        // Moves on to the next segment even after a miss, so the points must be passed in their
        // order along the course.
        from = to;
        return hit;
    };
    if (corners_)
        for (const Pair& corner : *corners_)
            if (near(corner))
                return this;
    return near(endPoint()) ? this : nullptr;
}
