/*
 * Keeps an ellipse as origin and extents, with two more points that limit the arc, and carries all
 * of it through moving, scaling, storing, drawing and hit-testing. The sign of the pen width
 * chooses the shape: negative draws a filled ellipse, zero or more an outline. Far edges are
 * derived on demand through saturating sums, so drawing and hit-testing see the same box even at
 * the end of the coordinate range.
 */
#include "KorvantCore/graphics/NwArcGraphic.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <cmath>

NwArcGraphic::NwArcGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                           std::int32_t width)
    : x_(x), y_(y), w_(w), h_(h), width_(width) {}

std::unique_ptr<NwGraphicBase> NwArcGraphic::clone() const {
    return std::make_unique<NwArcGraphic>(*this);
}

void NwArcGraphic::setArcPoints(std::int32_t startX, std::int32_t startY, std::int32_t endX,
                                std::int32_t endY) {
    startX_ = startX;
    startY_ = startY;
    endX_ = endX;
    endY_ = endY;
}

void NwArcGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    // Moved beyond the coordinate range, the arc stops at its edge.
    for (std::int32_t* x : {&x_, &startX_, &endX_})
        *x = saturatedSum(*x, dx);
    for (std::int32_t* y : {&y_, &startY_, &endY_})
        *y = saturatedSum(*y, dy);
}

std::int32_t NwArcGraphic::right() const {
    return saturatedSum(x_, w_);
}

std::int32_t NwArcGraphic::bottom() const {
    return saturatedSum(y_, h_);
}

GraphicRect NwArcGraphic::getRect() const {
    return {x_, y_, right(), bottom()};
}

// Only the box changes here; the limiting points stay put. NwGraphicBase::restoreAfterPreview
// counts on this, because its closing moveBy is what brings those points back.
void NwArcGraphic::setRect(const GraphicRect& rect) {
    boxFrom(rect, x_, y_, w_, h_);
}

void NwArcGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
    w_ = scaledExtent(w_, divisor);
    h_ = scaledExtent(h_, divisor);
    startX_ = scaled(startX_, originX, divisor);
    startY_ = scaled(startY_, originY, divisor);
    endX_ = scaled(endX_, originX, divisor);
    endY_ = scaled(endY_, originY, divisor);
}

void NwArcGraphic::writeValues(ObjFileWriter& writer) const {
    // readValues takes the values back purely by position, so both lists must keep the same order
    // and length.
    for (std::int32_t value : {x_, y_, w_, h_, startX_, startY_, endX_, endY_, width_})
        writer.writeSpacedInt(value);
}

void NwArcGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x_, &y_, &w_, &h_, &startX_, &startY_, &endX_, &endY_, &width_})
        *value = reader.readInt();
}

void NwArcGraphic::draw(std::uint32_t, DeviceContext& dc, bool selected, bool outlineOnly) {
    dc.setPen(DeviceContext::insideFrame, width_, color());
    // While dragging, a filled ellipse also takes this branch and appears as an outline.
    if (width_ >= 0 || outlineOnly) {
        dc.arc(x_, y_, right(), bottom(), {startX_, startY_}, {endX_, endY_});
    } else {
        dc.setBrush(color());
        dc.ellipse(x_, y_, right(), bottom());
    }
    if (!selected || outlineOnly)
        return;
    const std::int32_t side = width_ + 6;
    const std::int32_t midX = saturatedSum(x_, w_ / 2);
    const std::int32_t midY = saturatedSum(y_, h_ / 2);
    drawHandle(dc, midX, y_, side);
    drawHandle(dc, right(), midY, side);
    drawHandle(dc, midX, bottom(), side);
    drawHandle(dc, x_, midY, side);
}

bool NwArcGraphic::intersects(const GraphicRect& rect) const {
    return boxIntersects(rect, x_, y_, w_, h_);
}

bool NwArcGraphic::hitTest(std::int32_t x, std::int32_t y) const {
    // The box as drawn: at the end of the coordinates it stops at their edge.
    const double rx = (static_cast<double>(right()) - x_) / 2;
    const double ry = (static_cast<double>(bottom()) - y_) / 2;
    const double dx = x - (x_ + rx);
    const double dy = y - (y_ + ry);
    // A flat box would divide by zero below. With x 5, w 0, y 0 and h 20, only points with x = 5
    // and y from 0 to 20 hit.
    if (rx == 0 || ry == 0)
        return std::fabs(dx) <= std::fabs(rx) && std::fabs(dy) <= std::fabs(ry);
    const double q = dy * dy / (ry * ry) + dx * dx / (rx * rx);
    // The outline's tolerance is relative to the radii: a circle of radius 50 is hit from about
    // 47.4 to 52.4 off its centre.
    return width_ < 0 ? q <= 1.0 : std::fabs(q - 1.0) < 0.1;
}
