// The import of a PLC symbol list into an OPC DA item table: inputs, outputs and flags of the
// four bit and word types become items of the file's group, others are skipped, a symbol is
// taken once, only outputs get the changed-value method; a missing file changes nothing.
#include "KorvantCore/comm/OPCItemListImport.h"

#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace {

using Value = TransientObject;
using Columns = OPCItemTable;

// One row of a group table reduced to plain values, so that a whole group compares in a single
// EXPECT_EQ. An empty control means that the cell held no path variable, which differs from a path
// variable with an empty path.
struct Item {
    std::string id;
    std::string type;
    std::string alias;
    std::optional<std::string> control;
    bool operator==(const Item&) const = default;
};

// gtest prints mismatching items through this operator. It finds it by argument-dependent lookup,
// so the operator has to stay in the namespace of Item.
std::ostream& operator<<(std::ostream& out, const Item& item) {
    return out << "{" << item.id << ", " << item.type << ", " << item.alias << ", "
               << item.control.value_or("(none)") << "}";
}

// A cell of another kind and a string cell with a null pointer both give "", so an unset cell and
// an empty text look alike to the callers. The null check matters because a std::string must not
// be built from a null pointer.
std::string stringCell(const List& table, std::int32_t column, std::int32_t row) {
    Value cell;
    table.getCell(column, row, cell);
    return cell.getKind() == Value::kindString && cell.getString() ? cell.getString() : "";
}

// Rows count from 1 and the last used row is included; a group without rows gives an empty vector.
std::vector<Item> itemsOf(const List& group) {
    std::vector<Item> items;
    for (std::int32_t row = 1; row <= group.lastUsedRow(); ++row) {
        Value control;
        group.getCell(Columns::controlColumn, row, control);
        std::optional<std::string> path;
        if (control.getKind() == Value::kindPathVar && control.getPathVar())
            path = control.getPathVar()->getPath();
        items.push_back({stringCell(group, Columns::itemIdColumn, row),
                         stringCell(group, Columns::typeColumn, row),
                         stringCell(group, Columns::aliasColumn, row), path});
    }
    return items;
}

