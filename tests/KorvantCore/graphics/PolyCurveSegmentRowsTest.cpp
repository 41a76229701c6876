// The segments table read back into segments: the rules a typed row must keep (with the cell
// that breaks one), rows that are left out, a step behind a vertical curve going on at its slope,
// units and times; the rows that show segments, and where placed segments end.
#include "KorvantCore/graphics/PolyCurveSegmentRows.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolycurveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Named, as the unity batches share one translation unit.
namespace segment_rows_test {

using CurveMath::pi;
using Outcome = PolyCurveSegmentRows::Outcome;
using Row = PolyCurveSegmentRow;
using Rules = PolyCurveSegmentRows::Rules;

// Turns are in degrees and lengths in the owner's unit. All three cells are set even when they are
// 0, so straight(0, 0) differs from the blank Row{}, whose cells are unset.
Row straight(double turn, double length, double height = 0) {
    Row row;
    row.turn = turn;
    row.length = length;
    row.heightDelta = height;
    return row;
}

// Leaves length and height unset; a test that wants a rising arc sets heightDelta itself.
Row arc(double turn, double curveAngle, double radius, bool vertical = false) {
    Row row;
    row.turn = turn;
    row.curveAngle = curveAngle;
    row.radius = radius;
    row.verticalCurve = vertical;
    return row;
}

// The record that opens an untimed list. It moves nothing, yet it takes index 0 among the segments
// and counts as row 1 when a cell is reported.
const Row start = straight(0, 0);

// Each case names the outcome and the cell that goes with it. Both count from 1: column 1 is the
// turn, 2 the length, 3 the curve angle, and 0, 0 stands for no cell. A refused list points at a
// cell, an ignored one does not.
TEST(PolyCurveSegmentRows, RowsBreakingARuleAreRefusedAtTheirCell) {
    // A timed list has no start record: its first row may turn and have a length of its own, and a
    // later row may turn by 170 degrees.
    Rules timed;
    timed.timed = true;
    Rules noArcs;
    noArcs.arcsAllowed = false;
    // The count includes the start record, so three rows fit and four are ignored. The required
    // turn is in radians while rows are in degrees: 90 matches pi / 2, 45 is refused at column 1
    // of row 3.
    Rules corner;
    corner.requiredCount = 3;
    corner.requiredThirdTurn = pi / 2;
    struct Case {
        std::string what;
        std::vector<Row> rows;
        Rules rules;
        Outcome outcome;
        int column;
        int row;
    };
    // An empty rule set means the defaults: untimed, arcs allowed, no required count. The limit on
    // turning back spares the first segment behind the start record, so 170 degrees is read in row
    // 2 and refused in row 3.
    const std::vector<Case> cases = {
        {"a turn in the start record",
         {straight(10, 0), straight(0, 2)},
         {},
         Outcome::refused,
         1,
         1},
        {"a length in the start record",
         {straight(0, 1), straight(0, 2)},
         {},
         Outcome::refused,
         2,
         1},
        {"an arc as start record", {arc(0, 30, 2), straight(0, 2)}, {}, Outcome::refused, 3, 1},
        {"a turn beyond 165 degrees",
         {start, straight(0, 2), straight(170, 2)},
         {},
         Outcome::refused,
         1,
         3},
        {"a second segment may turn back", {start, straight(170, 2)}, {}, Outcome::read, 0, 0},
        {"an animation's segments may turn back",
         {straight(10, 1), straight(0, 2), straight(170, 2)},
         timed,
         Outcome::read,
         0,
         0},
        {"a vertical curve beyond a quarter turn",
         {start, arc(0, 100, 2, true)},
         {},
         Outcome::refused,
         3,
         2},
        {"an arc where the owner allows none",
         {start, arc(0, 30, 2)},
         noArcs,
         Outcome::refused,
         3,
         2},
        {"a turn with neither length nor height",
         {start, straight(0, 2), straight(20, 0)},
         {},
         Outcome::refused,
         2,
         3},
        {"a turn behind a vertical curve",
         {start, arc(0, 30, 2, true), straight(5, 2)},
         {},
         Outcome::refused,
         1,
         3},
        {"the third turn the owner needs",
         {start, straight(0, 2), straight(90, 2)},
         corner,
         Outcome::read,
         0,
         0},
        {"another third turn",
         {start, straight(0, 2), straight(45, 2)},
         corner,
         Outcome::refused,
         1,
         3},
        {"not the number of segments the owner needs",
         {start, straight(0, 2), straight(90, 2), straight(0, 1)},
         corner,
         Outcome::ignored,
         0,
         0},
        {"a start record alone", {start}, {}, Outcome::ignored, 0, 0},
    };
    for (const Case& c : cases) {
        const PolyCurveSegmentRows::Result result = PolyCurveSegmentRows::read(c.rows, c.rules);
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
        EXPECT_EQ(result.column, c.column) << c.what;
        EXPECT_EQ(result.row, c.row) << c.what;
        // Refused and ignored lists hand out no segments at all, not even the rows in front of the
        // broken one.
        if (c.outcome != Outcome::read)
            EXPECT_TRUE(result.segments.empty()) << c.what;
    }
}

// Five rows give three segments. The step with neither turn, length nor height goes, the blank row
// at the end goes too, and the 90 degree row moves up to index 2.
TEST(PolyCurveSegmentRows, BlankRowsAtTheEndAndEmptyStepsBetweenAreLeftOut) {
    const std::vector<Row> rows = {start, straight(0, 2), straight(0, 0), straight(90, 3), Row{}};
    const PolyCurveSegmentRows::Result result = PolyCurveSegmentRows::read(rows, {});
    ASSERT_EQ(result.outcome, Outcome::read);
    EXPECT_TRUE(result.rowsDropped);
    const std::vector<PolycurveSegment> expected = {{0, 0, 0, 0}, {0, 0, 2, 0}, {pi / 2, 0, 3, 0}};
    EXPECT_EQ(result.segments, expected);

    // A blank row at the end does not count as dropped, so the flag above comes from the empty
    // step in the middle.
    const std::vector<Row> kept = {start, straight(0, 2), Row{}};
    EXPECT_FALSE(PolyCurveSegmentRows::read(kept, {}).rowsDropped);
}

TEST(PolyCurveSegmentRows, ArcsTurnsAndUnitsBecomeSegments) {
    // Lengths, heights and radii are multiplied by this factor, angles are not: 2000 becomes 2 and
    // a height of 100 becomes 0.1.
    Rules millimetres;
    millimetres.metresPerUnit = 0.001;
    Row rising = arc(-90, 45, 1500);
    rising.heightDelta = 200;
    const std::vector<Row> rows = {start, straight(180, 2000, 100), rising, arc(0, 30, 4000, true)};
    const PolyCurveSegmentRows::Result result = PolyCurveSegmentRows::read(rows, millimetres);
    ASSERT_EQ(result.outcome, Outcome::read);
    ASSERT_EQ(result.segments.size(), 4u);
    // A half turn either way is the positive one.
    EXPECT_DOUBLE_EQ(result.segments[1].turnAngle, pi);
    EXPECT_DOUBLE_EQ(result.segments[1].lengthOrRadius, 2);
    EXPECT_DOUBLE_EQ(result.segments[1].heightDelta, 0.1);
    EXPECT_DOUBLE_EQ(result.segments[2].turnAngle, -pi / 2);
    EXPECT_DOUBLE_EQ(result.segments[2].arcAngle, pi / 4);
    // The sign tells an arc from a straight segment: a radius of 1500 is stored as -1.5, a length
    // stays positive.
    EXPECT_DOUBLE_EQ(result.segments[2].lengthOrRadius, -1.5);
    EXPECT_DOUBLE_EQ(result.segments[2].heightDelta, 0.2);
    // A vertical curve keeps no turn and no height of its own.
    const PolycurveSegment vertical{PolycurveSegment::verticalArcMarker, pi / 6, -4, 0};
    EXPECT_EQ(result.segments[3], vertical);
    EXPECT_TRUE(result.times.empty());
}

// A step behind a vertical curve has only one free value, as length and height are tied by the
// slope. The test reads the same step once with the length leading and once with the height
// leading.
TEST(PolyCurveSegmentRows, AStepBehindAVerticalCurveGoesOnAtItsSlope) {
    const Row curve = arc(0, 30, 2, true);
    // The expected slope comes from the curve alone, asked for at count(), which is the slope
    // behind the last segment. Only its size is asserted, so the rows below take their sign from
    // it.
    const PolycurveData curveOnly({{}, {PolycurveSegment::verticalArcMarker, pi / 6, -2, 0}});
    const double slope = curveOnly.slopeAt(curveOnly.count());
    ASSERT_NEAR(std::fabs(slope), pi / 6, 1e-9);

    // The length stays and the height follows.
    Row shown = straight(0, 4, 0);
    PolyCurveSegmentRows::Result result = PolyCurveSegmentRows::read({{start, curve, shown}}, {});
    ASSERT_EQ(result.outcome, Outcome::read);
    EXPECT_DOUBLE_EQ(result.segments[2].lengthOrRadius, 4);
    // Slopes are negative where the curve rises, hence the minus. With a slope of 30 degrees and a
    // length of 4 the height is about 2.31 in size, whatever the row said.
    EXPECT_NEAR(result.segments[2].heightDelta, -std::tan(slope) * 4, 1e-9);

    // A typed height the slope can reach keeps its value and the length follows.
    Row typed = straight(0, 4, -std::copysign(1.0, slope));
    // This mark decides which value leads. The height of 1 stays and the length of 4 gives way to
    // 1 / tan(30 degrees), the square root of 3.
    typed.heightTyped = true;
    result = PolyCurveSegmentRows::read({{start, curve, typed}}, {});
    ASSERT_EQ(result.outcome, Outcome::read);
    EXPECT_NEAR(result.segments[2].heightDelta, -std::copysign(1.0, slope), 1e-12);
    EXPECT_NEAR(result.segments[2].lengthOrRadius, std::sqrt(3.0), 1e-9);

    // Either way the curve goes on without a kink.
    PolycurveData walked(result.segments);
    EXPECT_NEAR(walked.slopeAt(walked.count()), slope, 1e-9);
}

TEST(PolyCurveSegmentRows, AnAnimationsRowsCarryTimesAndUnsetOnesStayUnset) {
    Rules timed;
    timed.timed = true;
    Row first = straight(30, 1);
    first.time = 2.5;
    Row second = straight(0, 2);
    Row third = straight(-20, 2);
    // A negative time reads as unset, just like the missing one in the second row.
    third.time = -1;
    const PolyCurveSegmentRows::Result result =
        PolyCurveSegmentRows::read({{first, second, third}}, timed);
    ASSERT_EQ(result.outcome, Outcome::read);
    // The vectors are compared exactly, so noTime has to be a value equal to itself; a NaN would
    // fail here.
    EXPECT_EQ(result.times, (std::vector<double>{2.5, PolyCurveSegmentRows::noTime,
                                                 PolyCurveSegmentRows::noTime}));
    EXPECT_DOUBLE_EQ(result.segments[0].turnAngle, pi / 6);
}

// Goes from segments to rows and back. The last segment rises by tan(pi / 6) on a length of 1
// because it follows a vertical arc of -pi / 6: any other height would be replaced on reading and
// the lists would differ.
TEST(PolyCurveSegmentRows, ShownRowsReadBackAsTheSameSegments) {
    const std::vector<PolycurveSegment> segments = {
        {0, 0, 0, 0.5},
        {0, 0, 2, 0},
        {-pi / 2, pi / 3, -1.5, 0},
        {PolycurveSegment::verticalArcMarker, -pi / 6, -3, 0},
        {0, 0, 1, std::tan(pi / 6)}};
    const std::vector<double> times = {PolyCurveSegmentRows::noTime, 1, 2, 3, 4};
    // Here 0.01 works as a divisor: 2 becomes 200 and the radius -1.5 becomes a positive 150. A
    // straight segment leaves the curve angle unset and an arc leaves the length unset, so the row
    // shows which of the two it is.
    const std::vector<Row> rows = PolyCurveSegmentRows::rowsOf(segments, &times, 0.01);
    ASSERT_EQ(rows.size(), segments.size());
    EXPECT_FALSE(rows[0].time);
    EXPECT_DOUBLE_EQ(*rows[1].length, 200);
    EXPECT_FALSE(rows[1].curveAngle);
    EXPECT_FALSE(rows[2].length);
    EXPECT_DOUBLE_EQ(*rows[2].turn, -90);
    EXPECT_DOUBLE_EQ(*rows[2].curveAngle, 60);
    EXPECT_DOUBLE_EQ(*rows[2].radius, 150);
    EXPECT_TRUE(rows[3].verticalCurve);
    EXPECT_DOUBLE_EQ(*rows[4].time, 4);

    Rules centimetres;
    centimetres.metresPerUnit = 0.01;
    const PolyCurveSegmentRows::Result result = PolyCurveSegmentRows::read(
        PolyCurveSegmentRows::rowsOf(segments, nullptr, 0.01), centimetres);
    ASSERT_EQ(result.outcome, Outcome::read);
    ASSERT_EQ(result.segments.size(), segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        EXPECT_NEAR(result.segments[i].turnAngle, segments[i].turnAngle, 1e-12) << i;
        EXPECT_NEAR(result.segments[i].arcAngle, segments[i].arcAngle, 1e-12) << i;
        EXPECT_NEAR(result.segments[i].lengthOrRadius, segments[i].lengthOrRadius, 1e-12) << i;
        EXPECT_NEAR(result.segments[i].heightDelta, segments[i].heightDelta, 1e-9) << i;
    }
}

// There is one end point for each segment, the start record included. The second lies at x = 10 +
// 2 * 2 = 14 and at a height of 0.5 + 1 = 1.5.
TEST(PolyCurveSegmentRows, EndPointsArePlacedByScaleMirrorAndOrigin) {
    const std::vector<PolycurveSegment> segments = {{0, 0, 0, 0}, {0, 0, 2, 1}, {pi / 2, 0, 3, 0}};
    PolyCurveSegmentRows::Placement placement;
    placement.origin = {10, 20, 0};
    placement.startHeight = 0.5;
    placement.scale = {2, 1, 1};
    const std::vector<DCoordinate3d> plain = PolyCurveSegmentRows::endPoints(segments, placement);
    ASSERT_EQ(plain.size(), 3u);
    EXPECT_NEAR(plain[0].x, 10, 1e-9);
    EXPECT_NEAR(plain[0].z, 0.5, 1e-9);
    EXPECT_NEAR(plain[1].x, 14, 1e-9);
    EXPECT_NEAR(plain[1].y, 20, 1e-9);
    EXPECT_NEAR(plain[1].z, 1.5, 1e-9);
    // The absolute value leaves open to which side a positive turn leads; the mirrored check below
    // only needs both to agree.
    EXPECT_NEAR(std::fabs(plain[2].y - 20), 3, 1e-9);
    // Mirroring flips x about the origin after scaling, 10 - 4 = 6, and leaves y alone.
    placement.mirror = 1;
    const std::vector<DCoordinate3d> mirrored =
        PolyCurveSegmentRows::endPoints(segments, placement);
    EXPECT_NEAR(mirrored[1].x, 6, 1e-9);
    EXPECT_NEAR(mirrored[2].y, plain[2].y, 1e-9);
}

} // namespace segment_rows_test
