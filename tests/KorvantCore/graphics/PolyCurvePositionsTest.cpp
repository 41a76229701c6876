/*
 * Checks how places on a curve are found in both directions: from a fraction or a length along the
 * lane to a window pixel, and from a window position back to the nearest length. The first tests
 * use a curve without an object, which has to be given display points after its segments change.
 * The later ones work on a line inside a frame, where the line's element supplies the lane length
 * and the frame the scale, normally 0.05 metres a pixel. The last tests go through the object's
 * members, which draw a stretch of the lane or fill the caller's variables.
 */
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using CurveMath::pi;

TEST(PolyCurvePositions, PlacesAtFractionsOfTheLane) {
    struct Case {
        const char* what;
        PolycurveData segments;
        double fraction;
        PolyCurve::Position expected;
    };
    // An expected place is x, y, heading in radians and the segment counted from 0. Places are
    // whole pixels: half of the quarter arc with radius 20 lies at 20 * sin(45°) = 14.14 and 20 -
    // 14.14 = 5.86, which gives (14, 6). Beyond the end the last segment goes on in its own shape,
    // so 1.5 of that arc sweeps 135 degrees, to (14, 34).
    const Case cases[] = {
        {"0 of the default curve", PolycurveData({{}, {0, 0, 2, 0}}), 0, {0, 0, 0, 0}},
        {"a quarter of the default curve", PolycurveData({{}, {0, 0, 2, 0}}), 0.25, {10, 0, 0, 0}},
        {"0 where the first segment has no length",
         PolycurveData({{}, {0, 0, 0, 0}, {0.5, 0, 2, 0}}),
         0,
         {0, 0, 0, 0}},
        {"half way past an empty first segment",
         PolycurveData({{}, {0, 0, 0, 0}, {0, 0, 2, 0}}),
         0.5,
         {20, 0, 0, 1}},
        {"on the second of two segments",
         PolycurveData({{}, {0, 0, 1, 0}, {pi / 2, 0, 1, 0}}),
         0.75,
         {20, 10, pi / 2, 1}},
        {"half an arc", PolycurveData({{}, {0, pi / 2, -1, 0}}), 0.5, {14, 6, pi / 4, 0}},
        {"beyond the end of an arc",
         PolycurveData({{}, {0, pi / 2, -1, 0}}),
         1.5,
         {14, 34, 3 * pi / 4, 0}},
        {"beyond the end of a line", PolycurveData({{}, {0, 0, 2, 0}}), 1.5, {60, 0, 0, 0}},
        {"a quarter round a whole turn clockwise",
         PolycurveData({{}, {0, 2 * pi, -1, 0}}),
         0.25,
         {20, 20, pi / 2, 0}},
        // An arc angle of 0 is a whole turn to the left.
        {"a quarter round a circle of arc angle 0",
         PolycurveData({{}, {0, 0, -1, 0}}),
         0.25,
         {20, -20, -pi / 2, 0}},
        {"half round a circle of arc angle 0",
         PolycurveData({{}, {0, 0, -1, 0}}),
         0.5,
         {0, -40, -pi, 0}},
    };
    for (const Case& c : cases) {
        PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
        curve.ownSegments() = c.segments;
        curve.displayPointsFromSegments();
        const PolyCurve::Position found = curve.pointAtFraction(0, c.fraction);
        // The coordinates are compared exactly because they are rounded to whole pixels; the
        // heading is not rounded and needs a tolerance.
        EXPECT_EQ(found.x, c.expected.x) << c.what;
        EXPECT_EQ(found.y, c.expected.y) << c.what;
        EXPECT_NEAR(found.heading, c.expected.heading, 1e-12) << c.what;
        EXPECT_EQ(found.segment, c.expected.segment) << c.what;
    }
}

// Builds a straight curve of equal segments, each 20 pixels long, behind the start entry that the
// data needs. 100 steps make 2000 pixels.
PolycurveData straightSteps(int steps) {
    PolycurveData segments({PolycurveSegment{}});
    for (int i = 0; i < steps; ++i)
        segments.append({0, 0, 1, 0});
    return segments;
}

