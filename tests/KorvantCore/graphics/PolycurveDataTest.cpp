/*
 * Checks the geometry of a segment list: splitting, removing points, reversing, moving points,
 * headings and slopes, and then copying and its text form. A list opens with a start record, and
 * each further segment has a turn, an arc angle, a length or negative radius, and a height change.
 * Since a turn is relative to the segment before, an edit in one place has to correct the turn
 * behind it, which is what most tables here trace with numbers. Index i names both a segment and
 * the point at its end.
 */
#include "KorvantCore/graphics/PolycurveData.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using CurveMath::pi;
using Segments = std::vector<PolycurveSegment>;

constexpr PolycurveSegment start = {0, 0, 0, 0};

// The count is checked first because the loop indexes the expected list by it. A failed ASSERT
// leaves only this helper, so the calling test goes on with its next case.
void expectSegmentsNear(const PolycurveData& found, const Segments& expected, const char* what) {
    ASSERT_EQ(found.count(), std::int32_t(expected.size())) << what;
    for (std::int32_t i = 0; i < found.count(); ++i) {
        const PolycurveSegment& e = expected[std::size_t(i)];
        EXPECT_NEAR(found[i].turnAngle, e.turnAngle, 1e-9) << what << " segment " << i;
        EXPECT_NEAR(found[i].arcAngle, e.arcAngle, 1e-9) << what << " segment " << i;
        EXPECT_NEAR(found[i].lengthOrRadius, e.lengthOrRadius, 1e-9) << what << " segment " << i;
        EXPECT_NEAR(found[i].heightDelta, e.heightDelta, 1e-9) << what << " segment " << i;
    }
}

// The amount is a length on a straight segment and an angle on an arc. In the first two cases it
// is a quarter of the whole, so the height change splits one to three: 2 into 0.5 and 1.5, 4 into
// 1 and 3. The rest gets a turn of 0, or keeps the 8 that marks a vertical arc.
TEST(PolycurveData, SplittingGivesTheFirstPartItsShareAndTheRestGoesOnTangentially) {
    struct Case {
        const char* what;
        Segments segments;
        std::int32_t index;
        double amount;
        Segments expected;
    };
    const Case cases[] = {
        {"a straight 4 m rising 2 m at 1 m",
         {start, {0.4, 0, 4, 2}},
         1,
         1,
         {start, {0.4, 0, 1, 0.5}, {0, 0, 3, 1.5}}},
        {"an arc of pi/2 at pi/8",
         {start, {0.2, pi / 2, -3, 4}},
         1,
         pi / 8,
         {start, {0.2, pi / 8, -3, 1}, {0, 3 * pi / 8, -3, 3}}},
        {"a vertical arc keeps its marker on the rest",
         {start, {8, 0.6, -2, 0}},
         1,
         0.2,
         {start, {8, 0.2, -2, 0}, {8, 0.4, -2, 0}}},
        {"the start record is not split", {start, {0, 0, 4, 0}}, 0, 1, {start, {0, 0, 4, 0}}},
        {"beyond the segment nothing changes", {start, {0, 0, 4, 0}}, 1, 5, {start, {0, 0, 4, 0}}},
    };
    for (const Case& c : cases) {
        PolycurveData data(c.segments);
        data.splitSegment(c.index, c.amount);
        expectSegmentsNear(data, c.expected, c.what);
    }
}

