/*
 * Sweeps flat profiles along 3D paths and compares the result with corners, normals and counts
 * worked out by hand. A table of cases checks the rings, which hold one copy of the profile per
 * distinct path point; the tests after it check the mesh built from them, open or with a cap at
 * each end. The last group calls the triangulation directly. Mesh checks rest on vertex order:
 * four unshared corners per side quad come first, then three per triangle of the start cap, then
 * the end cap.
 */
#include "Korvant3D/scene/ProfileSweep.h"

#include "Korvant3D/scene/PolygonTriangulation.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "MatrixExpectations.h"
#include "MeshExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Path = std::vector<DCoordinate3d>;
using Profile = std::vector<DCoordinate2d>;

// On a path along +x, profile x becomes world y and profile y becomes world z, so this is a flat
// strip of width 1 centred on the path.
const Profile band{{-0.5, 0}, {0.5, 0}};
// The first corner is repeated to close the outline: five points give four profile segments.
const Profile squareProfile{{-0.5, 0}, {0.5, 0}, {0.5, 1}, {-0.5, 1}, {-0.5, 0}};

// Returns corners + 1 points on the unit circle. Taking k % corners before forming the angle makes
// the closing point bit-identical to the first, where sin(2 * pi) would leave a rounding
// remainder. With 6 corners, k = 6 gives angle 0 again.
Profile regularPolygon(int corners, bool clockwise) {
    Profile polygon;
    for (int k = 0; k <= corners; ++k) {
        const double angle = (clockwise ? -2 : 2) * pi * (k % corners) / corners;
        polygon.push_back({std::cos(angle), std::sin(angle)});
    }
    return polygon;
}

// The circle has radius 10 and centre (0, 10), so the path leaves the origin towards +x and ends
// at (10, 10). With 2 segments the middle point is about (7.07, 2.93) and the chords turn by 45°
// there.
Path quarterArc(int segments) {
    Path arc;
    for (int i = 0; i <= segments; ++i) {
        const double angle = pi / 2 * i / segments;
        arc.push_back({10 * std::sin(angle), 10 - 10 * std::cos(angle), 0});
    }
    return arc;
}

struct RingVertex {
    std::size_t ring;
    std::size_t point;
    DCoordinate3d expected;
};

// The field rings counts what is left once near-equal path points are merged, so it can be below
// path.size(): the case with five points, two of them repeats, expects 3.
struct SweepCase {
    const char* what;
    Path path;
    Profile profile;
    std::size_t rings;
    std::vector<RingVertex> vertices;
};

class SweepRings : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepRings, RingsSitWhereTheMitresPutThem) {
    const SweepCase& c = GetParam();
    const ProfileSweep sweep(c.path, c.profile);
    ASSERT_EQ(sweep.path().size(), c.rings) << c.what;
    ASSERT_EQ(sweep.rings().size(), c.rings * c.profile.size()) << c.what;
    for (const RingVertex& v : c.vertices) {
        SCOPED_TRACE(testing::Message() << c.what << " ring " << v.ring << " point " << v.point);
        expectNear(sweep.vertex(v.ring, v.point), v.expected, 1e-9);
    }
    // One quad per path segment and profile segment, four corners each.
    const JtRef<JtTriStripSet> shape = sweep.buildOpenShape();
    // Three rings of a two-point band give 2 * 1 = 2 quads and 8 vertices.
    const std::size_t quads = (c.rings - 1) * (c.profile.size() - 1);
    EXPECT_EQ(shape->mesh().numPrimitives(), static_cast<int>(quads)) << c.what;
    EXPECT_EQ(shape->mesh().numVertices(), static_cast<int>(4 * quads)) << c.what;
}

const double r2 = std::sqrt(0.5);

