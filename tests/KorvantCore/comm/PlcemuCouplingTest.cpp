// The PLC emulator coupling against a stand-in for the emulator's run-time library: loading
// and its failures, the configuration table, connecting and disconnecting, items by alias,
// the exchange of values and the synchronisation points, and the connection-lost notice.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/comm/NwPlcemu.h"
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/comm/PlcemuRuntime.h"
#include "KorvantCore/comm/PlcemuValueView.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListFormat.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/methods/PathExtensionWalk.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/UiMailbox.h"
#include "tests/Korvant3D/model/StatusTextRecorder.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/PlcemuDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Value = TransientObject;

struct ItemRow {
    std::string identifier;
    std::string alias;
    std::string attribute;
};

struct GroupRow {
    std::string name;
    std::string signal;
    std::int32_t interval;
    std::vector<ItemRow> items;
};

PlcemuDoubleState& doubleState() {
    std::string failure;
    PlcemuDoubleState* state = plcemuDoubleState(failure);
    EXPECT_NE(state, nullptr) << failure;
    return *state;
}

class PlcemuCouplingTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        emulator = &doubleState();
        *emulator = PlcemuDoubleState{};
        PlcemuDoubleState::Instance& plc = emulator->add(7, u"PLC1");
        plc.tags = {
            PlcemuDoubleState::tag(u"In1", 1, 4, 0), PlcemuDoubleState::tag(u"Out1", 3, 11, 4),
            PlcemuDoubleState::tag(u"Flag", 3, 2, 8, 3), PlcemuDoubleState::tag(u"DB.Speed", 6, 12),
            PlcemuDoubleState::tag(u"DB.Name", 6, 0, 0, 0, 19)};
        plc.values[u"Out1"] = std::bit_cast<std::uint32_t>(1.5f);
        plc.values[u"Flag"] = 1;
        plcemu = add<NwPlcemu>("P");
        plcemu->setInstanceName(u"PLC1");
    }
    void TearDown() override {
        for (NwPlcemu* coupling : std::vector<NwPlcemu*>(PlcemuCouplings::active()))
            coupling->deactivate();
        ModelTest::TearDown();
    }

    static std::unique_ptr<Table> groupTable(const std::vector<GroupRow>& groups) {
        std::unique_ptr<Table> table(Table::createEmpty());
        NwPlcemu formatter(nullptr, NwObj::modeDerive);
        formatter.getItems(*table, false);
        Value cell;
        std::int32_t row = 0;
        for (const GroupRow& group : groups) {
            ++row;
            ListVar* holder = ListVar::withNewList(ldtTable, group.name.c_str());
            auto& nested = static_cast<Table&>(*holder->list());
            nested.setName(group.name.c_str());
            nested.setDimensions(4, 100);
            for (std::int32_t c = 1; c <= 4; ++c)
                nested.setColumnDataType(c, ldtString);
            std::int32_t k = 0;
            for (const ItemRow& item : group.items) {
                ++k;
                const std::string* texts[] = {&item.identifier, nullptr, &item.alias,
                                              &item.attribute};
                for (std::int32_t c = 1; c <= 4; ++c)
                    if (texts[c - 1] && !texts[c - 1]->empty()) {
                        cell.setString(texts[c - 1]->c_str());
                        nested.setCell(c, k, cell, false);
                    }
            }
            cell.setOwnedObject(Value::kindListVar, holder, true);
            table->setCell(1, row, cell, false);
            cell.setString(group.signal.c_str());
            table->setCell(2, row, cell, false);
            cell.setInteger(group.interval);
            table->setCell(3, row, cell, false);
        }
        return table;
    }
    // setItems with the groups; the report, "" for none.
    std::string configure(NwPlcemu& coupling, const std::vector<GroupRow>& groups) {
        std::unique_ptr<Table> table = groupTable(groups);
        Value result;
        coupling.setItems(*table, result);
        if (result.getKind() == Value::kindVoid)
            return "";
        char text[512];
        result.printOn(text, sizeof text);
        return text;
    }
    void configureStandard() {
        ASSERT_EQ(
            configure(*plcemu,
                      {{"I", "PLC In", 0, {{"In1", "in1", ""}}},
                       {"O",
                        "PLC Out",
                        0,
                        {{"Out1", "out1", ""}, {"Flag", "flag", ""}, {"DB.Speed", "speed", ""}}}}),
            "");
    }
    // The error value that connecting leaves; "" for none.
    static std::string connectError(NwPlcemu& coupling) {
        Value result;
        MemberAccess request;
        request.result = &result;
        coupling.activate(&request);
        if (result.getKind() != Value::kindError)
            return "";
        char text[512];
        result.printOn(text, sizeof text);
        return text;
    }

    // The last line that the text wrote: its error after "error: ", if any.
    std::string lastLine(const std::string& text) {
        const Lines lines = runText(text);
        return lines.empty() ? "" : lines.back();
    }

    PlcemuDoubleState* emulator = nullptr;
    NwPlcemu* plcemu = nullptr;
};

