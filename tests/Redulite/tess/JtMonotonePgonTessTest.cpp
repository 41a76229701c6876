#include "Redulite/tess/JtMonotonePgonTess.h"

#include "platform/jt/JtErrorState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Tess = JtMonotonePgonTess<float>;
using Point2 = std::array<double, 2>;
using Loop = std::vector<int>;

// A triangle mesh cut into regions, each given by its loops (outer loop first), its normal,
// its input triangles and the first of them as seed.
struct Region {
    std::vector<Loop> loops;
    std::array<float, 3> normal{0, 0, 1};
    std::vector<std::array<int, 3>> triangles;
};

struct Mesh {
    std::vector<float> coords; // three per vertex
    std::vector<Region> regions;

    int vertex(float x, float y, float z = 0) {
        coords.insert(coords.end(), {x, y, z});
        return static_cast<int>(coords.size() / 3 - 1);
    }
};

// What the tessellator is given for a mesh: its arrays, kept alive beside it.
struct Input {
    std::vector<int> pgonVertices, pgonStart, primStart, oppHEdges, vtxIndices, seeds;
    std::vector<float> normals;

    explicit Input(const Mesh& mesh) {
        primStart.push_back(0);
        pgonStart.push_back(0);
        std::vector<int> regionOf;
        for (const Region& region : mesh.regions) {
            seeds.push_back(static_cast<int>(vtxIndices.size() / 3));
            for (const auto& triangle : region.triangles) {
                vtxIndices.insert(vtxIndices.end(), triangle.begin(), triangle.end());
                regionOf.push_back(static_cast<int>(&region - mesh.regions.data()));
            }
            for (const Loop& loop : region.loops) {
                pgonVertices.insert(pgonVertices.end(), loop.begin(), loop.end());
                pgonStart.push_back(static_cast<int>(pgonVertices.size()));
            }
            primStart.push_back(static_cast<int>(pgonStart.size() - 1));
            normals.insert(normals.end(), region.normal.begin(), region.normal.end());
        }
        // Half-edges meet across an edge of two triangles of one region.
        oppHEdges.assign(vtxIndices.size(), -1);
        std::map<std::pair<int, int>, int> byEdge;
        for (int h = 0; h < static_cast<int>(vtxIndices.size()); ++h) {
            const int t = h / 3, k = h % 3;
            byEdge[{vtxIndices[3 * t + k], vtxIndices[3 * t + (k + 1) % 3]}] = h;
        }
        for (int h = 0; h < static_cast<int>(vtxIndices.size()); ++h) {
            const int t = h / 3, k = h % 3;
            const auto other =
                byEdge.find({vtxIndices[3 * t + (k + 1) % 3], vtxIndices[3 * t + k]});
            if (other != byEdge.end() && regionOf[other->second / 3] == regionOf[t])
                oppHEdges[h] = other->second;
        }
    }
};

JtRef<Tess> tessellate(const Mesh& mesh, const Input& input) {
    JtRef<Tess> tess = makeJtRef<Tess>();
    EXPECT_TRUE(tess->setMonotonePgonParams(
        mesh.coords.data(), input.normals.data(), input.pgonVertices.data(), input.pgonStart.data(),
        input.primStart.data(), input.oppHEdges.data(), input.vtxIndices.data(), input.seeds.data(),
        3, static_cast<unsigned>(input.pgonStart.size() - 1),
        static_cast<unsigned>(mesh.regions.size()),
        static_cast<unsigned>(input.vtxIndices.size())));
    EXPECT_TRUE(tess->apply());
    return tess;
}

// The axis across the plane: the normal's largest component, ties to the lower axis.
int dominantAxis(const std::array<float, 3>& n) {
    int axis = 0;
    for (int k = 1; k < 3; ++k)
        if (std::abs(n[k]) > std::abs(n[axis]))
            axis = k;
    return axis;
}

// The point in the plane across the normal, seen from the normal's tip.
Point2 planar(const Mesh& mesh, int v, const std::array<float, 3>& n) {
    const double x = mesh.coords[3 * v], y = mesh.coords[3 * v + 1], z = mesh.coords[3 * v + 2];
    const int axis = dominantAxis(n);
    const bool negative = n[axis] < 0;
    if (axis == 2)
        return negative ? Point2{-x, y} : Point2{x, y};
    if (axis == 1)
        return negative ? Point2{x, z} : Point2{-x, z};
    return negative ? Point2{-y, z} : Point2{y, z};
}

