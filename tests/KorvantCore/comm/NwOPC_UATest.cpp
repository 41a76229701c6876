// The OPC UA client object without a server: its settings and their inheritance, the table
// form of its groups and items, finding items, the member errors of an inactive object, the
// stored form and the status texts.
#include "KorvantCore/comm/OpcUaItemsTable.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/lists/FormatChange.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "tests/KorvantCore/comm/OpcUaClientFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using NwOPC_UATest = OpcUaClientTest;

// The first print writes the outcome of a comparison, so its line is a boolean and not the name
// itself; the other two write the attributes directly.
TEST_F(NwOPC_UATest, ANewObjectOwnsAnEmptyServerNameAndCollectsStatistics) {
    EXPECT_EQ(runText("print .Model.C.ServerName = \"\"\nprint .Model.C.StatisticsActive\n"
                      "print .Model.C.Active"),
              (Lines{"true", "true", "false"}));
    EXPECT_TRUE(client->ownsServerName());
    EXPECT_TRUE(client->ownsStatistics());
    // The first value tells which states the object can have, the second which it has now: active
    // is the one it knows, and a fresh object is not in it.
    EXPECT_EQ(client->supportedStateBits(), NwOPC_UA::activeStateBit);
    EXPECT_EQ(client->stateBits(), 0u);
}

// A derived object starts without its own flags and takes its origin's values, while a duplicate
// carries the flags over and stands alone. cloneObject returns a base pointer that the caller
// owns, hence the cast and the unique_ptr.
TEST_F(NwOPC_UATest, ADerivedObjectFollowsItsOriginUntilItsOwnValueIsSet) {
    std::unique_ptr<NwOPC_UA> derived(
        static_cast<NwOPC_UA*>(client->cloneObject(NwObj::modeDerive)));
    EXPECT_FALSE(derived->ownsServerName());
    std::unique_ptr<NwOPC_UA> duplicate(
        static_cast<NwOPC_UA*>(client->cloneObject(NwObj::modeDuplicate)));
    EXPECT_TRUE(duplicate->ownsServerName()) << "a duplicate keeps the own flags";
    ASSERT_EQ(runText(".Model.C.ServerName := \"opc.tcp://plant:4840\"\n"
                      ".Model.C.StatisticsActive := false"),
              Lines{});
    // The new values reach the derived object through this call. It is made explicitly so that the
    // checks below do not depend on what the assignments in the script do by themselves.
    client->propagateToDerivatives();
    EXPECT_STREQ(derived->serverName().getText(), "opc.tcp://plant:4840");
    EXPECT_FALSE(derived->statisticsActive());
    // Setting a value on the derived object makes it its own, so the propagation of "third" after
    // it must pass this object by. The order matters: the own value has to exist before the origin
    // changes again.
    derived->setServerName("opc.tcp://other:4840");
    client->setServerName("opc.tcp://third:4840");
    client->propagateToDerivatives();
    EXPECT_STREQ(derived->serverName().getText(), "opc.tcp://other:4840");
}

TEST_F(NwOPC_UATest, ACopyTakesDeepCopiesOfTheGroupsAndItems) {
    OpcUaItemGroup& group = addGroup("Line1", 2, 500, 0);
    addItem(group, "Temp", "Line1.Temp").control.assignText("React");
    std::unique_ptr<NwOPC_UA> copy(static_cast<NwOPC_UA*>(client->cloneObject(NwObj::modeCopy)));
    // The source is changed after the copy was taken. If both objects shared an item, the copy
    // would now show "changed" instead of "Line1.Temp".
    group.items[0].identifier = "changed";
    ASSERT_EQ(copy->groups().size(), 1u);
    const OpcUaItem& item = copy->groups()[0]->items.at(0);
    EXPECT_EQ(item.identifier, "Line1.Temp");
    EXPECT_STREQ(item.alias.getText(), "Temp");
    EXPECT_EQ(item.control.getPath().value_or(""), "React");
    // A copied group has to point back to the copy. An owner still naming the source would dangle
    // once the source is deleted.
    EXPECT_EQ(copy->groups()[0]->owner, copy.get());
    EXPECT_EQ(copy->groups()[0]->readInterval, 500);
}

// Both groups hold an item called "Temp", so the pointer that comes back tells which group was
// searched. Without a bar the search takes the first group with a match, here Line0.
TEST_F(NwOPC_UATest, ANameWithABarLooksOnlyInThatGroup) {
    OpcUaItemGroup& first = addGroup("Line0", 2);
    OpcUaItemGroup& second = addGroup("Line1", 2);
    OpcUaItem& anywhere = addItem(first, "Temp", "a");
    OpcUaItem& inLine1 = addItem(second, "Temp", "b");
    EXPECT_EQ(client->findItem("Temp"), &anywhere);
    EXPECT_EQ(client->findItem("Line1|Temp"), &inLine1);
    // An unknown group name gives null although "Temp" exists in two other groups: the search does
    // not fall back to the part after the bar.
    EXPECT_EQ(client->findItem("Line2|Temp"), nullptr);
    EXPECT_EQ(client->findItem("Pressure"), nullptr);
}

