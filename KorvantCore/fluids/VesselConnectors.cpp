/*
 * Derives both connection points from the vessel's icon rectangle, with the two other lookups
 * reduced to choosing entrance or exit for at.
 */
#include "KorvantCore/fluids/VesselConnectors.h"

#include "KorvantCore/frames/NwArc.h"

std::optional<NwObj::Pair> VesselConnectors::at(const NwObj& vessel, bool entrance) {
    const std::optional<NwObj::Rect> box = vessel.getIconRect(true);
    if (!box)
        return std::nullopt;
    return NwObj::Pair{(box->left + box->right) / 2, entrance ? box->top : box->bottom};
}

std::optional<NwObj::Pair> VesselConnectors::of(const NwObj& vessel, const NwArc& arc) {
    return at(vessel, arc.drawSuccNode() == &vessel);
}

std::optional<NwObj::Pair> VesselConnectors::end(const NwObj& vessel, int end) {
    // Any number other than 1 counts as the exit.
    return at(vessel, end == 1);
}