TEST(PolyCurvePositions, PlacesAlongALongCurve) {
    struct Case {
        double fraction;
        PolyCurve::Position expected;
    };
    // 0.123 of 2000 pixels is 246, and 246 / 20 = 12.3 falls in segment 12. A place exactly on a
    // joint belongs to the segment that ends there: 1000 is the end of segment 49, not the start
    // of 50. From 1 on the segment stays 99 while x runs on.
    const Case cases[] = {
        {0.123, {246, 0, 0, 12}}, {0.5, {1000, 0, 0, 49}}, {0.9999, {2000, 0, 0, 99}},
        {1, {2000, 0, 0, 99}},    {2, {4000, 0, 0, 99}},
    };
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    curve.ownSegments() = straightSteps(100);
    curve.displayPointsFromSegments();
    for (const Case& c : cases) {
        const PolyCurve::Position found = curve.pointAtFraction(0, c.fraction);
        EXPECT_EQ(found.x, c.expected.x) << c.fraction;
        EXPECT_EQ(found.y, c.expected.y) << c.fraction;
        EXPECT_EQ(found.segment, c.expected.segment) << c.fraction;
    }
}

TEST(PolyCurvePositions, PlacesFollowTheCurveWhenItChanges) {
    PolyCurve curve(nullptr, nullptr, NwObj::modeNewClass);
    curve.ownSegments() = straightSteps(100);
    curve.displayPointsFromSegments();
    // A place is looked up before the first change, so anything the curve remembered of its 100
    // segments would show as a wrong place in the steps below.
    ASSERT_EQ(curve.pointAtFraction(0, 0.5).x, 1000);

    struct Step {
        const char* what;
        void (*change)(PolyCurve&);
        double fraction;
        PolyCurve::Position expected;
    };
    // The steps build on one another and must keep their order: the two turns act on the curve
    // that the first step made. There 0.75 of 40 pixels is 30, and the segment is 2 because the
    // empty one in the middle is counted.
    const Step steps[] = {
        {"shorter, with an empty segment in the middle",
         [](PolyCurve& c) {
             c.ownSegments() = PolycurveData({{}, {0, 0, 1, 0}, {0, 0, 0, 0}, {0, 0, 1, 0}});
             c.displayPointsFromSegments();
         },
         0.75,
         {30, 0, 0, 2}},
        {"turned a quarter",
         [](PolyCurve& c) { c.buildTurnedPoints(pi / 2); },
         0.75,
         {0, 30, pi / 2, 2}},
        {"turned back", [](PolyCurve& c) { c.buildTurnedPoints(0); }, 0.75, {30, 0, 0, 2}},
        {"ends swapped on a longer curve",
         [](PolyCurve& c) {
             c.ownSegments() = straightSteps(1);
             c.displayPointsFromSegments();
             c.swapMovedEnds();
         },
         0.25,
         {15, 0, pi, 0}},
    };
    for (const Step& step : steps) {
        step.change(curve);
        const PolyCurve::Position found = curve.pointAtFraction(0, step.fraction);
        EXPECT_EQ(found.x, step.expected.x) << step.what;
        EXPECT_EQ(found.y, step.expected.y) << step.what;
        EXPECT_NEAR(found.heading, step.expected.heading, 1e-12) << step.what;
        EXPECT_EQ(found.segment, step.expected.segment) << step.what;
    }
    // The swap of the ends is not carried over to the duplicate: 0.25 of 20 pixels is 5 here,
    // where the swapped curve gave 15.
    const PolyCurve copy(nullptr, &curve, NwObj::modeDuplicate);
    EXPECT_EQ(copy.pointAtFraction(0, 0.25).x, 5);
}

