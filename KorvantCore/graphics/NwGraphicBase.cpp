/*
 * Supplies what the kinds of graphic element share: common attributes, the leading values of a
 * stored element, and the arithmetic for boxes, scaling and hits. The public methods handle the
 * common part and hand the rest to virtual hooks, so a kind adds only its own values. Geometry
 * goes through getRect, setRect and moveBy, which lets resizing and preview restoring work without
 * knowing the kind. Differences are taken in double or 64-bit and then saturated, since two 32-bit
 * coordinates can lie further apart than 32 bits hold.
 */
#include "KorvantCore/graphics/NwGraphicBase.h"

#include "KorvantCore/graphics/GraphicAttributes.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/TruncatedInteger.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Files up to this major version carry no pen style.
constexpr int lastVersionWithoutStyle = 10;

// Beyond the coordinates' range a value stays at their edge.
std::int32_t roundedAway(double value) {
    return saturatedInt32(std::round(value));
}

} // namespace

GraphicRect GraphicRect::normalized() const {
    return {std::min(left, right), std::min(top, bottom), std::max(left, right),
            std::max(top, bottom)};
}

// next_ is left at null on purpose: a copy that took it over would point into the source's list.
NwGraphicBase::NwGraphicBase(const NwGraphicBase& other)
    : layer_(other.layer_), penStyle_(other.penStyle_), color_(other.color_) {}

void NwGraphicBase::setCommonAttributes(const GraphicAttributes& values) {
    if (values.color != GraphicAttributes::unchanged)
        color_ = static_cast<std::uint32_t>(values.color);
    if (values.weight != GraphicAttributes::unchanged)
        setWidth(values.weight);
    if (values.layer != GraphicAttributes::unchanged)
        layer_ = values.layer;
}

void NwGraphicBase::setAttributes(const GraphicAttributes& values) {
    setCommonAttributes(values);
    setKindAttributes(values);
}

GraphicAttributes NwGraphicBase::getAttributes() const {
    GraphicAttributes values;
    values.kind = kind();
    values.color = static_cast<std::int32_t>(color_);
    values.weight = getWidth();
    values.layer = layer_;
    values.style = penStyle_;
    // The defaults must precede getKindAttributes, which may overwrite them with the kind's own
    // values.
    values.textSize = 0;
    getKindAttributes(values);
    return values;
}

void NwGraphicBase::writeTo(ObjFileWriter& writer) const {
    writer.writeKeyword(keyword());
    writer.writeSpacedInt(layer_);
    writer.writeSpacedInt(static_cast<std::int32_t>(color_));
    writer.writeSpacedInt(penStyle_);
    writeValues(writer);
}

void NwGraphicBase::readFrom(ObjFileReader& reader) {
    layer_ = reader.readInt();
    color_ = static_cast<std::uint32_t>(reader.readInt());
    // Reading a style from an older file would swallow the first of the element's own values and
    // shift all that follow. Without one, penStyle_ keeps what it had, 0 for a new element.
    if (reader.majorVersion() > lastVersionWithoutStyle)
        penStyle_ = reader.readInt();
    readValues(reader);
}

void NwGraphicBase::boxFrom(const GraphicRect& rect, std::int32_t& x, std::int32_t& y,
                            std::int32_t& w, std::int32_t& h) {
    const GraphicRect box = rect.normalized();
    x = box.left;
    y = box.top;
    // From -2000000000 to 2000000000 the extent is 4000000000, which would overflow an int
    // subtraction; here it stops at the largest 32-bit value.
    w = saturatedInt32(double(box.right) - box.left);
    h = saturatedInt32(double(box.bottom) - box.top);
}

