#include "Korvant3D/scene/StairsObstacleOutline.h"

#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/StairsCreationParameters.h"
#include "KorvantCore/transport/WalkGeometry.h"
#include "MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr double goingRatio = 29.0 / 17.0;

JtRef<StairsCreationParameters> walkableStairs(double width, double rise) {
    return JtRef<StairsCreationParameters>(
        new StairsCreationParameters({width, rise}, std::nullopt, std::nullopt));
}

void expectPoint(const DCoordinate2d& actual, const DCoordinate2d& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-9);
    EXPECT_NEAR(actual.y, expected.y, 1e-9);
}

TEST(StairsObstacleOutline, LeavesTheEndAtTheBandsLowerLevelOpen) {
    const double c1 = 1 * goingRatio;
    const double c3 = 3 * goingRatio;
    const double o = 0.001;
    const struct {
        double rise;
        double lift;
        double lower;
        double upper;
        std::vector<std::vector<DCoordinate2d>> outlines;
    } cases[] = {
        // The foot on the band's floor: both long sides and the far end.
        {1,
         0,
         0,
         2,
         {{{0.5 + o, 0},
           {0.5, c1},
           {-0.5, c1},
           {-0.5 - o, 0},
           {-0.5 + o, 0},
           {-0.5, c1},
           {0.5, c1},
           {0.5 - o, 0}}}},
        // The head on the band's floor: both long sides and the near end.
        {1,
         -1,
         0,
         2,
         {{{-0.5 - o, c1},
           {-0.5, 0},
           {0.5, 0},
           {0.5 + o, c1},
           {0.5 - o, c1},
           {0.5, 0},
           {-0.5, 0},
           {-0.5 + o, c1}}}},
        // Neither end on the floor: the closed footprint.
        {1, 0.5, 0, 2, {{{-0.5, 0}, {0.5, 0}, {0.5, c1}, {-0.5, c1}}}},
        // Stairs of no rise on the floor: the two long sides only.
        {0,
         0,
         0,
         2,
         {{{0.5, 0}, {0.5, 0}, {0.5, 0}, {0.5, 0}}, {{-0.5, 0}, {-0.5, 0}, {-0.5, 0}, {-0.5, 0}}}},
        // Above the band.
        {1, 3, 0, 2, {}},
        // The head above the band: cut back to where the stairs reach the band's top.
        {3,
         0,
         0,
         2,
         {{{0.5 + o, 0},
           {0.5, c3 * 2 / 3},
           {-0.5, c3 * 2 / 3},
           {-0.5 - o, 0},
           {-0.5 + o, 0},
           {-0.5, c3 * 2 / 3},
           {0.5, c3 * 2 / 3},
           {0.5 - o, 0}}}},
    };
    for (const auto& c : cases) {
        FloorOutlines outlines;
        addStairsObstacleOutline(*walkableStairs(1, c.rise), outlines,
                                 makeTranslation({0, 0, c.lift}), c.lower, c.upper);
        ASSERT_EQ(outlines.size(), c.outlines.size()) << c.rise << " " << c.lift;
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            ASSERT_EQ(outlines[i].size(), c.outlines[i].size());
            if (c.rise == 0)
                continue;
            for (std::size_t k = 0; k < outlines[i].size(); ++k)
                expectPoint(outlines[i][k], c.outlines[i][k]);
        }
    }
}

TEST(StairsObstacleOutline, CutsBothEndsToTheBand) {
    // Foot 2 m below the band's floor, head 1 m above its top: the near end moves up to one band
    // below the floor (a quarter of the run), the far end back to the band's top.
    const double c = 4 * goingRatio;
    FloorOutlines outlines;
    addStairsObstacleOutline(*walkableStairs(1, 4), outlines, makeTranslation({0, 0, -2}), 0, 1);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    expectPoint(outlines[0][0], {-0.5, c / 4});
    expectPoint(outlines[0][1], {0.5, c / 4});
    expectPoint(outlines[0][2], {0.5, c * 3 / 4});
    expectPoint(outlines[0][3], {-0.5, c * 3 / 4});
}

