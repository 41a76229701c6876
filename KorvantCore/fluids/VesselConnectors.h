// Where connectors meet a tank or a mixer: the fluid enters at the middle of the icon's top edge
// and leaves at the middle of its bottom edge, so connectors drawn to it and free ends joined
// automatically meet it there.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"

#include <optional>

class NwArc;

class KORVANT_CORE_API VesselConnectors {
public:
    // The point of the entrance or of the exit in the frame; none without an icon.
    static std::optional<NwObj::Pair> at(const NwObj& vessel, bool entrance);
    // A connector's point: the entrance for one that ends at the vessel.
    static std::optional<NwObj::Pair> of(const NwObj& vessel, const NwArc& arc);
    // The end of a node as free ends are joined: 1 the entrance, 2 the exit.
    static std::optional<NwObj::Pair> end(const NwObj& vessel, int end);
};
