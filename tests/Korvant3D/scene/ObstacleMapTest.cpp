/*
 * Checks how ObstacleMap turns nodes and boxes into widened floor outlines. A map is built with a
 * height band and a list of points that must stay reachable; boxes, outlines or whole node trees
 * are then added, and the outlines are read back. Closed edges move out by 0.4 and open ones by
 * 0.0025, and the tests spell out the resulting corners. Filed outlines run counter-clockwise, and
 * the order in which they are added matters, since a rectangle can swallow an earlier outline or
 * be swallowed by one.
 */
#include "Korvant3D/scene/ObstacleMap.h"

#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtGroup.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

JtBBox boxOf(const DCoordinate3d& low, const DCoordinate3d& high) {
    JtBBox box;
    box.extend({low.x, low.y, low.z});
    box.extend({high.x, high.y, high.z});
    return box;
}

// Compares point by point, so the starting corner and the direction count as well as the shape.
// The size check leaves this helper before an index could run past the shorter list, but the
// calling test goes on.
void expectPoints(const std::vector<DCoordinate2d>& actual,
                  const std::vector<DCoordinate2d>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-9) << i;
    }
}

TEST(ObstacleMap, ANodeIsAnObstacleAsItsKindSays) {
    JtRef<JtNode> shape(createBoxPrimitive({1, 1, 1}).get());
    JtRef<JtGroup> group(new JtGroup);
    EXPECT_EQ(ObstacleMap::obstacleKind(*shape), 1);
    EXPECT_EQ(ObstacleMap::obstacleKind(*group), 3);
    EXPECT_EQ(ObstacleMap::obstacleKind(KvObject()), 1);
    // A mark of 2 or 1 holds for both nodes. 0 and 4 fall back to the kind the node has without a
    // mark, 1 for a shape and 3 for a group, while 5 counts for the group only.
    const struct {
        int marked;
        int shapeKind;
        int groupKind;
    } cases[] = {{2, 2, 2}, {1, 1, 1}, {0, 1, 3}, {4, 1, 3}, {5, 1, 5}};
    // Both nodes are used again in each round, so a new mark has to replace the one before: 0
    // after 1 brings the group back to 3.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marked);
        ASSERT_TRUE(setObstacleClass(*shape, c.marked));
        ASSERT_TRUE(setObstacleClass(*group, c.marked));
        EXPECT_EQ(ObstacleMap::obstacleKind(*shape), c.shapeKind);
        EXPECT_EQ(ObstacleMap::obstacleKind(*group), c.groupKind);
    }
}

TEST(ObstacleMap, ABoxInTheBandLeavesItsFootprintWidenedByTheClearance) {
    // The box stands from 0 to 1 in height. The band from 1 to 3 only touches its top, which is
    // not enough, while the thin band from 0.5 to 0.6 lies wholly inside it and is.
    const struct {
        double low;
        double high;
        bool added;
    } bands[] = {{0.000001, 2.000001, true}, {-3, -1, false}, {1, 3, false}, {0.5, 0.6, true}};
    for (const auto& band : bands) {
        SCOPED_TRACE(band.low);
        ObstacleMap map(band.low, band.high, {});
        map.addBox(boxOf({0, 0, 0}, {1, 2, 1}), Matrix4d());
        ASSERT_EQ(map.outlines().size(), band.added ? 1u : 0u);
        if (!band.added)
            continue;
        const std::vector<DCoordinate2d>& points = map.outlines()[0].points;
        EXPECT_TRUE(ObstacleMap::isAxisAlignedRectangle(points));
        // The 1 by 2 footprint grows by 0.4 on each side: x from -0.4 to 1.4 and y from -0.4 to
        // 2.4.
        expectPoints(points, {{-0.4, -0.4}, {1.4, -0.4}, {1.4, 2.4}, {-0.4, 2.4}});
    }
}

