// One element of a frame's vector graphics: a line, rectangle, ellipse or text drawn on the
// frame's background. Elements lie on numbered layers (0 and above behind the frame's objects,
// negative ones in front of them) and form a singly linked list inside their group, which owns
// them. Coordinates are the frame's whole-number coordinates.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>

class DeviceContext;
class ObjFileReader;
struct GraphicAttributes;
class ObjFileWriter;

// A rectangle of graphics coordinates; right and bottom are the far edges.
struct GraphicRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    bool operator==(const GraphicRect&) const = default;
    // Left above right and top above bottom.
    GraphicRect normalized() const;
    bool isEmpty() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
};

class KORVANT_CORE_API NwGraphicBase {
public:
    // The type codes that getAttributes reports.
    enum Kind : std::int32_t {
        kindText = 1,
        kindLine = 2,
        kindRect = 3,
        kindArc = 5,
    };

    NwGraphicBase() = default;
    NwGraphicBase(const NwGraphicBase& other);
    NwGraphicBase& operator=(const NwGraphicBase&) = delete;
    virtual ~NwGraphicBase() = default;

    // A new element of the same class with every value copied; not in any list.
    virtual std::unique_ptr<NwGraphicBase> clone() const = 0;
    virtual Kind kind() const = 0;
    // The one-letter keyword of the element in the keyword text.
    virtual const char* keyword() const = 0;
    virtual void moveBy(std::int32_t dx, std::int32_t dy) = 0;
    // Each coordinate c becomes origin + (c - origin) / divisor and each extent e becomes
    // e / divisor, rounded half away from zero.
    virtual void scaleAbout(double divisor, std::int32_t originX, std::int32_t originY) = 0;
    // A line answers its two points as they are; the others their box.
    virtual GraphicRect getRect() const = 0;
    // A line takes the two corners as its points; a box takes the rectangle, normalised; a
    // text only moves there, and only when the rectangle has its measured extent.
    virtual void setRect(const GraphicRect& rect) = 0;
    // Resizes the rectangle by the factors, keeping its left (or right) and top (or bottom)
    // edge where it is.
    void scaleAnchored(bool anchorLeft, bool anchorTop, double fx, double fy);
    // Back to the rectangle it had before a move by (dx, dy) and any reshaping after it; the
    // move is undone as a move, so that the points only a move shifts (an arc's) return too.
    void restoreAfterPreview(const GraphicRect& before, std::int32_t dx, std::int32_t dy);
    virtual void setWidth(std::int32_t width) = 0;
    virtual std::int32_t getWidth() const = 0;
    // Bytes the element occupies.
    virtual std::size_t memUsage() const = 0;
    // Draws the element; `selected` adds its handles, `outlineOnly` (while dragging) draws
    // neither fills nor handles. `background` is the frame's colour, into which gradients run.
    virtual void draw(std::uint32_t background, DeviceContext& dc, bool selected,
                      bool outlineOnly) = 0;
    // Whether the element may touch the rectangle (clip and rubber band).
    virtual bool intersects(const GraphicRect& rect) const = 0;
    virtual bool hitTest(std::int32_t x, std::int32_t y) const = 0;
    // Whether the point lies closer to the segment than the hit distance of a pen of that width
    // (connectors are hit the same way).
    static bool nearSegment(std::int32_t x, std::int32_t y, std::int32_t x1, std::int32_t y1,
                            std::int32_t x2, std::int32_t y2, std::int32_t width);

    // Colour, width and layer, each unless `unchanged`; then the values of the element's kind
    // as they are.
    void setAttributes(const GraphicAttributes& values);
    // Colour, width and layer only, each unless `unchanged`.
    void setCommonAttributes(const GraphicAttributes& values);
    // The element's values as the settings dialog shows them.
    GraphicAttributes getAttributes() const;

    // The element's line behind the keyword: layer, colour and pen style, then its own values.
    void writeTo(ObjFileWriter& writer) const;
    // The values behind the keyword; files of major version 10 or lower have no pen style.
    void readFrom(ObjFileReader& reader);

    std::int32_t layer() const { return layer_; }
    void setLayer(std::int32_t layer) { layer_ = layer; }
    std::int32_t penStyle() const { return penStyle_; }
    void setPenStyle(std::int32_t style) { penStyle_ = style; }
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t color) { color_ = color; }

    NwGraphicBase* next() const { return next_; }

protected:
    // The values only an element of the kind has: a line's style, a rectangle's gradient, a
    // text's size and text.
    virtual void setKindAttributes(const GraphicAttributes&) {}
    virtual void getKindAttributes(GraphicAttributes&) const {}
    virtual void writeValues(ObjFileWriter& writer) const = 0;
    virtual void readValues(ObjFileReader& reader) = 0;

    // Rounding half away from zero, as every scaling of frame coordinates does.
    static std::int32_t scaled(std::int32_t value, std::int32_t origin, double divisor);
    static std::int32_t scaledExtent(std::int32_t extent, double divisor);
    // The box (x, y, w, h) may touch the rectangle; its far edges count.
    // The box (x, y, w, h) of the rectangle, its extents made non-negative.
    static void boxFrom(const GraphicRect& rect, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                        std::int32_t& h);
    static bool boxIntersects(const GraphicRect& rect, std::int32_t x, std::int32_t y,
                              std::int32_t w, std::int32_t h);
    // A handle: the outline of a square of that side centred on the point, in the current pen.
    static void drawHandle(DeviceContext& dc, std::int32_t x, std::int32_t y, std::int32_t side);

private:
    friend class NwGraphicBaseContainer;

    NwGraphicBase* next_ = nullptr;
    std::int32_t layer_ = 0;
    std::int32_t penStyle_ = 0;
    std::uint32_t color_ = 0;
};
