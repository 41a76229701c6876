/*
 * Checks how the table-driven time generators judge a table and how they lay it out. Parsing
 * returns a message for a table that is missing or has the wrong layout, and a flag tells whether
 * formatting is offered. formatTable then sets columns, types and indexes so that the same
 * generator parses the table without complaint. The tests start from layouts that do not fit, so a
 * formatting without effect would fail.
 */
#include "KorvantCore/events/TableGenerator.h"

#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/MatrixGenerator.h"
#include "KorvantCore/events/PlaceDepGenerator.h"
#include "KorvantCore/events/TypeDepGenerator.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "tests/KorvantCore/events/EmpiricalTables.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace msg = DistributionMessages;

namespace {

class TableGeneratorTest : public EmpiricalTables {};

// The downcast is unchecked, so kind must be one for which create makes a TableGenerator, as 10,
// 11 and 21 are used here. The caller owns the result.
std::unique_ptr<TableGenerator> tableKind(int kind) {
    return std::unique_ptr<TableGenerator>(
        static_cast<TableGenerator*>(TimeGenerator::create(kind)));
}

} // namespace

// A table that is missing cannot be formatted: only the kinds' own checks offer it.
TEST_F(TableGeneratorTest, OnlyATableThatIsThereIsOfferedForFormatting) {
    setTypes({ldtString});
    fillColumn(1, {});
    const struct {
        int kind;
        const char* text;
        int message;
        bool offered;
    } cases[] = {
        {10, "Elsewhere", msg::noTable, false},   {10, "T", msg::typeTableTooNarrow, true},
        {11, "Elsewhere", msg::noTable, false},   {11, "T", msg::tableNotOfTimes, true},
        {21, "T", msg::matrixNeedsIndexes, true},
    };
    for (const auto& c : cases) {
        auto generator = tableKind(c.kind);
        const char* cursor = c.text;
        // Reset for each row, so a parse that leaves the flag alone counts as not offering.
        bool offered = false;
        EXPECT_EQ(generator->parseParameters(cursor, drawing, &offered), c.message) << c.kind;
        EXPECT_EQ(offered, c.offered) << c.kind << " " << c.text;
    }
}

TEST_F(TableGeneratorTest, FormattingGivesEachKindTheTableItChecksFor) {
    setTypes({ldtReal, ldtString});
    table().format()->setMaxColumn(2);
    auto typeDependent = tableKind(10);
    typeDependent->setTablePath("T");
    typeDependent->formatTable(drawing);
    EXPECT_EQ(table().format()->getColumnDataType(1), ldtString);
    EXPECT_EQ(table().format()->getColumnDataType(2), ldtTime);
    const char* cursor = "T";
    EXPECT_EQ(typeDependent->parseParameters(cursor, drawing, nullptr), msg::none);

    // The matrix takes over the table as kind 10 left it, so column 1 has to change from string to
    // time.
    auto matrix = tableKind(21);
    matrix->setTablePath("T");
    matrix->formatTable(drawing);
    EXPECT_TRUE(table().format()->hasRowIndex());
    EXPECT_TRUE(table().format()->hasColumnIndex());
    EXPECT_EQ(table().format()->getColumnDataType(1), ldtTime);
    cursor = "T";
    EXPECT_EQ(matrix->parseParameters(cursor, drawing, nullptr), msg::none);
}

TEST_F(TableGeneratorTest, ThePlaceDependentLayoutFollowsTheStationsGridOfPlaces) {
    auto* station = new Machine(nullptr, NwObj::modeDerive);
    station->setName("Station", 4);
    ASSERT_TRUE(frame->insertChild(station, false));
    std::string error;
    ASSERT_TRUE(
        static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(station)).setDimensions(3, 2, error))
        << error;
    // Four columns, mostly strings, against a grid three places wide: both the size and the types
    // have to change.
    setTypes({ldtString, ldtReal, ldtString, ldtString});
    auto placeDependent = tableKind(11);
    placeDependent->setTablePath("T");
    // The station is passed instead of the drawing because the grid comes from it. Its sides, 3
    // and 2, differ, so swapped columns and rows would show.
    placeDependent->formatTable(station);
    EXPECT_EQ(table().format()->maxColumn(), 3);
    EXPECT_EQ(table().format()->maxRow(), 2);
    for (std::int32_t column = 1; column <= 3; ++column)
        EXPECT_EQ(table().format()->getColumnDataType(column), ldtTime) << column;
    const char* cursor = "T";
    EXPECT_EQ(placeDependent->parseParameters(cursor, station, nullptr), msg::none);
}