// Removing point i joins segment i with the one behind it. At the right angle two sides of 1
// become a chord of length sqrt(2) at pi / 4; the next segment pointed to pi / 2, so its turn
// grows from 0 to pi / 4. Arcs of one radius simply add up their sweeps.
TEST(PolycurveData, RemovingAPointKeepsTheEndAndTheHeadingOfWhatFollows) {
    struct Case {
        const char* what;
        Segments segments;
        std::int32_t index;
        Segments expected;
    };
    const Case cases[] = {
        {"collinear 1 m and 2 m",
         {start, {0.3, 0, 1, 0}, {0, 0, 2, 0.5}, {0.7, 0, 1, 0}},
         1,
         {start, {0.3, 0, 3, 0.5}, {0.7, 0, 1, 0}}},
        {"a right angle",
         {start, {0, 0, 1, 0}, {pi / 2, 0, 1, 0}, {0, 0, 1, 0}},
         1,
         {start, {pi / 4, 0, std::sqrt(2.0), 0}, {pi / 4, 0, 1, 0}}},
        {"two tangent arcs of one radius",
         {start, {0.1, 0.5, -2, 1}, {0, 0.25, -2, 1}, {0, 0, 1, 0}},
         1,
         {start, {0.1, 0.75, -2, 2}, {0, 0, 1, 0}}},
        {"two vertical arcs within a quarter turn",
         {start, {8, 0.5, -2, 0}, {8, 0.5, -2, 0}},
         1,
         {start, {8, 1.0, -2, 0}}},
        {"the last segment goes", {start, {0, 0, 1, 0}, {0.4, 0, 2, 0}}, 2, {start, {0, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        PolycurveData data(c.segments);
        const PolycurveData before(c.segments);
        data.removePoint(c.index);
        expectSegmentsNear(data, c.expected, c.what);
        // Needs a segment behind the joined pair, so the vertical arcs and the removed last
        // segment are left out. What followed has moved down by one, hence index + 1 against index
        // + 2.
        if (c.index + 2 < before.count()) {
            EXPECT_NEAR(data.headingAt(c.index + 1), before.headingAt(c.index + 2), 1e-9) << c.what;
            const DCoordinate3d end = data.endPoint();
            const DCoordinate3d expected = before.endPoint();
            EXPECT_NEAR(end.x, expected.x, 1e-9) << c.what;
            EXPECT_NEAR(end.y, expected.y, 1e-9) << c.what;
        }
    }
}

// Joining two straight segments at an angle changes the direction at both ends. A straight
// neighbour can take that up in its turn, but a tangent arc next to them would get a kink, so the
// point has to stay. Two arcs of one radius bending the same way merge into a single arc and may
// lose the point between them.
TEST(PolycurveData, APointMayGoUnlessItIsTheFirstOrATangentJoinBreaks) {
    struct Case {
        const char* what;
        Segments segments;
        std::int32_t index;
        bool expected;
    };
    // Four entries, so 3 is the last valid index and 4 lies beyond.
    const Segments three = {start, {0, 0, 1, 0}, {0.5, 0, 1, 0}, {0, 0, 1, 0}};
    const Case cases[] = {
        {"the first point", three, 0, false},
        {"the last point", three, 3, true},
        {"between two straight segments", three, 1, true},
        {"beyond the list", three, 4, false},
        {"after a tangent arc the join would break",
         {start, {0, 0.5, -2, 0}, {0, 0, 1, 0}, {0.3, 0, 1, 0}, {0, 0, 1, 0}},
         2,
         false},
        {"before a tangent arc the join would break",
         {start, {0, 0, 1, 0}, {0.3, 0, 1, 0}, {0, 0.5, -2, 0}, {0, 0, 1, 0}},
         1,
         false},
        {"arcs of one radius turning one way",
         {start, {0, 0.5, -2, 0}, {0, 0.5, -2, 0}, {0, 0, 1, 0}},
         1,
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PolycurveData(c.segments).canRemovePoint(c.index), c.expected) << c.what;
}

TEST(PolycurveData, ReversingRunsTheCurveBackFromItsEnd) {
    PolycurveData single({start, {0.3, 0, 2, 0}});
    DCoordinate3d offset;
    single.reverse(offset);
    // The offset is the old end, from which the curve now starts. A positive turn leads to
    // negative y in these coordinates, hence the minus below.
    EXPECT_NEAR(offset.x, 2 * std::cos(0.3), 1e-9);
    EXPECT_NEAR(offset.y, -2 * std::sin(0.3), 1e-9);
    EXPECT_EQ(offset.z, 0);
    expectSegmentsNear(single, {start, {0.3 - pi, 0, 2, 0}}, "one straight segment");

    const Segments bent = {start, {0.2, 0, 2, 1}, {0.5, 0.8, -3, 0.5}, {-0.4, 0, 1, 0}};
    PolycurveData twice(bent);
    twice.reverse(offset);
    // Taken from a fresh list, as the other one already runs backwards.
    const DCoordinate3d end = PolycurveData(bent).endPoint();
    EXPECT_NEAR(offset.x, end.x, 1e-9);
    EXPECT_NEAR(offset.y, end.y, 1e-9);
    // The start record takes the climb of the whole curve, 1 + 0.5 + 0, so that the reversed curve
    // begins at the height where the old one ended.
    EXPECT_NEAR(twice[0].heightDelta, 1.5, 1e-9);
    twice.reverse(offset);
    // Reversing writes to the height of the start record, so it is cleared before the segments are
    // compared.
    twice[0].heightDelta = 0;
    expectSegmentsNear(twice, bent, "reversed twice");
}

// movePoint returns true when it could not carry out the whole move, and leaves the part not done
// in delta. So true does not mean that nothing changed: the rising segment takes the 1 along its
// heading, grows from 2 to 3, and hands back the 1 across it.
TEST(PolycurveData, MovingAPointFreelyOrAlongItsHeading) {
    struct Case {
        const char* what;
        Segments segments;
        std::int32_t index;
        DCoordinate3d delta;
        bool refused;
        DCoordinate3d rest;
        Segments expected;
    };
    // In the first case the end goes from (3, 0) to (3, -4), which gives a length of 5 and a turn
    // of atan2(4, 3); the next segment turns back by as much and keeps its heading. In the last
    // one, -4 along a segment of 2 would pass its start, so the full move comes back.
    const Case cases[] = {
        {"a free end turns the segment and keeps the next heading",
         {start, {0, 0, 3, 0}, {0, 0, 1, 0}},
         1,
         {0, -4, 0},
         false,
         {0, 0, 0},
         {start, {std::atan2(4.0, 3.0), 0, 5, 0}, {-std::atan2(4.0, 3.0), 0, 1, 0}}},
        {"a rising segment only lengthens",
         {start, {0, 0, 2, 0}, {0, 0, 2, 1}},
         2,
         {1, 1, 0},
         true,
         {0, 1, 0},
         {start, {0, 0, 2, 0}, {0, 0, 3, 1}}},
        {"next to a vertical arc nothing moves",
         {start, {0, 0, 2, 0}, {8, 0.3, -2, 0}},
         1,
         {1, 0, 0},
         true,
         {1, 0, 0},
         {start, {0, 0, 2, 0}, {8, 0.3, -2, 0}}},
        {"a move through the start is refused",
         {start, {0, 0, 2, 0}, {0, 0, 2, 1}},
         2,
         {-4, 0, 0},
         true,
         {-4, 0, 0},
         {start, {0, 0, 2, 0}, {0, 0, 2, 1}}},
    };
    for (const Case& c : cases) {
        PolycurveData data(c.segments);
        // A copy, because movePoint overwrites it with the rest.
        DCoordinate3d delta = c.delta;
        EXPECT_EQ(data.movePoint(c.index, delta, false), c.refused) << c.what;
        EXPECT_NEAR(delta.x, c.rest.x, 1e-9) << c.what;
        EXPECT_NEAR(delta.y, c.rest.y, 1e-9) << c.what;
        expectSegmentsNear(data, c.expected, c.what);
    }
}

// A heading is taken where the segment starts, after its turn: the arc begins at 0.5 and its sweep
// brings the next one to 1.0. The marker 8 is not added as a turn.
TEST(PolycurveData, HeadingsAndSlopesAlongTheCurve) {
    const PolycurveData data({start, {0.5, 0, 2, 2}, {0, 0.5, -1, 0}, {8, 0.25, -1, 0}});
    EXPECT_NEAR(data.headingAt(1), 0.5, 1e-12);
    EXPECT_NEAR(data.headingAt(2), 0.5, 1e-12);
    EXPECT_NEAR(data.headingAt(3), 1.0, 1e-12);
    // Rising 2 on a length of 2 is 45 degrees, and a rise counts as negative.
    EXPECT_NEAR(data.slopeAt(1), -pi / 4, 1e-12);
    EXPECT_NEAR(data.slopeAt(3), 0, 1e-12);
    // The index count() is allowed and gives the slope behind the last segment, here the 0.25 of
    // the vertical arc.
    EXPECT_NEAR(data.slopeAt(4), 0.25, 1e-12);
}

// Appending reserves room ahead, so five segments leave a capacity above 5. A copy takes just what
// it needs, and a copy of an empty list reserves nothing.
TEST(PolycurveData, ACopyHoldsExactlyTheSegments) {
    const PolycurveData empty;
    const PolycurveData emptyCopy(empty);
    EXPECT_EQ(emptyCopy.count(), 0);
    EXPECT_EQ(emptyCopy.capacity(), 0u);
    PolycurveData grown;
    for (int i = 0; i < 5; ++i)
        grown.append({0, 0, double(i), 0});
    EXPECT_GT(grown.capacity(), 5u);
    const PolycurveData copy(grown);
    EXPECT_EQ(copy.capacity(), 5u);
    EXPECT_EQ(copy, grown);
}

TEST(PolycurveData, TheListIsWrittenAndReadBack) {
    const PolycurveData data({start, {0.25, 0, 2, 0.5}, {0, -1.5, -3, 0}});
    KeywordTextFile file;
    const std::string first = file.write([&](ObjFileWriter& writer) { data.writeTo(writer); });
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "PolycurveData");
    // readFrom starts behind the keyword, so the caller has to consume it first.
    reader.consumeKeyword();
    PolycurveData read;
    ASSERT_TRUE(read.readFrom(reader));
    EXPECT_EQ(read, data);
    const std::string second = file.write([&](ObjFileWriter& writer) { read.writeTo(writer); });
    EXPECT_EQ(second, first);
}

// Two billion still fits a 32 bit integer, so it is the limit that turns it down and not an
// overflow. A count within range stands even if the lines do not match it: with two segments for
// three the list still has three entries, and a foreign line uses up one entry.
TEST(PolycurveData, ACountOutOfRangeIsAFormatError) {
    struct Case {
        const char* what;
        const char* text;
        bool valid;
        std::int32_t count;
    };
    const Case cases[] = {
        {"negative", "\nPolycurveData -3 {\n}", false, 0},
        {"beyond the limit", "\nPolycurveData 2000000000 {\n}", false, 0},
        {"fewer segments than counted",
         "\nPolycurveData 3 {\nPolycurveSegment 0 0 0 0\nPolycurveSegment 0 0 1 0\n}", true, 3},
        {"a foreign line keeps its slot",
         "\nPolycurveData 2 {\nOther 5\nPolycurveSegment 0 0 1 0\n}", true, 2},
    };
    for (const Case& c : cases) {
        KeywordTextFile file;
        const std::string text = c.text;
        file.write([&](ObjFileWriter& writer) { writer.writeRaw(text.data(), text.size()); });
        ObjFileReader& reader = file.read();
        reader.peekKeyword();
        reader.consumeKeyword();
        PolycurveData read;
        EXPECT_EQ(read.readFrom(reader), c.valid) << c.what;
        // The format error is set exactly when readFrom fails, so a short list or a foreign line
        // must not raise it.
        EXPECT_EQ(reader.formatError() == ObjFileReader::FormatError::countOutOfRange, !c.valid)
            << c.what;
        EXPECT_EQ(read.count(), c.count) << c.what;
    }
}

} // namespace