TEST_F(NwOPC_UATest, GetItemsWritesTheGroupsAndTheirItemTables) {
    // The arguments come back in the group table as column 2 (3, the namespace index), column 3
    // (1000, the read interval) and column 4 (200). Column 1 holds the nested item table.
    OpcUaItemGroup& group = addGroup("Line1", 3, 1000, 200);
    addItem(group, "Count", "42", OpcUa_IdentifierType_Numeric).dataType = OpcUaType_UInt32;
    addItem(group, "Name", "Line1.Name").control.assignText("React");
    addItem(group, "Odd", "Line1.Odd").dataType = OpcUaItem::unrecognizedType;
    Table& groups = table("T");
    ASSERT_EQ(runText(".Model.C.getItems(.Model.T)"), Lines{});
    EXPECT_EQ(groups.lastUsedRow(), 1);
    EXPECT_EQ(text(groups, 2, 1), "3");
    EXPECT_EQ(text(groups, 3, 1), "1000");
    EXPECT_EQ(text(groups, 4, 1), "200");
    const List& items = itemTable(groups, 1);
    // Columns 1 to 5 of an item table are identifier type, identifier, data type, alias and
    // control. The second row shows <void> in column 3 because no data type was set for that item.
    const Lines rows = {
        text(items, 1, 1) + "|" + text(items, 2, 1) + "|" + text(items, 3, 1) + "|" +
            text(items, 4, 1),
        text(items, 1, 2) + "|" + text(items, 3, 2) + "|" + text(items, 5, 2),
        text(items, 3, 3),
    };
    EXPECT_EQ(rows, (Lines{"Numeric|42|UInt32|Count", "String|<void>|React",
                           "(Unrecognized data type)"}));
    ListFormat* format = items.format();
    ASSERT_NE(format, nullptr);
    EXPECT_STREQ(format->getColumnFormatString(1), "String;Numeric;Guid")
        << "the identifier types are offered as choices";
    // Attributes are addressed by column, then row. Cell 3,3 is the unrecognized type and turns
    // red; cell 3,1 is the known UInt32 and gets the ordinary light grey.
    EXPECT_EQ(format->getAttribute(3, 3, FormatChange::cellFieldColour, false),
              OpcUaItemsTable::red);
    EXPECT_EQ(format->getAttribute(3, 1, FormatChange::cellFieldColour, false),
              OpcUaItemsTable::lightGrey);
}

TEST_F(NwOPC_UATest, ShowingAChangedTypeMarksItYellowOnce) {
    OpcUaItemGroup& group = addGroup("G", 2);
    OpcUaItem& item = addItem(group, "A", "a");
    item.dataType = OpcUaType_Double;
    // The flag asks for one yellow display. getItems clears it while writing the cell, so showing
    // the items also changes them, and a later call no longer sees the type as new.
    item.typeChanged = true;
    Table& groups = table("T");
    client->getItems(groups);
    EXPECT_EQ(
        itemTable(groups, 1).format()->getAttribute(3, 1, FormatChange::cellFieldColour, false),
        OpcUaItemsTable::yellow);
    EXPECT_FALSE(item.typeChanged);
}

TEST_F(NwOPC_UATest, SetItemsFollowsTheTableAndDropsRowsWithoutIdentifier) {
    addGroup("Old", 1);
    OpcUaItemGroup& template_ = addGroup("Line1", 2, 500);
    addItem(template_, "A", "a");
    Table& groups = table("T");
    client->getItems(groups);
    // The table has one row for each group in their order, so "Old" is row 1 and the item table of
    // "Line1" is row 2.
    List& items = itemTable(groups, 2);
    // The values go to columns 1 to 4: identifier type, identifier, data type, alias. Rows 2 and 4
    // have a blank or empty identifier and are dropped, so five rows leave three items: "x", "7"
    // and the Guid.
    const char* rows[][4] = {{"String", "x", "", "X"},
                             {"String", "  ", "", "Blank"},
                             {"Numeric", "7", "", "Seven"},
                             {"String", "", "", "Empty"},
                             {"Guid", "72962b91-fa75-4ae6-8d28-b404dc7daf63", "", "G"}};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 4; ++c)
            put(items, c + 1, r + 1, rows[r][c]);
    // This removes the item table of "Old" but leaves the rest of its row, which is enough for
    // setItems to drop the whole group.
    groups.clearCell(1, 1, false);
    // Guid identifiers are checked by the stack's parser.
    OpcUaStackBinding::setLibraryPath(OPCUA_STACK_DOUBLE);
    EXPECT_EQ(runText(".Model.C.setItems(.Model.T)"), Lines{});
    // The library path is static and outlives the test, so it is put back before the checks; a
    // failed ASSERT below would otherwise leave the double in place for later tests.
    OpcUaStackBinding::setLibraryPath("");
    ASSERT_EQ(client->groups().size(), 1u) << "a row without an item table drops its group";
    const OpcUaItemGroup& group = *client->groups()[0];
    EXPECT_STREQ(group.name.getText(), "Line1");
    EXPECT_EQ(group.readInterval, 500);
    ASSERT_EQ(group.items.size(), 3u);
    EXPECT_EQ(group.items[1].identifierType, OpcUa_IdentifierType_Numeric);
    EXPECT_STREQ(group.items[1].alias.getText(), "Seven");
    EXPECT_EQ(group.items[2].identifierType, OpcUa_IdentifierType_Guid);
    EXPECT_TRUE(group.items[0].subscribed);
}

