// The toolkit's buffer configuration and buffer types as a request for an EGL configuration,
// and the configuration and types that a chosen configuration really offers.
#pragma once

#include "Fenstrel/FenstrelExport.h"
#include "platform/gl/GlConfig.h"

#include <cstdint>
#include <optional>

namespace JtGlBufferRequest {

// None when the types ask for multisampling without a sample count in the configuration.
FENSTREL_API std::optional<GlBufferRequest> fromBits(std::uint32_t bufferConfig,
                                                     std::uint32_t bufferTypes);

struct NotedBits {
    std::uint32_t bufferConfig;
    std::uint32_t bufferTypes;
};
// The surface made of the configuration: a window surface of a double-buffered request is
// double-buffered, a pbuffer never.
struct JtGlDrawable {
    bool doubleBuffered;
    bool pbuffer;
};
// oldTypes: the types asked for, of which bits 20 to 27 stay. EGL has no accumulation buffer,
// so the noted types never hold one.
FENSTREL_API NotedBits noteConfig(const GlConfigBuffers& buffers, const JtGlDrawable& drawable,
                                  std::uint32_t oldTypes);

} // namespace JtGlBufferRequest
