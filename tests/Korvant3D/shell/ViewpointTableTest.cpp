// The viewpoints of the open 3D windows that a model remembers, as methods read them: a table
// of thirteen headed columns, one row a viewpoint in the order of the root's list.
#include "Korvant3D/model/ViewpointTable.h"

#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/RootObject.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/Korvant3D/shell/EngineModelFixture.h"

#include <string>
#include <vector>

namespace {

class ViewpointTables : public EngineModelTest {
protected:
    // The engine has to be running before a test uses currentRoot or facade; if it does not start,
    // the test stops here.
    void SetUp() override {
        EngineModelTest::SetUp();
        ASSERT_TRUE(startEngine());
    }
    // Replaces the root's whole list, so an empty vector clears it. The cast relies on this
    // attribute being an AttrCameraDataArray.
    void setRecords(const std::vector<CameraData>& records) {
        static_cast<AttrCameraDataArray*>(
            currentRoot->attribute(RootObject::lastViewpointAttribute))
            ->set(records);
    }
    // The cells of a row, apart by "|".
    static std::string rowText(Table& table, int row) {
        std::string text;
        // Columns count from 1, and row 0 holds the headings.
        for (int column = 1; column <= ViewpointTable::columnCount; ++column) {
            TransientObject cell;
            table.getCell(column, row, cell);
            // Emptied for each cell, so a void cell adds just its "|" and not the text of the cell
            // before.
            char printed[200] = "";
            if (cell.getKind() != TransientObject::kindVoid)
                cell.printOn(printed, sizeof printed);
            text += std::string(printed) + "|";
        }
        return text;
    }
};

// Gives the fixed fields differing values, so that swapped columns show up in the tests.
CameraData record(double x, const char* path, const char* name, int zOrder, int mode) {
    CameraData viewpoint;
    viewpoint.position = {x, 2, 3};
    // The middle angle has no column: the table shows only the X and Z angles, so the 9 must not
    // turn up in column 4 or 5.
    viewpoint.rotation = {0.5, 9, -0.25};
    viewpoint.scenePath = path;
    viewpoint.name = name;
    viewpoint.windowTop = 10;
    viewpoint.windowLeft = 20;
    viewpoint.windowBottom = 310;
    viewpoint.windowRight = 420;
    viewpoint.zOrder = zOrder;
    viewpoint.windowMode = mode;
    return viewpoint;
}

TEST_F(ViewpointTables, EachViewpointIsARowUnderTheHeadings) {
    // The two records differ in each argument; the checks of single cells below read the second
    // one, in row 2.
    setRecords({record(1, "", "", 1, 0), record(-4, "Line.Cell", "Front", 0, 2)});
    TransientObject value;
    facade->getLastViewpoints(&value);
    Table* table = value.getTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->lastUsedRow(), 2);
    EXPECT_EQ(rowText(*table, 0),
              "Scene Position x|Scene Position y|Scene Position z|Scene Rotation X Angle|Scene "
              "Rotation Z Angle|Scene Path / Name / Object Path scenePath|Scene Path / Name / "
              "Object Path name|Window Position top|Window Position left|Window Position "
              "bottom|Window Position right|Window Position zOrder|Window Mode|");
    // One type a column, in order: three lengths, two reals, two strings and six integers. The
    // array counts from 0 and the columns from 1, hence column - 1.
    const std::uint8_t types[] = {ldtLength,  ldtLength,  ldtLength,  ldtReal,    ldtReal,
                                  ldtString,  ldtString,  ldtInteger, ldtInteger, ldtInteger,
                                  ldtInteger, ldtInteger, ldtInteger};
    for (int column = 1; column <= ViewpointTable::columnCount; ++column)
        EXPECT_EQ(table->cellFormatType(column, 1), types[column - 1]) << column;
    TransientObject cell;
    // The column comes first, then the row: this is the x position, -4, of the second viewpoint.
    table->getCell(1, 2, cell);
    EXPECT_DOUBLE_EQ(cell.numericValue(), -4);
    table->getCell(5, 2, cell);
    EXPECT_DOUBLE_EQ(cell.numericValue(), -0.25);
    table->getCell(6, 2, cell);
    EXPECT_STREQ(cell.getString(), "Line.Cell");
    table->getCell(7, 2, cell);
    EXPECT_STREQ(cell.getString(), "Front");
    // Columns 8 to 13 hold top, left, bottom, right, zOrder and mode, so column 8 takes the first
    // entry.
    const int integers[] = {10, 20, 310, 420, 0, 2};
    for (int column = 8; column <= 13; ++column) {
        table->getCell(column, 2, cell);
        EXPECT_EQ(cell.getInteger(), integers[column - 8]) << column;
    }
}

TEST_F(ViewpointTables, MethodsReadTheViewpointsOfTheRoot) {
    setRecords({record(7, "", "Top", 0, 1)});
    // The index is column, then row: [7, 1] is the first viewpoint's name. The English and the
    // German name both reach the table, and the integer mode in column 13 reads as the text "1".
    EXPECT_EQ(read("._3D.LastViewpoint[7, 1]", "any"), "Top");
    EXPECT_EQ(read("._3D.LetzteAnsicht[13, 1]", "any"), "1");
    // With no viewpoints the caller still gets a table, one without used rows, and not a null
    // pointer.
    setRecords({});
    TransientObject value;
    facade->getLastViewpoints(&value);
    ASSERT_NE(value.getTable(), nullptr);
    EXPECT_EQ(value.getTable()->lastUsedRow(), 0);
}

} // namespace
