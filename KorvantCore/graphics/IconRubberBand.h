// What the icon editor's canvas shows over the picture while a tool follows the pointer: a line,
// a rectangle, an ellipse or a cell-aligned area from where the button went down, the outline of
// a picture being placed, or the lines that join a moved point's neighbours to the pointer. It
// is drawn after the picture, inverted, so the picture stays readable beneath it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <array>
#include <cstdint>
#include <optional>

class KORVANT_CORE_API IconRubberBand {
public:
    using Point = DeviceContext::Point;
    enum class Shape { none, line, rectangle, ellipse, area, picture };

    // A band from the anchor (canvas pixels) to the pointer, which starts there.
    void start(Shape shape, Point anchor);
    // Lines from each of up to two anchors to the pointer, in the pen's width; drawn in the
    // colour when one is given, else inverted.
    void startLines(const Point* anchors, int count, Point pointer, int penWidth,
                    std::optional<DeviceContext::Color> color = std::nullopt);
    // The outline of a picture of that canvas size, its top-left corner at the pointer.
    void startPicture(DeviceContext::Size size, Point pointer);
    void follow(Point pointer) { pointer_ = pointer; }
    void stop() { shape_ = Shape::none; }

    bool active() const { return shape_ != Shape::none; }
    Shape shape() const { return shape_; }
    Point pointer() const { return pointer_; }
    // The corners spanned by the anchor and the pointer, left and top first; for an area, whole
    // cells of the zoom.
    struct Span {
        Point topLeft;
        Point bottomRight;
    };
    Span span(int zoom) const;

    void draw(DeviceContext& dc, int zoom) const;

private:
    Shape shape_ = Shape::none;
    std::array<Point, 2> anchors_{};
    int anchorCount_ = 0;
    Point pointer_{};
    int penWidth_ = 1;
    DeviceContext::Size pictureSize_{};
    std::optional<DeviceContext::Color> color_;
};