// In the rising case the chord (3, 0, 4) has direction (0.6, 0, 0.8), and the profile's up turns
// to (-0.8, 0, 0.6), square to it in the vertical plane. At the right angle the corner ring's
// points (10.5, -0.5) and (9.5, 0.5) are √2 apart, which keeps each leg 1 wide.
INSTANTIATE_TEST_SUITE_P(
    ProfileSweep, SweepRings,
    testing::Values(
        SweepCase{"straight",
                  {{0, 0, 0}, {10, 0, 0}},
                  band,
                  2,
                  {{0, 0, {0, -0.5, 0}}, {0, 1, {0, 0.5, 0}}, {1, 1, {10, 0.5, 0}}}},
        // Width 1 across each leg: the corner ring lies on the bisecting plane.
        SweepCase{"right angle",
                  {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                  band,
                  3,
                  {{1, 0, {10.5, -0.5, 0}}, {1, 1, {9.5, 0.5, 0}}, {2, 0, {10.5, 10, 0}}}},
        SweepCase{"rising",
                  {{0, 0, 0}, {3, 0, 4}},
                  {{0, 0}, {0, 1}},
                  2,
                  {{0, 1, {-0.8, 0, 0.6}}, {1, 1, {2.2, 0, 4.6}}}},
        SweepCase{"vertical",
                  {{0, 0, 0}, {0, 0, 5}},
                  {{0, 0}, {1, 0}},
                  2,
                  {{0, 1, {0, 1, 0}}, {1, 1, {0, 1, 5}}}},
        // The first segment is vertical: the side comes from the next one.
        SweepCase{"vertical then level",
                  {{0, 0, 0}, {0, 0, 5}, {0, 10, 5}},
                  band,
                  3,
                  {{0, 0, {0.5, 0, 0}}, {2, 0, {0.5, 10, 5}}}},
        // The end rings lie across the first and the last chord, the inner ones on the
        // bisecting planes, widened by 1/cos of half the turn.
        SweepCase{
            "quarter arc",
            quarterArc(4),
            band,
            5,
            {{0, 0, {0.5 * std::sin(pi / 16), -0.5 * std::cos(pi / 16), 0}},
             {2,
              0,
              {r2 * 10 + r2 * 0.5 / std::cos(pi / 16), 10 - r2 * 10 - r2 * 0.5 / std::cos(pi / 16),
               0}},
             {4, 1, {10 - 0.5 * std::sin(7 * pi / 16), 10 + 0.5 * std::cos(7 * pi / 16), 0}}}},
        SweepCase{"arc then straight",
                  [] {
                      // The arc's chords head at 22.5° and 67.5°, so ring 1 turns by 45° and is
                      // widened by 1 / cos(pi / 8). The added leg heads towards +y, which puts
                      // profile point 1, on the left, at x = 9.5.
                      Path path = quarterArc(2);
                      path.push_back({10, 20, 0});
                      return path;
                  }(),
                  band,
                  4,
                  {{1,
                    0,
                    {r2 * 10 + r2 * 0.5 / std::cos(pi / 8),
                     10 - r2 * 10 - r2 * 0.5 / std::cos(pi / 8), 0}},
                   {3, 1, {9.5, 20, 0}}}},
        // A U-turn's ring is normal to (1, 0, 0).
        SweepCase{"reversal",
                  {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}},
                  band,
                  3,
                  {{1, 0, {10, -0.5, 0}}, {1, 1, {10, 0.5, 0}}}},
        // Points closer than 1e-6 count once: no zero-length quads.
        SweepCase{"repeated points",
                  {{0, 0, 0}, {0, 0, 0}, {5, 0, 0}, {5, 0, 1e-7}, {10, 0, 0}},
                  band,
                  3,
                  {{2, 0, {10, -0.5, 0}}}}));

// With fewer than two distinct points in the path or the profile there are no rings. Both shapes
// can still be requested and come back with an empty mesh.
TEST(ProfileSweep, DegeneratePathsLeaveTheSweepEmpty) {
    const std::vector<Path> paths{
        {}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}, {{0, 0, 0}, {0, 0, 1e-7}}};
    for (const Path& path : paths) {
        const ProfileSweep sweep(path, squareProfile);
        EXPECT_TRUE(sweep.rings().empty());
        EXPECT_EQ(sweep.buildClosedShape()->mesh().numVertices(), 0);
        EXPECT_EQ(sweep.buildOpenShape()->mesh().numPrimitives(), 0);
    }
    const Path line{{0, 0, 0}, {1, 0, 0}};
    EXPECT_TRUE(ProfileSweep(line, Profile{{0, 0}}).rings().empty());
    EXPECT_TRUE(ProfileSweep(line, Profile{{0, 0}, {0, 1e-7}}).rings().empty());
}