TEST(PlcemuRuntimeTest, CodesHaveTheirTextsAndOthersTheirNumber) {
    const std::pair<std::int32_t, std::string> cases[] = {
        {-33, "Limit reached."},         {-21, "Error loading DLL."}, {-43, "Not enough memory."},
        {-101, "Unexpected data type."}, {-999, "Error code -999"},   {-1, "Error code -1"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(PlcemuRuntime::errorText(code), text) << code;
}

TEST(PlcemuRuntimeTest, AFolderTooLongOrWithoutTheLibraryFailsWithoutSuccess) {
    EXPECT_EQ(PlcemuRuntime::load(std::string(240, 'a')), -3);
    EXPECT_EQ(PlcemuRuntime::load("/tmp/no-plcemu-library-here"), -21);
    EXPECT_FALSE(PlcemuRuntime::isLoaded());
}

TEST(PlcemuRuntimeTest, ALibraryWithoutTheReleasingEntryIsFreedAgainUninitialised) {
    std::string failure;
    void* held = DynamicLibrary::open(
        (std::filesystem::path(PLCEMU_INCOMPLETE_FOLDER) / PlcemuApi::libraryName).string(),
        failure);
    ASSERT_NE(held, nullptr) << failure;
    auto initializations = reinterpret_cast<int (*)()>(
        DynamicLibrary::symbol(held, "PlcemuWithoutDestroy_initializations"));
    ASSERT_NE(initializations, nullptr);
    EXPECT_EQ(PlcemuRuntime::load(PLCEMU_INCOMPLETE_FOLDER), -21);
    EXPECT_FALSE(PlcemuRuntime::isLoaded());
    EXPECT_EQ(initializations(), 0);
    DynamicLibrary::close(held);
}

TEST_F(PlcemuCouplingTest, RemoteRuntimeManagerTextsReadBackAsWritten) {
    const std::pair<std::string, std::string> cases[] = {
        {"192.168.0.10:50000", "192.168.0.10:50000"},
        {"", ""},
        {"10.0.0.1", "10.0.0.1:0"},
    };
    for (const auto& [written, read] : cases) {
        EXPECT_EQ(runText(".Model.P.RemoteRuntimeManager := \"" + written +
                          "\"\nprint .Model.P.RemoteRuntimeManager"),
                  (read.empty() ? Lines{} : Lines{read}))
            << written;
    }
}

TEST_F(PlcemuCouplingTest, ConnectingResolvesItemsAndReadsTheirFirstValues) {
    configureStandard();
    EXPECT_EQ(runText(".Model.P.Active := true\nprint .Model.P.Active\nprint .Model.P.out1\n"
                      "print .Model.P.flag\nprint .Model.P.O.out1"),
              (Lines{"true", "1.5", "true", "1.5"}));
    const PlcemuItem& out = *plcemu->groups()[1]->items[0];
    EXPECT_EQ(out.dataType, PlcemuItem::typeReal32);
    EXPECT_EQ(out.area, 3);
    EXPECT_EQ(out.offset, 4u);
    EXPECT_EQ(PlcemuCouplings::active().size(), 1u);
}

TEST_F(PlcemuCouplingTest, ItemsAreReachedByDirectionOnlyWhileConnected) {
    configureStandard();
    EXPECT_EQ(lastLine("print .Model.P.out1"),
              "error: The connection to ‘Plcemu Advanced’ has not been established yet.");
    ASSERT_EQ(connectError(*plcemu), "");
    const std::pair<std::string, std::string> cases[] = {
        {".Model.P.out1 := 2.0",
         "error: You cannot assign a value to the expression on the left hand side of the "
         "assignment."},
        {"print .Model.P.in1", "error: Reading the item 'in1' is not possible."},
        {".Model.P.in1 := \"x\"", "error: Type mismatch."},
        {"print .Model.P.nothing", "error: An item with the alias 'nothing' was not found."},
        {".Model.P.O := 1", "error: An item with the alias 'O' was not found."},
        {"print .Model.P.I.in1", "error: Reading the item 'in1' is not possible."},
        {"print .Model.P.O.in1", "error: Unknown identifier in1"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_EQ(lastLine(text), error) << text;
}

TEST_F(PlcemuCouplingTest, AssignedValuesAreWrittenAndChangedPlcValuesRead) {
    configureStandard();
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_EQ(runText(".Model.P.in1 := -3"), Lines{});
    for (const auto& group : plcemu->groups())
        group->exchange(*plcemu->instance());
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    EXPECT_EQ(plc.values[u"In1"], static_cast<std::uint64_t>(std::int64_t{-3}));
    plc.values[u"DB.Speed"] = std::bit_cast<std::uint64_t>(12.25);
    plc.values[u"Flag"] = 0;
    plcemu->groups()[1]->exchange(*plcemu->instance());
    EXPECT_EQ(runText("print .Model.P.speed\nprint .Model.P.flag"), (Lines{"12.25", "false"}));
}

TEST_F(PlcemuCouplingTest, UnknownAndUnsupportedItemsAreReportedAndTheConnectionStands) {
    ASSERT_EQ(
        configure(
            *plcemu,
            {{"G", "PLC Out", 0, {{"Missing", "m", ""}, {"DB.Name", "n", ""}, {"Out1", "o", ""}}}}),
        "");
    EXPECT_EQ(connectError(*plcemu), "Error in group 'G': An item with the identifier 'Missing' "
                                     "was not found.");
    EXPECT_TRUE(plcemu->isConnected());
    std::vector<std::pair<std::string, int>> typesInOrder;
    for (const auto& item : plcemu->groups()[0]->items)
        typesInOrder.emplace_back(item->alias.getText(), item->dataType);
    // Items are kept in the order of their areas; the one not found has area 7.
    EXPECT_EQ(typesInOrder,
              (std::vector<std::pair<std::string, int>>{{"o", PlcemuItem::typeReal32},
                                                        {"n", PlcemuItem::typeString},
                                                        {"m", PlcemuItem::typeUnknown}}));
    EXPECT_EQ(plcemu->groups()[0]->items[2]->area, PlcemuItem::areaNotFound);
}

TEST_F(PlcemuCouplingTest, AnUnknownInstanceNameFailsNamingIt) {
    plcemu->setInstanceName(u"Other");
    EXPECT_EQ(connectError(*plcemu), "Connecting to ‘Plcemu Advanced’ failed:\nA virtual PLC "
                                     "instance with the name 'Other' was not found.");
    EXPECT_FALSE(plcemu->isConnected());
    EXPECT_TRUE(PlcemuCouplings::active().empty());
}

TEST_F(PlcemuCouplingTest, IntervalsMayNotMixAndSixteenCouplingsAreTheMost) {
    plcemu->setInterval(100);
    ASSERT_EQ(connectError(*plcemu), "");
    auto* zero = add<NwPlcemu>("Z");
    zero->setInstanceName(u"PLC1");
    EXPECT_EQ(connectError(*zero), std::string("Connecting to ‘Plcemu Advanced’ failed:\n") +
                                       PlcemuCouplings::mixedModeText);
    std::vector<NwPlcemu*> more;
    for (int i = 0; i < 15; ++i) {
        auto* coupling = add<NwPlcemu>(("C" + std::to_string(i)).c_str());
        coupling->setInstanceName(u"PLC1");
        coupling->setInterval(i == 0 ? 50 : 100);
        ASSERT_EQ(connectError(*coupling), "") << i;
    }
    EXPECT_EQ(PlcemuCouplings::commonInterval(), 50u);
    auto* seventeenth = add<NwPlcemu>("S");
    seventeenth->setInstanceName(u"PLC1");
    seventeenth->setInterval(100);
    EXPECT_EQ(connectError(*seventeenth),
              "Connecting to ‘Plcemu Advanced’ failed:\nLimit reached.");
    EXPECT_EQ(PlcemuCouplings::active().size(), 16u);
}

TEST_F(PlcemuCouplingTest, TheLastDisconnectionFreesTheLibraryAndTheNextLoadsItAgain) {
    ASSERT_EQ(connectError(*plcemu), "");
    auto* second = add<NwPlcemu>("Q");
    second->setInstanceName(u"PLC1");
    ASSERT_EQ(connectError(*second), "");
    EXPECT_EQ(emulator->loads, 1);
    second->deactivate();
    EXPECT_TRUE(PlcemuRuntime::isLoaded());
    plcemu->deactivate();
    EXPECT_FALSE(PlcemuRuntime::isLoaded());
    EXPECT_EQ(emulator->shutdowns, 1);
    EXPECT_EQ(emulator->liveInterfaces, 0);
    emulator = &doubleState();
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_EQ(emulator->loads, 2);
}

TEST_F(PlcemuCouplingTest, CouplingsToOneRemoteManagerEachHoldAnEntry) {
    plcemu->setRemote(NwPlcemu::parseRemote("10.1.2.3:4000"));
    auto* second = add<NwPlcemu>("Q");
    second->setInstanceName(u"PLC1");
    second->setRemote(plcemu->remote());
    ASSERT_EQ(connectError(*plcemu), "");
    ASSERT_EQ(connectError(*second), "");
    EXPECT_EQ(PlcemuCouplings::remoteCount(), 2u);
    second->deactivate();
    EXPECT_EQ(PlcemuCouplings::remoteCount(), 1u);
    EXPECT_EQ(emulator->remoteCloses, 1);
}

TEST_F(PlcemuCouplingTest, AFailedConnectionGivesBackTheRemoteConnectionItOpened) {
    plcemu->setRemote(NwPlcemu::parseRemote("10.1.2.3:4000"));
    plcemu->setInstanceName(u"Other");
    for (int attempt = 0; attempt < 20; ++attempt)
        ASSERT_NE(connectError(*plcemu), "") << attempt;
    EXPECT_EQ(PlcemuCouplings::remoteCount(), 0u);
    EXPECT_EQ(emulator->remoteCloses, 20);
    plcemu->setInstanceName(u"PLC1");
    EXPECT_EQ(connectError(*plcemu), "");
}

TEST_F(PlcemuCouplingTest, TheLostNoticeFromAnotherThreadIsShownOnTheInterfaceThread) {
    ASSERT_TRUE(UiApplication::ensure());
    UiMailbox::drain();
    ASSERT_EQ(connectError(*plcemu), "");
    ASSERT_NE(emulator->lost, nullptr);
    console.output.clear();
    std::thread library(emulator->lost);
    library.join();
    EXPECT_EQ(console.output.find(PlcemuRuntime::lostText), std::string::npos);
    UiMailbox::drain();
    EXPECT_NE(console.output.find(PlcemuRuntime::lostText), std::string::npos) << console.output;
    EXPECT_TRUE(plcemu->isConnected());
}

TEST_F(PlcemuCouplingTest, AGroupIsExchangedWhenItsCountdownRunsOut) {
    plcemu->setInterval(100);
    ASSERT_EQ(configure(*plcemu, {{"I", "PLC In", 250, {{"In1", "in1", ""}}}}), "");
    ASSERT_EQ(connectError(*plcemu), "");
    PlcemuGroup& group = *plcemu->groups()[0];
    std::vector<std::int32_t> countdowns;
    double stop = 0;
    for (int point = 0; point < 4; ++point) {
        stop = PlcemuCouplings::synchronize(stop, 0, stop, false).value();
        countdowns.push_back(group.countdown);
    }
    EXPECT_EQ(countdowns, (std::vector<std::int32_t>{150, 50, 250, 150}));
    EXPECT_DOUBLE_EQ(stop, 0.4);
    plcemu->deactivate();
    EXPECT_FALSE(PlcemuCouplings::synchronize(stop, 0, stop, false));
}

TEST_F(PlcemuCouplingTest, LockStepAdvancesToTheEmulatorsClock) {
    ASSERT_EQ(connectError(*plcemu), "");
    const double stop = PlcemuCouplings::synchronize(0, 0, 0, false).value();
    EXPECT_DOUBLE_EQ(stop, 0.1);
    EXPECT_DOUBLE_EQ(plcemu->emulatorTime, 0.1);
    EXPECT_DOUBLE_EQ(PlcemuCouplings::synchronize(0.1, 0, stop, false).value(), 0.2);
}

TEST_F(PlcemuCouplingTest, AnInstanceThatNeverHaltsDoesNotHoldTheThread) {
    ASSERT_EQ(connectError(*plcemu), "");
    emulator->instances[0].neverHalts = true;
    // With boxes off the question is answered Ignore: the point passes without the instance.
    EXPECT_DOUBLE_EQ(PlcemuCouplings::synchronize(0, 0, 0, false).value(), 0.01);
}

TEST_F(PlcemuCouplingTest, SetItemsReportsDuplicatesAndOcclusionsAndReadsSignalTypes) {
    EXPECT_EQ(configure(*plcemu,
                        {{"G", "PLC In", 0, {{"In1", "dupAlias", ""}, {"Out1", "dupAlias", ""}}}}),
              "The item alias 'dupAlias' occurs more than once in the group 'G'.");
    EXPECT_EQ(configure(*plcemu, {{"Active", "PLC In", 0, {{"In1", "a", ""}}}}),
              "The item or group name 'Active' occludes the build-in attribute or method with the "
              "same name.");
    EXPECT_EQ(configure(*plcemu, {{"A", "PLC Out", 0, {{"In1", "sharedAlias", ""}}},
                                  {"B", "PLC In/Out", 0, {{"In1", "sharedAlias", ""}}},
                                  {"C", "", 0, {{"In1", "y", ""}}}}),
              "");
    std::vector<int> directions;
    for (const auto& group : plcemu->groups())
        directions.push_back(group->direction);
    EXPECT_EQ(directions, (std::vector<int>{0, -1, 1}));
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_EQ(lastLine("print .Model.P.sharedAlias"),
              "error: The item alias 'sharedAlias' is not unique. You can address these items "
              "only through their respective groups.");
    EXPECT_EQ(lastLine("print .Model.P.B.sharedAlias"), "0");
    EXPECT_EQ(configure(*plcemu, {}), "Cannot change the configuration while a connection is "
                                      "established.");
}

TEST_F(PlcemuCouplingTest, TheConfigurationIsSavedAndReadWithTheModel) {
    configureStandard();
    plcemu->setInterval(250);
    plcemu->setRemote(NwPlcemu::parseRemote("192.168.0.10:50000"));
    const std::string first = reload();
    const std::string second = reload();
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("remRtMgr c0a8000a c350"), std::string::npos) << first;
}

TEST_F(PlcemuCouplingTest, ARunInLockStepExchangesBoundAttributesAtTheEmulatorsPoints) {
    frame->insertAttribute(frame->newAttribute("plcSpeed", FreeAttr::typeReal), -1);
    frame->insertAttribute(frame->newAttribute("plcCount", FreeAttr::typeInteger), -1);
    addSourcePlaceDrain("Station", -1, 0.01);
    ASSERT_EQ(configure(*plcemu, {{"I", "PLC In", 0, {{"In1", "in1", "plcCount"}}},
                                  {"O", "PLC Out", 0, {{"DB.Speed", "speed", "plcSpeed"}}}}),
              "");
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_EQ(runText(".Model.plcCount := 5"), Lines{});
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    plc.values[u"DB.Speed"] = std::bit_cast<std::uint64_t>(2.5);
    run(1.0);
    EXPECT_EQ(plc.values[u"In1"], 5u);
    EXPECT_EQ(runText("print .Model.plcSpeed"), Lines{"2.5"});
    // The emulator's clock moves by 100 ms a point: the run took ten of them.
    EXPECT_NEAR(plcemu->emulatorTime, 1.0, 0.11);
}

TEST_F(PlcemuCouplingTest, MethodsGiveValuesToInputsAndReceiveChangedOutputs) {
    add<Method>("countNow")->core().setSource("-> integer\nreturn 42\n");
    add<Method>("onSpeed")->core().setSource("param v: real\nprint \"speed \", v\n");
    add<Method>("wrongType")->core().setSource("-> string\nreturn \"x\"\n");
    ASSERT_EQ(configure(*plcemu, {{"I", "PLC In", 0, {{"In1", "in1", "countNow"}}},
                                  {"O", "PLC Out", 0, {{"DB.Speed", "speed", "onSpeed"}}},
                                  {"W", "PLC In", 0, {{"In1", "wrongItem", "wrongType"}}},
                                  {"B", "PLC In/Out", 0, {{"In1", "b", "countNow"}}}}),
              "");
    EXPECT_EQ(
        connectError(*plcemu),
        "The return type of the Method 'wrongType' is incompatible with the item 'wrongItem'.");
    const PlcemuItem& both = *plcemu->groups()[3]->items[0];
    EXPECT_EQ(both.binding, PlcemuItem::bindingNone);
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    plcemu->groups()[0]->exchange(*plcemu->instance());
    EXPECT_EQ(plc.values[u"In1"], 42u);
    plc.values[u"DB.Speed"] = std::bit_cast<std::uint64_t>(3.5);
    plcemu->groups()[1]->exchange(*plcemu->instance());
    plcemu->groups()[1]->exchange(*plcemu->instance());
    // Only the change is delivered, once.
    EXPECT_EQ(runQueuedCalls(), Lines{"speed 3.5@0"});
}

TEST_F(PlcemuCouplingTest, TheMenuAndActiveConnectAndDisconnectOnce) {
    EXPECT_EQ(runText(".Model.P.Active := false\nprint .Model.P.Active"), Lines{"false"});
    EXPECT_TRUE(plcemu->handleMenuCommand(NwPlcemu::enableCommand));
    EXPECT_TRUE(plcemu->isConnected());
    EXPECT_EQ(runText(".Model.P.Active := true\nprint .Model.P.Active"), Lines{"true"});
    EXPECT_EQ(emulator->loads, 1);
    EXPECT_TRUE(plcemu->handleMenuCommand(NwPlcemu::disableCommand));
    EXPECT_FALSE(plcemu->isConnected());
    EXPECT_TRUE(PlcemuCouplings::active().empty());
}

TEST_F(PlcemuCouplingTest, TheIntervalTakesIntegersAndRealsAndNothingBelowZero) {
    const std::pair<std::string, std::string> cases[] = {
        {"250", "250"}, {"-5", "0"}, {"3.7", "3"}, {"-0.5", "0"}};
    for (const auto& [given, read] : cases)
        EXPECT_EQ(runText(".Model.P.DataExchangeInterval := " + given +
                          "\nprint .Model.P.Datenaustauschintervall"),
                  Lines{read})
            << given;
}

TEST_F(PlcemuCouplingTest, AliasesAndGroupNamesAreNoMembersOfTheObject) {
    configureStandard();
    ZYQ_TableString alias("speed");
    EXPECT_EQ(plcemu->memberKind(alias.getEntry()), memberNone);
    EXPECT_FALSE(plcemu->canAddUserAttribute(alias.getEntry()));
    ZYQ_TableString own("InstanceName");
    EXPECT_FALSE(plcemu->canAddUserAttribute(own.getEntry()));
}

TEST_F(PlcemuCouplingTest, AModelSavedWhileActiveReconnectsAfterLoading) {
    configureStandard();
    ASSERT_EQ(connectError(*plcemu), "");
    const std::string text = reload();
    EXPECT_NE(text.find("\nactiv\n"), std::string::npos);
    auto* loaded = static_cast<NwPlcemu*>(frame->findChild("P"));
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->isConnected());
    EXPECT_EQ(runText("print .Model.P.out1"), Lines{"1.5"});
}

TEST_F(PlcemuCouplingTest, ATagListTooLargeIsRestrictedAndTheUserIsTold) {
    emulator->instances[0].tooManyTags = true;
    console.output.clear();
    EXPECT_TRUE(plcemu->activate(nullptr));
    EXPECT_NE(console.output.find("The items were restricted to the ones tagged “HMI visible”."),
              std::string::npos)
        << console.output;
}

std::string cellText(const List& list, std::int32_t column, std::int32_t row) {
    Value cell;
    list.getCell(column, row, cell);
    if (cell.getKind() == Value::kindVoid)
        return "<void>";
    char text[256];
    cell.printOn(text, sizeof text);
    return text;
}

TEST_F(PlcemuCouplingTest, GetItemsWritesTheConfigurationThatSetItemsTakesBack) {
    configureStandard();
    ASSERT_EQ(connectError(*plcemu), "");
    plcemu->deactivate();
    std::unique_ptr<Table> table(Table::createEmpty());
    plcemu->getItems(*table, true);
    EXPECT_EQ(cellText(*table, 1, 0), "Group Name");
    EXPECT_EQ(cellText(*table, 2, 2), "PLC Out");
    Value cell;
    table->getCell(1, 2, cell);
    List* nested = cell.getList();
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(std::string(nested->name()), "O");
    const std::vector<std::string> row = {cellText(*nested, 1, 2), cellText(*nested, 2, 2),
                                          cellText(*nested, 3, 2), cellText(*nested, 4, 2),
                                          cellText(*nested, 5, 2), cellText(*nested, 6, 2)};
    EXPECT_EQ(row,
              (std::vector<std::string>{"Flag", "Boolean", "flag", "<void>", "Output", "8:3"}));
    Value result;
    EXPECT_EQ(plcemu->setItems(*table, result), 2);
    EXPECT_EQ(result.getKind(), Value::kindVoid);
    std::unique_ptr<Table> again(Table::createEmpty());
    plcemu->getItems(*again, true);
    again->getCell(1, 2, cell);
    EXPECT_EQ(cellText(*cell.getList(), 1, 3), "DB.Speed");
}

TEST_F(PlcemuCouplingTest, TheGroupTableSpeaksTheModelsLanguage) {
    const std::int32_t language = std::exchange(modelLanguage, memberGerman);
    std::unique_ptr<Table> table(Table::createEmpty());
    plcemu->getItems(*table, false);
    modelLanguage = language;
    EXPECT_EQ(cellText(*table, 1, 0), "Gruppenname");
    EXPECT_EQ(cellText(*table, 3, 0), "Intervall [ms]");
}

TEST_F(PlcemuCouplingTest, ImportedTagsBecomeGroupsWithAliasesMadeFromTheirNames) {
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    plc.tags.push_back(PlcemuDoubleState::tag(u"Motor.Speed[1]", 6, 12));
    PlcemuTagInfo hidden = PlcemuDoubleState::tag(u"Hidden", 1, 4, 2);
    hidden.hidden = 1;
    plc.tags.push_back(hidden);
    console.output.clear();
    plcemu->dialogCommand(NwPlcemu::importItemsCommand);
    EXPECT_NE(console.output.find(NwPlcemu::notConnectedText), std::string::npos);
    ASSERT_EQ(connectError(*plcemu), "");
    plcemu->dialogCommand(NwPlcemu::importItemsCommand);
    Table& table = plcemu->itemsTable(false);
    std::vector<std::string> groups;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        Value cell;
        table.getCell(1, row, cell);
        groups.push_back(std::string(cell.getList()->name()) + " " + cellText(table, 2, row) + " " +
                         std::to_string(cell.getList()->lastUsedRow()));
    }
    EXPECT_EQ(groups, (std::vector<std::string>{"I PLC In 1", "O PLC Out 2", "M <void> 6",
                                                "CT <void> 6", "DB <void> 6"}));
    Value cell;
    table.getCell(1, 5, cell);
    const List& db = *cell.getList();
    EXPECT_EQ(cellText(db, 1, 6), "Motor.Speed[1]");
    EXPECT_EQ(cellText(db, 2, 6), "Real64");
    EXPECT_EQ(cellText(db, 3, 6), "Motor_Speed_1_");
}

TEST_F(PlcemuCouplingTest, AConnectionShowsTheResolvedTypesInTheItemsTable) {
    configureStandard();
    Table& table = plcemu->itemsTable(false);
    Value cell;
    table.getCell(1, 2, cell);
    const List& out = *cell.getList();
    EXPECT_EQ(cellText(out, 2, 1), "<void>");
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_EQ(cellText(out, 2, 1), "Real32");
    EXPECT_EQ(cellText(out, 2, 3), "Real64");
}

TEST_F(PlcemuCouplingTest, TheValueTableShowsTheLastExchangedValuesAndRewritesOnlyChanges) {
    configureStandard();
    console.output.clear();
    plcemu->dialogCommand(NwPlcemu::showValuesCommand);
    EXPECT_NE(console.output.find(NwPlcemu::notConnectedText), std::string::npos);
    ASSERT_EQ(connectError(*plcemu), "");
    plcemu->dialogCommand(NwPlcemu::showValuesCommand);
    Table* table = plcemu->valueTableIfAny();
    ASSERT_NE(table, nullptr);
    Value cell;
    table->getCell(1, 2, cell);
    List& out = *cell.getList();
    EXPECT_EQ((std::vector<std::string>{cellText(out, 1, 1), cellText(out, 2, 1),
                                        cellText(out, 2, 2), cellText(out, 2, 3)}),
              (std::vector<std::string>{"out1", "1.5", "true", "0"}));
    EXPECT_FALSE(PlcemuValueView::refresh(*table, *plcemu));
    emulator->instances[0].values[u"Flag"] = 0;
    plcemu->groups()[1]->exchange(*plcemu->instance());
    EXPECT_TRUE(PlcemuValueView::refresh(*table, *plcemu));
    EXPECT_EQ(cellText(out, 2, 2), "false");
    plcemu->deactivate();
    EXPECT_EQ(plcemu->valueTableIfAny(), nullptr);
}

TEST(PlcemuValueTextTest, EachTypeIsShownInItsOwnForm) {
    const struct {
        std::uint8_t type;
        std::uint64_t raw;
        std::string text;
    } cases[] = {
        {PlcemuItem::typeInt16, static_cast<std::uint64_t>(std::int64_t{-5}), "-5"},
        {PlcemuItem::typeInt64, static_cast<std::uint64_t>(std::int64_t{-1} << 40),
         "-1099511627776"},
        {PlcemuItem::typeUInt32, 0xFFFFFFFFu, "4294967295"},
        {PlcemuItem::typeUInt64, ~std::uint64_t{0}, "18446744073709551615"},
        {PlcemuItem::typeReal32, std::bit_cast<std::uint32_t>(0.1f), "0.1"},
        {PlcemuItem::typeReal64, std::bit_cast<std::uint64_t>(0.1), "0.1"},
        {PlcemuItem::typeString, 0, ""},
    };
    for (const auto& c : cases) {
        PlcemuItem item;
        item.dataType = c.type;
        item.value = c.raw;
        EXPECT_EQ(PlcemuValueView::valueText(item), c.text) << int{c.type};
    }
}

TEST_F(PlcemuCouplingTest, AGroupTableOfOtherColumnTypesIsRefusedAndNothingChanges) {
    configureStandard();
    std::unique_ptr<Table> table = groupTable({{"G", "PLC In", 0, {{"In1", "x", ""}}}});
    table->setColumnDataType(3, ldtReal);
    Value result;
    EXPECT_EQ(plcemu->setItems(*table, result), 2);
    char text[256];
    result.printOn(text, sizeof text);
    EXPECT_EQ(result.getKind(), Value::kindError);
    EXPECT_NE(std::string(text).find("Wrong data type for column 3"), std::string::npos) << text;
    EXPECT_EQ(std::string(plcemu->groups()[0]->name.getText()), "I");
}

TEST(PlcemuAliasTest, ATagNameGivesAnAliasOfLettersDigitsAndUnderscores) {
    const std::pair<std::string, std::string> cases[] = {
        {"Motor.Speed[1]", "Motor_Speed_1_"}, {"a b-c", "a_b_c"}, {"Grün", "Grün"}, {"1st", "1st"}};
    for (const auto& [name, alias] : cases)
        EXPECT_EQ(NwPlcemu::aliasOfTag(name), alias) << name;
}

TEST_F(PlcemuCouplingTest, GroupNamesComeBeforeAliasesAndMembers) {
    ASSERT_EQ(configure(*plcemu, {{"O", "PLC Out", 0, {{"Out1", "H", ""}}},
                                  {"H", "PLC Out", 0, {{"Flag", "f", ""}}},
                                  {"Active", "PLC In/Out", 0, {{"Flag", "g", ""}}}}),
              "The item or group name 'Active' occludes the build-in attribute or method with the "
              "same name.");
    ASSERT_EQ(connectError(*plcemu), "");
    const std::pair<std::string, std::string> cases[] = {
        {"print .Model.P.O.H", "1.5"},
        {"print .Model.P.H.f", "true"},
        {".Model.P.H := 1", "error: An item with the alias 'H' was not found."},
        {"print .Model.P.Active.g", "true"},
        {".Model.P.Active := false", "error: An item with the alias 'Active' was not found."},
    };
    for (const auto& [text, line] : cases)
        EXPECT_EQ(lastLine(text), line) << text;
    EXPECT_TRUE(plcemu->isConnected());
}

TEST_F(PlcemuCouplingTest, AssignedValuesAreConvertedByTheItemsType) {
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    plc.tags.push_back(PlcemuDoubleState::tag(u"Big", 1, 6, 16));
    plc.tags.push_back(PlcemuDoubleState::tag(u"Small", 1, 3, 24));
    ASSERT_EQ(configure(*plcemu, {{"G",
                                   "PLC In/Out",
                                   0,
                                   {{"Big", "big", ""},
                                    {"Small", "small", ""},
                                    {"DB.Speed", "speed", ""},
                                    {"DB.Name", "label", ""}}}}),
              "");
    ASSERT_EQ(connectError(*plcemu), "");
    const auto& items = plcemu->groups()[0]->items;
    const auto valueOf = [&](const char* alias) {
        for (const auto& item : items)
            if (compareNamesNoCase(item->alias.getText(), alias) == 0)
                return item->value;
        ADD_FAILURE() << alias;
        return std::uint64_t{0};
    };
    const struct {
        std::string text;
        std::string error;
        const char* alias;
        std::uint64_t raw;
    } cases[] = {
        {".Model.P.big := 3.7", "", "big", 3},
        {".Model.P.big := -2.5", "", "big", static_cast<std::uint64_t>(std::int64_t{-2})},
        {".Model.P.big := 1e30", "", "big", static_cast<std::uint64_t>(INT64_MIN)},
        {".Model.P.small := 300", "", "small", 44},
        {".Model.P.small := -1", "", "small", static_cast<std::uint64_t>(std::int64_t{-1})},
        {".Model.P.speed := 2", "", "speed", std::bit_cast<std::uint64_t>(2.0)},
        {".Model.P.speed := \"x\"", "error: Type mismatch.", "speed",
         std::bit_cast<std::uint64_t>(2.0)},
        {".Model.P.label := \"x\"", "error: Illegal data type.", "label", 0},
    };
    for (const auto& c : cases) {
        const Lines lines = runText(c.text);
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.error) << c.text;
        EXPECT_EQ(valueOf(c.alias), c.raw) << c.text;
    }
    EXPECT_EQ(lastLine("print .Model.P.big"), "-9.22337203685478e+18");
}