// Both identifiers break the rule of their type: "12a" is not wholly a number and the other is no
// Guid. The message names the first one, with the group and the cell, and both items stay in the
// object so that the user can correct them.
TEST_F(NwOPC_UATest, SetItemsReportsTheFirstInvalidIdentifierAndKeepsTheItem) {
    OpcUaItemGroup& group = addGroup("Line1", 2);
    addItem(group, "A", "12a", OpcUa_IdentifierType_Numeric);
    addItem(group, "B", "not-a-guid", OpcUa_IdentifierType_Guid);
    Table& groups = table("T");
    client->getItems(groups);
    const Lines lines = runText(".Model.C.setItems(.Model.T)");
    EXPECT_TRUE(isError(lines, "Error in group 'Line1': Invalid value in cell (column 2, row 1)."))
        << (lines.empty() ? "" : lines.back());
    ASSERT_EQ(client->groups()[0]->items.size(), 2u);
    EXPECT_EQ(client->groups()[0]->items[0].identifier, "12a");
}

TEST_F(NwOPC_UATest, AControlInAGroupWithoutReadsGivesANoteNotAnError) {
    // The third argument is the read interval. With 0 nothing is read periodically, so a control
    // could not be called for a changed value.
    OpcUaItemGroup& group = addGroup("Line1", 2, 0);
    addItem(group, "A", "a");
    Table& groups = table("T");
    client->getItems(groups);
    TransientObject control;
    control.setPathFromText("React");
    itemTable(groups, 1).setCell(5, 1, control, false);
    TransientObject result;
    // Calling the member directly gives access to the kind of the result: a string is a note,
    // while kindError would be raised as an error. The control is stored in spite of the note.
    client->setItems(groups, result);
    ASSERT_EQ(result.getKind(), TransientObject::kindString);
    EXPECT_STREQ(result.getString(), "The changed-value controls of the items of the group "
                                     "'Line1' will not be called because the read interval is 0.");
    EXPECT_EQ(client->groups()[0]->items[0].control.getPath().value_or(""), "React");
}

TEST_F(NwOPC_UATest, SetItemsKeepsAtMost512GroupsAnd8192ItemsPerGroup) {
    Table& groups = table("T");
    // The client has no groups yet, so this adds no group row. It comes before the loop so that it
    // cannot overwrite the rows put in by hand.
    client->getItems(groups);
    for (int row = 1; row <= 600; ++row) {
        ListVar* variable = OpcUaItemsTable::newItemTable("G");
        // Just the first group gets more items than allowed; the other 599 have empty item tables,
        // which still count as groups.
        if (row == 1)
            for (int item = 1; item <= 9000; ++item)
                put(*variable->list(), 2, item, "n");
        TransientObject cell;
        cell.setOwnedObject(TransientObject::kindListVar, variable, true);
        groups.setCell(1, row, cell, false);
    }
    TransientObject result;
    client->setItems(groups, result);
    // Going over a limit is an error, yet the groups and items up to the limit are taken over: 600
    // rows leave maxGroups groups, and 9000 items leave maxItems in the first.
    EXPECT_EQ(result.getKind(), TransientObject::kindError);
    EXPECT_STREQ(result.getString(), "Too many groups.");
    EXPECT_EQ(client->groups().size(), NwOPC_UA::maxGroups);
    EXPECT_EQ(client->groups()[0]->items.size(), OpcUaItemGroup::maxItems);
}

TEST_F(NwOPC_UATest, TheTableMembersRefuseWhatIsNoTable) {
    const Lines lines = runText(".Model.C.setItems(3)");
    EXPECT_TRUE(isError(lines, "Object is not a table.")) << (lines.empty() ? "" : lines.back());
}

