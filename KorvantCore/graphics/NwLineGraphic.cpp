/*
 * Keeps a straight line as two end points, a width and an arrow code, and moves, scales, stores,
 * draws and hit-tests it from these. The points are never sorted, because the second one carries
 * the head; code that needs a true box takes the minimum and maximum itself. Drawing works out the
 * head anew from the current points and width on each call. The attribute methods fold pen style
 * and arrow code into one signed number.
 */
#include "KorvantCore/graphics/NwLineGraphic.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>

NwLineGraphic::NwLineGraphic(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                             std::int32_t width)
    : x1_(x1), y1_(y1), x2_(x2), y2_(y2), width_(width) {}

std::unique_ptr<NwGraphicBase> NwLineGraphic::clone() const {
    return std::make_unique<NwLineGraphic>(*this);
}

void NwLineGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    // Moved beyond the coordinate range, the line stops at its edge.
    x1_ = saturatedSum(x1_, dx);
    y1_ = saturatedSum(y1_, dy);
    x2_ = saturatedSum(x2_, dx);
    y2_ = saturatedSum(y2_, dy);
}

void NwLineGraphic::setRect(const GraphicRect& rect) {
    x1_ = rect.left;
    y1_ = rect.top;
    x2_ = rect.right;
    y2_ = rect.bottom;
}

// Only the points are scaled; width_ stays, and so does the size of a head, which draw derives
// from it.
void NwLineGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x1_ = scaled(x1_, originX, divisor);
    y1_ = scaled(y1_, originY, divisor);
    x2_ = scaled(x2_, originX, divisor);
    y2_ = scaled(y2_, originY, divisor);
}

// The values carry no names, so their order is the format: readValues must list the same six in
// the same order.
void NwLineGraphic::writeValues(ObjFileWriter& writer) const {
    for (std::int32_t value : {x1_, y1_, x2_, y2_, width_, arrow_})
        writer.writeSpacedInt(value);
}

void NwLineGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x1_, &y1_, &x2_, &y2_, &width_, &arrow_})
        *value = reader.readInt();
}

void NwLineGraphic::draw(std::uint32_t, DeviceContext& dc, bool selected, bool outlineOnly) {
    dc.setPen(penStyle(), width_, color());
    const DeviceContext::Point from{x1_, y1_};
    const DeviceContext::Point to{x2_, y2_};
    // Widened to double before subtracting, since the difference of two far apart 32-bit
    // coordinates can overflow an integer.
    const double dx = double(x2_) - x1_;
    const double dy = double(y2_) - y1_;
    const double length = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction for a head.
    if (arrow_ == 0 || length == 0.0) {
        dc.line(from, to);
    } else {
        // Barbs width + 8 long at 45 degrees to the line.
        const double d = (width_ + 8) / length;
        const double e = dy * 0.707106781;
        const double g = dx * 0.707106781;
        // For a line from (0,0) to (100,0) of width 2, d is 0.1 and g about 70.7, so a and b are
        // -7 and c is 7: the barbs end at (93,-7) and (93,7). The barbs stand at right angles to
        // each other, which is why b serves both.
        const auto a = static_cast<std::int32_t>((e - g) * d);
        const auto b = static_cast<std::int32_t>((-e - g) * d);
        const auto c = static_cast<std::int32_t>((g - e) * d);
        const DeviceContext::Point barb1{x2_ + a, y2_ + b};
        const DeviceContext::Point barb2{x2_ + b, y2_ + c};
        if (arrow_ == 1) {
            dc.line(from, to);
            dc.line(to, barb1);
            dc.line(to, barb2);
        } else {
            // A closed head: the line ends at the head's base.
            const DeviceContext::Point base = headBase(barb1, barb2);
            // One stroke: along the shaft to the base, round the head and back to the base. Every
            // arrow code except 0 and 1 ends up here.
            const DeviceContext::Point head[] = {from, base, barb1, to, barb2, base};
            dc.polyline(head);
        }
    }
    if (selected && !outlineOnly) {
        // The pen still has the line's own style, so the handles need it set to solid first.
        dc.setPen(DeviceContext::solid, width_, color());
        drawHandle(dc, x1_, y1_, width_ + 6);
        drawHandle(dc, x2_, y2_, width_ + 6);
    }
}

DeviceContext::Point NwLineGraphic::headBase(DeviceContext::Point barb1,
                                             DeviceContext::Point barb2) const {
    // Where the line meets the line through the barbs' ends.
    const double ax = x2_ - x1_;
    const double ay = y2_ - y1_;
    const double bx = barb2.x - barb1.x;
    const double by = barb2.y - barb1.y;
    const double cross = ax * by - ay * bx;
    // Zero when the barb ends coincide or their line runs parallel to the shaft; the tip then
    // serves as base, which avoids a division by zero. With the barbs (93,-7) and (93,7) on a line
    // from (0,0) to (100,0), cross is 1400, t is 0.93 and the base is (93,0).
    if (cross == 0.0)
        return {x2_, y2_};
    const double t = ((barb1.x - x1_) * by - (barb1.y - y1_) * bx) / cross;
    return {static_cast<std::int32_t>(x1_ + t * ax + 0.5),
            static_cast<std::int32_t>(y1_ + t * ay + 0.5)};
}

bool NwLineGraphic::intersects(const GraphicRect& rect) const {
    // The far edges of a line at the end of the coordinate range lie beyond it.
    const std::int64_t right = std::int64_t(std::max(x1_, x2_)) + 1;
    const std::int64_t bottom = std::int64_t(std::max(y1_, y2_)) + 1;
    // Compares boxes, so a slanted line can count although it misses the rectangle. The added 1
    // gives upright and level lines an extent: one at x 10 touches a rectangle from 10 to 20, but
    // not one from 0 to 10.
    return rect.left < right && std::min(x1_, x2_) < rect.right && rect.top < bottom &&
           std::min(y1_, y2_) < rect.bottom;
}

bool NwLineGraphic::hitTest(std::int32_t x, std::int32_t y) const {
    return nearSegment(x, y, x1_, y1_, x2_, y2_, width_);
}

// Style 3 gives pen style 3 and no head; style -2 gives pen style 0 and arrow 2, which
// getKindAttributes reports as -2 again.
void NwLineGraphic::setKindAttributes(const GraphicAttributes& values) {
    setPenStyle(std::max(values.style, 0));
    arrow_ = values.style < 0 ? -values.style : 0;
}

void NwLineGraphic::getKindAttributes(GraphicAttributes& values) const {
    if (arrow_ != 0)
        values.style = -arrow_;
}