TEST_F(PlcemuCouplingTest, SetItemsCutsLongIdentifiersAndReadsVoidSignalTypes) {
    const std::string identifier(300, 'x');
    std::unique_ptr<Table> table =
        groupTable({{"G", "PLC In", 0, {{identifier, "a", ""}}},
                    {"E", "PLC In", 0, {{"In1", "", ""}, {"Out1", "", ""}}}});
    Value none;
    table->setCell(2, 1, none, false);
    Value result;
    plcemu->setItems(*table, result);
    char text[1024];
    result.printOn(text, sizeof text);
    // The later report replaces the earlier one.
    EXPECT_EQ(std::string(text), "The item alias '' occurs more than once in the group 'E'.");
    EXPECT_EQ(plcemu->groups()[0]->direction, PlcemuGroup::plcInOut);
    EXPECT_EQ(plcemu->groups()[0]->items[0]->identifier.size(), 299u);
    ASSERT_EQ(configure(*plcemu, {{"G", "PLC In", 0, {{identifier, "a", ""}}}}),
              "Error in group 'G': Illegal identifier \"" + identifier + "\".");
}

TEST_F(PlcemuCouplingTest, ValuesTravelOnlyWhenTheyChangeAndTextsNever) {
    frame->insertAttribute(frame->newAttribute("plcSpeed", FreeAttr::typeReal), -1);
    frame->insertAttribute(frame->newAttribute("plcCount", FreeAttr::typeInteger), -1);
    ASSERT_EQ(runText(".Model.plcSpeed := 7.0\n.Model.plcCount := 5"), Lines{});
    PlcemuDoubleState::Instance& plc = emulator->instances[0];
    plc.values[u"Out1"] = std::bit_cast<std::uint32_t>(0.5f);
    plc.values[u"In1"] = 9;
    plc.values[u"DB.Name"] = 77;
    ASSERT_EQ(configure(*plcemu, {{"I", "PLC In", 0, {{"In1", "in1", "plcCount"}}},
                                  {"O", "PLC Out", 0, {{"Out1", "out1", "plcSpeed"}}},
                                  {"T", "PLC In/Out", 0, {{"DB.Name", "label", ""}}}}),
              "");
    ASSERT_EQ(connectError(*plcemu), "");
    const auto exchangeAll = [&] {
        for (std::size_t g = 0; g < plcemu->usedGroupCount(); ++g)
            plcemu->groups()[g]->exchange(*plcemu->instance());
    };
    exchangeAll();
    // Nothing changed on either side since the connection.
    EXPECT_EQ(plc.values[u"In1"], 9u);
    EXPECT_EQ(runText("print .Model.plcSpeed"), Lines{"7"});
    EXPECT_EQ(plc.writes, 0);
    ASSERT_EQ(runText(".Model.plcCount := 6"), Lines{});
    plc.values[u"Out1"] = std::bit_cast<std::uint32_t>(1.5f);
    plc.values[u"DB.Name"] = 78;
    exchangeAll();
    EXPECT_EQ(plc.values[u"In1"], 6u);
    EXPECT_EQ(runText("print .Model.plcSpeed"), Lines{"1.5"});
    EXPECT_EQ(plcemu->groups()[2]->items[0]->value, 0u);
    EXPECT_EQ(plc.writes, 1);
}

