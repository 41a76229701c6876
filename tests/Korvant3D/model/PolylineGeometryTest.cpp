/*
 * Checks the polyline functions mostly through tables of named cases, each run through one
 * function and compared within a small tolerance. A point is a vector of doubles whose first three
 * values are its coordinates; the orienting functions append four more, a rotation angle in
 * radians and its axis. Since several axes and angles can describe one direction, most orientation
 * tests apply the rotation to a unit vector instead of comparing the appended values.
 */
#include "Korvant3D/model/PolylineGeometry.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double polylineTolerance = 1e-9;

DCoordinate3d pointAt(const PolylinePoints& points, std::size_t i) {
    return pointOfEntry(points[i]);
}

// Where the entry's rotation turns the x axis.
DCoordinate3d turnedXAxis(const std::vector<double>& entry) {
    Matrix4d m;
    // The angle stands at index 3 and the axis at 4 to 6, so the entry must hold seven values.
    rotateMatrix(m, {entry[4], entry[5], entry[6]}, entry[3]);
    return transformed(m, {1, 0, 0});
}

// The expected index is that of the point ending the segment; it is 0 at or before the start.
struct PathDistanceCase {
    const char* name;
    PolylinePoints points;
    double distance;
    int index;
    DCoordinate3d point;
};

// The point at a distance and the index of the point ending its segment.
TEST(PolylineGeometry, APointAtADistanceLiesOnItsSegment) {
    // The segments are 2, 3 and 4 long, 9 in all. Distance 7 uses up the first two and goes 2 into
    // the third, which gives {2, 3, 2} and index 3. A negative distance extends the first segment
    // backwards, but a first segment without length has no direction, so the point stays at the
    // start.
    const PolylinePoints corner = {{0, 0, 0}, {2, 0, 0}, {2, 3, 0}, {2, 3, 4}};
    const PathDistanceCase cases[] = {
        {"one point", {{5, 6, 7}}, 3, 0, {5, 6, 7}},
        {"the start", corner, 0, 0, {0, 0, 0}},
        {"before the start, backwards", corner, -1, 0, {-1, 0, 0}},
        {"inside the first segment", corner, 1.5, 1, {1.5, 0, 0}},
        {"inside the second segment", corner, 3, 2, {2, 1, 0}},
        {"inside the third segment", corner, 7, 3, {2, 3, 2}},
        {"at the end", corner, 9, 3, {2, 3, 4}},
        {"beyond the end", corner, 50, 3, {2, 3, 4}},
        {"a zero-length first segment", {{1, 1, 1}, {1, 1, 1}, {1, 3, 1}}, -2, 0, {1, 1, 1}},
    };
    for (const PathDistanceCase& c : cases) {
        // A start value that no case expects, so that a point left unwritten is noticed.
        DCoordinate3d point{-7, -7, -7};
        EXPECT_EQ(pointAtPathDistance(c.points, c.distance, point), c.index) << c.name;
        EXPECT_NEAR(point.x, c.point.x, polylineTolerance) << c.name;
        EXPECT_NEAR(point.y, c.point.y, polylineTolerance) << c.name;
        EXPECT_NEAR(point.z, c.point.z, polylineTolerance) << c.name;
    }
    DCoordinate3d untouched{-7, -7, -7};
    // An empty path has no point to give: the index is -1 and the output keeps its value.
    EXPECT_EQ(pointAtPathDistance({}, 1, untouched), -1);
    EXPECT_EQ(untouched, (DCoordinate3d{-7, -7, -7}));
}

struct PolylineLengthCase {
    const char* name;
    PolylinePoints points;
    double length;
};

TEST(PolylineGeometry, LengthIsTheSumOfTheSegments) {
    // The right angles add up as 5 + 12 = 17. Values after the third are not coordinates and must
    // not lengthen a segment.
    const PolylineLengthCase cases[] = {
        {"none", {}, 0},
        {"one point", {{5, 5, 5}}, 0},
        {"right angles", {{0, 0, 0}, {3, 4, 0}, {3, 4, 12}}, 17},
        {"zero-length segment", {{0, 0, 0}, {0, 0, 0}, {0, 2, 0}}, 2},
        {"extra values ignored", {{0, 0, 0, 9, 9}, {1, 0, 0, 7}}, 1},
    };
    for (const PolylineLengthCase& c : cases)
        EXPECT_NEAR(polylineLength(c.points), c.length, polylineTolerance) << c.name;
}

struct PolylineOffsetCase {
    const char* name;
    PolylinePoints points;
    double distance;
    std::vector<DCoordinate3d> expected;
};

TEST(PolylineGeometry, OffsetMovesPointsToTheLeftOfTravel) {
    // Half a right angle's sine and cosine, about 0.707. At the corner the travel turns from +x to
    // +y, so the normal of the bisector is {-h, h, 0} and {1, 0, 0} moves to {1 - h, h, 0}.
    const double h = std::sqrt(0.5);
    // Segments without a heading in the plane have fixed results: a vertical first segment moves
    // its points towards +y, a zero-length one moves the first point towards -x.
    const PolylineOffsetCase cases[] = {
        {"none", {}, 1, {}},
        {"single point moves in y", {{1, 2, 3}}, 2, {{1, 4, 3}}},
        {"straight along x",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         1,
         {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}}},
        {"negative distance goes right", {{0, 0, 0}, {2, 0, 0}}, -1, {{0, -1, 0}, {2, -1, 0}}},
        // The corner moves by exactly the distance along the bisector's normal.
        {"right-angle corner",
         {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
         1,
         {{0, 1, 0}, {1 - h, h, 0}, {0, 1, 0}}},
        {"vertical first segment", {{0, 0, 0}, {0, 0, 5}}, 2, {{0, 2, 0}, {0, 2, 5}}},
        {"zero first segment",
         {{3, 0, 0}, {3, 0, 0}, {4, 0, 0}},
         1,
         {{2, 0, 0}, {3, 1, 0}, {4, 1, 0}}},
    };
    for (const PolylineOffsetCase& c : cases) {
        // Starts with a stale point of four values, to show that the result is replaced and not
        // appended to.
        PolylinePoints result{{9, 9, 9, 9}};
        offsetPolyline(c.points, result, c.distance);
        // Stops the test on a mismatch, because the loop below indexes both lists by the same
        // count.
        ASSERT_EQ(result.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < result.size(); ++i) {
            SCOPED_TRACE(std::string(c.name) + " point " + std::to_string(i));
            EXPECT_EQ(result[i].size(), 3u);
            expectNear(pointAt(result, i), c.expected[i], polylineTolerance);
        }
    }
}

