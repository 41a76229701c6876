// The facade's answers about the cells of a list that a grid shows: the data type of a column
// and a double click that opens the object an object cell holds.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The table gives each kind of cell a known place, and the recording dialogs note which objects
// are opened instead of showing windows. TearDown takes the recorder out again before the member
// goes away.
class ListCellFacadeTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ObjectDialogWindows::install(&dialogs);
        machine = add<Machine>("Machine");
        // Column 1 holds objects, column 2 numbers; row 1 names the machine, row 2 nothing.
        table.setColumnDataType(1, ldtObject);
        table.setColumnDataType(2, ldtInteger);
        TransientObject cell;
        // An object cell is filled from the path as text. value() throws if the machine has no
        // path, which ends the setup instead of leaving the cell empty unnoticed.
        cell.setPathFromText(machine->getPath().value().c_str());
        table.setCell(1, 1, cell, false);
        table.setCellInteger(1, 2, 7);
        link = table.getObjLink();
    }
    void TearDown() override {
        link->forgetIt();
        ObjectDialogWindows::install(nullptr);
        ModelTest::TearDown();
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    RecordingDialogs dialogs;
    Table table{nullptr, List::copyMode};
    Machine* machine = nullptr;
    ObjLink* link = nullptr;
};

// List columns count from 1. With the row index hidden, grid column 1 is list column 2, the
// numbers; with it shown, grid column 0 is the index itself and grid column 1 is list column 1,
// the objects. The same grid column thus has different types depending on the format's flags.
// Where there is no column or no list, the answer is 0.
TEST_F(ListCellFacadeTest, AGridColumnIsTheListsColumnAfterTheIndexColumnsTheListHides) {
    const struct {
        const char* name;
        std::uint8_t flags;
        int gridColumn;
        std::uint8_t type;
    } cases[] = {
        {"row index hidden: grid column 0 is the first column", 0, 0, ldtObject},
        {"row index hidden", 0, 1, ldtInteger},
        {"row index shown: grid column 1 is the first column", ListFormat::rowIndexFlag, 1,
         ldtObject},
        {"row index shown", ListFormat::rowIndexFlag, 2, ldtInteger},
    };
    for (const auto& c : cases) {
        table.format()->setFlags(c.flags);
        EXPECT_EQ(api.GetColumnDataType(link, c.gridColumn), c.type) << c.name;
    }
    EXPECT_EQ(api.GetColumnDataType(nullptr, 0), 0);
    EXPECT_EQ(api.GetColumnDataType(link, std::numeric_limits<int>::max()), 0)
        << "no list column follows the last one an int numbers";
    // A valid link to something other than a list is a different case from a null link and has to
    // be turned down by the kind of object. The facade hands this link out and takes it back.
    ObjLink* machineLink = api.GetObjLink(machine);
    EXPECT_EQ(api.GetColumnDataType(machineLink, 0), 0) << "a machine is no list";
    api.ForgetObjLink(machineLink);
}

TEST_F(ListCellFacadeTest, ADoubleClickOnAnObjectCellOpensTheObjectItNames) {
    // Both indexes are hidden, so grid position 0, 0 is column 1, row 1 of the list. For the
    // largest int, the step from grid to list would give a number that an int cannot hold; such a
    // click has to be refused before that.
    table.format()->setFlags(0);
    const struct {
        const char* name;
        int gridColumn, gridRow;
        bool opened;
    } cases[] = {
        {"the machine's cell", 0, 0, true},
        {"an empty object cell", 0, 1, false},
        {"a number cell", 1, 0, false},
        {"outside the list", 40, 900, false},
        {"past the last column an int numbers", std::numeric_limits<int>::max(), 0, false},
        {"past the last row an int numbers", 0, std::numeric_limits<int>::max(), false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the record holds only what this double click opened. A refused
        // click has to leave it empty as well as return false.
        dialogs.opened.clear();
        EXPECT_EQ(api.ListDblClick(link, c.gridColumn, c.gridRow, 10, 10), c.opened) << c.name;
        EXPECT_EQ(dialogs.opened,
                  c.opened ? std::vector<const NwObj*>{machine} : std::vector<const NwObj*>{})
            << c.name;
    }
    EXPECT_FALSE(api.ListDblClick(nullptr, 0, 0, 0, 0));
}

} // namespace
