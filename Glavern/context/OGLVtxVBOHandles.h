// Where the attributes of one vertex buffer live on the GL side: the buffer names, strides,
// offsets, binding points and packed types of up to nine attributes. A plain value, copied whole.
#pragma once

#include <array>
#include <cstdint>

namespace Jt {

// Bytes of one component of each Jt::State::DataType code: none, half float, float, double,
// byte, unsigned byte, short, unsigned short, int, unsigned int.
inline constexpr std::array<std::uint8_t, 10> vtxDataTypeSizes{0, 2, 4, 8, 1, 1, 2, 2, 4, 4};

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

    // The packed type word: native type × 256 + target type × 16 + components (modulo 16).
    void setAttribType(unsigned i, std::uint8_t target, std::uint8_t native, std::uint8_t comps) {
        auAttribType[i] = static_cast<std::uint16_t>(native * 256 + target * 16 + comps % 16);
    }
    std::uint8_t attribTargetType(unsigned i) const { return (auAttribType[i] >> 4) & 15; }
    std::uint8_t attribNativeType(unsigned i) const { return (auAttribType[i] >> 8) & 15; }
    std::uint8_t attribComps(unsigned i) const { return auAttribType[i] & 15; }
    // The bytes of one value of attribute i as stored; 0 for a type code outside the table.
    std::uint32_t recordSize(unsigned i) const {
        const std::uint8_t native = attribNativeType(i);
        return native < vtxDataTypeSizes.size() ? vtxDataTypeSizes[native] * attribComps(i) : 0;
    }
    friend bool operator==(const OGLVtxVBOHandles&, const OGLVtxVBOHandles&) = default;
};

} // namespace Jt