TEST(PolylineGeometry, OffsetInPlaceReadsTheOriginalPoints) {
    PolylinePoints points{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}};
    PolylinePoints apart;
    offsetPolyline(points, apart, 1);
    // Input and output are the same object here. If the first point were overwritten with {0, 1,
    // 0} before the corner was worked out, the segment into the corner would seem to run
    // diagonally and the corner would land elsewhere. The separate result has to be made first,
    // while the points are unchanged.
    offsetPolyline(points, points, 1);
    EXPECT_EQ(points, apart);
}

TEST(PolylineGeometry, HeadingAngleCoversTheCircle) {
    // No direction at all counts as half a turn, where std::atan2 in IEEE arithmetic gives 0.
    EXPECT_DOUBLE_EQ(headingAngle(0, 0), pi);
    EXPECT_DOUBLE_EQ(headingAngle(0, -1), -pi / 2);
    EXPECT_DOUBLE_EQ(headingAngle(0, 1), pi / 2);
    EXPECT_DOUBLE_EQ(headingAngle(2, 0), 0);
    EXPECT_DOUBLE_EQ(headingAngle(-1, 0), pi);
    EXPECT_NEAR(headingAngle(1, -1), -pi / 4, polylineTolerance);
}

TEST(PolylineGeometry, SingleVertexGetsTheDefaultOrientation) {
    // Both functions have the same signature and must agree here, so one loop covers them.
    for (auto orient : {&orientVertices3D, &orientVerticesPlanar}) {
        PolylinePoints one{{1, 2, 3}};
        orient(one);
        // An angle of 0 about -z: the vertex is not turned, but still gets all four values.
        EXPECT_EQ(one[0], (std::vector<double>{1, 2, 3, 0, 0, 0, -1}));
        PolylinePoints none;
        orient(none);
        EXPECT_TRUE(none.empty());
    }
}

struct PolylineOrientCase {
    const char* name;
    PolylinePoints points;
    // Where each vertex's rotation takes the x axis.
    std::vector<DCoordinate3d> facing;
};

TEST(PolylineGeometry, VerticesFaceAlongTheirSegments) {
    // A vertex faces along the segment that leaves it, and the last one, which has none, repeats
    // the facing before it. Turning left thus gives +x, +y, +y.
    const PolylineOrientCase cases[] = {
        {"along x", {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 0, 0}}},
        {"turning left", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{1, 0, 0}, {0, 1, 0}, {0, 1, 0}}},
        {"zero-length segment faces x",
         {{0, 0, 0}, {0, 0, 0}, {0, -1, 0}},
         {{1, 0, 0}, {0, -1, 0}, {0, -1, 0}}},
    };
    for (const PolylineOrientCase& c : cases) {
        for (auto orient : {&orientVertices3D, &orientVerticesPlanar}) {
            // Orienting changes the points in place; the copy keeps the case intact for the second
            // function and for the comparison of positions.
            PolylinePoints points = c.points;
            orient(points);
            for (std::size_t i = 0; i < points.size(); ++i) {
                SCOPED_TRACE(std::string(c.name) + " vertex " + std::to_string(i));
                // turnedXAxis reads up to index 6, so a shorter entry must end the test here.
                ASSERT_EQ(points[i].size(), 7u);
                expectNear(pointAt(points, i), pointAt(c.points, i), 0);
                expectNear(turnedXAxis(points[i]), c.facing[i], polylineTolerance);
            }
        }
    }
}

TEST(PolylineGeometry, PlanarOrientationTurnsAboutTheDownwardAxis) {
    PolylinePoints points{{0, 0, 0}, {0, 1, 0}};
    orientVerticesPlanar(points);
    // A turn by -pi / 2 about -z equals one by pi / 2 about +z, which takes the x axis to +y, the
    // direction of travel. The exact values are compared because the axis itself matters here.
    EXPECT_EQ(points[0], (std::vector<double>{0, 0, 0, -pi / 2, 0, 0, -1}));
    EXPECT_EQ(points[1], (std::vector<double>{0, 1, 0, -pi / 2, 0, 0, -1}));
}

TEST(PolylineGeometry, ReversingPathKeepsItsSideNormal) {
    // Out along +x and back: the side normal must not flip by half a turn, so the frame on the
    // way back is turned about x (upside down) instead of about z.
    PolylinePoints points{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}};
    orientVertices3D(points);
    Matrix4d back;
    rotateMatrix(back, {points[1][4], points[1][5], points[1][6]}, points[1][3]);
    // x goes to -x while y stays, which leaves z pointing to -z. A half turn about z would also
    // reverse x but send y to -y.
    expectNear(transformed(back, {1, 0, 0}), {-1, 0, 0}, polylineTolerance);
    expectNear(transformed(back, {0, 1, 0}), {0, 1, 0}, polylineTolerance);
}

} // namespace