double crossOf(Point2 a, Point2 b, Point2 c) {
    return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
}

bool insideLoop(const Mesh& mesh, const Loop& loop, const std::array<float, 3>& n, Point2 p) {
    bool inside = false;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const Point2 a = planar(mesh, loop[i], n), b = planar(mesh, loop[(i + 1) % loop.size()], n);
        if ((a[1] > p[1]) != (b[1] > p[1]) &&
            p[0] < a[0] + (b[0] - a[0]) * (p[1] - a[1]) / (b[1] - a[1]))
            inside = !inside;
    }
    return inside;
}

// The region's triangles cover it exactly: each counter-clockwise seen from the normal's tip,
// made of the region's own vertices, and every sample point of the region lies in exactly one
// of them, every point outside it (in a hole, say) in none.
void expectCovers(const Mesh& mesh, const Region& region, const std::vector<unsigned>& out) {
    ASSERT_EQ(out.size() % 3, 0u);
    std::set<int> own;
    for (const Loop& loop : region.loops)
        own.insert(loop.begin(), loop.end());
    std::vector<std::array<Point2, 3>> triangles;
    for (std::size_t i = 0; i < out.size(); i += 3) {
        std::array<Point2, 3> t;
        for (int k = 0; k < 3; ++k) {
            EXPECT_TRUE(own.count(static_cast<int>(out[i + k]))) << "vertex " << out[i + k];
            t[k] = planar(mesh, static_cast<int>(out[i + k]), region.normal);
        }
        EXPECT_GT(crossOf(t[0], t[1], t[2]), 0) << "triangle " << i / 3;
        triangles.push_back(t);
    }
    double low[2] = {1e30, 1e30}, high[2] = {-1e30, -1e30};
    for (const int v : own) {
        const Point2 p = planar(mesh, v, region.normal);
        for (int a = 0; a < 2; ++a) {
            low[a] = std::min(low[a], p[a]);
            high[a] = std::max(high[a], p[a]);
        }
    }
    // Samples off every line through two vertices of whole coordinates.
    for (double x = low[0] + 0.0123; x < high[0]; x += 0.0917)
        for (double y = low[1] + 0.0071; y < high[1]; y += 0.0833) {
            const Point2 p{x, y};
            bool inside = insideLoop(mesh, region.loops[0], region.normal, p);
            for (std::size_t h = 1; h < region.loops.size(); ++h)
                inside = inside && !insideLoop(mesh, region.loops[h], region.normal, p);
            int covering = 0;
            for (const auto& t : triangles)
                covering += crossOf(t[0], t[1], p) > 0 && crossOf(t[1], t[2], p) > 0 &&
                            crossOf(t[2], t[0], p) > 0;
            ASSERT_EQ(covering, inside ? 1 : 0) << "at " << x << ", " << y;
        }
}

// A loop through the points, each made a vertex.
Loop loopOf(Mesh& mesh, std::initializer_list<Point2> points, float z = 0) {
    Loop loop;
    for (const Point2& p : points)
        loop.push_back(mesh.vertex(static_cast<float>(p[0]), static_cast<float>(p[1]), z));
    return loop;
}

// Any triangles of the region's vertices serve as its input where the tessellation succeeds;
// a fan over the outer loop is enough for the region growing to start from.
std::vector<std::array<int, 3>> fan(const Loop& loop) {
    std::vector<std::array<int, 3>> triangles;
    for (std::size_t i = 1; i + 1 < loop.size(); ++i)
        triangles.push_back({loop[0], loop[i], loop[i + 1]});
    return triangles;
}

struct ShapeCase {
    const char* name;
    std::vector<std::vector<Point2>> loops; // outer counter-clockwise, holes clockwise
    std::size_t triangles;
};

std::vector<unsigned> regionOutput(const Mesh& mesh) {
    const Input input(mesh);
    const JtRef<Tess> tess = tessellate(mesh, input);
    return {tess->output().begin(), tess->output().end()};
}

