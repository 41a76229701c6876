// The polycurve tool's clicks: the segment each editing state adds from the pointer and the
// defaults, the clicks that add nothing, and the rubber band of the next click.
#include "Korvant3D/animation/PolycurveEditingState.h"
#include "Korvant3D/animation/PolycurveEditor.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double degree = std::numbers::pi / 180;

class PolycurveDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        settings() = PolyCurveDefaultsSettings{};
        // Lines take their angle and length from the pointer.
        settings().fixed = 0;
        PolycurveEditingState::current() = PolycurveEditingState{};
    }
    void TearDown() override {
        settings() = PolyCurveDefaultsSettings{};
        PolycurveEditingState::current() = PolycurveEditingState{};
    }
    static PolyCurveDefaultsSettings& settings() { return PolyCurveDefaultsSettings::current(); }
    static PolycurveEditingState& editing() { return PolycurveEditingState::current(); }
    // A pointer at the angle (clockwise from +x, as headings turn) and distance from the point.
    static DCoordinate3d towards(const DCoordinate3d& from, double angle, double distance) {
        return {from.x + distance * std::cos(angle), from.y - distance * std::sin(angle), 0};
    }

    std::vector<PolycurveSegment> segments{{0, 0, 0, 0}};
    std::vector<double> durations{-99.99};
    PolycurveEditor editor{&segments, &durations, 0};
};

TEST_F(PolycurveDrawing, ALineClickAddsTheStepToThePointerWithoutDuration) {
    EXPECT_EQ(editor.addPoint({3, 4, 0}, {}), 2);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_NEAR(segments[1].turnAngle, std::atan2(-4, 3), 1e-9);
    EXPECT_NEAR(segments[1].lengthOrRadius, 5, 1e-9);
    EXPECT_EQ(segments[1].heightDelta, 0);
    EXPECT_EQ(durations, (std::vector<double>{-99.99, -99.99}));
    expectNear(editor.pointAt(1), {3, 4, 0}, 1e-3);
    // The new point stands at the defaults' anchor height.
    settings().height = 1.5;
    editor.addPoint({6, 4, 0}, {});
    expectNear(editor.pointAt(2), {6, 4, 1.5}, 1e-3);
}

TEST_F(PolycurveDrawing, AClickOnTheEndAtTheAnchorHeightAddsNothing) {
    editor.addPoint({2, 0, 0}, {});
    EXPECT_EQ(editor.addPoint({2, 0, 0}, {}), 2);
    EXPECT_EQ(durations.size(), 2u);
}

TEST_F(PolycurveDrawing, ShiftSquaresTheLineToTheNearestQuarterTurn) {
    editor.addPoint({2, 0, 0}, {});
    // 80 degrees off the end heading 0: Shift makes it 90, the length the projection on it.
    const DCoordinate3d pointer = towards({2, 0, 0}, 80 * degree, 2);
    editor.addPoint(pointer, {.shift = true});
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_NEAR(segments[2].turnAngle, 90 * degree, 1e-12);
    EXPECT_NEAR(segments[2].lengthOrRadius, 2 * std::cos(10 * degree), 1e-3);
}

TEST_F(PolycurveDrawing, APointerBehindTheEndTurnsAtMost165Degrees) {
    editor.addPoint({2, 0, 0}, {});
    editor.addPoint({-2, -0.1, 0}, {});
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_NEAR(std::fabs(segments[2].turnAngle), PolyCurveDefaultsSettings::tangentialAngleLimit,
                1e-9);
}

TEST_F(PolycurveDrawing, AFixedLineTakesTheSideOfThePointer) {
    editor.addPoint({2, 0, 0}, {});
    settings().lineAngle = 30 * degree;
    settings().lineLength = 1;
    settings().setFixed(PolyCurveDefaultsSettings::fixedLineAngle, true);
    settings().setFixed(PolyCurveDefaultsSettings::fixedLineLength, true);
    editor.addPoint({3, 5, 0}, {});
    EXPECT_NEAR(segments[2].turnAngle, -30 * degree, 1e-12) << "the pointer is to the left";
    EXPECT_EQ(segments[2].lengthOrRadius, 1);
}

TEST_F(PolycurveDrawing, AnArcWithFixedRadiusAndAngleTurnsToThePointersSide) {
    editor.addPoint({2, 0, 0}, {});
    settings().radius = 1;
    settings().centerAngle = std::numbers::pi / 2;
    settings().bowLength = std::numbers::pi / 2;
    settings().fixed = PolyCurveDefaultsSettings::fixedRadius |
                       PolyCurveDefaultsSettings::fixedCenterAngle |
                       PolyCurveDefaultsSettings::fixedArcTangentAngle;
    editing().state = PolycurveEditingState::arcStart;
    // Right of the heading +x is -y.
    EXPECT_EQ(editor.addPoint({3, -1, 0}, {}), 3);
    EXPECT_EQ(editing().state, PolycurveEditingState::line);
    expectNear(editor.pointAt(2), {3, -1, 0}, 1e-3);
    // The next line goes on tangentially, downwards in the plan.
    editor.addPoint({3.5, -4, 0}, {});
    ASSERT_EQ(segments.size(), 4u);
    EXPECT_EQ(segments[3].turnAngle, 0);
    EXPECT_NEAR(segments[3].lengthOrRadius, 3, 1e-3);
}

