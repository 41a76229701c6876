/*
 * Checks the two lanes that a curve derives from its centre line, one running with it and one
 * running back, each 5 pixels to the right of its own direction. The tests write segments into a
 * curve that belongs to no object, turn them into display points and then compute the lanes, in
 * that order. Entry 0 of the segment data is a start entry without a segment. In the entries after
 * it a positive third number is a length, a negative one the radius of an arc, and 1 is drawn as
 * 20 pixels.
 */
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/objects/NwObj.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CurveMath::pi;

struct LanePoint {
    double x;
    double y;
};

// The ASSERT macros return from this helper alone, so a null or wrongly sized lane ends the check
// of that lane while the calling test goes on to its next case. The size check also keeps the
// indexing below within the array.
void expectLane(const PolyCurvePointArray* lane, std::initializer_list<LanePoint> expected,
                const char* what) {
    ASSERT_NE(lane, nullptr) << what;
    ASSERT_EQ(lane->size(), std::int32_t(expected.size())) << what;
    std::int32_t i = 0;
    for (const LanePoint& point : expected) {
        EXPECT_NEAR((*lane)[i].coord.x, point.x, 1e-9) << what << " point " << i;
        EXPECT_NEAR((*lane)[i].coord.y, point.y, 1e-9) << what << " point " << i;
        ++i;
    }
}

TEST(PolyCurveLanes, LanesLieAQuarterOfTheWidthRightOfEachDirection) {
    // The braced lists live as long as the array they initialize. A Case copied out to outlive
    // that array would refer to dead points.
    struct Case {
        const char* what;
        PolycurveData segments;
        std::initializer_list<LanePoint> forward;
        std::initializer_list<LanePoint> backward;
    };
    const Case cases[] = {
        {"one straight segment",
         PolycurveData({{}, {0, 0, 2, 0}}),
         {{0, 5}, {40, 5}},
         {{40, -5}, {0, -5}}},
        {"a right angle meets its moved segments",
         PolycurveData({{}, {0, 0, 2, 0}, {pi / 2, 0, 2, 0}}),
         {{0, 5}, {35, 5}, {35, 40}},
         {{45, 40}, {45, -5}, {0, -5}}},
        {"a slight bend keeps the plain offset",
         PolycurveData({{}, {0, 0, 2, 0}, {0.05, 0, 2, 0}}),
         {{0, 5},
          {40 - 5 * std::sin(0.05), 5 * std::cos(0.05)},
          {40 + 40 * std::cos(0.05) - 5 * std::sin(0.05),
           40 * std::sin(0.05) + 5 * std::cos(0.05)}},
         {{40 + 40 * std::cos(0.05) + 5 * std::sin(0.05), 40 * std::sin(0.05) - 5 * std::cos(0.05)},
          {40, -5},
          {0, -5}}},
        // Turning sharply right on a short segment, the moved segments meet far behind it: the
        // lane keeps its offset from the incoming segment's end instead of touching the centre.
        {"a sharp bend whose joint lies too far off",
         PolycurveData({{}, {0, 0, 2, 0}, {2.5, 0, 0.2, 0}}),
         {{0, 5},
          {40, 5},
          {40 + 4 * std::cos(2.5) - 5 * std::sin(2.5), 4 * std::sin(2.5) + 5 * std::cos(2.5)}},
         {}},
        {"an arc keeps its centre",
         PolycurveData({{}, {0, pi / 2, -1, 0}}),
         {{0, 5}, {15, 20}},
         {{25, 20}, {0, -5}}},
    };
    for (const Case& test : cases) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
        curve.ownSegments() = test.segments;
        curve.displayPointsFromSegments();
        curve.computeLanes();
        expectLane(curve.forwardLane(), test.forward, test.what);
        // An empty backward list means "not checked" and not "expected to be empty"; the sharp
        // bend uses this.
        if (test.backward.size() > 0)
            expectLane(curve.backwardLane(), test.backward, test.what);
    }
}

