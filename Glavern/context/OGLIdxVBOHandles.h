// The GL side of one index buffer: its name and how many 32-bit indices it holds.
#pragma once

#include <cstdint>

namespace Jt {

struct OGLIdxVBOHandles {
    std::uint32_t hIdxVBO = 0;
    std::uint32_t nIdxCapacity = 0;

    friend bool operator==(const OGLIdxVBOHandles&, const OGLIdxVBOHandles&) = default;
};

} // namespace Jt
