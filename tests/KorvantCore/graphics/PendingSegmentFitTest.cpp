/*
 * Checks how a segment still being drawn is fitted to the pointer: its end, radius, swept angle,
 * direction and length. A table of cases feeds one parameterised test, which builds the points and
 * settings, calls compute once per editing state and compares the results. These arrive by two
 * routes, the pointer coordinates, which compute overwrites with the segment's end, and the last
 * point of the array, which holds the segment's shape. Two separate tests cover what compute does
 * to the settings object, which it can also write to.
 */
#include "KorvantCore/graphics/PendingSegmentFit.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/graphics/PolyCurvePointArray.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using CurveMath::pi;
using Settings = PolyCurveDefaultsSettings;
using State = ArcEditingState;

// Settings are in metres but points, radii and lengths in pixels, so a setting of 2 m appears in
// the expected values as 2 / 0.05 = 40.
constexpr double metresPerPixel = 0.05;

// Coordinates are pixels with y growing downwards, so a positive angle turns clockwise on the
// screen. Fields other than the coordinates keep their defaults.
PolyCurvePoint pixelPoint(double x, double y) {
    PolyCurvePoint point;
    point.coord = {x, y, 0};
    return point;
}

// A quarter arc of radius 20 from (0, 0) to (20, 20), leaving to the right and arriving downwards.
std::vector<PolyCurvePoint> afterQuarterArc() {
    PolyCurvePoint arc = pixelPoint(0, 0);
    arc.radius = 20;
    arc.center = {0, 20, 0};
    arc.arcAngle = pi / 2;
    // The second point is both the end of the arc and the start of the pending segment.
    return {arc, pixelPoint(20, 20)};
}

// x and y are compared with the moved pointer, the other four with the pending point. Lengths are
// pixels and angles radians.
struct Expected {
    double x;
    double y;
    // Straight segments expect -1 here, together with an arcAngle of 0.
    double radius;
    double arcAngle;
    // Counted from the heading in which the previous segment ends. After the quarter arc, which
    // arrives downwards, a line going right has -pi/2 and one going on downwards has 0.
    double directionAngle;
    double length;
};

struct FitCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    std::vector<PolyCurvePoint> points;
    std::function<void(Settings&)> setUp;
    // Run in this order on one fitting object; only the outcome after the last state is compared.
    std::vector<State> states;
    double pointerX;
    double pointerY;
    Expected expected;
};

class PendingSegmentFitTest : public testing::TestWithParam<FitCase> {};

TEST_P(PendingSegmentFitTest, FitsTheSegmentAndMovesThePointerOntoItsEnd) {
    const FitCase& fit = GetParam();
    PolyCurvePointArray points(fit.points);
    Settings settings;
    // Cleared before setUp runs, so that a case fixes just the quantities it names itself.
    // Clearing afterwards would wipe out its choice.
    settings.fixed = 0;
    fit.setUp(settings);
    PendingSegmentFit fitting(points, metresPerPixel, 0, settings, false);
    // Each state is fitted on a pointer move of its own, as drawing fits it.
    double x = 0;
    double y = 0;
    for (State state : fit.states) {
        // The previous compute left the fitted end in x and y, so the raw pointer position is
        // restored; otherwise the next state would be fitted to that end.
        x = fit.pointerX;
        y = fit.pointerY;
        fitting.compute(x, y, state);
    }
    // The segment's values are stored in the point it starts from, which is the last one in the
    // array.
    const PolyCurvePoint& pending = points.back();
    constexpr double near = 1e-6;
    EXPECT_NEAR(x, fit.expected.x, near);
    EXPECT_NEAR(y, fit.expected.y, near);
    EXPECT_NEAR(pending.radius, fit.expected.radius, near);
    EXPECT_NEAR(pending.arcAngle, fit.expected.arcAngle, near);
    EXPECT_NEAR(pending.directionAngle, fit.expected.directionAngle, near);
    EXPECT_NEAR(pending.length, fit.expected.length, near);
}

const auto dialogClosed = [](Settings&) {};
// Behind an arc this flag decides the direction. From (20, 20) with the dialog open, the pointer
// (30, 60) is brought onto the tangent at (20, 60); with it closed, the line runs freely to (60,
// 20).
const auto withDialogOpen = [](Settings& settings) { settings.dialogOpen = true; };
// The dialog as it first opens: radius 2 m, centre angle pi/2 and the arc tangent fixed.
const auto initialDialog = [](Settings& settings) {
    settings.dialogOpen = true;
    settings.fixed = Settings::initialFixed;
};

