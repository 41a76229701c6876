// The curve's points as tables: SegmentsTable in the curve's pose with angles in degrees,
// CornerPoints without it in radians, both in window pixels; writing them back gives the
// segments again, moves the object to a first row elsewhere, and refuses a table of another
// layout or of a number of points the object cannot have.
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using CurveMath::pi;

// Gives each test a new frame with one line at (100, 100) whose curve is switched on. TearDown
// deletes the frame alone, so the lines are used through plain pointers and not deleted by the
// tests.
class PointTables : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With the test\'s own classes, which the program\'s other tests derive from.
        startObjectModel();
    }
    void SetUp() override {
        frame = new Network(nullptr, NwObj::modeNewClass);
        line = addLine(100, 100);
    }
    void TearDown() override { delete frame; }
    Line* addLine(std::int16_t x, std::int16_t y) {
        auto* made = new Line(nullptr, NwObj::modeNewClass);
        // EXPECT and not ASSERT, because the fatal macros return without a value and so cannot
        // stand in a function that returns one.
        EXPECT_TRUE(frame->insertChild(made, false));
        made->setPosition(x, y, false, true);
        made->setCurveActive(true);
        return made;
    }
    // The table a member reads, cell by cell; void cells as NaN.
    static std::vector<std::vector<double>> read(NwObj& object, const char* member,
                                                 std::vector<std::string>* titles = nullptr) {
        // The table is fetched by member name through a request, the way a caller of the object
        // would, and not from the curve directly.
        NwObjRequest request(member);
        EXPECT_TRUE(request.call(object));
        const List* table = request.result().getList();
        EXPECT_NE(table, nullptr);
        std::vector<std::vector<double>> rows;
        // Without a table the caller gets no rows, and its own check of the row count then fails
        // before it indexes any.
        if (!table)
            return rows;
        TransientObject cell;
        // Row 0 holds the column titles and the data starts at row 1; columns count from 1 as
        // well. Without a titles vector the loop does not run.
        for (std::int32_t column = 1; titles && column <= 10; ++column) {
            table->getCell(column, 0, cell);
            titles->push_back(cell.getString() ? cell.getString() : "");
        }
        for (std::int32_t row = 1; row <= table->lastUsedRow(); ++row) {
            std::vector<double>& values = rows.emplace_back();
            for (std::int32_t column = 1; column <= 10; ++column) {
                table->getCell(column, row, cell);
                // NaN fails each EXPECT_NEAR, so a cell that is unexpectedly void cannot pass for
                // a number such as 0.
                values.push_back(TransientObject::isPlainNumberKind(cell.getKind())
                                     ? cell.numericValue()
                                     : std::nan(""));
            }
        }
        return rows;
    }
    // A table of the rows, its columns of the types.
    static std::unique_ptr<Table> tableOf(const std::vector<std::vector<double>>& rows,
                                          const std::vector<std::uint8_t>& types) {
        auto table = std::make_unique<Table>(nullptr, List::copyMode);
        // Columns get their types before any cell is filled. The types are also looked up for each
        // cell below, so a row must not be wider than the list of types.
        for (std::size_t c = 0; c < types.size(); ++c)
            table->setColumnDataType(std::int32_t(c + 1), types[c]);
        TransientObject cell;
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (types[c] == ldtBoolean)
                    cell.setBoolean(rows[r][c] != 0);
                else
                    cell.setNumber(TransientObject::kindReal, rows[r][c]);
                table->setCell(std::int32_t(c + 1), std::int32_t(r + 1), cell, false);
            }
        return table;
    }
    // Returns the error number, 0 for success. The assignment itself is expected to return true
    // even for a table that is refused, so a refusal shows in this number alone.
    static std::uint32_t write(NwObj& object, const char* member, Table& table) {
        NwObjRequest request(member);
        EXPECT_TRUE(request.list(&table).assign(object));
        return request.error();
    }

    Network* frame = nullptr;
    Line* line = nullptr;
};