// Each test gets its own temporary folder and an item table that has the group columns but no
// rows.
class OPCItemListImportTest : public ObjectModelTest {
protected:
    void SetUp() override {
        ObjectModelTest::SetUp();
        items.setName(OPCItemTable::tableName);
        TableColumnSpec(&items, OPCItemTable::groupColumns).apply();
    }
    // Binary mode keeps the "\r\n" and "\n" of the content as given on every platform. The unnamed
    // stream is destroyed at the end of its statement, so the file is closed before the path is
    // handed to an import.
    std::string writeFile(const std::string& name, const std::string& content) {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // Finds the group by name, where row 0 means not found. It does not check that the table holds
    // just this group; tests that need that compare lastUsedRow themselves.
    List& onlyGroup(const char* name) {
        const std::int32_t row = Columns::findGroupRow(items, name);
        EXPECT_NE(row, 0) << name;
        return *Columns::groupTableAt(items, row);
    }

    TempFolder folder;
    Table items{nullptr, List::copyMode};
};

TEST(OPCItemTypes, NamesAndCodesAnswerEachOtherAndUnknownsGiveNoType) {
    struct Case {
        const char* name;
        std::uint32_t code;
    };
    for (const Case c :
         {Case{"Int1", 16}, Case{"Int2", 2}, Case{"Int4", 3}, Case{"Real4", 4}, Case{"Real8", 5},
          Case{"Boolean", 11}, Case{"Time", 29}, Case{"String", 8}}) {
        EXPECT_EQ(OPCItemTypes::codeOf(c.name), c.code) << c.name;
        EXPECT_STREQ(OPCItemTypes::nameOf(c.code), c.name) << c.code;
    }
    // The lookup takes whole names in exact case: "int1" differs from "Int1" only in case, and
    // "Real" is merely the start of "Real4". "BOOL" is a type word of the symbol lists, which the
    // import has to translate to "Boolean" first.
    for (const char* unknown : {"", "int1", "BOOL", "Real"})
        EXPECT_EQ(OPCItemTypes::codeOf(unknown), OPCItemTypes::noType) << unknown;
    EXPECT_EQ(OPCItemTypes::codeOf(nullptr), OPCItemTypes::noType);
    // 0 and 1 lie below the smallest known code, 7 falls in the gap between 5 and 8, and 19 in the
    // gap between 16 and 29.
    for (const std::uint32_t code : {0u, 1u, 7u, 19u})
        EXPECT_EQ(OPCItemTypes::nameOf(code), nullptr) << code;
}

TEST_F(OPCItemListImportTest, TakesInputsOutputsAndFlagsOfTheFourTypesIntoTheFilesGroup) {
    // Six of these ten lines become items. Valve is dropped for its area letter Q, Temp for the
    // type REAL, Broken for its missing type field, and the blank line holds nothing. Start has a
    // fourth field, which does not hinder it.
    const std::string path =
        writeFile("Press.Line1.sdf", "\"Start\",\"E 1.0\",\"BOOL\",\"start button\"\r\n"
                                     "\"Motor\",\"A 4.0\",\"BOOL\"\r\n"
                                     "\"Speed\",\"AW 10\",\"WORD\"\r\n"
                                     "\"Count\",\"MD 20\",\"DWORD\"\r\n"
                                     "\"Level\",\"EB 2\",\"BYTE\"\r\n"
                                     "\"Valve\",\"Q 4.0\",\"BOOL\"\r\n"
                                     "\"Temp\",\"MD 24\",\"REAL\"\r\n"
                                     "\"Broken\",\"E 2.0\"\r\n"
                                     "\r\n"
                                     "\"Lamp\",\"A 5.1\",\"BOOL\"");
    ASSERT_TRUE(OPCItemListImport("PLC1:", "Handler").importFile(items, path));
    ASSERT_EQ(items.lastUsedRow(), 1);
    Value rate;
    // The kind is checked along with the value, to show that the import stored an integer 0 and
    // did not leave the cell unset.
    items.getCell(Columns::updateRateColumn, 1, rate);
    EXPECT_EQ(rate.getKind(), Value::kindInteger);
    EXPECT_EQ(rate.getInteger(), 0);
    // Items keep the order of the file. An id is the prefix plus the address without its blank, so
    // "E 1.0" becomes "PLC1:E1.0". BOOL, BYTE, WORD and DWORD turn into Boolean, Int1, Int2 and
    // Int4, and only the addresses starting with A carry "Handler".
    const std::vector<Item> expected = {
        {"PLC1:E1.0", "Boolean", "Start", std::nullopt},
        {"PLC1:A4.0", "Boolean", "Motor", "Handler"},
        {"PLC1:AW10", "Int2", "Speed", "Handler"},
        {"PLC1:MD20", "Int4", "Count", std::nullopt},
        {"PLC1:EB2", "Int1", "Level", std::nullopt},
        // the last line counts though the file ends without a line end
        {"PLC1:A5.1", "Boolean", "Lamp", "Handler"},
    };
    EXPECT_EQ(itemsOf(onlyGroup("Press")), expected);
}

TEST_F(OPCItemListImportTest, TheGroupColumnGetsTheItemLayoutAsTableFormat) {
    // Fields may also come without quotes, and an empty prefix and method name are accepted.
    ASSERT_TRUE(OPCItemListImport("", "").importFile(items, writeFile("P.sdf", "a,E1,BOOL\n")));
    // The cast gives null when the column has no prototype or one that is not a list, so the
    // assertion below has to come before any use.
    const auto* prototype = dynamic_cast<const List*>(
        items.format()->getColumnPrototype(OPCItemTable::groupTableColumn));
    ASSERT_NE(prototype, nullptr);
    // The only imported item is a BOOL, so "Int1" has to come from the item layout and not from
    // the file.
    EXPECT_EQ(stringCell(*prototype, OPCItemTable::typeColumn, 1), "Int1");
    for (const TableColumnSpec::Row& column : OPCItemTable::itemColumns)
        EXPECT_EQ(prototype->format()->getColumnDataType(column.column), column.dataType)
            << column.column;
    EXPECT_STREQ(prototype->format()->getColumnFormatString(OPCItemTable::typeColumn),
                 OPCItemTypes::choiceText);
}

TEST_F(OPCItemListImportTest, ASymbolTheGroupHoldsIsNotTakenAgain) {
    const std::string path = writeFile("Press.sdf", "\"Start\",\"E 1.0\",\"BOOL\"\n");
    const OPCItemListImport import("PLC1:", "");
    ASSERT_TRUE(import.importFile(items, path));
    // Press.txt leads to the same group as Press.sdf because the extension is not part of the
    // name. Start keeps its first address E1.0 though this file gives E 9.9, and of the two Stop
    // lines within the file the first one wins.
    ASSERT_TRUE(import.importFile(items, writeFile("Press.txt", "Start,E 9.9,BOOL\n"
                                                                "Stop,E 1.1,BOOL\n"
                                                                "Stop,E 1.2,BOOL\n")));
    EXPECT_EQ(items.lastUsedRow(), 1) << "both files name the group Press";
    const std::vector<Item> expected = {{"PLC1:E1.0", "Boolean", "Start", std::nullopt},
                                        {"PLC1:E1.1", "Boolean", "Stop", std::nullopt}};
    EXPECT_EQ(itemsOf(onlyGroup("Press")), expected);
}

// Groups stand in the order of their import, One in row 1 and Two in row 2. With an empty prefix
// the id is the bare address.
TEST_F(OPCItemListImportTest, AnotherFileAddsItsGroupAfterTheLastRow) {
    ASSERT_TRUE(OPCItemListImport("", "").importFile(items, writeFile("One.sdf", "a,E1,BOOL\n")));
    ASSERT_TRUE(OPCItemListImport("", "").importFile(items, writeFile("Two.sdf", "b,M1,BYTE\n")));
    EXPECT_EQ(Columns::findGroupRow(items, "One"), 1);
    EXPECT_EQ(Columns::findGroupRow(items, "Two"), 2);
    EXPECT_EQ(itemsOf(onlyGroup("Two")), (std::vector<Item>{{"M1", "Int1", "b", std::nullopt}}));
}

TEST_F(OPCItemListImportTest, AMissingFileChangesNothing) {
    EXPECT_FALSE(OPCItemListImport("PLC1:", "").importFile(items, (folder / "none.sdf").string()));
    // A folder exists as a path but has no lines to read, and it has to fail like a missing file.
    // The row count of 0 then shows that neither attempt left an empty group behind.
    EXPECT_FALSE(OPCItemListImport("PLC1:", "").importFile(items, folder.path().string()));
    EXPECT_EQ(items.lastUsedRow(), 0);
}

// This table skips the group layout that SetUp gives to items and has a single integer column, so
// the import itself has to provide the place for the group table.
TEST_F(OPCItemListImportTest, AnEmptyTableOfOtherColumnsGetsAGroupColumn) {
    Table plain(nullptr, List::copyMode);
    plain.setColumnDataType(1, ListDataType::ldtInteger);
    ASSERT_TRUE(OPCItemListImport("", "").importFile(plain, writeFile("Press.sdf", "a,E1,BOOL\n")));
    const std::int32_t row = Columns::findGroupRow(plain, "Press");
    ASSERT_EQ(row, 1);
    EXPECT_EQ(itemsOf(*Columns::groupTableAt(plain, row)),
              (std::vector<Item>{{"E1", "Boolean", "a", std::nullopt}}));
}

TEST_F(OPCItemListImportTest, ReadingStopsAtTheFirstOverlongLine) {
    List& group = *Columns::appendGroup(items, "G");
    // The line of 149 characters is no valid symbol and is merely skipped, so b is still read. The
    // line of 150 ends the reading, so c is never reached and the returned count of added items is
    // 2.
    std::istringstream lines("a,E1,BOOL\n" + std::string(149, 'x') + "\nb,E2,BOOL\n" +
                             std::string(150, 'y') + "\nc,E3,BOOL\n");
    EXPECT_EQ(OPCItemListImport("", "").importLines(group, lines), 2);
    EXPECT_EQ(group.lastUsedRow(), 2);
    EXPECT_EQ(stringCell(group, Columns::aliasColumn, 2), "b");
}

TEST_F(OPCItemListImportTest, TypeCellsThatNameNoTypeTurnGreyAfterAChange) {
    List& group = *Columns::appendGroup(items, "G");
    std::istringstream lines("a,E1,BOOL\nb,E2,BOOL\n");
    ASSERT_EQ(OPCItemListImport("", "").importLines(group, lines), 2);
    Value cell;
    // "Bool" is close to "Boolean" but names no item type. Row 1 keeps its imported "Boolean",
    // which shows that the marking is decided cell by cell.
    cell.setString("Bool");
    group.setCell(Columns::typeColumn, 2, cell, false);
    Columns::markUntypedItems(group, nullptr);
    const auto colour = [&](std::int32_t row) {
        return static_cast<std::uint32_t>(group.format()->getAttribute(
            Columns::typeColumn, row, FormatChange::cellFieldColour, false));
    };
    EXPECT_NE(colour(1), Columns::greyCellColour);
    EXPECT_EQ(colour(2), Columns::greyCellColour);
}

// The folders are cut off first, then everything from the first dot on, not the last:
// "Press.Line1.sdf" gives "Press". A name without a dot is kept whole, and one that begins with a
// dot gives an empty group name.
TEST(OPCItemListImport, TheGroupIsTheFileNameUpToItsFirstDot) {
    EXPECT_EQ(OPCItemListImport::groupNameOf("/data/Press.Line1.sdf"), "Press");
    EXPECT_EQ(OPCItemListImport::groupNameOf("Symbols"), "Symbols");
    EXPECT_EQ(OPCItemListImport::groupNameOf("/data/.sdf"), "");
}

} // namespace
