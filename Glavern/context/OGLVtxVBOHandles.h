// Where the attributes of one vertex buffer live on the GL side: the buffer names, strides,
// offsets, binding points and packed types of up to nine attributes. A plain value, copied whole.
#pragma once

#include <array>
#include <cstdint>

namespace Jt {

struct OGLVtxVBOHandles {
    static constexpr unsigned cVAS = 9;
    // The binding point of a slot no attribute uses.
    static constexpr std::uint8_t noBindPoint = 16;

    // 0: the record is empty and no buffer exists.
    std::uint8_t nAttribs = 0;
    std::array<std::uint8_t, cVAS> auAttribStride{};
    // Interleaved attributes repeat the name of attribute 0.
    std::array<std::uint32_t, cVAS> ahVtxAttribs{};
    std::array<std::uint8_t, cVAS> aiAttribOffset{};
    std::array<std::uint8_t, cVAS> aeAttribBindPoint{noBindPoint, noBindPoint, noBindPoint,
                                                     noBindPoint, noBindPoint, noBindPoint,
                                                     noBindPoint, noBindPoint, noBindPoint};
    std::array<std::uint16_t, cVAS> auAttribType{};
    std::uint32_t nVtxRecs = 0;

    void clearVtx() { *this = OGLVtxVBOHandles(); }
    friend bool operator==(const OGLVtxVBOHandles&, const OGLVtxVBOHandles&) = default;
};

} // namespace Jt