namespace {

// The far edge of an extent scaled by the factor, or the near one: which stays depends on the
// anchor and on the direction the extent runs in (a line's may run backwards).
void scaleSpan(std::int32_t& near, std::int32_t& far, bool anchorNear, double factor) {
    const double extent = double(far) - near;
    const std::int32_t scaledExtent = saturatedInt32(extent * factor);
    // For 10 to 30 with factor 1.5, the near anchor gives 10 to 40 and the far anchor 0 to 30. A
    // backward line from 30 to 10 anchored near has extent -20, so its start moves to 40 and the
    // smaller coordinate, 10, stays. A zero extent changes nothing.
    if ((anchorNear && extent > 0) || (!anchorNear && extent < 0))
        far = saturatedSum(near, scaledExtent);
    else
        near = saturatedInt32(double(far) - scaledExtent);
}

} // namespace

void NwGraphicBase::scaleAnchored(bool anchorLeft, bool anchorTop, double fx, double fy) {
    GraphicRect rect = getRect();
    scaleSpan(rect.left, rect.right, anchorLeft, fx);
    scaleSpan(rect.top, rect.bottom, anchorTop, fy);
    setRect(rect);
}

void NwGraphicBase::restoreAfterPreview(const GraphicRect& before, std::int32_t dx,
                                        std::int32_t dy) {
    // The old rectangle is first set displaced by the move, then everything moves back together.
    // With left 100 and dx 20, the box goes to 120 and returns to 100, while an arc point that the
    // move took from 110 to 130 returns to 110.
    setRect({saturatedSum(before.left, dx), saturatedSum(before.top, dy),
             saturatedSum(before.right, dx), saturatedSum(before.bottom, dy)});
    moveBy(-dx, -dy);
}

std::int32_t NwGraphicBase::scaled(std::int32_t value, std::int32_t origin, double divisor) {
    // With origin 10 and divisor 2, 25 gives 7.5, rounded to 8, hence 18; -5 gives -7.5, rounded
    // to -8, hence 2.
    return saturatedSum(origin, roundedAway((static_cast<double>(value) - origin) / divisor));
}

std::int32_t NwGraphicBase::scaledExtent(std::int32_t extent, double divisor) {
    return roundedAway(extent / divisor);
}

bool NwGraphicBase::nearSegment(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,
                                std::int32_t x2, std::int32_t y2, std::int32_t width) {
    const double reach = (width >> 1) + 3;
    const double dx = double(x2) - x1;
    const double dy = double(y2) - y1;
    const double length = dx * dx + dy * dy;
    double px = double(x) - x1;
    double py = double(y) - y1;
    // Coordinates are whole numbers, so a smaller squared length means both ends coincide; px and
    // py then simply measure the distance to that point.
    if (length >= 1e-4) {
        // The position of the nearest point along the segment, 0 at the start and 1 at the end.
        // For (0,0) to (10,0) and the point (4,3) it is 0.4, leaving a distance of 3: a pen of
        // width 2 reaches 4 and hits, one of width 0 reaches 3 and misses, as the comparison is
        // strict.
        const double along = (px * dx + py * dy) / length;
        if (along > 1.0) {
            px = double(x) - x2;
            py = double(y) - y2;
        } else if (along > 0.0) {
            px -= along * dx;
            py -= along * dy;
        }
    }
    return px * px + py * py < reach * reach;
}

bool NwGraphicBase::boxIntersects(const GraphicRect& rect, std::int32_t x, std::int32_t y,
                                  std::int32_t w, std::int32_t h) {
    // The far edges of a box at the end of the coordinate range lie beyond it.
    const std::int64_t right = std::int64_t(x) + w + 1;
    const std::int64_t bottom = std::int64_t(y) + h + 1;
    return rect.left < right && x < rect.right && rect.top < bottom && y < rect.bottom;
}

void NwGraphicBase::drawHandle(DeviceContext& dc, std::int32_t x, std::int32_t y,
                               std::int32_t side) {
    // A handle at the edge of the coordinates is drawn up to the edge.
    const std::int32_t left = saturatedSum(x, -(side / 2));
    const std::int32_t top = saturatedSum(y, -(side / 2));
    const std::int32_t right = saturatedSum(left, side);
    const std::int32_t bottom = saturatedSum(top, side);
    const DeviceContext::Point square[] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    dc.polyline(square);
}