TEST(ProfileSweep, ABandIsFlatWithUpwardNormals) {
    const JtRef<JtTriStripSet> shape =
        ProfileSweep(Path{{0, 0, 0}, {4, 0, 0}}, band).buildOpenShape();
    const JtTopoMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.numVertices(), 4);
    // Corners in strip order; the normal is the quad's unnormalised cross product.
    expectNear(meshPosition(mesh, 0), {0, -0.5, 0}, 1e-7);
    // The order is start and end of profile point 0, then start and end of point 1. Other tests
    // rely on it when they pick vertices by index.
    expectNear(meshPosition(mesh, 1), {4, -0.5, 0}, 1e-7);
    expectNear(meshPosition(mesh, 2), {0, 0.5, 0}, 1e-7);
    expectNear(meshPosition(mesh, 3), {4, 0.5, 0}, 1e-7);
    // (4, 0, 0) × (0, 1, 0) = (0, 0, 4): the length of 4 shows that a normal without a smooth
    // neighbour is left as computed.
    for (int v = 0; v < 4; ++v)
        expectNear(meshNormal(mesh, v), {0, 0, 4}, 1e-7);
    EXPECT_EQ(mesh.vertex(0).color, 0x00E6E6E6u);
}

TEST(ProfileSweep, ASquareKeepsHardEdgesAndGetsCaps) {
    const JtRef<JtTriStripSet> shape =
        ProfileSweep(Path{{0, 0, 0}, {2, 0, 0}}, squareProfile).buildClosedShape();
    const JtTopoMesh& mesh = shape->mesh();
    // Four side quads, then two triangles a cap.
    ASSERT_EQ(mesh.numPrimitives(), 4 + 2 + 2);
    ASSERT_EQ(mesh.numVertices(), 16 + 12);
    // Quad 0's q2 and quad 1's q0 share a place but not a normal.
    expectNear(meshPosition(mesh, 2), meshPosition(mesh, 4), 1e-7);
    // Quad 0 is the bottom side: (2, 0, 0) × (0, 1, 0) points up, into the square. Quad 1 rises at
    // y = 0.5: (2, 0, 0) × (0, 0, 1) points to -y, inwards as well.
    expectNear(VectorArithmetic::normalisedOrSelf(meshNormal(mesh, 2)), {0, 0, 1}, 1e-7);
    expectNear(VectorArithmetic::normalisedOrSelf(meshNormal(mesh, 4)), {0, -1, 0}, 1e-7);
    for (int v = 16; v < 22; ++v) {
        expectNear(meshNormal(mesh, v), {-1, 0, 0}, 1e-7);
        EXPECT_NEAR(meshPosition(mesh, v).x, 0, 1e-7);
    }
    for (int v = 22; v < 28; ++v) {
        expectNear(meshNormal(mesh, v), {1, 0, 0}, 1e-7);
        EXPECT_NEAR(meshPosition(mesh, v).x, 2, 1e-7);
    }
}

// A counter-clockwise profile's sides face inwards: towards the x axis.
DCoordinate3d inward(const DCoordinate3d& p) {
    return VectorArithmetic::normalisedOrSelf({0, -p.y, -p.z});
}

// Neighbouring faces differ by 30°. The average of two face normals points straight at the axis,
// while an unsmoothed one would be 15° off, far beyond the tolerance. The 48 vertices include
// those at 0°, where the last face meets the first.
TEST(ProfileSweep, ARegularTwelveGonIsSmoothAcrossEveryJointTheClosingOneIncluded) {
    const JtRef<JtTriStripSet> shape =
        ProfileSweep(Path{{0, 0, 0}, {3, 0, 0}}, regularPolygon(12, false)).buildOpenShape();
    const JtTopoMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.numVertices(), 48);
    for (int v = 0; v < mesh.numVertices(); ++v) {
        SCOPED_TRACE(v);
        expectNear(meshNormal(mesh, v), inward(meshPosition(mesh, v)), 1e-6);
    }
}

// In the full 12-gon the first corner's normal is the average (0, -1, 0). With the gap no such
// average may be formed, so the corner keeps the normal of its single face.
TEST(ProfileSweep, AnOpenArcProfileIsNotJoinedAcrossItsGap) {
    // From 0° to 300°: the ends turn gently towards each other but share no edge.
    Profile arc = regularPolygon(12, false);
    // The 13 points are cut to k = 0 to 10, which leaves 10 profile segments and 40 vertices.
    arc.resize(11);
    const JtRef<JtTriStripSet> shape =
        ProfileSweep(Path{{0, 0, 0}, {3, 0, 0}}, arc).buildOpenShape();
    const JtTopoMesh& mesh = shape->mesh();
    ASSERT_EQ(mesh.numVertices(), 40);
    // The first corner keeps the first face's normal, inwards at 15°.
    expectNear(VectorArithmetic::normalisedOrSelf(meshNormal(mesh, 0)),
               {0, -std::cos(pi / 12), -std::sin(pi / 12)}, 1e-6);
}