// Puts a line with its default curve at (100, 100) in a new frame. The curve runs 40 pixels to the
// right and the lane is 2 metres long, numbers that the expected values below rely on.
class LineOnACurve : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    void SetUp() override {
        frame = new Network(nullptr, NwObj::modeNewClass);
        line = new Line(nullptr, NwObj::modeNewClass);
        // A fatal failure in SetUp keeps the test body from running, so no test works on a line
        // outside a frame.
        ASSERT_TRUE(frame->insertChild(line, false));
        line->setPosition(100, 100, false, true);
        line->setCurveActive(true);
    }
    void TearDown() override { delete frame; }

    Network* frame = nullptr;
    Line* line = nullptr;
};

TEST_F(LineOnACurve, TheNearestPlaceIsASampleEveryTwoPixels) {
    ASSERT_DOUBLE_EQ(line->curve()->laneLength(0), PE_Line::defaultLength);
    struct Case {
        const char* what;
        double x, y;
        double length;
    };
    // At 0.05 metres a pixel, two pixels make a sample every 0.1 metres. x = 111 is as far from
    // the sample at 110 (0.5) as from the one at 112 (0.6), and the earlier one wins. Positions
    // off either end give that end.
    const Case cases[] = {
        {"on the curve", 110, 100, 0.5},
        {"beside it", 110, 104, 0.5},
        {"exactly between two samples", 111, 100, 0.5},
        {"before the start", 80, 100, 0},
        {"past the end", 170, 100, 2},
    };
    for (const Case& c : cases) {
        const PolyCurve::LanePosition found = line->curve()->nearestPoint(c.x, c.y);
        EXPECT_NEAR(found.length, c.length, 1e-9) << c.what;
        EXPECT_EQ(found.lane, 0) << c.what;
    }
}

