// The status lamps of a fluid object: small filled circles in a row over its icon, one place
// per group of states, each showing the first state of its group that holds.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "platform/ui/DeviceContext.h"

#include <cstdint>

class NwFluidObj;

class KORVANT_CORE_API FluidStatusLamps {
public:
    // The lamps from the corner on, each `size` wide; the fifth and later ones moved back by
    // `overlap`.
    static void draw(DeviceContext& dc, DeviceContext::Point corner, std::int32_t size,
                     std::int32_t overlap, const NwFluidObj& object);
};