TEST(JtMonotonePgonTessTest, PolygonsWithHolesAndCollinearRunsAreCoveredExactly) {
    const ShapeCase cases[] = {
        {"a convex hexagon", {{{2, 0}, {4, 1}, {4, 3}, {2, 4}, {0, 3}, {0, 1}}}, 4},
        {"a square with a square hole",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}},
         8},
        {"a square with a diamond hole",
         {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{2, 1}, {1, 2}, {2, 3}, {3, 2}}},
         8},
        {"a comb with teeth up and down",
         {{{0, 0}, {1, -2}, {2, 0}, {3, -2}, {4, 0}, {4, 3}, {3, 1}, {2, 3}, {1, 1}, {0, 3}}},
         8},
        {"collinear runs along every side",
         {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {2, 2}, {1, 2}, {0, 2}, {0, 1}}},
         8},
        {"an L with collinear points on its bend",
         {{{0, 0}, {2, 0}, {4, 0}, {4, 1}, {2, 1}, {1, 1}, {1, 2}, {1, 3}, {0, 3}, {0, 2}}},
         8},
        {"two holes side by side in a ring with collinear points",
         {{{0, 0}, {3, 0}, {6, 0}, {6, 2}, {6, 4}, {3, 4}, {0, 4}, {0, 2}},
          {{1, 1}, {1, 3}, {2, 3}, {2, 1}},
          {{4, 1}, {4, 3}, {5, 3}, {5, 1}}},
         18},
        {"a hole whose top and bottom share heights with the outer loop",
         {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {2, 4}, {0, 4}}, {{2, 0.5}, {1, 2}, {2, 3.5}, {3, 2}}},
         10},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Mesh mesh;
        Region region;
        for (const auto& points : c.loops) {
            Loop loop;
            for (const Point2& p : points)
                loop.push_back(mesh.vertex(static_cast<float>(p[0]), static_cast<float>(p[1])));
            region.loops.push_back(loop);
        }
        region.triangles = fan(region.loops[0]);
        mesh.regions.push_back(region);
        const std::vector<unsigned> out = regionOutput(mesh);
        EXPECT_EQ(out.size() / 3, c.triangles);
        expectCovers(mesh, mesh.regions[0], out);
    }
}

TEST(JtMonotonePgonTessTest, EachProjectionKeepsTheTrianglesCounterClockwiseFromTheNormal) {
    // The same square, counter-clockwise seen from each of the six axis directions and from a
    // normal whose x and y tie (x wins).
    const std::array<float, 3> normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0},         {0, -1, 0},
                                            {0, 0, 1}, {0, 0, -1}, {0.6f, 0.6f, 0.1f}};
    for (const auto& n : normals) {
        SCOPED_TRACE(std::to_string(n[0]) + " " + std::to_string(n[1]) + " " +
                     std::to_string(n[2]));
        Mesh mesh;
        Region region;
        region.normal = n;
        // Counter-clockwise in the projected plane, placed back in space on that plane.
        const Point2 square[] = {{0, 0}, {2, 0}, {2, 1}, {1, 1.5}, {2, 2}, {0, 2}};
        Loop loop;
        for (const Point2& p : square) {
            std::array<float, 3> xyz{0, 0, 0};
            const float u = static_cast<float>(p[0]), v = static_cast<float>(p[1]);
            const int axis = dominantAxis(n);
            const bool negative = n[axis] < 0;
            if (axis == 2)
                xyz = {negative ? -u : u, v, 0};
            else if (axis == 1)
                xyz = {negative ? u : -u, 0, v};
            else
                xyz = {0, negative ? -u : u, v};
            loop.push_back(mesh.vertex(xyz[0], xyz[1], xyz[2]));
        }
        region.loops.push_back(loop);
        region.triangles = fan(loop);
        mesh.regions.push_back(region);
        const std::vector<unsigned> out = regionOutput(mesh);
        EXPECT_EQ(out.size(), 12u);
        expectCovers(mesh, mesh.regions[0], out);
    }
}

