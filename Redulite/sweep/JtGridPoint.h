// One point of the swept-volume simplifier's workspace grid: for each of its six axis
// directions (+x, -x, +y, -y, +z, -z) how far along the grid edge leaving it the first swept
// surface lies, in 1/254 of a grid step (255: no surface within the step), its flag bits and the
// tag of what last filled it. The opposite of direction m is m ^ 1.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

struct JtGridPoint {
    static constexpr std::uint8_t none = 255;
    static constexpr std::uint8_t step = 254;

    // Bits of e[6].
    enum Flag : std::uint8_t {
        bExterior = 0x01,
        bExtBndry = 0x02,
        bQueued = 0x04,
        bVisited = 0x08,
        bConsistant = 0x10,
        bGridBndry = 0x20
    };
    // Values of e[7].
    enum Tag : std::uint8_t {
        untouched = 0,
        sliceInserted = 1,
        coarseCentre = 11,
        coarseBlock = 12
    };

    std::array<std::uint8_t, 8> e{};

    bool has(Flag flag) const { return (e[6] & flag) != 0; }
    void set(Flag flag, bool on) {
        e[6] =
            on ? static_cast<std::uint8_t>(e[6] | flag) : static_cast<std::uint8_t>(e[6] & ~flag);
    }
    // Reached from outside, with or without a crossing.
    bool isOutside() const { return (e[6] & 3) != 0; }
    // Reached from outside and carrying a crossing.
    bool isSurface() const { return (e[6] & 3) == 2; }
    bool hasNoCrossing() const {
        for (int m = 0; m < 6; ++m)
            if (e[m] != none)
                return false;
        return true;
    }
    // The six distances missing, no flags, no tag.
    void reset() { e = {none, none, none, none, none, none, 0, 0}; }
};

static_assert(sizeof(JtGridPoint) == 8, "a grid point is eight bytes");

namespace Jt {

// Byte access that other threads may make at the same time: the grid passes write into
// neighbour points that another worker reads, each byte with one possible writer.
inline std::uint8_t loadGridByte(const JtGridPoint& point, int byte) {
    return std::atomic_ref<std::uint8_t>(const_cast<std::uint8_t&>(point.e[byte]))
        .load(std::memory_order_relaxed);
}
inline void storeGridByte(JtGridPoint& point, int byte, std::uint8_t value) {
    std::atomic_ref<std::uint8_t>(point.e[byte]).store(value, std::memory_order_relaxed);
}

// The index steps to the six neighbours, in direction order: +1, -1, +X, -X, +X*Y, -X*Y.
using GridOffsets = std::array<std::ptrdiff_t, 6>;
inline GridOffsets gridOffsets(int x, int y) {
    const std::ptrdiff_t row = x, layer = std::ptrdiff_t{x} * y;
    return {1, -1, row, -row, layer, -layer};
}

} // namespace Jt
