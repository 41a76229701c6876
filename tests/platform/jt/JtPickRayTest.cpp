/*
 * Checks the geometry of picking against distances worked out by hand: triangles, polygons, lines
 * and points through JtPickRay, then spheres, boxes, cylinders and cones through its nested Line.
 * JtPickRay brings its direction to unit length, so its distances are lengths, while a Line counts
 * in multiples of the direction it was given. Lines and points have no area to cross, so they are
 * met only within a tolerance set on the ray beforehand.
 */
#include "platform/jt/JtPickRay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace {

using Point = JtPickRay::Point;
constexpr double rayTolerance = 1e-9;

TEST(JtPickRay, ADirectionOfNoLengthOrNotFiniteMakesNoRay) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(JtPickRay({0, 0, 0}, {0, 0, 0}).isValid());
    EXPECT_FALSE(JtPickRay({0, 0, 0}, {nan, 0, 1}).isValid());
    EXPECT_FALSE(JtPickRay({0, std::numeric_limits<double>::infinity(), 0}, {0, 0, 1}).isValid());
    const JtPickRay none({0, 0, 0}, {0, 0, 0});
    // The triangle, the point and the box would all be met by a ray up the z axis, so the missing
    // direction alone accounts for these misses.
    EXPECT_FALSE(none.hitTriangle({-1, -1, 1}, {1, -1, 1}, {0, 1, 1}));
    EXPECT_FALSE(none.nearPoint({0, 0, 0}));
    EXPECT_FALSE(none.meetsBox({{-1, -1, -1}, {1, 1, 1}}));

    const JtPickRay ray({1, 2, 3}, {0, 0, -4});
    ASSERT_TRUE(ray.isValid());
    // The length of 4 is divided out, so pointAt(2) goes two units down from z = 3 to z = 1.
    EXPECT_EQ(ray.direction(), (Point{0, 0, -1}));
    EXPECT_EQ(ray.pointAt(2), (Point{1, 2, 1}));
}

TEST(JtPickRay, TrianglesAreMetFromBothSidesAndOnlyAhead) {
    // At y = 0.9 the triangle reaches only to x = 0.05, so the ray at (0.9, 0.9) passes inside its
    // bounding box and still misses.
    const Point a{-1, -1, 0}, b{1, -1, 0}, c{0, 1, 0};
    struct Case {
        Point origin;
        Point direction;
        std::optional<double> distance;
    } cases[] = {
        {{0, 0, 5}, {0, 0, -1}, 5},
        {{0, 0, -2}, {0, 0, 1}, 2},
        {{0, 0, 5}, {0, 0, 1}, std::nullopt},
        {{0.9, 0.9, 5}, {0, 0, -1}, std::nullopt},
        // Along the triangle's plane.
        {{-5, 0, 0}, {1, 0, 0}, std::nullopt},
    };
    for (const Case& test : cases) {
        const auto distance = JtPickRay(test.origin, test.direction).hitTriangle(a, b, c);
        // Presence has to agree first, because reading an empty optional is undefined.
        ASSERT_EQ(distance.has_value(), test.distance.has_value()) << test.origin[2];
        if (distance) {
            EXPECT_NEAR(*distance, *test.distance, rayTolerance);
        }
    }
    EXPECT_FALSE(JtPickRay({0, 0, 5}, {0, 0, -1}).hitTriangle(a, b, {3, -3, 0}))
        << "a triangle of no area";
}

TEST(JtPickRay, APolygonThatIsNotConvexIsMissedInItsNotch) {
    // An L: the square (0,0)-(2,2) without its upper right quarter, lying in the plane z = 1.
    const std::vector<Point> l{{0, 0, 1}, {2, 0, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {0, 2, 1}};
    // From z = 3 down to the plane z = 1 is 2. The point (1.5, 1.5) lies in the notch, inside the
    // bounding square, so a check of the extent alone would report a hit there.
    const Point down{0, 0, -1};
    const auto arm = JtPickRay({0.5, 1.5, 3}, down).hitPolygon(l);
    ASSERT_TRUE(arm);
    EXPECT_NEAR(*arm, 2, rayTolerance);
    EXPECT_TRUE(JtPickRay({1.5, 0.5, 3}, down).hitPolygon(l));
    EXPECT_FALSE(JtPickRay({1.5, 1.5, 3}, down).hitPolygon(l));
    EXPECT_FALSE(JtPickRay({3, 0.5, 3}, down).hitPolygon(l));
    // Corners on one line enclose no area, so even a ray through the middle corner misses.
    const std::vector<Point> line{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}};
    EXPECT_FALSE(JtPickRay({1, 0, 3}, down).hitPolygon(line));
}

