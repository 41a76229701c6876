// Segments as a table and back: the columns a curve's segments fill, the start record, the end
// points placed by the pose, animation times, and the rows the conversion refuses.
#include "KorvantCore/graphics/PolycurveTable.h"

#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using CurveMath::pi;

// Fixture whose static helpers build a table from segments, overwrite single cells with a typed
// value, and compare segments read back with those expected. Columns and rows count from 1.
class PolycurveTableTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    // Writes the segments with start height 0 and the origin at zero, so a test that needs placed
    // end points calls the conversion itself. Without times the animation column is not filled.
    // The caller owns the table returned.
    static std::unique_ptr<Table> tableOf(const PolycurveData& segments,
                                          const std::vector<double>* times = nullptr) {
        return std::unique_ptr<Table>(PolycurveTable::segmentsToTable(
            nullptr, segments, times, 0, {}, 0, {0, 0, -1}, {1, 1, 1}, 0));
    }
    // Stores the value as a length rather than a plain real, the kind of cell the length column is
    // given here.
    static void setLength(Table& table, std::int32_t column, std::int32_t row, double value) {
        TransientObject cell;
        cell.setLength(value);
        table.setCell(column, row, cell, false);
    }
    // Stores a plain real. For the angle columns the value is in degrees, not in the radians that
    // the segments hold.
    static void setReal(Table& table, std::int32_t column, std::int32_t row, double value) {
        TransientObject cell;
        cell.setNumber(TransientObject::kindReal, value);
        table.setCell(column, row, cell, false);
    }
    // Tells an empty cell from one that holds 0, which comparing numbers alone would not show.
    static bool isVoid(const Table& table, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        return cell.getKind() == TransientObject::kindVoid;
    }
    static double number(const Table& table, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        return cell.numericValue();
    }
    // Compares with a tolerance, because angles pass through degrees in the table and come back
    // rounded. The count is asserted first so that the loop cannot index past the shorter list;
    // that assertion leaves this helper, not the calling test.
    static void expectNear(const PolycurveData& got, const PolycurveData& want) {
        ASSERT_EQ(got.count(), want.count());
        for (std::int32_t i = 0; i < got.count(); ++i) {
            EXPECT_NEAR(got[i].turnAngle, want[i].turnAngle, 1e-12) << i;
            EXPECT_NEAR(got[i].arcAngle, want[i].arcAngle, 1e-12) << i;
            EXPECT_NEAR(got[i].lengthOrRadius, want[i].lengthOrRadius, 1e-12) << i;
            EXPECT_NEAR(got[i].heightDelta, want[i].heightDelta, 1e-12) << i;
        }
    }
};

TEST_F(PolycurveTableTest, SegmentsGoIntoTheTableAndComeBack) {
    // The fields are turn angle, arc angle, length or radius, and height change. A negative third
    // value marks an arc and holds its radius: -1 with an arc angle of pi / 2 is a quarter circle
    // of radius 1. The empty first segment is the start record.
    const PolycurveData segments({{}, {0, 0, 2, 0.5}, {pi / 4, pi / 2, -1, 0}, {-pi / 4, 0, 1, 0}});
    std::unique_ptr<Table> table(PolycurveTable::segmentsToTable(
        nullptr, segments, nullptr, 1, {10, 20, 0}, 0, {0, 0, -1}, {1, 1, 1}, 0));
    // One row for each segment, the start record included.
    ASSERT_EQ(table->lastUsedRow(), 4);
    // The start record leaves its angle and length empty.
    EXPECT_TRUE(isVoid(*table, 1, 1));
    EXPECT_TRUE(isVoid(*table, 2, 1));
    EXPECT_DOUBLE_EQ(number(*table, 2, 2), 2);
    EXPECT_TRUE(isVoid(*table, 3, 2)) << "a straight segment has no curve angle";
    // Angles are written in degrees: the turn of pi / 4 reads 45 and the arc angle of pi / 2 reads
    // 90. The radius appears as 1, without the sign that marks the arc in the segment.
    EXPECT_NEAR(number(*table, 1, 3), 45, 1e-12);
    EXPECT_NEAR(number(*table, 3, 3), 90, 1e-12);
    EXPECT_DOUBLE_EQ(number(*table, 4, 3), 1);
    EXPECT_TRUE(isVoid(*table, 2, 3)) << "an arc has no length";
    // The end of the first segment, placed at the origin and lifted by the start height.
    EXPECT_NEAR(number(*table, 7, 2), 12, 1e-9);
    EXPECT_NEAR(number(*table, 8, 2), 20, 1e-9);
    EXPECT_NEAR(number(*table, 9, 2), 1.5, 1e-9);
    PolycurveData read;
    TransientObject error;
    // No owner is passed, so no rules of a particular class come into play, and no vector for
    // times is asked for.
    ASSERT_TRUE(PolycurveTable::segmentsFromTable(table.get(), nullptr, read, nullptr, error));
    expectNear(read, segments);
}