TEST_F(PolycurveDrawing, AnArcTheDefaultsCannotMakeGoesBackToALine) {
    editor.addPoint({2, 0, 0}, {});
    settings().radius = 0;
    editing().state = PolycurveEditingState::arcStart;
    EXPECT_EQ(editor.addPoint({3, -1, 0}, {}), 2);
    EXPECT_EQ(editing().state, PolycurveEditingState::line);
}

TEST_F(PolycurveDrawing, AFreeArcTangentWaitsForASecondClick) {
    editor.addPoint({2, 0, 0}, {});
    settings().fixed = PolyCurveDefaultsSettings::fixedRadius;
    settings().radius = 1;
    editing().state = PolycurveEditingState::arcStart;
    EXPECT_EQ(editor.addPoint(towards({2, 0, 0}, 0, 1), {}), 2);
    EXPECT_EQ(editing().state, PolycurveEditingState::arcEnd);
    // Half a turn about the centre (2, -1): the pointer below the centre.
    EXPECT_EQ(editor.addPoint({2, -2, 0}, {}), 3);
    EXPECT_NEAR(segments[2].arcAngle, std::numbers::pi, 1e-9);
    expectNear(editor.pointAt(2), {2, -2, 0}, 1e-3);
}

TEST_F(PolycurveDrawing, AVerticalArcGoesDownOrUpAndRefusesMoreThanAQuarterTurn) {
    editor.addPoint({2, 0, 0}, {});
    settings().radius = 1;
    settings().bowLength = std::numbers::pi / 2;
    settings().centerAngle = std::numbers::pi / 2;
    editing().state = PolycurveEditingState::verticalArc;
    editing().arcSide = -1;
    EXPECT_EQ(editor.addPoint({5, 0, 0}, {}), 3);
    expectNear(editor.pointAt(2), {3, 0, -1}, 1e-3);
    EXPECT_EQ(settings().height, -1) << "the next point's height is the arc's end";
    // Straight down from a vertical end: only a step down.
    EXPECT_EQ(editor.addPoint({5, 0, 0}, {}), 3) << "no height change, nothing added";
    settings().height = -3;
    EXPECT_EQ(editor.addPoint({5, 0, 0}, {}), 4);
    EXPECT_EQ(segments[3], (PolycurveSegment{0, 0, 0, -2}));

    settings().centerAngle = 100 * degree;
    editing().state = PolycurveEditingState::verticalArc;
    EXPECT_EQ(editor.addPoint({5, 0, 0}, {}), 4);
    EXPECT_EQ(editing().state, PolycurveEditingState::line);
}

TEST_F(PolycurveDrawing, TheRubberBandShowsTheLineTheClickWouldAdd) {
    PolylinePoints points;
    editor.previewPoints({1, 1, 0}, {}, 0.1, points);
    ASSERT_EQ(points.size(), 3u) << "the start record, its end and the pointer";
    EXPECT_NEAR(points.back()[0], 1, 1e-3);
    EXPECT_NEAR(points.back()[1], 1, 1e-3);
    EXPECT_EQ(segments.size(), 1u) << "the preview adds nothing";

    std::vector<PolycurveSegment> none;
    PolycurveEditor(&none, nullptr, 0).previewPoints({4, 5, 0}, {}, 0.1, points);
    EXPECT_EQ(points, (PolylinePoints{{4, 5, 0}}));
}

TEST_F(PolycurveDrawing, TheStartDirectionSnapsToQuarterTurns) {
    editor.snapStartDirection({1, 3, 0});
    EXPECT_NEAR(editing().snappedDirection, -std::numbers::pi / 2, 1e-12);
    editor.snapStartDirection({-3, 0.5, 0});
    EXPECT_NEAR(std::fabs(editing().snappedDirection), std::numbers::pi, 1e-12);
}

TEST_F(PolycurveDrawing, TheLastPointGoesButNotTheStart) {
    editor.addPoint({2, 0, 0}, {});
    EXPECT_TRUE(editor.removeLastPoint());
    EXPECT_EQ(segments.size(), 1u);
    EXPECT_EQ(durations.size(), 1u);
    EXPECT_FALSE(editor.removeLastPoint());
}

} // namespace
