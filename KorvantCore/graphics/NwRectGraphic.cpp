/*
 * Keeps a rectangle as a corner, an extent, a pen width and a gradient, and draws, hit-tests,
 * moves, scales and saves it from these values. The far edges are not stored: drawing, hit testing
 * and the bounding rectangle derive them through right() and bottom(), which saturate at the
 * coordinate range. The sign of the pen width chooses between outline and fill, and draw and
 * hitTest both depend on it.
 */
#include "KorvantCore/graphics/NwRectGraphic.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>

NwRectGraphic::NwRectGraphic(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h,
                             std::int32_t width)
    : x_(x), y_(y), w_(w), h_(h), width_(width) {}

std::unique_ptr<NwGraphicBase> NwRectGraphic::clone() const {
    return std::make_unique<NwRectGraphic>(*this);
}

void NwRectGraphic::moveBy(std::int32_t dx, std::int32_t dy) {
    // Moved beyond the coordinate range, the rectangle stops at its edge.
    x_ = saturatedSum(x_, dx);
    y_ = saturatedSum(y_, dy);
}

std::int32_t NwRectGraphic::right() const {
    return saturatedSum(x_, w_);
}

std::int32_t NwRectGraphic::bottom() const {
    return saturatedSum(y_, h_);
}

GraphicRect NwRectGraphic::getRect() const {
    return {x_, y_, right(), bottom()};
}

void NwRectGraphic::setRect(const GraphicRect& rect) {
    boxFrom(rect, x_, y_, w_, h_);
}

void NwRectGraphic::scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) {
    x_ = scaled(x_, originX, divisor);
    y_ = scaled(y_, originY, divisor);
    w_ = scaledExtent(w_, divisor);
    h_ = scaledExtent(h_, divisor);
}

// The order is the file format: readValues has to take the six numbers in the same sequence.
void NwRectGraphic::writeValues(ObjFileWriter& writer) const {
    for (std::int32_t value : {x_, y_, w_, h_, width_, gradient_})
        writer.writeSpacedInt(value);
}

void NwRectGraphic::readValues(ObjFileReader& reader) {
    for (std::int32_t* value : {&x_, &y_, &w_, &h_, &width_, &gradient_})
        *value = reader.readInt();
}

void NwRectGraphic::draw(std::uint32_t background, DeviceContext& dc, bool selected,
                         bool outlineOnly) {
    // A width of 0 still counts as an outline; outlineOnly frames a filled rectangle too.
    const bool outlined = width_ >= 0 || outlineOnly;
    if (outlined) {
        dc.setPen(DeviceContext::insideFrame, width_, color());
        const DeviceContext::Point corners[] = {
            {x_, y_}, {right(), y_}, {right(), bottom()}, {x_, bottom()}, {x_, y_}};
        dc.polyline(corners);
    } else if (gradient_ <= 0) {
        // The far edges belong to the rectangle, as in hitTest, so the fill is given one more: x
        // 10 and w 20 make right() 30 and the fill's limit 31.
        dc.fillRect(x_, y_, saturatedSum(right(), 1), saturatedSum(bottom(), 1), color());
    } else {
        // Gradients 1 and 3 run from the colour into the background, 2 and 4 the other way.
        const bool fromColor = gradient_ == 1 || gradient_ == 3;
        dc.gradientRect(x_, y_, saturatedSum(right(), 1), saturatedSum(bottom(), 1),
                        fromColor ? color() : background, fromColor ? background : color(),
                        gradient_ <= 2);
    }
    if (!selected || outlineOnly)
        return;
    // The outline has already set its pen, a fill has not; the handles need one, with the negative
    // width raised to 0.
    if (!outlined)
        dc.setPen(DeviceContext::insideFrame, std::max(width_, 0), color());
    // Handles grow with the pen: width 2 gives a side of 8, a fill of width -1 one of 5.
    const std::int32_t side = width_ + 6;
    drawHandle(dc, x_, y_, side);
    drawHandle(dc, right(), y_, side);
    drawHandle(dc, right(), bottom(), side);
    drawHandle(dc, x_, bottom(), side);
}

bool NwRectGraphic::intersects(const GraphicRect& rect) const {
    return boxIntersects(rect, x_, y_, w_, h_);
}

bool NwRectGraphic::hitTest(std::int32_t x, std::int32_t y) const {
    // A fill is hit anywhere inside, edges included; an outline only near one of its four sides,
    // so its middle does not count.
    if (width_ < 0)
        return x_ <= x && x <= right() && y_ <= y && y <= bottom();
    const std::int32_t farX = right();
    const std::int32_t farY = bottom();
    return nearSegment(x, y, x_, y_, farX, y_, width_) ||
           nearSegment(x, y, farX, y_, farX, farY, width_) ||
           nearSegment(x, y, farX, farY, x_, farY, width_) ||
           nearSegment(x, y, x_, farY, x_, y_, width_);
}

void NwRectGraphic::setKindAttributes(const GraphicAttributes& values) {
    gradient_ = values.gradient;
}

void NwRectGraphic::getKindAttributes(GraphicAttributes& values) const {
    values.gradient = gradient_;
}
