#include "KorvantCore/util/EdgeRects.h"

#include "KorvantCore/objects/NwObj.h"

#include <algorithm>

namespace {

// How far inside an edge a point still takes that edge.
constexpr std::int32_t edgeReach = 8;

} // namespace

std::optional<EdgeRects::Rect> EdgeRects::intersectRects(const Rect& a, const Rect& b) {
    const std::int32_t left = std::max<std::int32_t>(a.x, b.x);
    const std::int32_t top = std::max<std::int32_t>(a.y, b.y);
    const std::int32_t right = std::min(std::int32_t(a.x) + a.width, std::int32_t(b.x) + b.width);
    const std::int32_t bottom =
        std::min(std::int32_t(a.y) + a.height, std::int32_t(b.y) + b.height);
    if (right <= left || bottom <= top)
        return std::nullopt;
    return Rect{std::int16_t(left), std::int16_t(top), std::int16_t(right - left),
                std::int16_t(bottom - top)};
}

std::uint32_t EdgeRects::edgesAt(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom, std::int32_t x, std::int32_t y) {
    std::uint32_t edges = 0;
    if (y > bottom - edgeReach)
        edges |= Edge::bottom;
    else if (y < top + edgeReach)
        edges |= Edge::top;
    if (x > right - edgeReach)
        edges |= Edge::right;
    else if (x < left + edgeReach)
        edges |= Edge::left;
    return edges;
}

EdgeRects::Cursor EdgeRects::cursorFor(std::uint32_t edges) {
    const bool vertical = edges & (Edge::top | Edge::bottom);
    const bool horizontal = edges & (Edge::left | Edge::right);
    if (!vertical && !horizontal)
        return Cursor::arrow;
    if (!horizontal)
        return Cursor::northSouth;
    if (!vertical)
        return Cursor::westEast;
    const bool mainDiagonal =
        edges == (Edge::left | Edge::top) || edges == (Edge::right | Edge::bottom);
    return mainDiagonal ? Cursor::northwestSoutheast : Cursor::northeastSouthwest;
}

EdgeRects::Cursor EdgeRects::resizeCursorAt(const NwObj& object, std::int32_t x, std::int32_t y) {
    const std::optional<NwObj::Rect> rect = object.getIconRect(true);
    if (!rect)
        return Cursor::arrow;
    return cursorFor(edgesAt(rect->left, rect->top, rect->right, rect->bottom, x, y));
}