// Eight segments turn by 11.25° at each joint. The band has one profile segment, so vertex 4
// starts the second quad along the path.
TEST(ProfileSweep, AGentleBendInThePathIsSmooth) {
    const JtRef<JtTriStripSet> shape = ProfileSweep(quarterArc(8), band).buildOpenShape();
    const JtTopoMesh& mesh = shape->mesh();
    // Quad (0, 0)'s q1 and quad (1, 0)'s q0 share the normalised sum of both normals.
    expectNear(meshNormal(mesh, 1), meshNormal(mesh, 4), 1e-7);
    // The unit length tells a smoothed normal from a raw cross product, which would be about as
    // long as the chord, 20 * sin(5.625°) ≈ 1.96.
    expectNear(meshNormal(mesh, 1), {0, 0, 1}, 1e-6);
    // The right angle is not smoothed.
    const JtRef<JtTriStripSet> corner =
        ProfileSweep(Path{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, Profile{{0, 0}, {0, 1}})
            .buildOpenShape();
    // A standing wall makes the difference visible: its normals are (0, -1, 0) on the first leg
    // and (1, 0, 0) on the second, √2 apart, while a flat band would point up on both.
    EXPECT_GT(VectorArithmetic::length(VectorArithmetic::minus(meshNormal(corner->mesh(), 1),
                                                               meshNormal(corner->mesh(), 4))),
              0.1);
}

// The caps' triangles as point sets of the profile, independent of the order found.
double capArea(const JtTopoMesh& mesh, int firstVertex, int lastVertex) {
    double area = 0;
    // Cap triangles do not share vertices, so the half-open range must start on a triangle and
    // span a multiple of three.
    for (int v = firstVertex; v < lastVertex; v += 3) {
        const DCoordinate3d e1 =
            VectorArithmetic::minus(meshPosition(mesh, v + 1), meshPosition(mesh, v));
        const DCoordinate3d e2 =
            VectorArithmetic::minus(meshPosition(mesh, v + 2), meshPosition(mesh, v));
        area += VectorArithmetic::length(VectorArithmetic::cross(e1, e2)) / 2;
    }
    return area;
}

TEST(ProfileSweep, AClockwiseProfileGetsTheSameCaps) {
    const Path path{{0, 0, 0}, {2, 0, 0}};
    const JtRef<JtTriStripSet> ccw =
        ProfileSweep(path, regularPolygon(6, false)).buildClosedShape();
    const JtRef<JtTriStripSet> cw = ProfileSweep(path, regularPolygon(6, true)).buildClosedShape();
    // Six side quads give 24 vertices; each hexagon cap has 6 - 2 = 4 triangles, which makes 12
    // more.
    const int sides = 4 * 6;
    ASSERT_EQ(ccw->mesh().numVertices(), sides + 2 * 3 * 4);
    ASSERT_EQ(cw->mesh().numVertices(), ccw->mesh().numVertices());
    const double hexagon = 1.5 * std::sqrt(3.0);
    EXPECT_NEAR(capArea(ccw->mesh(), sides, sides + 12), hexagon, 1e-6);
    EXPECT_NEAR(capArea(cw->mesh(), sides, sides + 12), hexagon, 1e-6);
    // The end cap follows the start cap after 12 vertices. A corner triangle's cross product is
    // only about 0.866 long, so the unit length shows that cap normals are normalised, unlike
    // those of the flat band.
    for (int v = sides; v < sides + 12; ++v) {
        expectNear(meshNormal(cw->mesh(), v), {-1, 0, 0}, 1e-7);
        expectNear(meshNormal(cw->mesh(), v + 12), {1, 0, 0}, 1e-7);
    }
}

TEST(ProfileSweep, AFigureEightGetsSidesButNoCaps) {
    // The segments (0, 0) to (1, 1) and (1, 0) to (0, 1) cross at (0.5, 0.5), and the signed areas
    // of the two lobes cancel to 0. Only the four side quads are left.
    const Profile eight{{0, 0}, {1, 1}, {1, 0}, {0, 1}, {0, 0}};
    const JtRef<JtTriStripSet> shape =
        ProfileSweep(Path{{0, 0, 0}, {2, 0, 0}}, eight).buildClosedShape();
    EXPECT_EQ(shape->mesh().numPrimitives(), 4);
}

TEST(PolygonTriangulation, ConvexPolygonsGiveOneTriangleFewerThanCorners) {
    for (int n = 3; n <= 9; ++n) {
        Profile polygon = regularPolygon(n, n % 2 == 0);
        // The triangulation is given each corner once, so the closing repeat has to go.
        polygon.pop_back();
        std::vector<TriangleIndices> triangles;
        EXPECT_TRUE(triangulatePolygon(polygon, triangles)) << n;
        EXPECT_EQ(triangles.size(), static_cast<std::size_t>(n - 2)) << n;
        for (const TriangleIndices& t : triangles) {
            // This is twice the signed area: triangles come out counter-clockwise even for the
            // even n, whose polygons go in clockwise.
            const DCoordinate2d a = polygon[t[0]], b = polygon[t[1]], c = polygon[t[2]];
            EXPECT_GT((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x), 0) << n;
        }
    }
}

// Two corners, or three on one line, enclose no area. A failure also leaves the output empty.
TEST(PolygonTriangulation, DegeneratePolygonsFail) {
    std::vector<TriangleIndices> triangles;
    EXPECT_FALSE(triangulatePolygon(Profile{{0, 0}, {1, 0}}, triangles));
    EXPECT_FALSE(triangulatePolygon(Profile{{0, 0}, {1, 0}, {2, 0}}, triangles));
    EXPECT_TRUE(triangles.empty());
}

// The area the triangles cover; equal to the polygon's only when none reaches outside it.
double coveredArea(const Profile& polygon, const std::vector<TriangleIndices>& triangles) {
    double area = 0;
    for (const TriangleIndices& t : triangles) {
        const DCoordinate2d a = polygon[t[0]], b = polygon[t[1]], c = polygon[t[2]];
        area += ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
    }
    return area;
}

// Each outline has reflex corners lying exactly on a possible cut. In the L, the cut from (2, 0)
// to (0, 2) passes through (1, 1); in the T, the line from (0.5, -0.3) to (-0.5, -0.3) passes
// through both stem corners.
TEST(PolygonTriangulation, CornersOnACutKeepItInside) {
    const std::vector<Profile> polygons{{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}},
                                        // Inverted T and H sections of 1 × 1, walls 0.2.
                                        {{-0.5, -0.5},
                                         {0.5, -0.5},
                                         {0.5, -0.3},
                                         {0.1, -0.3},
                                         {0.1, 0.5},
                                         {-0.1, 0.5},
                                         {-0.1, -0.3},
                                         {-0.5, -0.3}},
                                        {{-0.5, -0.5},
                                         {-0.3, -0.5},
                                         {-0.3, -0.1},
                                         {0.3, -0.1},
                                         {0.3, -0.5},
                                         {0.5, -0.5},
                                         {0.5, 0.5},
                                         {0.3, 0.5},
                                         {0.3, 0.1},
                                         {-0.3, 0.1},
                                         {-0.3, 0.5},
                                         {-0.5, 0.5}}};
    for (const Profile& polygon : polygons) {
        std::vector<TriangleIndices> triangles;
        EXPECT_TRUE(triangulatePolygon(polygon, triangles)) << polygon.size();
        EXPECT_EQ(triangles.size(), polygon.size() - 2);
        // The areas are 3 for the L, 0.2 + 0.16 = 0.36 for the T and 0.4 + 0.12 = 0.52 for the H,
        // positive because the outlines are listed counter-clockwise.
        EXPECT_NEAR(coveredArea(polygon, triangles), polygonSignedArea(polygon), 1e-12);
    }
}

TEST(PolygonTriangulation, SignedAreaIsPositiveCounterClockwise) {
    const Profile unit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    EXPECT_DOUBLE_EQ(polygonSignedArea(unit), 1);
    EXPECT_DOUBLE_EQ(polygonSignedArea(Profile(unit.rbegin(), unit.rend())), -1);
}

} // namespace