TEST_F(NwOPC_UATest, AnInactiveObjectAnswersItemCallsWithAnError) {
    // The item exists, so the expected error can come from the missing connection alone and not
    // from an unknown alias.
    addItem(addGroup("G", 2), "A", "a");
    for (const char* call :
         {"print .Model.C.getItemValue(\"A\")", ".Model.C.setItemValue(\"A\", 1)"})
        EXPECT_TRUE(isError(runText(call), NwOPC_UA::notConnectedText)) << call;
}

TEST_F(NwOPC_UATest, WithoutTheStackActivatingFailsWithItsReason) {
    // The path names no file, so loading fails. The message speaks of OpcUaStack.dll whatever path
    // was set.
    OpcUaStackBinding::setLibraryPath("/nonexistent/libOpcUaStack.so");
    const Lines lines = runText(".Model.C.Active := true");
    EXPECT_TRUE(
        isError(lines, "Connecting to the OPC server failed:\nLoading OpcUaStack.dll failed."))
        << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(client->isActive());
    // The failed attempt must not leave the binding counted as in use.
    EXPECT_EQ(OpcUaStackBinding::activeCount(), 0);
    OpcUaStackBinding::setLibraryPath("");
}

TEST_F(NwOPC_UATest, TheStoredFormReadsBackAsItWasWritten) {
    client->setServerName("opc.tcp://plant:4840");
    client->setStatisticsActive(false);
    // The data type is stored as one character counted from '0'. Double is 11, and 48 + 11 = 59 is
    // ';'. The unrecognized type is 255, and 48 + 255 = 303 wraps in a byte to 47, which is '/'.
    OpcUaItemGroup& group = addGroup("Line1", 0x1f, 500, 250);
    addItem(group, "Temp", "Line1.Temp").dataType = OpcUaType_Double;
    addItem(group, "", "12", OpcUa_IdentifierType_Numeric).dataType = OpcUaItem::unrecognizedType;
    group.items[0].control.assignText("React");
    // A group without items checks that the reader handles an empty item list and still counts the
    // group.
    addGroup("Empty", 0);
    const std::string first = reload();
    EXPECT_NE(first.find("\"Line1.Temp\" ; 1"), std::string::npos) << first;
    EXPECT_NE(first.find("\"12\" / 0"), std::string::npos) << "255 is written as '/'";
    // The object is looked up again by name because the reload replaces the model's objects; the
    // old client pointer must not be used from here on.
    auto* read = dynamic_cast<NwOPC_UA*>(frame->findChild("C"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->groups().size(), 2u);
    EXPECT_EQ(read->groups()[0]->items[1].dataType, OpcUaItem::unrecognizedType);
    EXPECT_EQ(read->groups()[0]->namespaceIndex, 0x1f);
    EXPECT_FALSE(read->statisticsActive());
    // Writing what was just read has to give the same text, which also covers fields not checked
    // one by one above.
    EXPECT_EQ(reload(), first);
}

struct StatusCase {
    OpcUa_StatusCode status;
    const char* text;
};

class OpcUaStatusTextTest : public testing::TestWithParam<StatusCase> {};

TEST_P(OpcUaStatusTextTest, TheHighBitsChooseTheText) {
    EXPECT_EQ(OpcUaStackBinding::statusText(GetParam().status), GetParam().text);
}

// The low 16 bits do not take part in the choice: 0x80AB1234 gives the text for 0x80AB0000. A code
// without a text of its own, such as 0x80FF0000, is shown in hexadecimal with all its digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, OpcUaStatusTextTest,
    testing::Values(StatusCase{0x80AB1234, "Invalid argument."},
                    StatusCase{0x80FF0000, "Error code 0x80ff0000"},
                    StatusCase{0x80540000, "The security mode does not meet the server "
                                           "requirements."},
                    StatusCase{0xF0030000, "No suitable endpoints."},
                    StatusCase{0x80340000, "The item ID refers to a node that does not exist in "
                                           "the server address space."}));

// The counter lives in the process and earlier tests may have advanced it, so the first digit is
// unknown. The test therefore compares neighbours: after 9 comes (9 + 1) % 10 = 0, and the
// eleventh name equals the first.
TEST(OpcUaSessionNameTest, TheDigitCountsOnFromZeroAfterNine) {
    std::string names[11];
    for (std::string& name : names)
        name = OpcUaStackBinding::nextSessionName();
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(names[i].rfind("Korvant Session", 0), 0u);
        EXPECT_EQ((names[i].back() - '0' + 1) % 10, names[i + 1].back() - '0');
    }
    EXPECT_EQ(names[10], names[0]);
}

} // namespace
