/*
 * Checks the turning arithmetic of the robot, in radians: the signed turn between two angles, the
 * default time such a turn takes, and the angle reached part of the way through. The turn goes the
 * short way unless that would pass through the blocking angle, and the default time follows the
 * same choice.
 */
#include "KorvantCore/blocks/RobotTurn.h"

#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

constexpr double pi = std::numbers::pi;

double degrees(double value) {
    return value * pi / 180;
}

// One row of the table below; the name becomes part of the test's name, so it must be unique and
// hold no spaces.
struct SignedTurnCase {
    const char* name;
    double current;
    double target;
    double blockingAngle;
    double expected;
};

// A blocked turn takes the rest of the circle with the opposite sign: 0 to 135 degrees blocked at
// 90 becomes 135 - 360 = -225. A blocking angle exactly at the start or end does not count as
// passed.
const SignedTurnCase signedTurnCases[] = {
    {"ShortWayWithoutBlockingAngle", 0, degrees(90), RobotTurn::noBlockingAngle, degrees(90)},
    {"BackwardsShortWay", degrees(90), 0, RobotTurn::noBlockingAngle, -degrees(90)},
    {"AcrossZero", degrees(350), degrees(10), RobotTurn::noBlockingAngle, degrees(20)},
    {"HalfTurnKeepsItsSign", 0, pi, RobotTurn::noBlockingAngle, pi},
    {"HalfTurnBlockedGoesTheOtherWay", 0, pi, degrees(90), -pi},
    {"BlockedShortWayTurnsTheLongWay", 0, degrees(135), degrees(90), degrees(135) - 2 * pi},
    {"BlockingAngleAtTheEndDoesNotBlock", 0, degrees(135), degrees(135), degrees(135)},
    {"BlockingAngleAtTheStartDoesNotBlock", degrees(90), degrees(180), degrees(90), degrees(90)},
    {"BlockedBackwardsTurnsForwards", degrees(180), degrees(90), degrees(135), degrees(270)},
    {"BlockingAngleOutsideTheTurn", degrees(90), degrees(180), degrees(270), degrees(90)},
    {"CurrentAngleBeyondAFullTurn", degrees(360 + 90), degrees(180), RobotTurn::noBlockingAngle,
     degrees(90)},
};

class RobotTurnCases : public testing::TestWithParam<SignedTurnCase> {};

} // namespace

TEST_P(RobotTurnCases, SignedTurn) {
    const SignedTurnCase& turn = GetParam();
    // The target is passed before the current angle, the reverse of the order in the table.
    EXPECT_NEAR(RobotTurn::signedTurn(turn.target, turn.current, turn.blockingAngle), turn.expected,
                1e-12);
}

INSTANTIATE_TEST_SUITE_P(RobotTurn, RobotTurnCases, testing::ValuesIn(signedTurnCases),
                         ParamName<&SignedTurnCase::name>());

TEST(RobotTurn, DefaultTimeIsThreeSecondsPerQuarterTurnTheWayTheRobotTurns) {
    EXPECT_NEAR(RobotTurn::defaultTime(0, degrees(90), RobotTurn::noBlockingAngle), 3, 1e-12);
    EXPECT_NEAR(RobotTurn::defaultTime(degrees(180), 0, RobotTurn::noBlockingAngle), 6, 1e-12);
    // The short way of 90 degrees is blocked, leaving 270 degrees: 3 * 3 = 9 seconds.
    EXPECT_NEAR(RobotTurn::defaultTime(degrees(90), degrees(180), degrees(135)), 9, 1e-12);
    EXPECT_NEAR(RobotTurn::defaultTime(degrees(180), degrees(90), degrees(135)), 9, 1e-12);
}

// Half of the 3 seconds gives half the turn: 30 + 45 = 75 degrees, or 30 - 45 = -15, which is not
// wrapped to 345. A turn lasting 0 seconds yields the start angle.
TEST(RobotTurn, AngleAfterFollowsTheTurnInProportionToTheTimeElapsed) {
    EXPECT_NEAR(RobotTurn::angleAfter(degrees(30), degrees(90), 3, 1.5), degrees(75), 1e-12);
    EXPECT_NEAR(RobotTurn::angleAfter(degrees(30), -degrees(90), 3, 1.5), -degrees(15), 1e-12);
    EXPECT_EQ(RobotTurn::angleAfter(degrees(30), degrees(90), 0, 1.5), degrees(30));
    EXPECT_EQ(RobotTurn::angleAfter(degrees(30), degrees(90), 3, 0), degrees(30));
}
