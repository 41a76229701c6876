#include "Redulite/sweep/SweepTriangleMesh.h"

#include "platform/jt/JtErrorState.h"

#include <unordered_map>

namespace Jt {

bool SweepTriangleMesh::assign(const JtTopoMesh& strips) {
    if (!strips.stripsMakeTriangles()) {
        JtErrorState::throwStdError("SweptVolumeSimplifier", "_createMinimalPolylineSet",
                                    "3 == pPolyMesh->uniformPrimSize()", 1);
        return false;
    }
    auto reading = strips.lockRead();
    positions_.clear();
    corners_.clear();
    partners_.clear();
    for (int v = 0; v < strips.numVertices(); ++v)
        positions_.push_back(strips.vertex(v).position);
    for (int s = 0; s < strips.numPrimitives(); ++s) {
        const auto strip = strips.primitive(s);
        for (std::size_t k = 2; k < strip.size(); ++k) {
            // Every second triangle of a strip runs the other way round.
            std::uint32_t a = strip[k - 2], b = strip[k - 1];
            const std::uint32_t c = strip[k];
            if (k % 2 == 1)
                std::swap(a, b);
            if (a == b || b == c || a == c)
                continue;
            corners_.insert(corners_.end(), {a, b, c});
        }
    }
    return true;
}

bool SweepTriangleMesh::ensureTopology() {
    partners_.assign(corners_.size(), noPartner);
    // Directed edge (from, to) to its half-edge; noPartner marks an edge met too often.
    std::unordered_map<std::uint64_t, std::uint32_t> directed;
    const auto key = [](std::uint32_t from, std::uint32_t to) {
        return (static_cast<std::uint64_t>(from) << 32) | to;
    };
    for (std::uint32_t h = 0; h < corners_.size(); ++h) {
        const auto [it, added] = directed.emplace(key(vertex(h), vertex(next(h))), h);
        if (!added)
            it->second = noPartner;
    }
    for (std::uint32_t h = 0; h < corners_.size(); ++h) {
        const auto own = directed.find(key(vertex(h), vertex(next(h))));
        const auto back = directed.find(key(vertex(next(h)), vertex(h)));
        if (own->second == noPartner || back == directed.end() || back->second == noPartner)
            continue;
        partners_[h] = back->second;
    }
    return true;
}

} // namespace Jt
