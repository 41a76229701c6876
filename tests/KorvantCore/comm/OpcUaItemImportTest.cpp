// The import of a server's address space into the client's groups table: variables below the
// Objects folder and its object folders, one group per namespace, groups of more than 1000
// items split, unreadable and unsupported variables left out, and a failed Browse reported.
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "tests/KorvantCore/comm/OpcUaClientFixture.h"
#include "tests/KorvantCore/comm/OpcUaStackDouble.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class OpcUaItemImportTest : public OpcUaClientTest {
protected:
    // The base SetUp comes first because client is used right after it. Library path and server
    // name have to be in place before activate(), which opens the session; a failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        OpcUaClientTest::SetUp();
        OpcUaDouble_Reset();
        OpcUaStackBinding::setLibraryPath(OPCUA_STACK_DOUBLE);
        client->setServerName("opc.tcp://double:4840");
        client->activate();
        ASSERT_TRUE(client->isActive());
    }
    // The client is deactivated while it still exists and the library path still names the double;
    // the path is emptied last.
    void TearDown() override {
        client->deactivate();
        OpcUaClientTest::TearDown();
        OpcUaStackBinding::setLibraryPath("");
    }
    // A readable Double variable under the parent.
    static void variable(std::uint16_t parentNs, const char* parent, std::uint16_t ns,
                         std::uint8_t type, const std::string& identifier, const char* name) {
        OpcUa_Variant value{};
        value.builtInType = OpcUaType_Double;
        OpcUaDouble_SetNode(ns, type, identifier.c_str(), value, OpcUa_Good);
        // A parent in namespace 0 is keyed as numeric and one in another namespace as a string, so
        // "85" becomes ns=0;i=85 and "Folder" in namespace 3 becomes ns=3;s=Folder. The key must
        // equal the one Browse builds, or the variable is not found.
        OpcUaDouble_AddReference(parentNs, parentNs == 0 ? 0 : 1, parent, ns, type,
                                 identifier.c_str(), 2, name);
    }
    // A cell without a named list gives "", so a wrong row shows up as a failed comparison and not
    // as a null access.
    std::string groupName(int row) {
        TransientObject cell;
        client->existingDialogGroupsTable()->getCell(1, row, cell);
        const auto* variable = static_cast<const ListVar*>(cell.getPointer());
        return variable && variable->name() ? variable->name() : "";
    }
};

TEST_F(OpcUaItemImportTest, VariablesOfEveryFolderBecomeItemsInAGroupPerNamespace) {
    variable(0, "85", 2, OpcUa_IdentifierType_String, "Line1.Temp", "Temp");
    OpcUaDouble_AddReference(0, 0, "85", 3, OpcUa_IdentifierType_String, "Folder", 1, "Folder");
    variable(3, "Folder", 3, OpcUa_IdentifierType_Numeric, "17", "Count");
    OpcUa_Variant unsupported{};
    unsupported.builtInType = 22;
    OpcUaDouble_SetNode(2, 1, "Odd", unsupported, OpcUa_Good);
    OpcUaDouble_AddReference(0, 0, "85", 2, 1, "Odd", 2, "Odd");
    // Gone has a reference but no node, so a Read of it gets status 0x80340000, while Odd can be
    // read but has an unsupported type.
    OpcUaDouble_AddReference(0, 0, "85", 2, 1, "Gone", 2, "Gone");
    ASSERT_TRUE(client->browseImport());
    Table& groups = *client->existingDialogGroupsTable();
    ASSERT_EQ(groups.lastUsedRow(), 2);
    EXPECT_EQ(groupName(1), "Group2");
    EXPECT_EQ(text(groups, 2, 1), "2");
    EXPECT_EQ(text(groups, 3, 1), "<void>") << "the intervals stay empty";
    const List& line = itemTable(groups, 1);
    EXPECT_EQ(line.lastUsedRow(), 1) << "unreadable and unsupported variables are left out";
    EXPECT_EQ(text(line, 1, 1) + "|" + text(line, 2, 1) + "|" + text(line, 4, 1),
              "String|Line1.Temp|Temp");
    const List& folder = itemTable(groups, 2);
    EXPECT_EQ(groupName(2), "Group3");
    EXPECT_EQ(text(folder, 1, 1) + "|" + text(folder, 2, 1), "Numeric|17");
}

TEST_F(OpcUaItemImportTest, AGroupOfMoreThan1000ItemsIsSplit) {
    // V0 to V999 fill Group2a, V1000 to V1999 Group2b and the last 500 Group2c, which is why the
    // first item of the second table is V1000.
    for (int i = 0; i < 2500; ++i)
        variable(0, "85", 2, OpcUa_IdentifierType_String, "V" + std::to_string(i), "v");
    ASSERT_TRUE(client->browseImport());
    Table& groups = *client->existingDialogGroupsTable();
    ASSERT_EQ(groups.lastUsedRow(), 3);
    EXPECT_EQ(groupName(1) + " " + groupName(2) + " " + groupName(3), "Group2a Group2b Group2c");
    EXPECT_EQ(itemTable(groups, 1).lastUsedRow(), 1000);
    EXPECT_EQ(itemTable(groups, 2).lastUsedRow(), 1000);
    EXPECT_EQ(itemTable(groups, 3).lastUsedRow(), 500);
    EXPECT_EQ(text(itemTable(groups, 2), 2, 1), "V1000");
    EXPECT_EQ(text(groups, 2, 3), "2");
    // The double hands out at most 1000 references per answer, so 2500 variables can only arrive
    // through continuation calls.
    EXPECT_NE(std::string(OpcUaDouble_Log()).find("BrowseNext"), std::string::npos);
}

TEST_F(OpcUaItemImportTest, AFailedBrowseEndsTheImport) {
    // The double returns this status before it builds a response, so the import has no references
    // to work from and must leave the table empty.
    OpcUaDouble_Fail("Browse", 0x800D0000);
    EXPECT_FALSE(client->browseImport());
    EXPECT_EQ(client->existingDialogGroupsTable()->lastUsedRow(), 0);
}

} // namespace