TEST_F(PlcemuCouplingTest, TheMethodEditorOffersGroupsAndAliasesWithTheirTypes) {
    configureStandard();
    ASSERT_EQ(connectError(*plcemu), "");
    auto* method = add<Method>("m");
    TypeSpecTable none;
    PathExtensionWalk walk(method->core(), none, none, false, false);
    PathExtensionList list;
    ASSERT_NE(walk.build(".Model.P", "", list), nullptr);
    // Interned names keep the spelling they were first interned with.
    std::vector<std::string> offered;
    for (std::size_t i = 0; i < list.size(); ++i)
        for (const char* name : {"I", "O", "in1", "out1", "flag", "speed", "Active"})
            if (compareNamesNoCase(list.at(i).name.c_str(), name) == 0)
                offered.push_back(std::string(name) + " " + list.at(i).displayText);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered,
              (std::vector<std::string>{"Active Active -> boolean", "I object", "O object",
                                        "flag boolean", "in1 integer", "out1 real", "speed real"}));
}

TEST_F(PlcemuCouplingTest, AnInteractiveConnectionTellsOfTheWaitWhileTheInstancePowersOn) {
    StatusTextRecorder status;
    ASSERT_TRUE(plcemu->activate(nullptr));
    EXPECT_EQ(status.texts,
              (std::vector<std::string>{"Powering on the virtual PLC instance ...", ""}));
    plcemu->deactivate();
    status.texts.clear();
    emulator->instances[0].state = 0;
    ASSERT_EQ(connectError(*plcemu), "");
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(PlcemuCouplingTest, TheItemsTableOffersTheSignalTypesAndKeepsItsAddressColumns) {
    configureStandard();
    Table& table = plcemu->itemsTable(true);
    EXPECT_STREQ(table.format()->getColumnFormatString(2), "PLC In;PLC Out;PLC In/Out");
    const auto columnsOfRow = [&](std::int32_t row) {
        Value cell;
        table.getCell(1, row, cell);
        return cell.getList() ? cell.getList()->columnCount() : -1;
    };
    EXPECT_EQ(columnsOfRow(1), 6);
    plcemu->itemsTable(false);
    EXPECT_EQ(columnsOfRow(1), 6);
    ASSERT_EQ(connectError(*plcemu), "");
    plcemu->dialogCommand(NwPlcemu::importItemsCommand);
    ASSERT_EQ(table.lastUsedRow(), 7);
    EXPECT_EQ(columnsOfRow(3), 6);
}

} // namespace
