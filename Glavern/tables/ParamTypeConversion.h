// The toolkit's shader parameter types (JtParamType) and the graphics library's uniform and
// attribute types they mirror, both ways.
#pragma once

#include "Glavern/GlavernExport.h"

#include <cstdint>

namespace DaRIR {

// 0 for type 18 and every value outside 1 to 19.
GLAVERN_API std::uint32_t paramTypeToOGL(std::int32_t paramType);
// 0 for every GL type that no parameter type mirrors.
GLAVERN_API std::int32_t oglTypeToParamType(std::uint32_t glType);

} // namespace DaRIR
