// The smallest parts of a strip, which the triangle cull mode gives an identifier each: the
// triangles of a triangle strip, or the segments of a line strip.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Jt {

// Calls visit with the vertex indices of each part, in order: three for a triangle, every
// other one with its first two exchanged so that all keep the strip's facing; two for a
// segment.
template <class Visit>
void forEachStripElement(std::span<const std::int32_t> strip, bool lines, Visit&& visit) {
    if (lines) {
        for (std::size_t s = 0; s + 1 < strip.size(); ++s)
            visit(std::span<const std::int32_t>(strip.subspan(s, 2)));
        return;
    }
    for (std::size_t t = 0; t + 2 < strip.size(); ++t) {
        const bool odd = t % 2 == 1;
        const std::array<std::int32_t, 3> triangle{strip[odd ? t + 1 : t], strip[odd ? t : t + 1],
                                                   strip[t + 2]};
        visit(std::span<const std::int32_t>(triangle));
    }
}

} // namespace Jt
