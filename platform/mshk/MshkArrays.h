// The caller's plain float arrays as the fixed-size arrays of the layer below.
#pragma once

#include <array>

namespace Mshk {

inline std::array<float, 4> rgbaOf(const float* rgba) {
    return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

inline std::array<float, 3> xyzOf(const float* xyz) {
    return {xyz[0], xyz[1], xyz[2]};
}

} // namespace Mshk
