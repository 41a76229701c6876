// The OPC DA client object without COM: its stored form, the item table form of its groups and
// items, the live value table, connecting and finding servers, which fail with the reason while
// the object stays unconnected, and its traffic counters, which a reset clears.
#include "KorvantCore/comm/NwOPCInterface.h"

#include "KorvantCore/comm/OPCItemTable.h"
#include "KorvantCore/comm/OPCItemTypes.h"
#include "KorvantCore/comm/OPCLiveValueTable.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NwOPCInterfaceTest : public ModelTest {
protected:
    using Lines = std::vector<std::string>;
    void SetUp() override {
        ModelTest::SetUp();
        client = add<NwOPCInterface>("C");
    }
    OPCGroup& addGroup(const char* name, std::int32_t rate, std::uint32_t interval) {
        OPCGroup& group = client->groups().emplace_back();
        group.name = name;
        group.updateRate = rate;
        group.writeInterval = interval;
        return group;
    }
    static OPCItem& addItem(OPCGroup& group, const char16_t* id, const char* alias,
                            std::uint32_t type) {
        OPCItem& item = group.items.emplace_back();
        item.itemId = id;
        item.alias = alias;
        item.dataType = type;
        return item;
    }
    // Two groups, one writing at once, one collecting writes; a control and an access path.
    void configure() {
        OPCGroup& line = addGroup("Line1", 500, 0);
        OPCItem& start = addItem(line, u"PLC1:E 1.0", "Start", OPCItemTypes::boolean);
        start.changedValueControl.assignText("React");
        start.accessPath = u"Rack2";
        addItem(line, u"PLC1:MW 10", "Speed", OPCItemTypes::int2);
        addItem(addGroup("Slow", -1, 250), u"PLC1:MD 4", "Total", OPCItemTypes::real8);
    }
    static bool isError(const Lines& lines, const std::string& text) {
        return !lines.empty() && lines.back() == "error: " + text;
    }
    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++count;
        return count;
    }

    static std::string cellText(const List& table, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        return cell.getKind() == TransientObject::kindString && cell.getString() ? cell.getString()
                                                                                 : "";
    }
    static std::int64_t cellInteger(const List& table, std::int32_t column, std::int32_t row) {
        TransientObject cell;
        table.getCell(column, row, cell);
        return cell.getKind() == TransientObject::kindInteger ? cell.getInteger() : -999;
    }

    NwOPCInterface* client = nullptr;
};