TEST_F(PointTables, SegmentsTableShowsThePoseInDegreesAndCornerPointsTheShapeInRadians) {
    // A line of 20 pixels to the right, then a quarter turn and another 20 pixels down. Turning
    // the object by 90 degrees afterwards must show in one table and not in the other.
    line->setSegments(PolycurveData({{}, {0, 0, 1, 0}, {pi / 2, 0, 1, 0}}));
    ASSERT_TRUE(NwObjRequest("ObjectAngle").real(90).assign(*line));
    // Half a metre is 10 pixels up at the frame's scale.
    line->curve()->setBaseHeight(0.5);
    std::vector<std::string> titles;
    const auto posed = read(*line, "SegmentsTable", &titles);
    EXPECT_EQ(titles, (std::vector<std::string>{"Anchor point X", "Anchor point Y",
                                                "Anchor point Z", "Angle", "Length", "Radius",
                                                "Center X", "Center Y", "Center Z", "Arc angle"}));
    ASSERT_EQ(posed.size(), 3u);
    const PolyCurvePointArray& shown = line->curve()->points();
    for (std::size_t r = 0; r < posed.size(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(posed[r][0], 100 + shown[std::int32_t(r)].coord.x, 1e-9);
        EXPECT_NEAR(posed[r][1], 100 + shown[std::int32_t(r)].coord.y, 1e-9);
        EXPECT_NEAR(posed[r][3], shown[std::int32_t(r)].directionAngle * 180 / pi, 1e-9);
        // Counted from 0, columns 5 to 9 are the radius, the three centre coordinates and the arc
        // angle.
        for (std::size_t c = 5; c < 10; ++c)
            EXPECT_TRUE(std::isnan(posed[r][c])) << "a straight segment has no arc cells";
    }
    EXPECT_NEAR(posed[0][3], 90, 1e-9);
    EXPECT_NEAR(posed[1][4], 20, 1e-9);
    const auto plain = read(*line, "Stützpunkte");
    ASSERT_EQ(plain.size(), 3u);
    // The columns are X, Y, height, direction and length. The object's position is included, but
    // its turn is not: the first direction stays 0 although the object stands at 90 degrees. The
    // last row ends the curve, so its length is 0.
    const double expected[][5] = {
        {100, 100, 10, 0, 20}, {120, 100, 10, pi / 2, 20}, {120, 120, 10, 0, 0}};
    for (std::size_t r = 0; r < 3; ++r)
        for (std::size_t c = 0; c < 5; ++c)
            EXPECT_NEAR(plain[r][c], expected[r][c], 1e-9) << r << " " << c;
    NwObjRequest held("CornerPoints");
    ASSERT_TRUE(held.call(*line));
    EXPECT_EQ(held.ownership(), 1);
}

// What one curve reads another takes: the same segments, the object staying where it is for
// corner points, and moved to the first row for a segments table.
TEST_F(PointTables, ATableReadBackGivesTheSegmentsAgain) {
    line->setSegments(PolycurveData({{}, {0, 0, 1, 0}, {0, pi / 2, -1, 0}, {-pi / 4, 0, 2, 0}}));
    for (const char* member : {"CornerPoints", "SegmentsTable"}) {
        SCOPED_TRACE(member);
        NwObjRequest request(member);
        ASSERT_TRUE(request.call(*line));
        // The table is reached through the request's result, and the request stays in scope until
        // the other line has been given it. The cast is needed because the result is handed out as
        // const while the argument is not.
        auto* table = const_cast<List*>(request.result().getList());
        ASSERT_NE(table, nullptr);
        Line* other = addLine(300, 50);
        NwObjRequest assign(member);
        ASSERT_TRUE(assign.list(table).assign(*other));
        EXPECT_EQ(assign.error(), 0u);
        const PolycurveData& got = *other->curve()->segments();
        const PolycurveData& want = *line->curve()->segments();
        ASSERT_EQ(got.count(), want.count());
        // Starts at 1, since entry 0 stands for no segment. Three segments make a count of 4.
        for (std::int32_t i = 1; i < got.count(); ++i) {
            EXPECT_NEAR(got[i].turnAngle, want[i].turnAngle, 1e-3) << i;
            EXPECT_NEAR(got[i].arcAngle, want[i].arcAngle, 1e-3) << i;
            EXPECT_NEAR(got[i].lengthOrRadius, want[i].lengthOrRadius, 1e-3) << i;
        }
        // The other line starts at (300, 50). The corner points leave it there, while the segments
        // table takes it to its first row, (100, 100).
        const bool moves = std::string(member) == "SegmentsTable";
        EXPECT_EQ(other->positionX(), moves ? 100 : 300);
        EXPECT_EQ(other->positionY(), moves ? 100 : 50);
        EXPECT_TRUE(other->curve()->isLocal(PolyCurve::localSegments));
    }
}

// Heights read from a table are whole pixels; the arc-flag layout fits an arc through the next
// point.
TEST_F(PointTables, HeightsAreWholePixelsAndArcFlagsMakeArcs) {
    auto heights = tableOf({{100, 100, 0, 0, 20}, {120, 100, 2.6, 0, 0}},
                           {ldtReal, ldtReal, ldtReal, ldtReal, ldtReal});
    ASSERT_EQ(write(*line, "SegmentsTable", *heights), 0u);
    const PolycurveData& straight = *line->curve()->segments();
    ASSERT_EQ(straight.count(), 2);
    // The height of 2.6 pixels becomes 3, which at 0.05 metres a pixel is 0.15; unrounded it would
    // be 0.13.
    EXPECT_NEAR(straight[1].heightDelta, 3 * 0.05, 1e-9);

    // The third column is Boolean and flags the first point as the start of an arc. The end lies
    // 20 pixels across and 20 down, which a quarter circle of 20 pixels' radius spans: radius 1 in
    // the segment data.
    auto arcs =
        tableOf({{100, 100, 1, 0}, {120, 120, 0, 0}}, {ldtReal, ldtReal, ldtBoolean, ldtReal});
    ASSERT_EQ(write(*line, "SegmenteTabelle", *arcs), 0u);
    const PolycurveData& arc = *line->curve()->segments();
    ASSERT_EQ(arc.count(), 2);
    EXPECT_NEAR(arc[1].radius(), 1, 1e-6);
    // The absolute value leaves open to which side the arc bends.
    EXPECT_NEAR(std::fabs(arc[1].arcAngle), pi / 2, 1e-6);
}

TEST_F(PointTables, TablesOfAnotherLayoutOrPointCountAreRefused) {
    auto* corner = new NwCorner(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(frame->insertChild(corner, false));
    corner->setCurveActive(true);
    // Copies, not references, so that they keep the state from before the refused writes.
    const PolycurveData cornerBefore = *corner->curve()->segments();
    const PolycurveData lineBefore = *line->curve()->segments();
    // Both tables have the same four Real columns and differ in the number of rows: two are too
    // many for the corner, one is too few for the line.
    auto twoRows = tableOf({{0, 0, 0, 20}, {20, 0, 0, 0}}, {ldtReal, ldtReal, ldtReal, ldtReal});
    auto oneRow = tableOf({{0, 0, 0, 20}}, {ldtReal, ldtReal, ldtReal, ldtReal});
    auto sixColumns =
        tableOf({{0, 0, 0, 20, 0, 0}, {20, 0, 0, 0, 0, 0}}, std::vector<std::uint8_t>(6, ldtReal));
    auto arcFlags = tableOf({{100, 100, 1}, {120, 120, 0}}, {ldtReal, ldtReal, ldtBoolean});
    struct Case {
        const char* what;
        NwObj* object;
        const char* member;
        Table* table;
    };
    const Case cases[] = {
        {"two corner points on a corner", corner, "CornerPoints", twoRows.get()},
        {"one point", line, "SegmentsTable", oneRow.get()},
        {"six columns", line, "CornerPoints", sixColumns.get()},
        {"arc flags as corner points", line, "CornerPoints", arcFlags.get()},
    };
    // Wrong layout and wrong point count give the same error number. After each case both objects
    // are compared, so a write that reached the one not addressed would show too.
    for (const Case& c : cases) {
        EXPECT_EQ(write(*c.object, c.member, *c.table), 8755u) << c.what;
        EXPECT_EQ(*corner->curve()->segments(), cornerBefore) << c.what;
        EXPECT_EQ(*line->curve()->segments(), lineBefore) << c.what;
    }
    // A plain number in place of a table must also set an error and leave the segments alone;
    // which error is left open.
    NwObjRequest number("SegmentsTable");
    ASSERT_TRUE(number.integer(3).assign(*line));
    EXPECT_NE(number.error(), 0u) << "not a table";
    EXPECT_EQ(*line->curve()->segments(), lineBefore);
}

} // namespace
