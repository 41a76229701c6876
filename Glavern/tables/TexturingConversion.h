// How the toolkit's texturing settings become the graphics library's: environment modes,
// filters, wrap modes, coordinate generation and depth-comparison results, and the groups of
// texture types that texturing treats apart. A value outside a table answers 0, which GL
// refuses; nothing outside a table is read.
#pragma once

#include "Glavern/GlavernExport.h"
#include "platform/jt/JtRenderEnums.h"

#include <cstdint>

namespace DaRIR {

// Blend type 6 combines from GL 1.3 on and modulates below.
GLAVERN_API std::uint32_t texBlendToOGL(JtTexBlendType type, int glVersion);
GLAVERN_API std::uint32_t texFilterToOGL(JtTexFilterType filter);
GLAVERN_API std::uint32_t texWrapToOGL(JtTexWrapMode mode);
// The generation mode of modes 1 to 5; 0 for mode 0, any other mode, and the reflection map
// below GL 1.3.
GLAVERN_API std::uint32_t texGenModeToOGL(JtTexCoordGenMode mode, int glVersion);
// 1 luminance, 2 intensity, 3 alpha.
GLAVERN_API std::uint32_t depthResultToOGL(JtTexDepthResultType type);

// Cube-map types 5, 7, 11, 15, 21, 24, 30, 33 and 34.
GLAVERN_API bool isCubeMapTexType(JtTexType type);
// Rectangle types 37 to 41.
GLAVERN_API bool isRectTexType(JtTexType type);
// Depth types 6 and 29; 29 is the shadow map.
GLAVERN_API bool isDepthTexType(JtTexType type);
// The types whose coordinates are directions in eye space: the cube maps, 19 and 31 to 36.
GLAVERN_API bool isEnvironmentTexType(JtTexType type);

constexpr JtTexType shadowMapTexType{29};

} // namespace DaRIR