TEST(JtPickRay, LinesAndPointsAreMetWithinTheToleranceAtTheirDistance) {
    // The ray passes the line y = 5 at a gap of 0.05: a radius of 0.1 takes it in, 0.01 does not.
    JtPickRay ray({5, 5.05, 10}, {0, 0, -1});
    const Point a{0, 5, 0}, b{10, 5, 0};
    EXPECT_FALSE(ray.nearSegment(a, b)) << "no tolerance";
    ray.setTolerance(0.1, 0);
    auto near = ray.nearSegment(a, b);
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->distance, 10, rayTolerance);
    EXPECT_NEAR(near->point[0], 5, rayTolerance);
    EXPECT_NEAR(near->point[1], 5, rayTolerance);
    EXPECT_NEAR(near->point[2], 0, rayTolerance);
    ray.setTolerance(0.01, 0);
    EXPECT_FALSE(ray.nearSegment(a, b));
    // A cone: 0.006 for each unit along the ray is 0.06 at the line.
    ray.setTolerance(0, 0.006);
    EXPECT_TRUE(ray.nearSegment(a, b));
    EXPECT_FALSE(ray.nearSegment({0, 5, 9}, {10, 5, 9})) << "0.006 a unit from the origin";
    // Beyond the segment's end the end is nearest.
    EXPECT_FALSE(ray.nearSegment({6, 5.05, 0}, {10, 5.05, 0}));
    // The ray runs at x = 5 and the segment starts at x = 6, a gap of 1, which the 0.06 of the
    // cone could not bridge but 1.5 does.
    ray.setTolerance(1.5, 0);
    near = ray.nearSegment({6, 5.05, 0}, {10, 5.05, 0});
    ASSERT_TRUE(near);
    EXPECT_EQ(near->point, (Point{6, 5.05, 0}));

    ray.setTolerance(0.1, 0);
    near = ray.nearPoint({5, 5, 3});
    ASSERT_TRUE(near);
    EXPECT_NEAR(near->distance, 7, rayTolerance);
    EXPECT_EQ(near->point, (Point{5, 5, 3}));
    EXPECT_FALSE(ray.nearPoint({5, 5, 11})) << "behind the origin";
    // A negative or NaN tolerance becomes 0 instead of being kept, so later comparisons do not
    // have to deal with it.
    ray.setTolerance(-1, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(ray.toleranceRadius(), 0);
    EXPECT_EQ(ray.toleranceSpread(), 0);
}

TEST(JtPickRay, SolidsAreMetWhereTheLineFirstCrossesTheirSurfaceAhead) {
    struct Case {
        const char* what;
        Point origin;
        Point direction;
        std::optional<double> distance;
    };
    // From the centre the surface is 1 away, and with a direction of length 2 that is 0.5 of it.
    const Case spheres[] = {
        {"from outside", {0, 0, 5}, {0, 0, -1}, 4},
        {"from inside", {0, 0, 0}, {0, 0, -2}, 0.5},
        {"past", {0, 1.5, 5}, {0, 0, -1}, std::nullopt},
        {"behind", {0, 0, 5}, {0, 0, 1}, std::nullopt},
    };
    for (const Case& test : spheres) {
        const auto distance = JtPickRay::Line{test.origin, test.direction}.hitSphere({0, 0, 0}, 1);
        ASSERT_EQ(distance.has_value(), test.distance.has_value()) << test.what;
        if (distance) {
            EXPECT_NEAR(*distance, *test.distance, rayTolerance) << test.what;
        }
    }
    // In both misses the direction has no y part and y lies outside 0 to 1, so no division by that
    // part can find a crossing; the position itself has to decide.
    const Case boxes[] = {
        {"from outside", {5, 0.5, 0.5}, {-1, 0, 0}, 4},
        {"from inside", {0.5, 0.5, 0.5}, {0, 0, 1}, 0.5},
        {"past", {5, 1.5, 0.5}, {-1, 0, 0}, std::nullopt},
        {"parallel outside", {5, 2, 0.5}, {-1, 0, 0}, std::nullopt},
    };
    for (const Case& test : boxes) {
        const auto distance =
            JtPickRay::Line{test.origin, test.direction}.hitBox({0, 0, 0}, {1, 1, 1});
        ASSERT_EQ(distance.has_value(), test.distance.has_value()) << test.what;
        if (distance) {
            EXPECT_NEAR(*distance, *test.distance, rayTolerance) << test.what;
        }
    }
    // A cylinder of radius 1 from z = 0 to z = 2, and a cone of the same base with its tip at
    // z = 2.
    const Case cylinders[] = {
        {"side", {5, 0, 1}, {-1, 0, 0}, 4},
        {"top cap", {0.5, 0, 5}, {0, 0, -1}, 3},
        {"bottom cap", {0.5, 0, -5}, {0, 0, 1}, 5},
        {"above", {5, 0, 2.5}, {-1, 0, 0}, std::nullopt},
        {"slanted side", {5, 0, 1}, {-2, 0, 0}, 2},
    };
    for (const Case& test : cylinders) {
        // Equal radii at both ends make the cone a cylinder. For the last case the side is 4 away
        // and the direction 2 long, which gives 2.
        const auto distance =
            JtPickRay::Line{test.origin, test.direction}.hitCone({0, 0, 0}, {0, 0, 2}, 1, 1);
        ASSERT_EQ(distance.has_value(), test.distance.has_value()) << test.what;
        if (distance) {
            EXPECT_NEAR(*distance, *test.distance, rayTolerance) << test.what;
        }
    }
    // The radius at height z is 1 - z / 2. At x = 0.25 the side is met at z = 1.5, so 5 - 1.5 =
    // 3.5; at x = 0.6 it is met at z = 0.8, so 4.2. Above the tip the same equation describes a
    // second, mirrored cone, which must not count as a hit.
    const Case cones[] = {
        {"side at half height", {5, 0, 1}, {-1, 0, 0}, 4.5},
        {"from above", {0.25, 0, 5}, {0, 0, -1}, 3.5},
        {"base", {0.75, 0, -5}, {0, 0, 1}, 5},
        {"beside the tip", {0.6, 0, 5}, {0, 0, -1}, 4.2},
        {"above the tip", {5, 0, 2.5}, {-1, 0, 0}, std::nullopt},
    };
    for (const Case& test : cones) {
        const auto distance =
            JtPickRay::Line{test.origin, test.direction}.hitCone({0, 0, 0}, {0, 0, 2}, 1, 0);
        ASSERT_EQ(distance.has_value(), test.distance.has_value()) << test.what;
        if (distance) {
            EXPECT_NEAR(*distance, *test.distance, rayTolerance) << test.what;
        }
    }
}

} // namespace