TEST(ObstacleMap, ATurnedBoxGivesItsTurnedFootprintCounterClockwise) {
    ObstacleMap map(0, 2, {});
    Matrix4d turned;
    rotateMatrix(turned, {0, 0, 1}, 0.5);
    map.addBox(boxOf({0, 0, 0}, {1, 1, 1}), turned);
    ASSERT_EQ(map.outlines().size(), 1u);
    const std::vector<DCoordinate2d>& points = map.outlines()[0].points;
    ASSERT_EQ(points.size(), 4u);
    // Sums the cross products of neighbouring corners, which gives twice the area, positive only
    // for a counter-clockwise run. One number thus checks both size and direction: 1 + 2 * 0.4 =
    // 1.8, and 1.8 * 1.8 = 3.24.
    double area = 0;
    for (std::size_t i = 0; i < 4; ++i)
        area += points[i].x * points[(i + 1) % 4].y - points[(i + 1) % 4].x * points[i].y;
    // The widened square: 1.8 on each side, counter-clockwise.
    EXPECT_NEAR(area / 2, 1.8 * 1.8, 1e-9);
}

TEST(ObstacleMap, AnOutlineInsideARectangleGoesAndAReachablePointMakesARing) {
    ObstacleMap map(0, 2, {});
    map.addBox(boxOf({0, 0, 0}, {4, 4, 1}), Matrix4d());
    // Widened, this box spans 0.6 to 2.4 and lies inside the first one's -0.4 to 4.4, so it adds
    // no outline.
    map.addBox(boxOf({1, 1, 0}, {2, 2, 1}), Matrix4d());
    ASSERT_EQ(map.outlines().size(), 1u);
    // A rectangle over an earlier one takes it out.
    map.addBox(boxOf({-2, -2, 0}, {6, 6, 1}), Matrix4d());
    ASSERT_EQ(map.outlines().size(), 1u);
    expectPoints(map.outlines()[0].points, {{-2.4, -2.4}, {6.4, -2.4}, {6.4, 6.4}, {-2.4, 6.4}});

    // Of the two points only {1, 1} falls within the box. It turns the outline into a ring, whose
    // inner corners at 0.4 and 3.6 lie 0.8 inside the outer ones at -0.4 and 4.4; {9, 9} changes
    // nothing.
    ObstacleMap reaching(0, 2, {{9, 9}, {1, 1}});
    reaching.addBox(boxOf({0, 0, 0}, {4, 4, 1}), Matrix4d());
    ASSERT_EQ(reaching.outlines().size(), 1u);
    expectPoints(reaching.outlines()[0].points, {{-0.4, -0.4},
                                                 {4.4, -0.4},
                                                 {4.4, 4.4},
                                                 {-0.4, 4.4},
                                                 {-0.4, -0.4},
                                                 {0.4, 0.4},
                                                 {3.6, 0.4},
                                                 {3.6, 3.6},
                                                 {0.4, 3.6},
                                                 {0.4, -0.4}});
    // The ring goes out as one contour of ten vertices, not as two, with a zero flag for each
    // vertex.
    const ContourVector contours = reaching.contours();
    ASSERT_EQ(contours.size(), 1u);
    EXPECT_EQ(contours[0].vertices.size(), 10u);
    EXPECT_EQ(contours[0].flags, std::vector<std::uint8_t>(10, 0));
}