TEST_F(PolycurveTableTest, RowsOutsideTheRulesAreRefusedAndTheTargetKept) {
    auto* line = new Line(nullptr, NwObj::modeNewClass);
    auto* converter = new NwConverter(nullptr, NwObj::modeNewClass);
    auto* corner = new NwCorner(nullptr, NwObj::modeNewClass);
    // What the target holds before a refused read; differing from the tables' contents, it would
    // show a partial overwrite.
    const PolycurveData kept({{}, {0, 0, 3, 0}});
    // One refused table. The edit, if there is one, changes a cell after the table has been
    // written, for rows that segments alone would not produce.
    struct Case {
        const char* what;
        NwObj* owner;
        PolycurveData segments;
        void (*edit)(Table&);
        std::uint32_t error;
    };
    // The turn of 170 degrees breaks the limit on a single cell and gets the message for an
    // invalid cell, while rows that do not fit together get the one for an invalid table. In the
    // last case the final row has the slope that a 30 degree vertical arc leaves, -tan(pi / 6) on
    // a length of 1, so its turn of 0.5 is what gets it refused.
    const Case cases[] = {
        {"one row", line, PolycurveData(std::vector<PolycurveSegment>(1)), nullptr,
         PolycurveTable::noValidTableMessage},
        {"a corner turning by 45 degrees", corner,
         PolycurveData({{}, {0, 0, 1, 0}, {pi / 4, 0, 1, 0}}), nullptr,
         PolycurveTable::noValidTableMessage},
        {"a turn beyond 165 degrees", line,
         PolycurveData({{}, {0, 0, 1, 0}, {pi * 170 / 180, 0, 1, 0}}), nullptr,
         PolycurveTable::invalidCellMessage},
        {"a curve angle in the start record", line, PolycurveData({{}, {0, 0, 1, 0}}),
         [](Table& t) { setReal(t, 3, 1, 30); }, PolycurveTable::noValidTableMessage},
        {"a curve angle on a converter", converter, PolycurveData({{}, {0, 0, 1, 0}}),
         [](Table& t) { setReal(t, 3, 2, 30); }, PolycurveTable::noValidTableMessage},
        {"a turn after a vertical curve", line,
         PolycurveData({{},
                        {0, 0, 1, 0},
                        {PolycurveSegment::verticalArcMarker, pi / 6, -1, 0},
                        {0.5, 0, 1, -std::tan(pi / 6)}}),
         nullptr, PolycurveTable::noValidTableMessage},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Table> table = tableOf(c.segments);
        if (c.edit)
            c.edit(*table);
        // Set afresh for each case, so that one failing case cannot spoil the comparison in the
        // next.
        PolycurveData target = kept;
        TransientObject error;
        EXPECT_FALSE(
            PolycurveTable::segmentsFromTable(table.get(), c.owner, target, nullptr, error))
            << c.what;
        EXPECT_EQ(error.getErrorNumber(), c.error) << c.what;
        EXPECT_EQ(target, kept) << c.what;
    }
    // A null table is answered with a message of its own instead of being read.
    TransientObject error;
    PolycurveData target;
    EXPECT_FALSE(PolycurveTable::segmentsFromTable(nullptr, nullptr, target, nullptr, error));
    EXPECT_EQ(error.getErrorNumber(), PolycurveTable::notATableMessage);
    delete line;
    delete converter;
    delete corner;
}