TEST(JtMonotonePgonTessTest, SmallRegionsAreCopiedOrDroppedAndEachRegionStandsAlone) {
    Mesh mesh;
    Region triangle;
    triangle.loops.push_back(loopOf(mesh, {{0, 0}, {1, 0}, {0, 1}}));
    triangle.triangles = fan(triangle.loops[0]);
    Region segment;
    segment.loops.push_back(loopOf(mesh, {{5, 5}, {6, 5}}));
    segment.triangles = {{segment.loops[0][0], segment.loops[0][1], triangle.loops[0][0]}};
    Region pentagon;
    pentagon.loops.push_back(loopOf(mesh, {{10, 0}, {12, 0}, {13, 1}, {11, 2}, {9, 1}}));
    pentagon.triangles = fan(pentagon.loops[0]);
    mesh.regions = {triangle, segment, pentagon};
    const std::vector<unsigned> out = regionOutput(mesh);
    ASSERT_EQ(out.size(), 3u + 9u);
    const Loop& t = triangle.loops[0];
    EXPECT_EQ((std::vector<unsigned>(out.begin(), out.begin() + 3)),
              (std::vector<unsigned>{unsigned(t[0]), unsigned(t[1]), unsigned(t[2])}));
    expectCovers(mesh, pentagon, std::vector<unsigned>(out.begin() + 3, out.end()));
}

// The tessellator relies on loops that bound a region of the plane across its normal; a region
// that is not planar may fold over itself there. Where the sweep then fails (here a hole that
// runs the wrong way round, as a fold turns it), the region gets its input triangles back,
// grown from its seed across the edges it may be crossed at; the other regions are unaffected.
TEST(JtMonotonePgonTessTest, ARegionThatCannotBeSweptFallsBackToItsInputTriangles) {
    Mesh mesh;
    Region folded;
    // A square ring, its inner loop lifted and turned counter-clockwise.
    folded.loops.push_back(loopOf(mesh, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    folded.loops.push_back(loopOf(mesh, {{1, 1}, {3, 1}, {3, 3}, {1, 3}}, 1));
    const Loop &o = folded.loops[0], &i = folded.loops[1];
    for (int k = 0; k < 4; ++k) {
        folded.triangles.push_back({o[k], o[(k + 1) % 4], i[(k + 1) % 4]});
        folded.triangles.push_back({o[k], i[(k + 1) % 4], i[k]});
    }
    Region square;
    square.loops.push_back(loopOf(mesh, {{10, 0}, {11, 0}, {11, 1}, {10, 1}}));
    square.triangles = fan(square.loops[0]);
    mesh.regions = {folded, square};
    const Input input(mesh);
    // A caller that keeps errors finds the one it kept before, not the region's.
    JtErrorState::setKeepErrors(true);
    JtErrorState::throwStdError("Caller", "before", "earlier", 3);
    tessellate(mesh, input);
    const auto kept = JtErrorState::takeLastError();
    ASSERT_TRUE(kept) << "the caller's own error is lost";
    EXPECT_EQ(kept->condition(), "earlier");
    tessellate(mesh, input);
    EXPECT_FALSE(JtErrorState::takeLastError()) << "the fallback leaves an error behind";
    JtErrorState::setKeepErrors(false);
    const JtRef<Tess> tess = tessellate(mesh, input);
    EXPECT_FALSE(JtErrorState::takeLastError()) << "the fallback leaves no error behind";
    const std::vector<unsigned> out(tess->output().begin(), tess->output().end());
    ASSERT_EQ(out.size(), 3u * (8 + 2));
    std::multiset<std::array<unsigned, 3>> grown, given;
    for (std::size_t t = 0; t < 8; ++t) {
        grown.insert({out[3 * t], out[3 * t + 1], out[3 * t + 2]});
        const auto& g = folded.triangles[t];
        given.insert({unsigned(g[0]), unsigned(g[1]), unsigned(g[2])});
    }
    EXPECT_EQ(grown, given) << "each input triangle once";
    const auto& seed = folded.triangles[0];
    EXPECT_EQ((std::array{out[0], out[1], out[2]}),
              (std::array{unsigned(seed[0]), unsigned(seed[1]), unsigned(seed[2])}))
        << "the seed first";
    expectCovers(mesh, square, std::vector<unsigned>(out.begin() + 24, out.end()));
}

TEST(JtMonotonePgonTessTest, MissingParametersAreRefusedInOrder) {
    JtErrorState::setKeepErrors(true);
    const float f[3] = {0, 0, 1};
    const int i[4] = {0, 1, 2, 0};
    const JtRef<Tess> tess = makeJtRef<Tess>();
    EXPECT_FALSE(tess->apply());
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "_pafVtxCoords");
    EXPECT_FALSE(tess->setMonotonePgonParams(f, f, i, i, nullptr, nullptr, i, i, 3, 1, 1, 3));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "paiPrimStart");
    EXPECT_FALSE(tess->setMonotonePgonParams(f, f, i, i, i, i, i, i, 3, 1, 0, 3));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "nPrims > 0");
    EXPECT_FALSE(tess->setMonotonePgonParams(f, f, i, i, i, i, i, i, 5, 1, 1, 3));
    EXPECT_EQ(JtErrorState::takeLastError()->condition(), "nComps >= 2 && nComps <= 4");
    EXPECT_FALSE(tess->apply()) << "nothing was stored";
    JtErrorState::takeLastError();
    JtErrorState::setKeepErrors(false);
}

} // namespace

