// Surface simplification of the extracted envelope: triangles coplanar with their neighbours
// grow into planar regions, each region's boundary becomes loops (an outer one and its holes)
// without the vertices where it runs straight on, and the monotone-polygon tessellator splits
// the regions again into few triangles.
#include "Redulite/sweep/SweepTriangleMesh.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/tess/JtMonotonePgonTess.h"
#include "platform/jt/JtVecMath.h"

#include <cmath>
#include <new>

namespace Jt {
namespace {

using Vec3f = Vec3Of<float>;

Vec3f at(const SweepTriangleMesh& mesh, std::uint32_t halfEdge) {
    const auto& p = mesh.position(mesh.vertex(halfEdge));
    return {p[0], p[1], p[2]};
}

} // namespace

// True only where a, b, c run straight on. The tolerance allows a turn of about 0.08 degrees; a
// path that doubles back has a dot of -1, a difference of 2, and does not count.
bool SweptVolumeSimplifier::_isCollinear(const SweepTriangleMesh& mesh, std::uint32_t a,
                                         std::uint32_t b, std::uint32_t c) {
    const auto position = [&](std::uint32_t v) {
        const auto& p = mesh.position(v);
        return Vec3f{p[0], p[1], p[2]};
    };
    Vec3f d1{0, 0, 0}, d2{0, 0, 0};
    normalised(minus(position(c), position(b)), d1);
    normalised(minus(position(b), position(a)), d2);
    return std::abs(1.0f - dot(d1, d2)) < 1e-6f;
}

// Gives each half-edge its partner, or -1 where the edge is open or its two triangles are not
// coplanar. A region is then whatever can be reached across the links left. Also returns three
// normal components per triangle, taken from the plane the triangle ended up with.
bool SweptVolumeSimplifier::_buildTopology(std::vector<int>& links, std::vector<float>& normals) {
    if (!_pOutPTM)
        return refuse("_buildTopology", "_pOutPTM", 5);
    SweepTriangleMesh& mesh = *_pOutPTM;
    if (!mesh.ensureTopology())
        return false;
    const std::uint32_t T = mesh.numTriangles();
    links.resize(3 * std::size_t(T));
    for (std::uint32_t h = 0; h < 3 * T; ++h)
        links[h] = mesh.partner(h) == SweepTriangleMesh::noPartner
                       ? -1
                       : static_cast<int>(mesh.partner(h));
    std::vector<Vec3f> centroid(T), normal(T);
    std::vector<bool> known(T, false);
    const auto plane = [&](std::uint32_t t) {
        // This guards more than the cost of a second calculation: a triangle that has taken over a
        // neighbour's plane is already known, so its own plane does not replace the inherited one
        // when its turn comes.
        if (known[t])
            return;
        const Vec3f p0 = at(mesh, 3 * t), p1 = at(mesh, 3 * t + 1), p2 = at(mesh, 3 * t + 2);
        centroid[t] =
            scaled(Vec3f{p0[0] + p1[0] + p2[0], p0[1] + p1[1] + p2[1], p0[2] + p1[2] + p2[2]},
                   1.0f / 3.0f);
        normal[t] = {0, 0, 0};
        normalised(cross(minus(p2, p1), minus(p0, p1)), normal[t]);
        known[t] = true;
    };
    for (std::uint32_t i = 0; i < T; ++i) {
        plane(i);
        for (std::uint32_t h = 3 * i; h < 3 * i + 3; ++h) {
            const int o = links[h];
            // Each pair is judged once, from its lower half-edge. Open edges and links already cut
            // are negative and skipped as well.
            if (o < 0 || static_cast<std::uint32_t>(o) < h)
                continue;
            const std::uint32_t m = static_cast<std::uint32_t>(o) / 3;
            plane(m);
            // Two tests: normals within about 0.8 degrees, and the neighbour's corners within
            // 0.001 of the plane. Both use the inherited plane, which stops a gentle curve from
            // being flattened step by step: with facets turning 0.5 degrees each, the second joins
            // the first, but the third is 1 degree off and is cut.
            bool coplanar = std::abs(1.0f - dot(normal[i], normal[m])) < 1e-4f;
            for (int k = 0; coplanar && k < 3; ++k)
                coplanar =
                    std::abs(dot(normal[i], minus(at(mesh, 3 * m + k), centroid[i]))) < 0.001f;
            if (!coplanar) {
                // Both directions are cut together, because the region search and the loop walk
                // rely on links being symmetric.
                links[h] = links[o] = -1;
                continue;
            }
            // A region keeps the plane of its first triangle.
            centroid[m] = centroid[i];
            normal[m] = normal[i];
        }
    }
    normals.resize(3 * std::size_t(T));
    for (std::uint32_t t = 0; t < T; ++t)
        for (int k = 0; k < 3; ++k)
            normals[3 * t + k] = normal[t][k];
    return true;
}

// Appends the loops of one region to the shared polygon arrays. boundary must hold -1 for the
// region's half-edges on entry; they are marked with id here and reset to -1 as the walk uses
// them, so each belongs to one loop.
bool SweptVolumeSimplifier::_extractPolygons(const std::vector<int>& links,
                                             const std::vector<int>& region,
                                             std::vector<int>& boundary, int id,
                                             std::vector<int>& polygonVertices,
                                             std::vector<int>& polygonStarts) {
    const SweepTriangleMesh& mesh = *_pOutPTM;
    // The region's boundary half-edges; each starts one loop step.
    std::vector<std::uint32_t> edges;
    for (const int t : region)
        for (std::uint32_t h = 3 * t; h < 3 * std::uint32_t(t) + 3; ++h)
            if (links[h] < 0) {
                edges.push_back(h);
                boundary[h] = id;
            }
    // The boundary half-edge that follows h: around h's end vertex inside the region.
    const auto following = [&](std::uint32_t h) {
        // next(h) starts at the end vertex of h. While it is an inner edge, crossing to its
        // partner and taking next again gives another half-edge from the same vertex, until one on
        // the boundary turns up. The guard bounds the turning.
        std::uint32_t n = SweepTriangleMesh::next(h);
        for (std::size_t guard = 0; guard <= region.size() * 3 && links[n] >= 0; ++guard)
            n = SweepTriangleMesh::next(static_cast<std::uint32_t>(links[n]));
        return n;
    };
    std::vector<std::uint32_t> loop;
    for (const std::uint32_t first : edges) {
        // Already used by an earlier loop. Whatever is still marked starts a further loop, which
        // is how holes are found.
        if (boundary[first] != id)
            continue;
        loop.clear();
        std::uint32_t h = first;
        // Ends when the walk comes back to a half-edge it has reset, normally the first one.
        while (boundary[h] == id && loop.size() <= edges.size()) {
            boundary[h] = -1;
            loop.push_back(mesh.vertex(h));
            h = following(h);
        }
        // Where the boundary runs straight on, the vertex is left out.
        std::vector<int> kept;
        const std::size_t n = loop.size();
        // Each vertex is tested against its direct neighbours in the full loop, with wrap-around
        // at both ends. A square with one extra point halfway along a side goes from 5 vertices to
        // 4.
        for (std::size_t k = 0; k < n && n >= 3; ++k)
            if (!_isCollinear(mesh, loop[(k + n - 1) % n], loop[k], loop[(k + 1) % n]))
                kept.push_back(static_cast<int>(loop[k]));
        // Fewer than three corners enclose no area. A region may therefore add no polygon at all,
        // and its range in primStarts is then empty.
        if (kept.size() < 3)
            continue;
        polygonStarts.push_back(static_cast<int>(polygonVertices.size()));
        polygonVertices.insert(polygonVertices.end(), kept.begin(), kept.end());
    }
    return true;
}

// Replaces the output triangles in four steps: cut links, grow regions, extract their loops,
// tessellate. The mesh keeps its old triangles until the tessellator has succeeded, so an earlier
// failure or a stop from _tallyProgress leaves them in place.
bool SweptVolumeSimplifier::_simplifySurface() {
    if (!_pOutPTM)
        return refuse("_simplifySurface", "_pOutPTM", 5);
    std::vector<int> links;
    std::vector<float> triangleNormals;
    if (!_buildTopology(links, triangleNormals))
        return false;
    SweepTriangleMesh& mesh = *_pOutPTM;
    const std::uint32_t T = mesh.numTriangles();
    std::vector<int> owner(T, -1), boundary(3 * std::size_t(T), -1);
    std::vector<int> seeds, polygonVertices, polygonStarts, primStarts;
    std::vector<float> regionNormals;
    std::vector<int> region;
    // Progress goes out about every hundredth of the triangles: every 250 for 25000, and after
    // every region for fewer than 200.
    const int step = std::max(1, static_cast<int>(T / 100));
    int taken = 0;
    for (std::uint32_t s = 0; s < T; ++s) {
        if (owner[s] >= 0)
            continue;
        const int id = static_cast<int>(seeds.size());
        seeds.push_back(static_cast<int>(s));
        for (int k = 0; k < 3; ++k)
            regionNormals.push_back(triangleNormals[3 * s + k]);
        // The region: every triangle reached across coplanar links.
        region.assign(1, static_cast<int>(s));
        owner[s] = id;
        // region is also the search queue and grows while it is read, so it is walked by index;
        // push_back may move its storage.
        for (std::size_t r = 0; r < region.size(); ++r)
            for (std::uint32_t h = 3 * region[r]; h < 3 * std::uint32_t(region[r]) + 3; ++h) {
                const int o = links[h];
                if (o >= 0 && owner[o / 3] < 0) {
                    owner[o / 3] = id;
                    region.push_back(o / 3);
                }
            }
        // Taken before the extraction, so it is the number of the region's first polygon.
        primStarts.push_back(static_cast<int>(polygonStarts.size()));
        if (!_extractPolygons(links, region, boundary, id, polygonVertices, polygonStarts))
            return false;
        taken += static_cast<int>(region.size());
        if (taken >= step) {
            if (!_tallyProgress(6, {0, taken, 0, 0}))
                return false;
            taken = 0;
        }
    }
    if (!_tallyProgress(6, {0, taken, 0, 0}))
        return false;
    // Closing entries, so that each range ends where the next begins. primStarts must come first,
    // while polygonStarts still has one entry per polygon. A region with loops of 4 and 4 and
    // another with one of 3 give polygonStarts 0, 4, 8, 11 and primStarts 0, 2, 3.
    primStarts.push_back(static_cast<int>(polygonStarts.size()));
    polygonStarts.push_back(static_cast<int>(polygonVertices.size()));
    std::vector<float> coordinates;
    coordinates.reserve(3 * std::size_t(mesh.numVertices()));
    for (std::uint32_t v = 0; v < mesh.numVertices(); ++v)
        for (int k = 0; k < 3; ++k)
            coordinates.push_back(mesh.position(v)[k]);
    // Links and seeds speak of the old triangles, so their corners are copied out before the mesh
    // is cleared.
    std::vector<int> corners(3 * std::size_t(T));
    for (std::uint32_t h = 0; h < 3 * T; ++h)
        corners[h] = static_cast<int>(mesh.vertex(h));
    JtRef<JtMonotonePgonTess<float>> tessellator(new (std::nothrow) JtMonotonePgonTess<float>);
    if (!tessellator)
        return refuse("_simplifySurface",
                      "Allocation failed: pMPT = new JtMonotonePgonTess<JtFloat32>()", 31);
    if (!tessellator->setMonotonePgonParams(
            coordinates.data(), regionNormals.data(), polygonVertices.data(), polygonStarts.data(),
            primStarts.data(), links.data(), corners.data(), seeds.data(), 3,
            static_cast<unsigned>(polygonStarts.size() - 1), static_cast<unsigned>(seeds.size()),
            3 * T) ||
        !tessellator->apply())
        return false;
    if (!_tallyProgress(6, {0, 0, static_cast<int>(T), 0}))
        return false;
    const auto& output = tessellator->output();
    // The new triangles use the same vertex numbers as the coordinates passed in, so no position
    // has to be rewritten.
    mesh.clearTriangles();
    for (std::size_t k = 0; k + 2 < output.size(); k += 3)
        mesh.addTriangle(output[k], output[k + 1], output[k + 2]);
    return true;
}

} // namespace Jt

