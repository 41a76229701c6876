// The level of a fluid store drawn into its icon: the rectangle that the first points of the
// icon's first two animation lines span fills from the side their layout gives, in bands of the
// colours of what the store holds, mapped by the icon's placement.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/AniObject.h"

#include <cstdint>
#include <span>

class DeviceContext;
class NwIcon;
struct DrawRecord;

class KORVANT_CORE_API FluidLevelDrawing {
public:
    // One band: its share of the whole extent (0 to 1) and its colour.
    struct Band {
        double share;
        std::uint32_t color;
    };

    // The first points of the current icon's first two animation lines; false with fewer lines.
    static bool firstTwoLines(const NwIcon& object, AniObject::Point& first,
                              AniObject::Point& second);
    // Whether the record paints a frame window while icons animate.
    static bool drawsLevels(const NwIcon& object, const DrawRecord& record);
    // The bands one after the other from the empty side, each with a black outline.
    static void draw(const NwIcon& object, DeviceContext& dc, std::span<const Band> bands);
};