namespace {

// The same comb given with two, three and homogeneous four coordinates per vertex.
TEST(JtMonotonePgonTessTest, TwoThreeAndHomogeneousCoordinatesGiveTheSameTriangles) {
    Mesh mesh;
    Region comb;
    comb.loops.push_back(
        loopOf(mesh, {{0, 0}, {1, -2}, {2, 0}, {3, -2}, {4, 0}, {4, 3}, {3, 1}, {2, 3}, {1, 1}}));
    comb.triangles = fan(comb.loops[0]);
    mesh.regions.push_back(comb);
    const Input input(mesh);
    const std::vector<unsigned> expected = regionOutput(mesh);
    expectCovers(mesh, comb, expected);
    for (const unsigned comps : {2u, 4u}) {
        SCOPED_TRACE(comps);
        std::vector<float> coords;
        for (std::size_t v = 0; v < mesh.coords.size() / 3; ++v) {
            // Homogeneous points stand at twice their place, divided by w = 2.
            const float w = comps == 4 ? 2 : 1;
            coords.push_back(mesh.coords[3 * v] * w);
            coords.push_back(mesh.coords[3 * v + 1] * w);
            if (comps == 4)
                coords.insert(coords.end(), {mesh.coords[3 * v + 2] * w, w});
        }
        const JtRef<Tess> tess = makeJtRef<Tess>();
        ASSERT_TRUE(tess->setMonotonePgonParams(
            coords.data(), input.normals.data(), input.pgonVertices.data(), input.pgonStart.data(),
            input.primStart.data(), input.oppHEdges.data(), input.vtxIndices.data(),
            input.seeds.data(), comps, 1, 1, static_cast<unsigned>(input.vtxIndices.size())));
        ASSERT_TRUE(tess->apply());
        EXPECT_EQ(std::vector<unsigned>(tess->output().begin(), tess->output().end()), expected);
    }
}

TEST(JtMonotonePgonTessTest, ASeedThatMayNotBeLeftFallsBackToItselfAlone) {
    Mesh mesh;
    Region clockwise;
    // The outer loop turned the wrong way; its seed triangle meets no other of the region.
    clockwise.loops.push_back(loopOf(mesh, {{0, 0}, {0, 2}, {2, 2}, {2, 0}}));
    const Loop& l = clockwise.loops[0];
    clockwise.triangles = {{l[0], l[3], l[2]}};
    mesh.regions.push_back(clockwise);
    EXPECT_EQ(regionOutput(mesh),
              (std::vector<unsigned>{unsigned(l[0]), unsigned(l[3]), unsigned(l[2])}));
}

TEST(JtMonotonePgonTessTest, ASecondApplyStartsAfresh) {
    Mesh mesh;
    Region ring;
    ring.loops.push_back(loopOf(mesh, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    ring.loops.push_back(loopOf(mesh, {{1, 1}, {1, 3}, {3, 3}, {3, 1}}));
    ring.triangles = fan(ring.loops[0]);
    mesh.regions.push_back(ring);
    const Input input(mesh);
    const JtRef<Tess> tess = tessellate(mesh, input);
    const std::vector<unsigned> first(tess->output().begin(), tess->output().end());
    ASSERT_TRUE(tess->apply());
    EXPECT_EQ(std::vector<unsigned>(tess->output().begin(), tess->output().end()), first);
    expectCovers(mesh, ring, first);
}

} // namespace
