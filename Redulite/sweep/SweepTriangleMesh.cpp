/*
 * Builds an indexed triangle list, from strips or one triangle at a time, and links it into a
 * half-edge mesh. The partner table is derived from the corners, so whatever changes the corners
 * empties it and ensureTopology must run again before partners are read. Pairing goes by vertex
 * index, not position, so triangles with coincident but separate vertices join only after weld.
 */
#include "Redulite/sweep/SweepTriangleMesh.h"

#include "platform/jt/JtErrorState.h"

#include <cstring>
#include <unordered_map>
#include <vector>

namespace Jt {

bool SweepTriangleMesh::assign(const JtTopoMesh& strips) {
    // Refused before anything is cleared, so the old contents survive.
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
            // In strip 0 1 2 3, k = 2 gives (0, 1, 2) and k = 3 gives (1, 2, 3), swapped to (2, 1,
            // 3). The parity comes from k, so a dropped triangle does not upset the turning of
            // later ones.
            if (k % 2 == 1)
                std::swap(a, b);
            if (a == b || b == c || a == c)
                continue;
            corners_.insert(corners_.end(), {a, b, c});
        }
    }
    return true;
}

std::uint32_t SweepTriangleMesh::addVertex(const Position& position) {
    positions_.push_back(position);
    return static_cast<std::uint32_t>(positions_.size() - 1);
}

void SweepTriangleMesh::addTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    corners_.insert(corners_.end(), {a, b, c});
    partners_.clear();
}

void SweepTriangleMesh::clear() {
    positions_.clear();
    corners_.clear();
    partners_.clear();
}

void SweepTriangleMesh::clearTriangles() {
    corners_.clear();
    partners_.clear();
}

void SweepTriangleMesh::weld() {
    const auto key = [](const Position& p) {
        std::uint64_t h = 1469598103934665603ull;
        for (int i = 0; i < 3; ++i) {
            std::uint32_t bits;
            // -0 and 0 compare equal but differ in their bits, so both must hash as 0 or the
            // lookup would miss the match.
            const float value = p[i] == 0.0f ? 0.0f : p[i];
            std::memcpy(&bits, &value, sizeof bits);
            h = (h ^ bits) * 1099511628211ull;
        }
        return h;
    };
    std::unordered_multimap<std::uint64_t, std::uint32_t> seen;
    JtVecBase<Position> positions;
    std::vector<std::uint32_t> remap(positions_.size());
    for (std::uint32_t v = 0; v < positions_.size(); ++v) {
        const Position& p = positions_[v];
        // The hash only narrows the search; equal positions decide, so a collision cannot join
        // different points.
        const std::uint64_t k = key(p);
        std::uint32_t found = noPartner;
        for (auto [it, end] = seen.equal_range(k); it != end; ++it)
            if (positions[it->second] == p) {
                found = it->second;
                break;
            }
        if (found == noPartner) {
            found = static_cast<std::uint32_t>(positions.size());
            positions.push_back(p);
            seen.emplace(k, found);
        }
        // Positions A B C A give the remap 0 1 2 0: triangle (3, 1, 2) becomes (0, 1, 2), while
        // (0, 3, 1) becomes (0, 0, 1) and is dropped below.
        remap[v] = found;
    }
    JtVecBase<std::uint32_t> corners;
    for (std::size_t t = 0; t + 2 < corners_.size(); t += 3) {
        const std::uint32_t a = remap[corners_[t]], b = remap[corners_[t + 1]],
                            c = remap[corners_[t + 2]];
        if (a != b && b != c && a != c)
            corners.insert(corners.end(), {a, b, c});
    }
    positions_ = std::move(positions);
    corners_ = std::move(corners);
    partners_.clear();
}

bool SweepTriangleMesh::ensureTopology() {
    partners_.assign(corners_.size(), noPartner);
    // Directed edge (from, to) to its half-edge; noPartner marks an edge met too often.
    std::unordered_map<std::uint64_t, std::uint32_t> directed;
    const auto key = [](std::uint32_t from, std::uint32_t to) {
        return (static_cast<std::uint64_t>(from) << 32) | to;
    };
    for (std::uint32_t h = 0; h < corners_.size(); ++h) {
        // A second half-edge in the same direction fails to insert, which spoils the entry for
        // both.
        const auto [it, added] = directed.emplace(key(vertex(h), vertex(next(h))), h);
        if (!added)
            it->second = noPartner;
    }
    for (std::uint32_t h = 0; h < corners_.size(); ++h) {
        const auto own = directed.find(key(vertex(h), vertex(next(h))));
        const auto back = directed.find(key(vertex(next(h)), vertex(h)));
        // For triangles (0, 1, 2) and (2, 1, 3), half-edge 1 runs 1 to 2 and half-edge 3 runs 2 to
        // 1, so each partners the other. Checking both directions keeps the relation symmetric.
        if (own->second == noPartner || back == directed.end() || back->second == noPartner)
            continue;
        partners_[h] = back->second;
    }
    return true;
}

} // namespace Jt