INSTANTIATE_TEST_SUITE_P(
    Segments, PendingSegmentFitTest,
    testing::Values(FitCase{"StraightToThePointer",
                            {pixelPoint(0, 0)},
                            dialogClosed,
                            {State::StraightSegment},
                            30,
                            40,
                            {30, 40, -1, 0, std::atan2(40.0, 30.0), 50}},
                    FitCase{"InnerTurnLimitedTo165Degrees",
                            {pixelPoint(0, 0), pixelPoint(100, 0)},
                            dialogClosed,
                            {State::StraightSegment},
                            0,
                            -1,
                            {3.4025878626964214, -25.88319857312685, -1, 0, -2.8797932657906435,
                             std::hypot(100.0, 1.0)}},
                    FitCase{"FirstSegmentTurnsFreely",
                            {pixelPoint(100, 0)},
                            dialogClosed,
                            {State::StraightSegment},
                            0,
                            -1,
                            {0, -1, -1, 0, std::atan2(-1.0, -100.0), std::hypot(100.0, 1.0)}},
                    FitCase{"FixedAngleAndLengthWithDialogClosed",
                            {pixelPoint(0, 0)},
                            [](Settings& settings) {
                                // Fixed values count even while the dialog is closed. The pointer
                                // at (5, -50) is overruled by a line of 2 m, 40 pixels, ending at
                                // (0, -40); the lineAngle of pi/2 thus points up and comes out as
                                // a directionAngle of -pi/2.
                                settings.fixed =
                                    Settings::fixedLineAngle | Settings::fixedLineLength;
                                settings.lineAngle = pi / 2;
                                settings.lineLength = 2;
                            },
                            {State::StraightSegment},
                            5,
                            -50,
                            {0, -40, -1, 0, -pi / 2, 40}},
                    FitCase{"FixedLengthCutsThePointerRay",
                            {pixelPoint(0, 0)},
                            [](Settings& settings) {
                                settings.dialogOpen = true;
                                // Only the length is fixed, so the direction still follows the
                                // pointer. It is 50 pixels away, and cutting the ray at 40 scales
                                // (30, 40) by 40/50 to (24, 32).
                                settings.fixed = Settings::fixedLineLength;
                                settings.lineLength = 2;
                            },
                            {State::StraightSegment},
                            30,
                            40,
                            {24, 32, -1, 0, std::atan2(40.0, 30.0), 40}},
                    FitCase{"LineAfterArcGoesOnTangentially",
                            afterQuarterArc(),
                            withDialogOpen,
                            {State::StraightSegment},
                            30,
                            60,
                            {20, 60, -1, 0, 0, 40}},
                    FitCase{"LineAfterArcIsFreeWithDialogClosed",
                            afterQuarterArc(),
                            dialogClosed,
                            {State::StraightSegment},
                            60,
                            20,
                            {60, 20, -1, 0, -pi / 2, 40}},
                    FitCase{"FromConnectorAlongItsHeading",
                            {pixelPoint(0, 0)},
                            [](Settings& settings) {
                                settings.dialogOpen = true;
                                // The end stays on the heading of 0, so the pointer (50, 10) gives
                                // (50, 0) and a length of 50, not the slightly longer distance to
                                // the pointer.
                                settings.startConnected = true;
                            },
                            {State::StraightSegment},
                            50,
                            10,
                            {50, 0, -1, 0, 0, 50}},
                    FitCase{"FromConnectorTurnsAQuarterTowardsThePointer",
                            {pixelPoint(0, 0)},
                            [](Settings& settings) {
                                settings.dialogOpen = true;
                                // Here the pointer lies further to the side than ahead, so the
                                // line turns by pi/2 and takes its length from y, ending at (0,
                                // 50).
                                settings.startConnected = true;
                            },
                            {State::StraightSegment},
                            10,
                            50,
                            {0, 50, -1, 0, pi / 2, 50}},
                    FitCase{"QuarterArcRightOfAPointerOnTheRight",
                            {pixelPoint(0, 0)},
                            initialDialog,
                            {State::ArcTangent, State::ArcDone},
                            50,
                            10,
                            {40, 40, 40, pi / 2, 0, 20 * pi}},
                    FitCase{"QuarterArcUpwardsForAPointerAbove",
                            {pixelPoint(0, 0)},
                            initialDialog,
                            {State::ArcTangent, State::ArcDone},
                            50,
                            -10,
                            {40, -40, 40, -pi / 2, 0, 20 * pi}},
                    FitCase{"ArcStartsDownForAPointerMostlyBelow",
                            {pixelPoint(0, 0)},
                            initialDialog,
                            {State::ArcTangent, State::ArcDone},
                            10,
                            50,
                            {40, 40, 40, -pi / 2, pi / 2, 20 * pi}},
                    FitCase{"ArcStartsUpForAPointerOnTheStart",
                            {pixelPoint(0, 0)},
                            initialDialog,
                            {State::ArcTangent, State::ArcDone},
                            0,
                            0,
                            {40, -40, 40, pi / 2, -pi / 2, 20 * pi}},
                    FitCase{"FixedBowLengthGivesTheAngle",
                            {pixelPoint(0, 0)},
                            [](Settings& settings) {
                                settings.dialogOpen = true;
                                settings.fixed = Settings::fixedRadius | Settings::fixedBowLength |
                                                 Settings::fixedArcTangentAngle;
                                // An arc's length is radius times angle, so pi/2 m on a radius of
                                // 2 m sweeps pi/4. In pixels the length is 40 * pi/4 = 10 * pi.
                                settings.bowLength = pi / 2;
                            },
                            {State::ArcTangent, State::ArcDone},
                            50,
                            10,
                            {40 * std::sin(pi / 4), 40 - 40 * std::cos(pi / 4), 40, pi / 4, 0,
                             10 * pi}},
                    FitCase{"FreeArcThroughThePointer",
                            afterQuarterArc(),
                            dialogClosed,
                            {State::ArcRadius, State::ArcAngle},
                            40,
                            40,
                            {40, 40, 20, -pi / 2, 0, 10 * pi}}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// The angle derived from radius and bow length must also land in the caller's settings, which
// shows that the fitting works on that object and not on a copy.
TEST(PendingSegmentFit, FixedBowLengthWritesTheCentreAngleBack) {
    PolyCurvePointArray points({pixelPoint(0, 0)});
    Settings settings;
    settings.dialogOpen = true;
    settings.fixed = Settings::fixedRadius | Settings::fixedBowLength;
    settings.bowLength = pi / 2;
    PendingSegmentFit fitting(points, metresPerPixel, 0, settings, false);
    double x = 50;
    double y = 10;
    fitting.compute(x, y, State::ArcTangent);
    // x and y are not reset here, so this call starts from the end the first one wrote. The angle
    // checked below follows from radius and bow length alone.
    fitting.compute(x, y, State::ArcDone);
    EXPECT_NEAR(settings.centerAngle, pi / 4, 1e-12);
}

// With the bow length fixed, the missing quantity is a quotient: length / radius gives the angle,
// length / angle the radius. Each case makes one divisor zero, and neither infinity nor NaN may
// reach the settings or the arc.
TEST(PendingSegmentFit, ARadiusOrCentreAngleOfZeroLeavesTheSettingsAndTheArcFinite) {
    struct Case {
        const char* name;
        std::uint32_t fixed;
        double radius;
        double centerAngle;
    };
    const Case cases[] = {
        {"radius 0 with the bow length", Settings::fixedRadius | Settings::fixedBowLength, 0,
         pi / 2},
        {"centre angle 0 with the bow length",
         Settings::fixedCenterAngle | Settings::fixedBowLength, 2, 0},
    };
    for (const Case& c : cases) {
        // Points and settings are built anew for each case, because compute writes to both.
        PolyCurvePointArray points({pixelPoint(0, 0)});
        Settings settings;
        settings.dialogOpen = true;
        settings.fixed = c.fixed;
        settings.radius = c.radius;
        settings.centerAngle = c.centerAngle;
        PendingSegmentFit fitting(points, metresPerPixel, 0, settings, false);
        double x = 50;
        double y = 10;
        fitting.compute(x, y, State::ArcTangent);
        fitting.compute(x, y, State::ArcRadius);
        fitting.compute(x, y, State::ArcDone);
        // Compared exactly, without a tolerance, since the angle has to stay untouched and not
        // merely be recomputed to something close.
        EXPECT_EQ(settings.centerAngle, c.centerAngle) << c.name;
        EXPECT_TRUE(std::isfinite(x) && std::isfinite(y)) << c.name;
        const PolyCurvePoint& pending = points[0];
        // Only finiteness is required, which rules out NaN and both infinities; the test does not
        // lay down which shape such an arc takes.
        for (double value :
             {pending.radius, pending.arcAngle, pending.length, pending.center.x, pending.center.y})
            EXPECT_TRUE(std::isfinite(value)) << c.name;
    }
}

} // namespace