namespace Jt {

// Smooths the output by moving each vertex towards the weighted mean of its neighbours, by at most
// 1/254. Positions change in place: a vertex handled later sees neighbours already moved, so the
// result depends on the order of the corners.
bool SweptVolumeSimplifier::_lowPassFilter() {
    if (!_pOutPTM)
        return refuse("_lowPassFilter", "_pOutPTM", 5);
    SweepTriangleMesh& mesh = *_pOutPTM;
    if (!mesh.ensureTopology())
        return false;
    constexpr float step = 1.0f / 254.0f;
    const std::uint32_t halfEdges = 3 * mesh.numTriangles();
    std::vector<bool> done(mesh.numVertices(), false);
    std::vector<std::uint32_t> ring;
    const auto previous = [](std::uint32_t h) {
        return SweepTriangleMesh::next(SweepTriangleMesh::next(h));
    };
    for (std::uint32_t corner = 0; corner < halfEdges; ++corner) {
        const std::uint32_t v = mesh.vertex(corner);
        if (done[v])
            continue;
        done[v] = true;
        ring.clear();
        // Around the vertex backwards across partners, then forwards from the corner when the
        // walk meets the mesh's boundary.
        bool boundary = false;
        // e ends at v, so its start is a neighbour. Its partner starts at v, and the half-edge
        // before that partner ends at v again, one triangle further round.
        std::uint32_t e = previous(corner);
        for (std::uint32_t guard = 0; guard <= halfEdges; ++guard) {
            ring.push_back(mesh.vertex(e));
            const std::uint32_t p = mesh.partner(e);
            if (p == SweepTriangleMesh::noPartner) {
                boundary = true;
                break;
            }
            e = previous(p);
            // Back at the start: the fan is closed and each neighbour has been collected once.
            if (e == previous(corner))
                break;
        }
        if (boundary) {
            std::uint32_t h = corner;
            for (std::uint32_t guard = 0; guard <= halfEdges; ++guard) {
                // Forwards, the neighbour is the end of a half-edge leaving v. For a lone triangle
                // v, a, b the backward walk gives b and this one a, so none is taken twice.
                ring.push_back(mesh.vertex(SweepTriangleMesh::next(h)));
                const std::uint32_t p = mesh.partner(h);
                if (p == SweepTriangleMesh::noPartner)
                    break;
                h = SweepTriangleMesh::next(p);
            }
        }
        const auto& p = mesh.position(v);
        const Vec3f at{p[0], p[1], p[2]};
        Vec3f sum{0, 0, 0};
        float weights = 0;
        for (const std::uint32_t r : ring) {
            const auto& q = mesh.position(r);
            const Vec3f d = minus(Vec3f{q[0], q[1], q[2]}, at);
            const float distance = std::sqrt(dot(d, d));
            // A ring vertex on the vertex itself pulls nowhere.
            if (!(distance > 0))
                continue;
            // Weighting by 1 / distance lets near neighbours count for more: along a line from 0,
            // neighbours at 2 and 4 give (1 + 1) / (0.5 + 0.25) = 2.67 instead of the plain mean
            // 3.
            for (int k = 0; k < 3; ++k)
                sum[k] += q[k] / distance;
            weights += 1 / distance;
        }
        // With no neighbour at a distance there is no mean to form, and the vertex stays where it
        // is.
        if (!(weights > 0))
            continue;
        const Vec3f target = scaled(sum, 1 / weights);
        const Vec3f d = minus(target, at);
        const float distance = std::sqrt(dot(d, d));
        // A longer move is cut to the step but keeps its direction: 0.01 becomes about 0.0039. The
        // division is reached only when distance exceeds step, so it cannot be by zero.
        const Vec3f moved =
            distance > step ? Vec3f{at[0] + d[0] * step / distance, at[1] + d[1] * step / distance,
                                    at[2] + d[2] * step / distance}
                            : target;
        mesh.setPosition(v, {moved[0], moved[1], moved[2]});
    }
    return true;
}

} // namespace Jt
