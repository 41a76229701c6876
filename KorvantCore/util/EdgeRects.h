// Rectangles of a frame's view as the display objects use them: their overlap, and which edges
// a mouse point near a rectangle would drag, shown by the resize cursor.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>

class NwObj;

class KORVANT_CORE_API EdgeRects {
public:
    struct Rect {
        std::int16_t x;
        std::int16_t y;
        std::int16_t width;
        std::int16_t height;

        bool operator==(const Rect&) const = default;
    };
    enum Edge : std::uint32_t { left = 1, right = 2, top = 4, bottom = 8 };
    // The last two are the pointers of a connector being drawn: away from a node it may end
    // at, and over one.
    enum class Cursor {
        arrow,
        northSouth,
        westEast,
        northwestSoutheast,
        northeastSouthwest,
        drawing,
        accepting,
        // Over a frame's vector graphics while they are edited.
        graphicsEditing,
    };

    // The overlap, or none when the rectangles only touch or lie apart.
    static std::optional<Rect> intersectRects(const Rect& a, const Rect& b);
    // The edges the point is near: within 8 units inside an edge, or outside it; bottom wins
    // over top and right over left in a rectangle too small for both.
    static std::uint32_t edgesAt(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom, std::int32_t x, std::int32_t y);
    static Cursor cursorFor(std::uint32_t edges);
    // The cursor for the edges of the object's rectangle the point would drag; the arrow for an
    // object without one.
    static Cursor resizeCursorAt(const NwObj& object, std::int32_t x, std::int32_t y);
};
