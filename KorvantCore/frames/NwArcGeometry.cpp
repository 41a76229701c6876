// How a connector's corners move with it and with the nodes at its ends.
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <cstdint>

namespace {

// The coordinate moved by the distance from `from` to `to`; positions far apart give a distance
// beyond 32 bits, so the result stops at the coordinate range.
std::int32_t movedCoordinate(std::int32_t value, std::int32_t from, std::int32_t to) {
    return saturatedInt32(static_cast<double>(value) + to - from);
}

} // namespace

void NwArc::invalidate() const {
    auto* frame = dynamic_cast<Network*>(getLocation());
    const std::optional<Rect> rect = getIconRect(false);
    if (!frame || !rect || rect->right == rect->left || rect->bottom == rect->top)
        return;
    frame->addToUpdateRect(*rect, 0);
}

void NwArc::moveBy(std::int32_t dx, std::int32_t dy) {
    if (!corners_)
        return;
    invalidate();
    CornerPoints moved = *corners_;
    for (Pair& corner : moved)
        corner = {saturatedSum(corner.first, dx), saturatedSum(corner.second, dy)};
    setCornerPoints(std::move(moved));
    invalidate();
}

void NwArc::followMovedEnd(Pair old, Pair now, End end) {
    if (!corners_)
        return;
    const CornerPoints& corners = *corners_;
    const bool atTarget = end == End::target;
    const std::size_t bent = atTarget ? corners.size() - 1 : 0;
    const Pair beyond = corners.size() == 1 ? (atTarget ? startPoint() : endPoint())
                                            : corners[atTarget ? bent - 1 : 1];
    const Pair& corner = corners[bent];
    // Only an orthogonal route stays orthogonal.
    const bool inLineWithEnd = corner.first == old.first || corner.second == old.second;
    const bool horizontal = corner.second == beyond.second && corner.first != beyond.first;
    const bool vertical = corner.first == beyond.first;
    if (!inLineWithEnd || (!horizontal && !vertical))
        return;
    invalidate();
    CornerPoints moved = corners;
    if (horizontal)
        moved[bent].first = movedCoordinate(moved[bent].first, old.first, now.first);
    else
        moved[bent].second = movedCoordinate(moved[bent].second, old.second, now.second);
    setCornerPoints(std::move(moved));
    invalidate();
}