TEST_F(LineOnACurve, TheNearestPlaceOnALaneWithoutMeasureEnds) {
    // The cast is unchecked and relies on a line's element being a PE_Line. Setting the length
    // there changes the lane without touching the curve.
    PE_Line& element = static_cast<PE_Line&>(*MatCarrier::carrierOf(line)->getElement());
    struct Case {
        const char* what;
        double laneLength;
        double scale;
        double length;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // A lane length that cannot be measured gives -1, the mark for no place. A usable length with
    // an unusable scale gives the start of the lane, 0. Both values are set anew for each case, so
    // none inherits the one before.
    const Case cases[] = {
        {"a lane length that is not a number", nan, 0.05, -1},
        {"an endless lane", infinity, 0.05, -1},
        {"a frame without scale", 2, 0, 0},
        {"a frame with a negative scale", 2, -1, 0},
        {"a scale that is not a number", 2, nan, 0},
    };
    for (const Case& c : cases) {
        element.setLength(c.laneLength);
        frame->setScaleFactor(c.scale);
        EXPECT_EQ(line->curve()->nearestPoint(110, 100).length, c.length) << c.what;
    }
}

// A lane a million kilometres long on a 40-pixel curve: its samples are spread so that the
// search ends, each still a whole number of two pixels' worth of metres, and the place found
// lies at the window position's pixel.
TEST_F(LineOnACurve, TheNearestPlaceOnAnEndlesslyLongLaneIsFound) {
    PE_Line& element = static_cast<PE_Line&>(*MatCarrier::carrierOf(line)->getElement());
    // Samples every 0.1 metres would come to ten thousand million on this lane.
    const double laneLength = 1e9;
    element.setLength(laneLength);
    const double step = 2 * frame->scaleFactor();
    // One pixel of the curve stands for 1e9 / 40 = 25 million metres, so the tolerance of 1e9 / 80
    // is half a pixel. For x = 110 the place must lie within that of 250 million metres.
    for (const double x : {100.0, 110.0, 130.0, 140.0}) {
        const double found = line->curve()->nearestPoint(x, 100).length;
        // Places are whole pixels: the first sample at the pixel is half a pixel before it.
        EXPECT_NEAR(found, (x - 100) / 40 * laneLength, laneLength / 80) << x;
        // The remainder is the signed distance to the nearest multiple of the step, so it is near
        // 0 on either side of one. Doubles near 1e9 lie about 1.2e-7 apart, which the tolerance
        // has to exceed.
        EXPECT_NEAR(std::remainder(found, step), 0, 1e-6) << x;
    }
}

TEST_F(LineOnACurve, TheCurveGivesTheLineItsLength) {
    line->setSegments(PolycurveData({{}, {0, 0, 1, 0}, {0.5, 0, 2, 0}}));
    // The lengths of the segments add up, 1 + 2, and become the lane's length.
    EXPECT_DOUBLE_EQ(line->curve()->laneLength(0), 3);
    EXPECT_EQ(line->curve()->coordinatesOfPosition(1, 0), (CurveMath::PixelPoint{120, 100}));
    // With the transfer switched off the new curve of length 5 no longer reaches the line, whose
    // lane keeps its 3 metres.
    line->curve()->setSwitch(PolyCurve::transferLengthToObject, false);
    line->setSegments(PolycurveData({{}, {0, 0, 5, 0}}));
    EXPECT_DOUBLE_EQ(line->curve()->laneLength(0), 3);
}

TEST_F(LineOnACurve, CoordinatesOfLanePositions) {
    struct Case {
        double length;
        CurveMath::PixelPoint expected;
    };
    const Case cases[] = {{0, {100, 100}}, {1, {120, 100}}, {2, {140, 100}}, {2.5, {-1, -1}}};
    for (const Case& c : cases) {
        const std::optional<CurveMath::PixelPoint> found =
            line->curve()->coordinatesOfPosition(c.length, 0);
        ASSERT_TRUE(found) << c.length;
        EXPECT_EQ(*found, c.expected) << c.length;
    }
    // A curve without an object gives no point at all, unlike a position beyond the lane, which
    // still gives the point (-1, -1). The search for the nearest place answers -1.
    PolyCurve loose(nullptr, nullptr, NwObj::modeNewClass);
    EXPECT_FALSE(loose.coordinatesOfPosition(1, 0));
    EXPECT_EQ(loose.nearestPoint(0, 0).length, -1);
}

// A stretch of the lane drawn into the frame's vector graphics: a line per segment it crosses,
// in window pixels, with the arrow kind; nothing off the lane, and an end beyond the lane ends
// at its last point.
TEST_F(LineOnACurve, AStretchOfTheLaneIsDrawnSegmentBySegment) {
    line->setSegments(PolycurveData({{}, {0, 0, 1, 0}, {pi / 2, 0, 1, 0}}));
    ASSERT_DOUBLE_EQ(line->curve()->laneLength(0), 2);
    struct Case {
        const char* what;
        double from, to;
        std::int32_t arrow;
        std::vector<GraphicRect> lines;
        std::int32_t arrowAfter;
    };
    // The lane goes 20 pixels right and then 20 down. From 0.5 to 1.5 it passes the corner at
    // (120, 100) and so takes two lines, both with the arrow kind. The kind -2 is read back as 2,
    // and 7 as 0.
    const Case cases[] = {
        {"within the first segment", 0.25, 0.75, 1, {{105, 100, 115, 100}}, 1},
        {"across the corner", 0.5, 1.5, -2, {{110, 100, 120, 100}, {120, 100, 120, 110}}, 2},
        {"an end beyond the lane", 1.5, 5, 0, {{120, 110, 120, 120}}, 0},
        {"an arrow kind out of range", 0, 0.5, 7, {{100, 100, 110, 100}}, 0},
        {"a start beyond the lane", 2.5, 3, 0, {}, 0},
        {"an end before the lane", -2, -1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        // Lines from the case before would otherwise be counted again. The frame may have no
        // graphics yet, hence the test for null here and in the loop below.
        if (NwGraphicBaseContainer* graphics = frame->graphics())
            graphics->clear();
        NwObjRequest draw("drawLineSegment");
        // After the two lengths come the colour, the layer and the pen width, which are checked on
        // the drawn lines, and the arrow kind comes last. A stretch that draws nothing is still a
        // successful call without an error.
        draw.real(c.from).real(c.to).integer(0xFF).integer(3).integer(2).integer(1).integer(
            c.arrow);
        ASSERT_TRUE(draw.call(*line)) << c.what;
        EXPECT_EQ(draw.error(), 0u) << c.what;
        std::vector<GraphicRect> drawn;
        const NwGraphicBaseContainer* root = frame->graphics();
        for (NwGraphicBase* e = root ? root->firstElement() : nullptr; e; e = e->next()) {
            // A straight segment must be drawn as a line graphic; any other kind ends the test
            // here.
            auto* segment = dynamic_cast<NwLineGraphic*>(e);
            ASSERT_NE(segment, nullptr) << c.what;
            drawn.push_back(segment->getRect());
            EXPECT_EQ(segment->arrow(), c.arrowAfter) << c.what;
            EXPECT_EQ(segment->getWidth(), 2) << c.what;
            EXPECT_EQ(segment->layer(), 3) << c.what;
            EXPECT_EQ(segment->color(), 0xFFu) << c.what;
        }
        EXPECT_EQ(drawn, c.lines) << c.what;
    }
}

// An arc's stretch is an arc of its circle, in the square round its centre widened by the pen.
TEST_F(LineOnACurve, AnArcsStretchIsAnArcOfItsCircle) {
    line->setSegments(PolycurveData({{}, {0, pi / 2, -1, 0}}));
    NwObjRequest draw("zeichneLinienAbschnitt");
    // The arc is about 1.57 metres long, so the end at 10 lies beyond it and the stretch runs to
    // the arc's end. The pen is 4 pixels wide, and the remaining arguments are left out.
    draw.real(0).real(10).integer(0).integer(0).integer(4);
    ASSERT_TRUE(draw.call(*line));
    ASSERT_NE(frame->graphics(), nullptr);
    auto* arc = dynamic_cast<NwArcGraphic*>(frame->graphics()->firstElement());
    ASSERT_NE(arc, nullptr);
    const PolyCurvePoint& first = line->curve()->drawnPoints()[0];
    // Half the pen goes outside the circle on each side: 2 * 20 + 4 = 44 pixels. The centre is
    // relative to the object, so a centre at (0, 20) puts the box's left at 100 + 0 - 20 - 2 = 78
    // and its top at 98.
    const double side = 2 * first.radius + 4;
    const GraphicRect box = arc->getRect();
    EXPECT_EQ(box.left, std::lround(100 + first.center.x - first.radius - 2));
    EXPECT_EQ(box.top, std::lround(100 + first.center.y - first.radius - 2));
    EXPECT_EQ(box.right - box.left, std::lround(side));
    EXPECT_EQ(arc->next(), nullptr);
}

// The window position of a lane position goes into the caller's two variables, (-1, -1) beyond
// the lane; arguments that are no variables are refused.
TEST_F(LineOnACurve, TheCoordinatesOfAPositionGoIntoTheCallersVariables) {
    struct Case {
        double position;
        std::int32_t x, y;
    };
    const Case cases[] = {{0, 100, 100}, {0.5, 110, 100}, {2, 140, 100}, {2.5, -1, -1}};
    for (const Case& c : cases) {
        // The lane may be left out between the position and the two variables. Arguments count
        // from 0, so with a lane the variables are 2 and 3, without it 1 and 2.
        for (bool withLane : {false, true}) {
            Request call("holePositionsKoordinaten");
            call.number(c.position);
            if (withLane)
                call.integer(1);
            call.integer(0).integer(0);
            const int first = withLane ? 2 : 1;
            // Marks the argument as a variable that can take a result; a bare value is refused, as
            // the request at the end shows.
            call.argument(first).setStorage(1);
            call.argument(first + 1).setStorage(1);
            EXPECT_EQ(call.call(*line).getErrorNumber(), 0u) << c.position;
            EXPECT_EQ(call.argument(first).numericValue(), c.x) << c.position;
            EXPECT_EQ(call.argument(first + 1).numericValue(), c.y) << c.position;
        }
    }
    // The same call under its other name, with plain values where the variables belong.
    Request values("getCoordinatesOfPosition");
    values.number(0.5).integer(0).integer(0);
    EXPECT_EQ(values.call(*line).getErrorNumber(), ProdElement::expectingVariableMessage);
}

} // namespace
