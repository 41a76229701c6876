/*
 * Picks a point on the edge of an object's icon: a connector or an end number chooses the entrance
 * or exit side, and one shared helper turns that side into frame coordinates or passes on that
 * there is no icon.
 */
#include "KorvantCore/fluids/FluidConnectors.h"

#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"

std::optional<NwObj::Pair> FluidConnectors::middle(const NwObj& object, Side side) {
    const std::optional<NwObj::Rect> box = object.getIconRect(true);
    if (!box)
        return std::nullopt;
    // Whole-number halves: an icon from 10 to 25 has its middle at 17.
    const std::int32_t across = (box->left + box->right) / 2;
    const std::int32_t down = (box->top + box->bottom) / 2;
    switch (side) {
    case Side::left:
        return NwObj::Pair{box->left, down};
    case Side::right:
        return NwObj::Pair{box->right, down};
    case Side::top:
        return NwObj::Pair{across, box->top};
    case Side::bottom:
        break;
    }
    return NwObj::Pair{across, box->bottom};
}

std::optional<NwObj::Pair> FluidConnectors::of(const NwObj& object, const NwArc& arc, Sides sides) {
    return middle(object, arc.drawSuccNode() == &object ? sides.entrance : sides.exit);
}

std::optional<NwObj::Pair> FluidConnectors::end(const NwObj& object, int end, Sides sides) {
    return middle(object, end == 1 ? sides.entrance : sides.exit);
}