TEST(StairsObstacleOutline, TiltedStairsGiveTheirProjectedBlock) {
    // Turned up on end about x: the run stands upright, the block's side face is the outline.
    Matrix4d upright;
    rotateMatrix(upright, {1, 0, 0}, pi / 2);
    FloorOutlines outlines;
    addStairsObstacleOutline(*walkableStairs(1, 1), outlines, upright, 0, 2);
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    expectPoint(outlines[0][2], {0.5, -2});

    // Turned obliquely and lifted off the floor: the convex outline of the projected corners.
    Matrix4d oblique;
    rotateMatrix(oblique, {1, 1, 1}, 0.5);
    appendTranslation(oblique, {0, 0, 0.3});
    outlines.clear();
    addStairsObstacleOutline(*walkableStairs(1, 1), outlines, oblique, 0, 5);
    ASSERT_EQ(outlines.size(), 1u);
    const FloorPolygon& hull = outlines[0];
    ASSERT_GE(hull.size(), 4u);
    ASSERT_LE(hull.size(), 8u);
    const double c = goingRatio;
    for (int k = 0; k < 8; ++k) {
        const DCoordinate3d corner =
            transformed(oblique, {k & 1 ? 0.5 : -0.5, k & 2 ? c : 0, k & 4 ? 2.0 : 0});
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const DCoordinate2d& a = hull[i];
            const DCoordinate2d& b = hull[(i + 1) % hull.size()];
            EXPECT_GE((b.x - a.x) * (corner.y - a.y) - (b.y - a.y) * (corner.x - a.x), -1e-9);
        }
    }

    // The same with the foot on the band's floor: thin quads along ten of the block's edges.
    Matrix4d onFloor;
    rotateMatrix(onFloor, {1, 1, 1}, 0.5);
    outlines.clear();
    addStairsObstacleOutline(*walkableStairs(1, 1), outlines, onFloor, 0, 5);
    EXPECT_EQ(outlines.size(), 10u);
}

TEST(StairsConnection, RunsFromTheFootToTheHeadInCentimetres) {
    std::vector<FCoordinate3DPair> connections;
    walkableStairs(1, 1)->addStairsConnection(connections, Matrix4d());
    walkableStairs(1, 1)->addStairsConnection(connections, makeTranslation({1, 2, -1.256}));
    ASSERT_EQ(connections.size(), 2u);
    EXPECT_EQ(connections[0].first.level, 0);
    EXPECT_EQ(connections[0].second.level, 100);
    EXPECT_FLOAT_EQ(connections[0].second.y, static_cast<float>(goingRatio));
    EXPECT_FLOAT_EQ(connections[1].first.x, 1);
    EXPECT_FLOAT_EQ(connections[1].first.y, 2);
    // Positions beyond the floats' range are held to it; heights beyond 32-bit centimetres too.
    walkableStairs(1, 1)->addStairsConnection(connections, makeTranslation({1e300, 0, 1e300}));
    ASSERT_EQ(connections.size(), 3u);
    EXPECT_EQ(connections[2].first.x, std::numeric_limits<float>::max());
    EXPECT_EQ(connections[2].second.level, std::numeric_limits<std::int32_t>::max());
    // Rounded half away from zero: -125.6 and -25.6 cm.
    EXPECT_EQ(connections[1].first.level, -126);
    EXPECT_EQ(connections[1].second.level, -26);
}

TEST(ExclusionAreaOutline, IsTheRectangleThroughTheWorldMatrix) {
    Matrix4d world;
    rotateMatrix(world, {0, 0, 1}, pi / 2);
    appendTranslation(world, {10, 5, 0});
    FloorOutlines outlines;
    const JtRef<ExclusionAreaCreationParameters> area(
        new ExclusionAreaCreationParameters({4, 2}, u'C'));
    ASSERT_TRUE(area->addObstacleOutline(outlines, world));
    ASSERT_EQ(outlines.size(), 1u);
    ASSERT_EQ(outlines[0].size(), 4u);
    expectPoint(outlines[0][0], {11, 3});
    expectPoint(outlines[0][1], {11, 7});
    expectPoint(outlines[0][2], {9, 7});
    expectPoint(outlines[0][3], {9, 3});
    const JtRef<ExclusionAreaCreationParameters> round(
        new ExclusionAreaCreationParameters({4, 2}, u'A'));
    EXPECT_FALSE(round->addObstacleOutline(outlines, world));
    EXPECT_EQ(outlines.size(), 1u);
}

} // namespace