// The counterpart of the refusals: the same kinds of rows just inside the rules, with the values
// they are read as.
TEST_F(PolycurveTableTest, AcceptedRowsAsTheRulesReadThem) {
    auto* line = new Line(nullptr, NwObj::modeNewClass);
    auto* corner = new NwCorner(nullptr, NwObj::modeNewClass);
    // A corner turning back by a right angle; a negative length is none; a curve angle without
    // a radius is a straight segment; a straight row continues a vertical curve's slope.
    struct Case {
        const char* what;
        NwObj* owner;
        PolycurveData segments;
        void (*edit)(Table&);
        PolycurveData expected;
    };
    // The length of -2 reads back as 0. The curve angle of 30 stands in a row without a radius and
    // is dropped, leaving the straight length of 1. The last case repeats the refused vertical
    // curve with a turn of 0, which is enough to make it valid.
    const Case cases[] = {
        {"a corner turning by -90 degrees", corner,
         PolycurveData({{}, {0, 0, 1, 0}, {-pi / 2, 0, 1, 0}}), nullptr,
         PolycurveData({{}, {0, 0, 1, 0}, {-pi / 2, 0, 1, 0}})},
        {"a negative length", line, PolycurveData({{}, {0, 0, 1, 0}}),
         [](Table& t) { setLength(t, 2, 2, -2); }, PolycurveData({{}, {0, 0, 0, 0}})},
        {"a curve angle without radius", line, PolycurveData({{}, {0, 0, 1, 0}}),
         [](Table& t) { setReal(t, 3, 2, 30); }, PolycurveData({{}, {0, 0, 1, 0}})},
        {"a straight row continuing a vertical curve", line,
         PolycurveData({{},
                        {0, 0, 1, 0},
                        {PolycurveSegment::verticalArcMarker, pi / 6, -1, 0},
                        {0, 0, 1, -std::tan(pi / 6)}}),
         nullptr,
         PolycurveData({{},
                        {0, 0, 1, 0},
                        {PolycurveSegment::verticalArcMarker, pi / 6, -1, 0},
                        {0, 0, 1, -std::tan(pi / 6)}})},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Table> table = tableOf(c.segments);
        if (c.edit)
            c.edit(*table);
        PolycurveData target;
        TransientObject error;
        // The owner decides which rules apply, so the corner's case has to be read with the corner
        // and not with the line.
        EXPECT_TRUE(PolycurveTable::segmentsFromTable(table.get(), c.owner, target, nullptr, error))
            << c.what << " " << error.getErrorNumber();
        expectNear(target, c.expected);
    }
    delete line;
    delete corner;
}

// With times given, column 7 holds the time; in the table of a placed curve that column holds a
// coordinate of the end point. The first segment here is a real one, not an empty start record.
TEST_F(PolycurveTableTest, AnAnimationPathKeepsItsTimes) {
    const PolycurveData segments({{0, 0, 1, 0}, {0.5, 0, 2, 0}});
    // The second segment has no time, which the table shows as an empty cell rather than as a
    // number.
    const std::vector<double> times{4, PolycurveTable::noTime};
    std::unique_ptr<Table> table = tableOf(segments, &times);
    EXPECT_DOUBLE_EQ(number(*table, 7, 1), 4);
    EXPECT_TRUE(isVoid(*table, 7, 2));
    TransientObject zero;
    zero.setTime(0);
    // A time of 0 counts as no time, so after this edit both entries read back as noTime, the
    // empty cell and the zero alike.
    table->setCell(7, 1, zero, false);
    PolycurveData read;
    std::vector<double> readTimes;
    TransientObject error;
    ASSERT_TRUE(PolycurveTable::segmentsFromTable(table.get(), nullptr, read, &readTimes, error));
    expectNear(read, segments);
    EXPECT_EQ(readTimes, (std::vector<double>{PolycurveTable::noTime, PolycurveTable::noTime}));
}

// The curve's methods: its segments into a table and back from one, the derived curves
// following; a refused table changes nothing.
TEST_F(PolycurveTableTest, TheCurvesMethodsTakeAndGiveTheSegments) {
    std::unique_ptr<Line> line(new Line(nullptr, NwObj::modeNewClass));
    // Activated before segments are given, since the curve is what takes them.
    line->setCurveActive(true);
    const PolycurveData segments({{}, {0, 0, 1.5, 0}, {0.25, 0, 1, 0.1}});
    line->setSegments(segments);
    Table table(nullptr, List::copyMode);
    NwObjRequest get("holeKurvenSegmente");
    ASSERT_TRUE(get.list(&table).call(*line));
    EXPECT_EQ(get.error(), 0u);
    ASSERT_EQ(table.lastUsedRow(), 3);
    std::unique_ptr<Line> other(new Line(nullptr, NwObj::modeNewClass));
    other->setCurveActive(true);
    NwObjRequest set("setCurveSegments");
    ASSERT_TRUE(set.list(&table).call(*other));
    EXPECT_EQ(set.error(), 0u);
    expectNear(*other->curve()->segments(), segments);
    // The segments set make the curve's own ones local. Three segments give three points: the
    // start, and the end of each of the two that follow.
    EXPECT_TRUE(other->curve()->isLocal(PolyCurve::localSegments));
    EXPECT_EQ(other->curve()->points().size(), 3);
    // Column 1 is the turn in degrees; 170 lies beyond the limit of 165.
    setReal(table, 1, 3, 170);
    NwObjRequest refused("setzeKurvenSegmente");
    // The call itself still succeeds when the table is refused. The refusal shows in the error
    // number, so both have to be checked.
    ASSERT_TRUE(refused.list(&table).call(*other));
    EXPECT_EQ(refused.error(), PolycurveTable::invalidCellMessage);
    expectNear(*other->curve()->segments(), segments);
}

} // namespace
