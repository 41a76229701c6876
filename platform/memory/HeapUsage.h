// The bytes that the C allocator has handed out and not yet taken back, as the allocator counts
// them: what a model of many units costs is the growth of this count while the model is built
// and run. Under AddressSanitizer its allocator counts instead.
#pragma once

#include "platform/PlatformExport.h"

#include <cstddef>

class KORVANT_PLATFORM_API HeapUsage {
public:
    static std::size_t bytesInUse();
};
