// The turn limit of a poly-curve drawn in a 3D view: every new segment turns by exactly the
// maximum angle, to the side of the mouse, and keeps its length.
#include "Korvant3D/scene/OptView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace optview_drawing_test {

constexpr double pi = std::numbers::pi;

struct TurnCase {
    const char* what;
    double heading;
    double maximumAngle;
    DCoordinate3d last;
    DCoordinate3d point;
    // Where the point goes: the direction from the last point and the length in x and y.
    double direction;
    double length;
};

const TurnCase turnCases[] = {
    {"ahead and to the left", 0, pi / 2, {0, 0, 0}, {3, 1, 0}, pi / 2, std::sqrt(10.0)},
    {"ahead and to the right", 0, pi / 2, {0, 0, 0}, {3, -1, 0}, -pi / 2, std::sqrt(10.0)},
    {"straight back turns left", 0, pi / 2, {0, 0, 0}, {-2, 0, 0}, pi / 2, 2},
    {"a small limit from another start",
     pi / 2,
     pi / 4,
     {1, 1, 0},
     {0, 3, 0},
     3 * pi / 4,
     std::sqrt(5.0)},
    // The turn from heading pi - 0.1 to a direction of about -2.68 is 0.56 to the left once
    // reduced, though the plain difference lies far to the right.
    {"across the half turn",
     pi - 0.1,
     0.5,
     {0, 0, 0},
     {-1, -0.5, 0},
     pi - 0.1 + 0.5 - 2 * pi,
     std::sqrt(1.25)},
};

TEST(OptViewDrawing, ANewSegmentTurnsByExactlyTheMaximumAngleTowardsTheMouse) {
    for (const TurnCase& c : turnCases) {
        SCOPED_TRACE(c.what);
        const DCoordinate3d placed =
            OptView::limitTurnAngle(c.heading, c.maximumAngle, c.last, c.point);
        EXPECT_NEAR(placed.x, c.last.x + c.length * std::cos(c.direction), 1e-9);
        EXPECT_NEAR(placed.y, c.last.y + c.length * std::sin(c.direction), 1e-9);
        EXPECT_EQ(placed.z, c.point.z);
    }
}

TEST(OptViewDrawing, TheLimitedPointKeepsItsHeightAndAPointOnTheLastStaysThere) {
    const DCoordinate3d raised = OptView::limitTurnAngle(0, pi / 2, {0, 0, 0}, {3, 1, 2.5});
    EXPECT_EQ(raised.z, 2.5);
    const DCoordinate3d onLast = OptView::limitTurnAngle(0.3, pi / 2, {4, 5, 0}, {4, 5, 1});
    EXPECT_NEAR(onLast.x, 4, 1e-12);
    EXPECT_NEAR(onLast.y, 5, 1e-12);
    EXPECT_EQ(onLast.z, 1);
}

} // namespace optview_drawing_test