TEST_F(NwOPCInterfaceTest, TheStoredFormReadsBackAsItWasWritten) {
    client->setHostName(u"plant-pc");
    client->setServerName(u"Vendor.OPC.1");
    configure();
    const std::string first = reload();
    EXPECT_NE(first.find("NwOPCInterface"), std::string::npos) << first;
    EXPECT_NE(first.find("groupsAndItems 2"), std::string::npos) << first;
    EXPECT_EQ(occurrences(first, "writeIvl"), 1u) << "a group writing at once has none: " << first;
    auto* read = dynamic_cast<NwOPCInterface*>(frame->findChild("C"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->hostName(), u"plant-pc");
    EXPECT_EQ(read->serverName(), u"Vendor.OPC.1");
    EXPECT_FALSE(read->isConnected());
    ASSERT_EQ(read->groups().size(), 2u);
    const OPCGroup& line = read->groups()[0];
    EXPECT_EQ(line.name, "Line1");
    EXPECT_EQ(line.updateRate, 500);
    ASSERT_EQ(line.items.size(), 2u);
    EXPECT_EQ(line.items[0].itemId, u"PLC1:E 1.0");
    EXPECT_EQ(line.items[0].accessPath, u"Rack2");
    EXPECT_EQ(line.items[0].alias, "Start");
    EXPECT_EQ(line.items[0].dataType, OPCItemTypes::boolean);
    EXPECT_EQ(line.items[0].changedValueControl.getPath().value_or(""), "React");
    EXPECT_TRUE(line.items[1].changedValueControl.isVoid());
    EXPECT_EQ(read->groups()[1].updateRate, -1);
    EXPECT_EQ(read->groups()[1].writeInterval, 250u);
    EXPECT_EQ(reload(), first);
}

TEST_F(NwOPCInterfaceTest, ADerivedObjectFollowsItsOriginUntilItsOwnNameIsSet) {
    client->setServerName(u"Vendor.OPC.1");
    configure();
    std::unique_ptr<NwOPCInterface> derived(
        static_cast<NwOPCInterface*>(client->cloneObject(NwObj::modeDerive)));
    EXPECT_EQ(derived->ownMarks(), 0);
    EXPECT_EQ(derived->serverName(), u"Vendor.OPC.1");
    EXPECT_EQ(derived->groups().size(), 2u) << "the groups are copied";
    std::unique_ptr<NwOPCInterface> duplicate(
        static_cast<NwOPCInterface*>(client->cloneObject(NwObj::modeDuplicate)));
    EXPECT_EQ(duplicate->ownMarks(), NwOPCInterface::ownHostName | NwOPCInterface::ownServerName);
    ASSERT_EQ(runText(".Model.C.ServerName := \"Vendor.OPC.2\"\n"
                      ".Model.C.HostName := \"plant-pc\""),
              Lines{});
    client->propagateToDerivatives();
    EXPECT_EQ(derived->serverName(), u"Vendor.OPC.2");
    EXPECT_EQ(derived->hostName(), u"plant-pc");
    derived->setHostName(u"own-pc");
    client->setHostName(u"other-pc");
    client->propagateToDerivatives();
    EXPECT_EQ(derived->hostName(), u"own-pc");
    EXPECT_EQ(derived->ownMarks(), NwOPCInterface::ownHostName);
}

TEST_F(NwOPCInterfaceTest, ConnectingFailsWithTheReasonAndLeavesTheObjectUnconnected) {
    client->setServerName(u"Vendor.OPC.1");
    const Lines lines = runText(".Model.C.Active := true");
    EXPECT_TRUE(isError(lines, "Connecting to the OPC server failed:\n"
                               "COM is not available on this system."))
        << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(client->isConnected());
    EXPECT_EQ(runText("print .Model.C.Active"), Lines{"false"});
    EXPECT_FALSE(client->connect());
    EXPECT_EQ(client->lastError(), "COM is not available on this system.");
}

TEST_F(NwOPCInterfaceTest, TheItemMembersOfAnUnconnectedObjectFail) {
    configure();
    for (const char* call :
         {"print .Model.C.getItemValue(\"Start\")", ".Model.C.setItemValue(\"Start\", true)"})
        EXPECT_TRUE(isError(runText(call), NwOPCInterface::notConnectedText)) << call;
    const Lines lines = runText(".Model.C.setItems(3)");
    EXPECT_TRUE(isError(lines, NwOPCInterface::notTableText))
        << (lines.empty() ? "" : lines.back());
    EXPECT_EQ(client->groups().size(), 2u);
}

TEST_F(NwOPCInterfaceTest, TheItemTableCarriesTheConfigurationBothWays) {
    configure();
    Table& table = *static_cast<Table*>(add<NwList2D>("T")->list());
    client->writeItemsInto(table);
    ASSERT_EQ(OPCItemTable::findGroupRow(table, "Slow"), 2);
    const List& slow = *OPCItemTable::groupTableAt(table, 2);
    TransientObject cell;
    slow.getCell(OPCItemTable::typeColumn, 1, cell);
    EXPECT_STREQ(cell.getString(), "Real8");
    const std::string stored = reload();
    auto* read = dynamic_cast<NwOPCInterface*>(frame->findChild("C"));
    ASSERT_NE(read, nullptr);
    read->groups().clear();
    read->readItemsFrom(
        *static_cast<Table*>(dynamic_cast<NwList2D*>(frame->findChild("T"))->list()));
    EXPECT_EQ(reload(), stored);
}

TEST_F(NwOPCInterfaceTest, TheLiveValueTableShowsEachGroupsItemsReadOnly) {
    configure();
    addItem(client->groups()[1], u"PLC1:MB 2", "Untyped", OPCItemTypes::noType);
    EXPECT_FALSE(client->hasLiveValueTable());
    Table& live = client->liveValueTable();
    EXPECT_EQ(&client->liveValueTable(), &live) << "made once, then kept";
    EXPECT_STREQ(live.name(), "Items");
    EXPECT_EQ(live.editMode(), List::readOnlyEditMode);
    ASSERT_EQ(live.lastUsedRow(), 2);
    EXPECT_EQ(OPCItemTable::findGroupRow(live, "Line1"), 1);
    EXPECT_EQ(OPCItemTable::findGroupRow(live, "Slow"), 2);
    EXPECT_EQ(cellInteger(live, OPCItemTable::updateRateColumn, 2), -1);
    EXPECT_EQ(cellInteger(live, OPCItemTable::writeIntervalColumn, 2), 250);
    using Live = OPCLiveValueTable;
    struct Row {
        std::int32_t group, row;
        const char* itemId;
        const char* type;
    };
    for (const Row& expected : {Row{1, 1, "PLC1:E 1.0", "Boolean"}, Row{1, 2, "PLC1:MW 10", "Int2"},
                                Row{2, 1, "PLC1:MD 4", "Real8"}, Row{2, 2, "PLC1:MB 2", ""}}) {
        const List* values = OPCItemTable::groupTableAt(live, expected.group);
        ASSERT_NE(values, nullptr) << expected.group;
        EXPECT_EQ(values->editMode(), List::readOnlyEditMode);
        EXPECT_EQ(cellText(*values, Live::itemIdColumn, expected.row), expected.itemId);
        EXPECT_EQ(cellText(*values, Live::typeColumn, expected.row), expected.type)
            << expected.itemId;
        EXPECT_EQ(cellText(*values, Live::valueColumn, expected.row), "")
            << "no value without a connection";
    }
    Table items(nullptr, List::copyMode);
    client->writeItemsInto(items);
    client->readItemsFrom(items);
    EXPECT_FALSE(client->hasLiveValueTable()) << "a new configuration drops the old values";
}

TEST_F(NwOPCInterfaceTest, FindingServersFailsWithTheReason) {
    std::vector<std::u16string> servers{u"stale"};
    EXPECT_FALSE(client->findServers(servers));
    EXPECT_TRUE(servers.empty()) << "no list is made up";
    EXPECT_EQ(client->lastError(), "COM is not available on this system.");
    EXPECT_EQ(client->findServersFailure(),
              "Finding the OPC servers failed:\nCOM is not available on this system.");
}

TEST_F(NwOPCInterfaceTest, AResetClearsTheTraffic) {
    OPCTraffic& traffic = client->traffic();
    traffic = {7, 3, 5, 11, 13, 17, 19};
    client->simReset(*controller);
    const OPCTraffic& cleared = client->traffic();
    EXPECT_EQ(cleared.valueChanges + cleared.reads + cleared.writes, 0u);
    EXPECT_EQ(cleared.readTicks + cleared.writeTicks + cleared.timedWriteTicks +
                  cleared.callbackTicks,
              0);
}

} // namespace
