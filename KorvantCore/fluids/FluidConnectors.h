// Where connectors meet the fluid objects that keep a side for their entrance and one for their
// exit: the middle of that side of the icon. Connectors drawn to the object and free ends joined
// automatically meet it there (a tank or mixer takes fluid at the top and lets it out at the
// bottom, a portioner takes it at the top and lets units out at the right).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"

#include <optional>

class NwArc;

class KORVANT_CORE_API FluidConnectors {
public:
    enum class Side { left, right, top, bottom };
    struct Sides {
        Side entrance;
        Side exit;
    };
    static constexpr Sides vessel{Side::top, Side::bottom};

    // The middle of the side of the icon in the frame; none without an icon.
    static std::optional<NwObj::Pair> middle(const NwObj& object, Side side);
    // A connector's point: the entrance side for one that ends at the object.
    static std::optional<NwObj::Pair> of(const NwObj& object, const NwArc& arc, Sides sides);
    // The end of a node as free ends are joined: 1 the entrance, 2 the exit.
    static std::optional<NwObj::Pair> end(const NwObj& object, int end, Sides sides);
};
