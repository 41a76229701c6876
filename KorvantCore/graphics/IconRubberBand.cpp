/*
 * Holds one temporary outline for the icon canvas and draws it on request. A start method fixes
 * the shape, the anchors and the pen, follow moves the pointer end, and draw works out the corners
 * from both through span each time. After stop the shape is none, and draw returns without
 * touching the context.
 */
#include "KorvantCore/graphics/IconRubberBand.h"

#include <algorithm>

namespace {

constexpr DeviceContext::Color black = 0x000000;

} // namespace

void IconRubberBand::start(Shape shape, Point anchor) {
    shape_ = shape;
    anchors_[0] = anchor;
    anchorCount_ = 1;
    pointer_ = anchor;
    penWidth_ = 1;
    color_.reset();
}

void IconRubberBand::startLines(const Point* anchors, int count, Point pointer, int penWidth,
                                std::optional<DeviceContext::Color> color) {
    shape_ = Shape::line;
    color_ = color;
    // The array has room for two anchors: a count of 3 copies two, and a negative count copies
    // none, so that draw has no line to show.
    anchorCount_ = std::clamp(count, 0, static_cast<int>(anchors_.size()));
    std::copy_n(anchors, anchorCount_, anchors_.begin());
    pointer_ = pointer;
    penWidth_ = penWidth;
}

void IconRubberBand::startPicture(DeviceContext::Size size, Point pointer) {
    shape_ = Shape::picture;
    anchorCount_ = 0;
    pictureSize_ = size;
    pointer_ = pointer;
    penWidth_ = 1;
    color_.reset();
}

IconRubberBand::Span IconRubberBand::span(int zoom) const {
    // The far corner is inclusive: a picture 10 wide at x 5 ends at 14, and draw adds the 1 back.
    if (shape_ == Shape::picture)
        return {pointer_,
                {pointer_.x + pictureSize_.width - 1, pointer_.y + pictureSize_.height - 1}};
    const Point anchor = anchorCount_ > 0 ? anchors_[0] : pointer_;
    Span corners{{std::min(anchor.x, pointer_.x), std::min(anchor.y, pointer_.y)},
                 {std::max(anchor.x, pointer_.x), std::max(anchor.y, pointer_.y)}};
    // With zoom 8, corners (5, 5) and (20, 9) become (0, 0) and (24, 16).
    if (shape_ == Shape::area && zoom > 0) {
        // Whole cells: from the first cell's corner to the last one's far corner.
        corners.topLeft = {corners.topLeft.x / zoom * zoom, corners.topLeft.y / zoom * zoom};
        corners.bottomRight = {(corners.bottomRight.x / zoom + 1) * zoom,
                               (corners.bottomRight.y / zoom + 1) * zoom};
    }
    return corners;
}

void IconRubberBand::draw(DeviceContext& dc, int zoom) const {
    if (!active())
        return;
    dc.setMixMode(color_ ? DeviceContext::copyPen : DeviceContext::invertPixels);
    dc.setPen(DeviceContext::solid, penWidth_, color_.value_or(black));
    dc.setNoBrush();
    const Span corners = span(zoom);
    switch (shape_) {
    case Shape::line:
        for (int i = 0; i < anchorCount_; ++i)
            dc.line(anchors_[i], pointer_);
        break;
    case Shape::ellipse:
        dc.ellipse(corners.topLeft.x, corners.topLeft.y, corners.bottomRight.x + 1,
                   corners.bottomRight.y + 1);
        break;
    case Shape::rectangle:
    case Shape::area:
    case Shape::picture:
        dc.invertFrame(corners.topLeft.x, corners.topLeft.y, corners.bottomRight.x + 1,
                       corners.bottomRight.y + 1);
        break;
    case Shape::none:
        break;
    }
    // Leaves the context copying, so that later drawing is not inverted.
    dc.setMixMode(DeviceContext::copyPen);
}
