/*
 * Checks the robot's table of stations and angles, both in memory and as text in an object file.
 * The fixture's write and read share one text file, so read parses whatever was written last and
 * needs a write before it. Stations are kept as paths, so the tests that look up objects place
 * real stations in the frame, while the others get by with bare names.
 */
#include "KorvantCore/blocks/RobotAngleTable.h"

#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class RobotAngleTableTest : public ModelTest {
protected:
    std::string write(const RobotAngleTable& table) {
        return file.write([&](ObjFileWriter& writer) { table.writeTo(writer); });
    }
    // Reads a table written by `write`, its keyword first.
    bool read(RobotAngleTable& table) {
        // The keyword is consumed here because readFrom starts behind it, at the count. The check
        // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a
        // value.
        ObjFileReader& reader = file.read();
        const char* keyword = reader.peekKeyword();
        EXPECT_STREQ(keyword, RobotAngleTable::keyword);
        reader.consumeKeyword();
        return table.readFrom(reader);
    }

    KeywordTextFile file;
};

TEST_F(RobotAngleTableTest, StationsAreFoundByTheObjectTheirPathNames) {
    Place* a = add<Place>("A");
    Place* b = add<Place>("B");
    Place* c = add<Place>("C");
    RobotAngleTable table;
    table.append("A", 1.5);
    table.append("", 0);
    table.append("B", 3);
    EXPECT_EQ(table.indexOf(a, frame), 0);
    EXPECT_EQ(table.indexOf(b, frame), 2) << "a void station names nothing";
    EXPECT_EQ(table.indexOf(c, frame), -1);
    // A null object must not match the void row, although that row names no object either.
    EXPECT_EQ(table.indexOf(nullptr, frame), -1);
}

TEST_F(RobotAngleTableTest, ResizingFillsWithVoidStationsAtAngleZeroAndDropsFromTheEnd) {
    Place* a = add<Place>("A");
    RobotAngleTable table;
    table.append("A", 1.5);
    table.resize(3);
    ASSERT_EQ(table.count(), 3);
    EXPECT_TRUE(table.at(2).station.isVoid());
    EXPECT_EQ(table.at(2).angle, 0);
    table.resize(1);
    ASSERT_EQ(table.count(), 1);
    EXPECT_EQ(table.at(0).station.resolveObject(frame), a);
    EXPECT_EQ(table.at(0).angle, 1.5);
}

TEST_F(RobotAngleTableTest, TablesAreEqualWithEqualStationsAndIdenticalAngles) {
    RobotAngleTable first;
    first.append("A", 1.5);
    RobotAngleTable second;
    EXPECT_FALSE(first == second);
    second.append("A", 1.5);
    EXPECT_TRUE(first == second);
    // Angles are compared without a tolerance: a difference of 0.0000001 already makes the tables
    // unequal.
    second.at(0).angle = 1.5000001;
    EXPECT_FALSE(first == second);
    second.at(0).angle = 1.5;
    second.at(0).station.assignText("B");
    EXPECT_FALSE(first == second);
}

TEST_F(RobotAngleTableTest, AnEmptyTableWritesTheCountZero) {
    EXPECT_EQ(write(RobotAngleTable()), "\nrb_angleTable 0\n");
}

TEST_F(RobotAngleTableTest, TheTextReadWritesTheSameTextAgain) {
    RobotAngleTable table;
    // The angles use the full precision of a double, so the exact comparison below holds only if
    // the writer prints enough digits to restore them.
    table.append("A", 1.5707963267948966);
    table.append("", 0);
    table.append("B", 3.141592653589793);
    const std::string first = write(table);
    RobotAngleTable copy;
    ASSERT_TRUE(read(copy));
    EXPECT_TRUE(copy == table);
    EXPECT_EQ(write(copy), first);
}

TEST_F(RobotAngleTableTest, ACountThatTheTextDoesNotBackIsRefused) {
    // The text holds one row. A count of -1 is no valid count and 2 promises a row that is not
    // there; both must give the same error and leave the table empty.
    for (const char* count : {"-1", "2"}) {
        file.write([&](ObjFileWriter& writer) {
            writer.writeKeyword(RobotAngleTable::keyword);
            writer.writeRaw(" ", 1);
            writer.writeRaw(count, std::strlen(count));
            // The 8 is the length of the raw text: a space, three characters for the quoted A,
            // another space and three for 1.5.
            writer.writeRaw(" \"A\" 1.5", 8);
        });
        ObjFileReader& reader = file.read();
        EXPECT_STREQ(reader.peekKeyword(), RobotAngleTable::keyword);
        reader.consumeKeyword();
        RobotAngleTable table;
        EXPECT_FALSE(table.readFrom(reader)) << count;
        EXPECT_EQ(table.count(), 0) << count;
        EXPECT_EQ(reader.formatError(), ObjFileReader::FormatError::countOutOfRange) << count;
    }
}

} // namespace
