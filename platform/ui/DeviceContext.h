// Where the core draws: pens, brushes, texts and pictures in logical coordinates, which the
// world transform and the viewport origin turn into pixels (pixel = transform(point) + origin).
// Colours are 0x00BBGGRR. A context draws either into pixels of its own (an off-screen buffer,
// a test's picture) or, made by QtDeviceContext, into a window through its painter.
#pragma once

#include "platform/PlatformExport.h"
#include "platform/ui/ImageFile.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class DevicePicture;

class KORVANT_PLATFORM_API DeviceContext {
public:
    using Color = std::uint32_t;

    enum PenStyle : int {
        solid = 0,
        dash = 1,
        dot = 2,
        dashDot = 3,
        dashDotDot = 4,
        noPen = 5,
        insideFrame = 6,
    };
    // Brushes of parallel lines in a colour: lines rising to the right, or those crossed by
    // lines falling to the right. The pixels between take the background colour, or are left
    // as they are while the background is transparent.
    enum Hatch : int { backwardDiagonal, diagonalCross };
    // How a pen meets the pixels under it: copied, or inverting them (a second stroke undoes
    // the first).
    enum MixMode : int { copyPen, invertPixels };

    struct Point {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Point&) const = default;
    };
    struct Size {
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Size&) const = default;
    };
    // x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
    struct Transform {
        float m11 = 1.0f;
        float m12 = 0.0f;
        float m21 = 0.0f;
        float m22 = 1.0f;
        float dx = 0.0f;
        float dy = 0.0f;
        bool operator==(const Transform&) const = default;
    };
    // One step of a path: a line to the point, a move to it starting a new figure, or an arc
    // from the path's current point along the circle about the centre to the point, clockwise
    // on the screen or not.
    struct PathElement {
        enum Kind : std::uint8_t { moveTo, lineTo, arcTo };
        Kind kind = lineTo;
        Point to;
        Point centre;
        std::int32_t radius = 0;
        bool clockwise = true;
    };
    // The colour of a picture's pixels that are left out.
    static constexpr Color pictureMask = 0x808000;

    // Pixels of its own, width x height, all of one colour; an empty size gives no pixels.
    DeviceContext(int width, int height, Color fill);
    ~DeviceContext();
    DeviceContext(const DeviceContext&) = delete;
    DeviceContext& operator=(const DeviceContext&) = delete;

    // Own pixels only: their size and colour (0x00BBGGRR); 0 outside.
    int width() const;
    int height() const;
    Color pixel(int x, int y) const;
    bool hasPixels() const;
    // The own pixels as a picture; empty for a window's context.
    ImageFile::Picture picture() const;

    void setPen(int style, int width, Color color);
    void setBrush(Color color);
    void setHatchBrush(Hatch hatch, Color color);
    void setNoBrush();
    void setTextColor(Color color);
    // With a transparent background texts and dashes leave the pixels between them.
    void setBackgroundTransparent(bool transparent);
    void setBackgroundColor(Color color);
    void setMixMode(MixMode mode);
    // "Tahoma" and the like, at a size in points (96 pixels an inch).
    void setFont(std::string_view family, int pointSize);

    void setWorldTransform(const Transform& transform);
    const Transform& worldTransform() const { return transform_; }
    void setViewportOrigin(Point origin);
    Point viewportOrigin() const { return viewportOrigin_; }
    Point toDevice(Point logical) const;
    Point toLogical(Point device) const;

    // Rectangles are left, top and the first column and row outside, as a window's are.
    void fillRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                  Color color);
    // From the first colour at the left (or top) edge to the second at the right (bottom).
    void gradientRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                      Color first, Color second, bool horizontal);
    void line(Point from, Point to);
    void polyline(std::span<const Point> points);
    // Outlined with the pen, filled with the brush.
    void polygon(std::span<const Point> points);
    // The closed figures of the path, filled with the brush by the winding rule and outlined
    // with the pen, each when asked for.
    void path(std::span<const PathElement> elements, bool outline, bool fill);
    void ellipse(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Counter-clockwise from the ray towards `start` to the ray towards `end`; both at the
    // centre, or equal, draw the whole ellipse.
    void arc(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
             Point start, Point end);
    void setPixel(Point point, Color color);
    // The text's top-left corner at the point, in the text colour.
    void text(Point at, std::u16string_view text);
    Size textExtent(std::u16string_view text);
    // The height of a line of the font.
    std::int32_t lineHeight();
    // The picture with its top-left corner at the point; pixels of the mask colour or without
    // alpha are left out.
    void drawPicture(const ImageFile::Picture& picture, Point at);
    // A picture made ready before, converting nothing; pixels without alpha are left out.
    void drawPicture(const DevicePicture& picture, Point at);
    // The rectangle tiled from the device's origin with a square of `tile` pixels whose pixels
    // with an odd x plus y take the colour; the others stay as they were.
    void checkerRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
                     Color color, int tile);
    // The outline of the rectangle with its pixels inverted; drawn again it is gone.
    void invertFrame(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    // Copies the source's pixels under the logical rectangle onto this context's pixels under
    // the same logical rectangle, each through its own transform and origin.
    void copyFrom(const DeviceContext& source, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height);

    // Drawing stays inside the rectangle, within any clip set before, until endClip.
    void beginClip(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
    void endClip();

    // Every setting of the other context (transform, origin, pens, brush, texts, font).
    void takeSettingsOf(const DeviceContext& other);

private:
    friend class QtDeviceContext;
    struct Target;

    explicit DeviceContext(std::unique_ptr<Target> target);
    void applyTransform();

    std::unique_ptr<Target> target_;
    Transform transform_;
    Point viewportOrigin_;
};
