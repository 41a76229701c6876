// Milliseconds of a monotonic clock, wrapping at 2^32 like the system tick count the core was
// written against. Throttles and time slices read it here, so that a test can install its own
// source and never depend on the wall clock.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

#include <cstdint>

namespace BaseDLL {

class KORVANT_BASE_API TickSource {
public:
    using Function = std::uint32_t (*)();

    static std::uint32_t now();
    // A null source restores the monotonic clock.
    static void install(Function source);
};

} // namespace BaseDLL