// Open edges move by the small clearance only, against their left normal: in across the ends
// of a clockwise outline (as a footpath's runs), out on a counter-clockwise one.
TEST(ObstacleMap, AnOpenEdgeMovesByTheOpenEdgeClearanceOnly) {
    using Points = std::vector<DCoordinate2d>;
    const Points clockwise{{0, 0.5}, {2, 0.5}, {2, -0.5}, {0, -0.5}};
    const Points counterClockwise{{0, -0.5}, {2, -0.5}, {2, 0.5}, {0, 0.5}};
    const Points slanted{{0, 0.5}, {2, 0.5}, {3, -0.5}, {0, -0.5}};
    // The slanted end lies on x + y = 2.5. Moving it in by 0.0025 at right angles lowers that sum
    // by 0.0025 * sqrt(2), so it meets y = 0.9 at x = 1.6 - in and y = -0.9 at x = 3.4 - in.
    const double in = 0.0025 * std::sqrt(2.0);
    const struct {
        const char* name;
        Points outline;
        // An index names the edge that ends at that point: 2 is the edge from point 1 to point 2,
        // and 0 the closing edge from the last point to the first. Indices past the last point,
        // such as 4 and 9 here, have no effect.
        ObstacleMap::OpenEdges open;
        bool ranCounterClockwise;
        Points widened;
    } cases[] = {
        {"closed", clockwise, {}, false, {{-0.4, 0.9}, {2.4, 0.9}, {2.4, -0.9}, {-0.4, -0.9}}},
        {"both ends",
         clockwise,
         {2, 0},
         false,
         {{0.0025, 0.9}, {1.9975, 0.9}, {1.9975, -0.9}, {0.0025, -0.9}}},
        {"no such edge",
         clockwise,
         {4, 9},
         false,
         {{-0.4, 0.9}, {2.4, 0.9}, {2.4, -0.9}, {-0.4, -0.9}}},
        {"counter-clockwise start",
         counterClockwise,
         {0},
         true,
         {{-0.0025, -0.9}, {2.4, -0.9}, {2.4, 0.9}, {-0.0025, 0.9}}},
        // The sides meet the open slanted end where its line moved in.
        {"slanted end",
         slanted,
         {2},
         false,
         {{-0.4, 0.9}, {1.6 - in, 0.9}, {3.4 - in, -0.9}, {-0.4, -0.9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Points points = c.outline;
        // The points are widened in place and keep their order; the result only tells which way
        // they ran.
        EXPECT_EQ(ObstacleMap::widenOutline(points, c.open), c.ranCounterClockwise);
        expectPoints(points, c.widened);
    }

    // Filed, the outline runs counter-clockwise like every other in the map.
    ObstacleMap map(0, 2, {});
    // The widened clockwise points are filed in reverse, so the former last corner, {0.0025,
    // -0.9}, comes first.
    map.addOutline(clockwise, {2, 0});
    ASSERT_EQ(map.outlines().size(), 1u);
    expectPoints(map.outlines()[0].points,
                 {{0.0025, -0.9}, {1.9975, -0.9}, {1.9975, 0.9}, {0.0025, 0.9}});
}

TEST(ObstacleMap, AGroupLeavesItToItsChildrenAndADrawingIsNone) {
    ObstacleMap map(0.000001, 2.000001, {});
    JtRef<JtGroup> group(new JtGroup);
    JtRef<JtNode> machine(createBoxPrimitive({1, 1, 1}).get());
    ASSERT_TRUE(setNodeTransform(*machine, makeTranslation({10, 0, 0})));
    JtRef<JtNode> drawing(createBoxPrimitive({5, 5, 1}).get());
    // Kind 2 keeps the drawing out, although its 5 by 5 footprint would reach into the band.
    ASSERT_TRUE(setObstacleClass(*drawing, 2));
    group->appendChild(machine);
    group->appendChild(drawing);
    // The matrix handed in and the machine's own shift add up to {10, 5}. Round that centre the
    // footprint reaches 0.5 + 0.4 = 0.9 each way, so x runs from 9.1 to 10.9 and y from 4.1 to
    // 5.9.
    map.collectNode(*group, makeTranslation({0, 5, 0}));
    ASSERT_EQ(map.outlines().size(), 1u);
    expectPoints(map.outlines()[0].points, {{9.1, 4.1}, {10.9, 4.1}, {10.9, 5.9}, {9.1, 5.9}});
}

} // namespace