TEST(PolyCurveLanes, AnArcOnTheLaneKeepsItsSweepAndLength) {
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    curve.ownSegments() = PolycurveData({{}, {0, pi / 2, -1, 0}});
    curve.displayPointsFromSegments();
    curve.computeLanes();
    // A point carries the data of the segment that starts at it, so point 0 describes the arc. The
    // centre line's radius is 20 pixels: the lane on the inner side gets 20 - 5 = 15, the one
    // outside 20 + 5 = 25.
    const PolyCurvePoint& forward = (*curve.forwardLane())[0];
    EXPECT_NEAR(forward.radius, 15, 1e-9);
    EXPECT_NEAR(forward.arcAngle, pi / 2, 1e-9);
    EXPECT_NEAR(forward.length, 15 * pi / 2, 1e-9);
    const PolyCurvePoint& backward = (*curve.backwardLane())[0];
    EXPECT_NEAR(backward.radius, 25, 1e-9);
    EXPECT_NEAR(backward.arcAngle, -pi / 2, 1e-9);
    EXPECT_NEAR(backward.length, 25 * pi / 2, 1e-9);
}

TEST(PolyCurveLanes, AWholeTurnOnTheLaneSweepsAsOftenAsTheCentreLine) {
    struct Case {
        double arcAngle;
        double laneAngle;
    };
    // A swept angle of 0 counts as one whole turn, as everywhere else on a curve.
    const Case cases[] = {{0, -2 * pi},
                          {2 * pi, 2 * pi},
                          {-2 * pi, -2 * pi},
                          {4 * pi, 4 * pi},
                          {2 * pi + 0.5, 2 * pi + 0.5}};
    for (const Case& test : cases) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
        curve.ownSegments() = PolycurveData({{}, {0, test.arcAngle, -1, 0}});
        curve.displayPointsFromSegments();
        curve.computeLanes();
        const PolyCurvePoint& forward = (*curve.forwardLane())[0];
        // A positive angle turns right, towards the forward lane, which is then the inner circle.
        // Negative angles and 0 turn left and put it outside.
        const double radius = test.arcAngle > 0 ? 15 : 25;
        EXPECT_NEAR(forward.arcAngle, test.laneAngle, 1e-9) << test.arcAngle;
        EXPECT_NEAR(forward.length, radius * std::fabs(test.laneAngle), 1e-9) << test.arcAngle;
        // Back round the circle the other way, on its other side.
        const PolyCurvePoint& backward = (*curve.backwardLane())[0];
        EXPECT_NEAR(backward.arcAngle, -test.laneAngle, 1e-9) << test.arcAngle;
        // The two radii lie 5 pixels either side of 20, so they add up to 40.
        EXPECT_NEAR(backward.radius, 40 - radius, 1e-9) << test.arcAngle;
    }
}

TEST(PolyCurveLanes, ACurveWithoutLengthHasEmptyLanes) {
    // The segment count printed with a failure, 1, 2 or 3, tells which case it was. With a third
    // number of 0 an arc angle of 0 makes no circle; that takes a negative one.
    const PolycurveData cases[] = {
        PolycurveData({PolycurveSegment{}}),
        PolycurveData({{}, {0, 0, 0, 0}}),
        PolycurveData({{}, {0.5, 0, 0, 0}, {0, 0, 0, 0}}),
    };
    for (const PolycurveData& segments : cases) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
        curve.ownSegments() = segments;
        curve.displayPointsFromSegments();
        curve.computeLanes();
        ASSERT_NE(curve.forwardLane(), nullptr) << segments.count();
        ASSERT_NE(curve.backwardLane(), nullptr) << segments.count();
        EXPECT_TRUE(curve.forwardLane()->empty()) << segments.count();
        EXPECT_TRUE(curve.backwardLane()->empty()) << segments.count();
    }
}

} // namespace
