/*
 * Checks how ObstacleWalls turns contours and stair runs into parallelograms for drawing. Each is
 * given by three corners: a and b span the edge, and c is a moved along the other side. The normal
 * view stands the walls upright, the planning view lays them flat, and stair runs take their
 * heights from level keys.
 */
#include "Korvant3D/scene/ObstacleWalls.h"

#include "KorvantCore/transport/WalkGeometry.h"

#include <gtest/gtest.h>

namespace {

using Wall = ObstacleWalls::Parallelogram;

// Keeps one zero flag for each vertex, so the two lists stay equal in length.
Contour contourOf(std::vector<std::array<double, 2>> points) {
    Contour contour;
    contour.vertices = std::move(points);
    contour.flags.assign(contour.vertices.size(), 0);
    return contour;
}

// Three corners fix a parallelogram, so the fourth needs no check.
void expectNear(const Wall& actual, const Wall& expected) {
    const std::array<std::pair<const ObstacleWalls::Point*, const ObstacleWalls::Point*>, 3>
        corners{{{&actual.a, &expected.a}, {&actual.b, &expected.b}, {&actual.c, &expected.c}}};
    for (const auto& [got, wanted] : corners)
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR((*got)[i], (*wanted)[i], 1e-12);
}

TEST(ObstacleWalls, EveryEdgeOfEveryOutlineStandsAsAWallFromTheLastOutlineOn) {
    const std::vector<Contour> contours{contourOf({{0, 0}, {4, 0}, {4, 3}}),
                                        contourOf({{10, 10}, {11, 10}}), contourOf({{7, 7}})};
    // Each wall rises 2 above the level, from 1.5 to 3.5. The last contour has a single point and
    // gives no wall. These heights are exact in binary, so plain equality will do.
    const std::vector<Wall> walls = ObstacleWalls::levelWalls(contours, 1.5, false);
    const std::vector<Wall> expected{
        // The second outline, its one edge backwards, then closed.
        {{11, 10, 1.5}, {10, 10, 1.5}, {11, 10, 3.5}},
        {{10, 10, 1.5}, {11, 10, 1.5}, {10, 10, 3.5}},
        // The first: edges (2, 1), (1, 0), then the closing (0, 2).
        {{4, 3, 1.5}, {4, 0, 1.5}, {4, 3, 3.5}},
        {{4, 0, 1.5}, {0, 0, 1.5}, {4, 0, 3.5}},
        {{0, 0, 1.5}, {4, 3, 1.5}, {0, 0, 3.5}},
    };
    EXPECT_EQ(walls, expected);
}

// The side on which a band lies follows from the direction of its edge: the closing edge runs back
// up the same line, so its band lands at x = 0.1 instead of -0.1. Walls lie 0.02 above the level,
// at 3.02.
TEST(ObstacleWalls, ThePlanningViewLaysEachWallFlatBesideItsEdgeAboveTheLevel) {
    const std::vector<Wall> walls =
        ObstacleWalls::levelWalls({contourOf({{0, 0}, {0, 2}, {0, 2}})}, 3.0, true);
    ASSERT_EQ(walls.size(), 3u);
    // A repeated point gives an edge of no length, which keeps its band on the point.
    expectNear(walls[0], {{0, 2, 3.02}, {0, 2, 3.02}, {0, 2, 3.02}});
    // Down the y axis the band lies 0.1 to the left (-x).
    expectNear(walls[1], {{0, 2, 3.02}, {0, 0, 3.02}, {-0.1, 2, 3.02}});
    expectNear(walls[2], {{0, 0, 3.02}, {0, 2, 3.02}, {0.1, 0, 3.02}});
}

TEST(ObstacleWalls, StairRunsRiseFromTheirStepsByTheirLevelKeys) {
    // The third number is a level key in hundredths: 250 becomes a height of 2.5. The wall's third
    // corner lies 0.1 above its first, and the line runs at that upper edge, from 0.1 to 2.6.
    const FCoordinate3DPair run{{1, 2, 0}, {3, 2, 250}};
    expectNear(ObstacleWalls::stairsWall(run), {{1, 2, 0}, {3, 2, 2.5}, {1, 2, 0.1}});
    const std::array<ObstacleWalls::Point, 2> line = ObstacleWalls::stairsLine(run);
    EXPECT_NEAR(line[0][2], 0.1, 1e-12);
    EXPECT_NEAR(line[1][2], 2.6, 1e-12);
    EXPECT_EQ(line[1][0], 3.0);
}

} // namespace
