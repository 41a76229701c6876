/*
 * Exercises a coupling that exchanges item values with another program through a named block of
 * shared memory, with SimbrookPeer playing that program. A test adds items, offers a block whose
 * directory gives signal names, offsets, directions and type codes, and then calls activate, which
 * compares both sides and either connects or writes a message. After that, exchange carries
 * changed inputs to the variable or method named as an item's control and brings outputs into the
 * block. The block has to exist under the coupling's name before activate. Inheritance, shared
 * timers, the stored form, the item tables and the live view are covered as well.
 */
#include "KorvantCore/comm/NwSimbrookInterface.h"

#include "KorvantCore/comm/SimbrookExchangeTimers.h"
#include "KorvantCore/comm/SimbrookItemTables.h"
#include "KorvantCore/comm/SimbrookItemVisTable.h"
#include "KorvantCore/comm/SimbrookLiveView.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/TransientObject.h"
#include "platform/ui/DeviceContext.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/comm/SimbrookPeer.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Signal = SimbrookPeer::Signal;
using Type = SimbrookItem::Type;

class SimbrookTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        coupling = add<NwSimbrookInterface>("S");
        // A name of its own for each test keeps blocks of tests running at the same time apart.
        name = SimbrookPeer::uniqueName("block");
        coupling->setSharedMemoryName(name, nullptr);
    }
    void TearDown() override {
        // The peer gives up its block before the model, and with it the coupling, is taken down.
        peer.close();
        ModelTest::TearDown();
    }
    // The coupling owns the new item. The reference stays valid while more items are added,
    // because the list holds pointers and growing it does not move the items; clearItems ends it.
    SimbrookItem& addItem(const char* itemName, std::uint16_t type, bool input,
                          const char* alias = "", const char* control = nullptr) {
        auto item = std::make_unique<SimbrookItem>();
        item->name = itemName;
        item->type = type;
        item->input = input;
        item->alias.assign(alias);
        // Null leaves the control unset, so the item has nothing to call when its value changes.
        if (control)
            item->control.assignText(control);
        coupling->items().push_back(std::move(item));
        return *coupling->items().back();
    }
    // The ASSERT leaves this helper alone, so a test goes on after a block that could not be
    // created, though it is marked as failed.
    void offer(const SimbrookPeer::Layout& layout) { ASSERT_TRUE(peer.create(name, layout)); }
    bool saw(const std::string& text) const {
        return console.output.find(text) != std::string::npos;
    }
    Table& table(const char* tableName) {
        auto* node = add<NwList2D>(tableName);
        return *static_cast<Table*>(node->list());
    }
    static std::string text(const List& list, int column, int row) {
        TransientObject cell;
        list.getCell(column, row, cell);
        // An empty cell gets a text of its own so that it can be told from a cell with an empty
        // string.
        if (cell.getKind() == TransientObject::kindVoid)
            return "<void>";
        char buffer[128];
        cell.printOn(buffer, sizeof buffer);
        return buffer;
    }

    NwSimbrookInterface* coupling = nullptr;
    // The peer and the coupling have to use the same name to meet in one block.
    std::string name;
    SimbrookPeer peer;
    ComputerAccessSwitch computerAccess;
};

// The directory's entries against the items' types and directions.
TEST_F(SimbrookTest, TheDirectoryMustFitTheItemsTypesAndDirections) {
    struct Case {
        const char* label;
        std::uint16_t itemType;
        bool itemInput;
        std::uint8_t code;
        bool entryInput;
        bool connects;
        std::uint16_t typeAfter;
    };
    // Codes below 8 mean a BOOL at that bit of its byte; 8, 9, 10, 12 and 13 are BYTE, WORD, INT,
    // DINT and REAL. WORD against INT is refused although both take two bytes, while a DWORD is
    // turned into a DINT. An item without a type takes the one of the entry, and a wrong direction
    // alone prevents the connection.
    const Case cases[] = {
        {"word against int", Type::typeWord, true, 10, true, false, Type::typeWord},
        {"dword becomes dint", Type::typeDword, true, 12, true, true, Type::typeDint},
        {"bit 3", Type::typeBool, true, 3, true, true, Type::typeBool},
        {"int", Type::typeInt, false, 10, false, true, Type::typeInt},
        {"byte of an old file", Type::typeByteOfFile, true, 8, true, true, Type::typeByte},
        {"real wrong way", Type::typeReal, true, 13, false, false, Type::typeReal},
        {"no type takes all", Type::typeNone, true, 9, true, true, Type::typeWord},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        coupling->clearItems();
        SimbrookItem& item = addItem("Sig", c.itemType, c.itemInput);
        // The item is called "Sig" and the signal "sig": names are matched without regard to case.
        offer({.signals = {{"sig", 4, c.entryInput, c.code}}});
        console.output.clear();
        coupling->activate(nullptr);
        EXPECT_EQ(coupling->isConnected(), c.connects);
        EXPECT_EQ(saw(NwSimbrookInterface::mismatchText), !c.connects);
        EXPECT_EQ(item.type, c.typeAfter);
        if (c.connects) {
            // The item learns its place in the data area from the directory while connecting.
            EXPECT_EQ(item.offset, 4);
        }
        coupling->deactivate();
        // The block has to go before the next case offers another one under the same name.
        peer.close();
    }
}

TEST_F(SimbrookTest, ASignalOrAnItemOnOneSideOnlyIsAMismatch) {
    addItem("A", Type::typeInt, true);
    // "B" has no item. A signal the model does not know is as much a mismatch as an item the block
    // does not have.
    offer({.signals = {{"A", 0, true, 10}, {"B", 2, true, 10}}});
    coupling->activate(nullptr);
    EXPECT_FALSE(coupling->isConnected());
    EXPECT_TRUE(saw(NwSimbrookInterface::mismatchText));
    peer.close();

    // An item with an offset from an earlier block is not in this one.
    addItem("Gone", Type::typeInt, true).offset = 6;
    // The directory no longer covers offset 6, so the item's remembered offset must not be enough
    // to connect it.
    offer({.signals = {{"A", 0, true, 10}}});
    console.output.clear();
    coupling->activate(nullptr);
    EXPECT_FALSE(coupling->isConnected());
    EXPECT_TRUE(saw(NwSimbrookInterface::mismatchText));
}

TEST_F(SimbrookTest, BlocksThatCannotServeAreRefusedClearly) {
    addItem("A", Type::typeInt, true);
    struct Case {
        const char* label;
        bool offered;
        SimbrookPeer::Layout layout;
        const char* message;
    };
    // A block can fail at different stages: finding it, opening its mutex, reading its header,
    // reading its directory, placing the data area and placing a value. In the last case an INT at
    // offset 63 needs bytes 63 and 64, which do not both fit. For the mutex just the start of the
    // message is compared, as what follows the bracket depends on the system.
    const Case cases[] = {
        {"no block", false, {}, NwSimbrookInterface::cannotFindText},
        {"no mutex",
         true,
         {.signals = {{"A", 0, true, 10}}, .makesMutex = false},
         "Cannot access shared memory. ("},
        {"smaller than its header",
         true,
         {.signals = {}, .cutShort = 10},
         "smaller than its header"},
        {"directory cut short",
         true,
         {.signals = {{"A", 0, true, 10}}, .cutShort = 3},
         NwSimbrookInterface::mismatchText},
        {"data area outside",
         true,
         {.signals = {{"A", 0, true, 10}}, .dataOffset = 100000, .blockSize = 64},
         "the data area lies outside the block"},
        {"value outside",
         true,
         {.signals = {{"A", 63, true, 10}}},
         NwSimbrookInterface::mismatchText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The first case leaves the name without a block, so that the search itself fails.
        if (c.offered)
            offer(c.layout);
        console.output.clear();
        coupling->activate(nullptr);
        EXPECT_FALSE(coupling->isConnected());
        EXPECT_TRUE(saw(c.message)) << console.output;
        peer.close();
    }
}

TEST_F(SimbrookTest, WithoutADirectoryTheCouplingStaysOffSilently) {
    offer({.signals = {}, .mutexName = ""});
    coupling->activate(nullptr);
    EXPECT_FALSE(coupling->isConnected());
    coupling->readDirectory();
    EXPECT_FALSE(coupling->isConnected()) << "reading the directory leaves nothing open";
    // Unlike the blocks above, this one is no error for the user, so not even a message may
    // appear.
    EXPECT_EQ(console.output, "");
}

// The clone starts without own flags, so both the interval and the block name come from the origin
// with each propagation.
TEST_F(SimbrookTest, DerivedCouplingsFollowWhatTheyDoNotOwn) {
    auto* derived = static_cast<NwSimbrookInterface*>(coupling->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    EXPECT_EQ(derived->ownFlags(), 0);
    coupling->setUpdateInterval(300);
    coupling->setSharedMemoryName("Other", nullptr);
    coupling->propagateToDerivatives();
    EXPECT_EQ(derived->updateInterval(), 300);
    EXPECT_EQ(derived->sharedMemoryName(), "Other");
    // Setting the interval makes it the derived coupling's own. The origin's 400 then stops at the
    // origin.
    derived->setUpdateInterval(20);
    coupling->setUpdateInterval(400);
    coupling->propagateToDerivatives();
    EXPECT_EQ(derived->updateInterval(), 20) << "its own now";
}

TEST_F(SimbrookTest, ANewerVersionIsWarnedOfAndConnects) {
    addItem("A", Type::typeInt, true);
    // A version above the known one is no reason to refuse the block: the coupling warns and goes
    // on, so both the connection and the message are expected.
    offer({.signals = {{"A", 0, true, 10}}, .version = 2});
    coupling->activate(nullptr);
    EXPECT_TRUE(coupling->isConnected());
    EXPECT_TRUE(saw(NwSimbrookInterface::tooNewText));
}

TEST_F(SimbrookTest, AMethodSeesConnectionErrorsAsRunTimeErrors) {
    // No block was offered. Called from a method, the failure becomes a run-time error with the
    // "error: " prefix, where activate(nullptr) in the other tests writes it to the console.
    const Lines lines = runText(".Model.S.Active := true");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::string("error: ") + NwSimbrookInterface::cannotFindText);
    EXPECT_EQ(runText("print .Model.S.Active"), Lines{"false"});
}

TEST_F(SimbrookTest, AModelThatMayNotReachTheComputerCannotConnect) {
    addItem("A", Type::typeInt, true);
    // Item and block fit each other, so the prohibition is the one thing that can keep the
    // coupling from connecting.
    offer({.signals = {{"A", 0, true, 10}}});
    ComputerAccessSwitch prohibited(true);
    const Lines lines = runText(".Model.S.Active := true");
    EXPECT_FALSE(coupling->isConnected());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u);
}

TEST_F(SimbrookTest, ChangedInputsReachTheirVariableOnlyWhenTheCycleChanges) {
    auto* variable = add<NwData>("V");
    addItem("In", Type::typeDint, true, "in", "V");
    offer({.signals = {{"In", 8, true, 12}}});
    // The value is put in before activate because connecting already delivers the inputs once,
    // without a call of exchange.
    peer.put<std::int32_t>(8, 41);
    coupling->activate(nullptr);
    ASSERT_TRUE(coupling->isConnected());
    EXPECT_EQ(variable->valueAttribute().integerValue(), 41) << "the first delivery";

    // The block's content changes, but its cycle does not, so exchange takes the inputs for
    // unchanged and leaves the variable at 41. nextCycle is what makes the 42 visible.
    peer.put<std::int32_t>(8, 42);
    coupling->exchange();
    EXPECT_EQ(variable->valueAttribute().integerValue(), 41) << "same cycle";
    peer.nextCycle();
    coupling->exchange();
    EXPECT_EQ(variable->valueAttribute().integerValue(), 42);
    // Both calls of exchange count, also the one that delivered nothing; the delivery on
    // connecting does not.
    EXPECT_EQ(coupling->accessCount(), 2u);
    // The measured time differs from run to run, so the comparison ends in front of it.
    EXPECT_NE(coupling->statisticsLine().find(": Shared Memory Accesses = 2, Time Per Access = "),
              std::string::npos);
}

TEST_F(SimbrookTest, AMethodControlIsCalledWithTheAliasAndTheValue) {
    auto* method = add<Method>("M");
    // The source has to be set before activate, which already calls the method with the first
    // value.
    method->core().setSource("param alias: string, value: any\nprint alias, \" \", value");
    addItem("Bit", Type::typeBool, true, "door", "M");
    offer({.signals = {{"Bit", 0, true, 5}}});
    // Code 5 means bit 5 of the byte, and 1 << 5 is 0x20, so the method receives true.
    peer.put<std::uint8_t>(0, 0x20);
    console.output.clear();
    coupling->activate(nullptr);
    EXPECT_TRUE(saw("door true")) << console.output;
}

TEST_F(SimbrookTest, AControlThatNamesNothingIsARunTimeError) {
    // The name is looked up when a value is to be delivered, which first happens while connecting.
    addItem("In", Type::typeInt, true, "in", "Nowhere");
    offer({.signals = {{"In", 0, true, 10}}});
    coupling->activate(nullptr);
    EXPECT_TRUE(saw("The changed-value control 'Nowhere' specified in the object"))
        << console.output;
}

TEST_F(SimbrookTest, OutputsSetByMethodsReachTheBlockAtTheNextCycle) {
    addItem("R", Type::typeReal, false, "r");
    addItem("Bit", Type::typeBool, false, "bit");
    offer({.signals = {{"R", 0, false, 13}, {"Bit", 4, false, 3}}});
    // Bits 7 and 0 are set beforehand and belong to other signals. Writing bit 3 has to keep them:
    // 0x81 | 0x08 = 0x89, and clearing it gives 0x81 again.
    peer.put<std::uint8_t>(4, 0x81);
    coupling->activate(nullptr);
    ASSERT_TRUE(coupling->isConnected());
    // setItemValue stores the value in the item; the block is written by the next exchange.
    EXPECT_EQ(runText(".Model.S.setItemValue(\"r\", 2.5)\n.Model.S.setItemValue(\"bit\", true)"),
              Lines{});
    EXPECT_EQ(peer.get<float>(0), 0.0f) << "not before the cycle";
    // Outputs go out although the peer has not moved to a new cycle; waiting for one applies to
    // the inputs.
    coupling->exchange();
    EXPECT_EQ(peer.get<float>(0), 2.5f);
    EXPECT_EQ(peer.get<std::uint8_t>(4), 0x89) << "only bit 3 set";
    EXPECT_EQ(runText(".Model.S.setItemValue(\"bit\", false)"), Lines{});
    coupling->exchange();
    EXPECT_EQ(peer.get<std::uint8_t>(4), 0x81);
}

TEST_F(SimbrookTest, ItemValuesAreCheckedAgainstTheirTypes) {
    addItem("R", Type::typeReal, false, "r");
    addItem("W", Type::typeWord, false, "w");
    addItem("I", Type::typeInt, false, "i");
    addItem("B", Type::typeByte, true, "b");
    // Without a connection the call fails even though the item exists and the value fits.
    EXPECT_EQ(runText(".Model.S.setItemValue(\"r\", 1.0)").back(),
              std::string("error: ") + NwSimbrookInterface::notConnectedText);
    offer({.signals = {
               {"R", 0, false, 13}, {"W", 4, false, 9}, {"I", 6, false, 10}, {"B", 8, true, 8}}});
    peer.put<std::uint8_t>(8, 200);
    coupling->activate(nullptr);
    ASSERT_TRUE(coupling->isConnected());
    struct Case {
        const char* call;
        const char* outcome;
    };
    // The limits are those of the item types: 1e39 exceeds the largest float of about 3.4e38,
    // 70000 exceeds 65535 for a WORD, and 40000 exceeds 32767 for an INT. A WORD still accepts -1
    // and keeps its low 16 bits.
    const Case cases[] = {
        {"setItemValue(\"r\", 2.5)", ""},
        {"setItemValue(\"r\", 0.0)", ""},
        {"setItemValue(\"r\", -1.0)", ""},
        {"setItemValue(\"r\", 1e39)", "error: Value is out of allowed range."},
        {"setItemValue(\"w\", 70000)", "error: Value is out of allowed range."},
        {"setItemValue(\"w\", -1)", ""},
        {"setItemValue(\"i\", \"x\")", "error: Type mismatch."},
        {"setItemValue(\"i\", 40000)", "error: Value is out of allowed range."},
        {"setItemValue(\"x\", 1)", "error: An item with the alias 'x' was not found."},
    };
    for (const Case& c : cases) {
        const Lines lines = runText(std::string(".Model.S.") + c.call);
        // A successful call writes no line, which the empty outcome stands for.
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.outcome) << c.call;
    }
    // -1 in a WORD reads back as 0xFFFF, that is 65535. The REAL still has its -1, so the refused
    // 1e39 left the value untouched. The 200 came in from the block while connecting.
    EXPECT_EQ(runText("print .Model.S.getItemValue(\"w\")\nprint .Model.S.getItemValue(\"b\")\n"
                      "print .Model.S.getItemValue(\"r\")"),
              (Lines{"65535", "200", "-1"}));
}

TEST_F(SimbrookTest, CouplingsOfOneIntervalShareATimerUntilTheyReconnect) {
    auto* second = add<NwSimbrookInterface>("S2");
    second->setSharedMemoryName(name, nullptr);
    for (NwSimbrookInterface* each : {coupling, second}) {
        each->setUpdateInterval(100);
        // The addItem helper serves the first coupling alone, so the items for both are made here.
        auto item = std::make_unique<SimbrookItem>();
        item->name = "A";
        item->type = Type::typeInt;
        each->items().push_back(std::move(item));
    }
    offer({.signals = {{"A", 0, true, 10}}});
    coupling->activate(nullptr);
    second->activate(nullptr);
    const std::int32_t shared = SimbrookExchangeTimers::timerOf(*coupling);
    EXPECT_NE(shared, 0);
    EXPECT_EQ(SimbrookExchangeTimers::timerOf(*second), shared);
    // Other groups may exist in the process, so the number is remembered and later compared with,
    // not taken as 1.
    const std::size_t groups = SimbrookExchangeTimers::groupCount();

    // The new interval does not move a connected coupling: it stays in the group of 100 that it
    // joined on connecting.
    second->setUpdateInterval(50);
    EXPECT_EQ(SimbrookExchangeTimers::timerOf(*second), shared) << "until it reconnects";
    EXPECT_EQ(SimbrookExchangeTimers::intervalOf(shared), 100);
    // Leaving finds the group it is in, whatever its interval is now: deleting it leaves no
    // member behind for the timer to serve.
    second->deleteObject();
    // The deletion is carried out by a queued command, so the queue is run empty before the timer
    // is served. If the deleted coupling were still a member, serve would reach an object that is
    // gone.
    while (executeNextCommand()) {
    }
    SimbrookExchangeTimers::serve(shared);
    // The first coupling is still in the group, so the group stays. When that one leaves too, the
    // group ends with it, and its timer number gives an interval of -1.
    EXPECT_EQ(SimbrookExchangeTimers::groupCount(), groups);
    coupling->deactivate();
    EXPECT_EQ(SimbrookExchangeTimers::timerOf(*coupling), 0);
    EXPECT_EQ(SimbrookExchangeTimers::groupCount(), groups - 1);
    EXPECT_EQ(SimbrookExchangeTimers::intervalOf(shared), -1);
}

TEST_F(SimbrookTest, AMutexThePeerHoldsSkipsTheCycleAndOneItLeftGoesToTheNextWait) {
    addItem("In", Type::typeInt, true);
    offer({.signals = {{"In", 0, true, 10}}});
    coupling->activate(nullptr);
    ASSERT_TRUE(coupling->isConnected());
    // One pipe tells the parent that the child holds the mutex, the other tells the child that it
    // may end. Without them, the order of the two processes would be left to chance.
    int ready[2];
    int done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    // The holder has to be a process of its own, because the test needs an owner that can end
    // without giving the mutex back.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child leaves through _exit, which runs no destructors, so the NamedMutex is not released
    // and no test clean-up runs twice.
    if (holder == 0) {
        NamedMutex own;
        char c =
            own.open(peer.mutexName()) && own.wait(1000) == NamedMutex::Wait::acquired ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0); // ends holding the mutex
    }
    char c = 0;
    // This read blocks until the child reports. An 'n' means that it did not get the mutex, and
    // then the rest would prove nothing.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    console.output.clear();
    // A held mutex costs this cycle and leaves a message, but the coupling stays connected and
    // tries again next time.
    coupling->exchange();
    EXPECT_EQ(coupling->accessCount(), 0u);
    EXPECT_TRUE(saw(".Model.S: Cannot lock mutex.")) << console.output;
    (void)!::write(done[1], &c, 1);
    // The child has to be gone before the next exchange; otherwise the mutex might still be held
    // and not abandoned.
    int status = 0;
    ::waitpid(holder, &status, 0);
    coupling->exchange();
    EXPECT_EQ(coupling->accessCount(), 1u) << "the abandoned mutex is taken again";
    for (int fd : {ready[0], ready[1], done[0], done[1]})
        ::close(fd);
}

TEST_F(SimbrookTest, TheKeywordTextReadsBackAndAnActiveCouplingConnectsAfterLoading) {
    coupling->setUpdateInterval(250);
    addItem("In", Type::typeInt, true, "in", "V");
    addItem("Out", Type::typeReal, false, "out");
    offer({.signals = {{"In", 0, true, 10}, {"Out", 4, false, 13}}});
    // The coupling is connected before it is written so that the text contains "active True".
    coupling->activate(nullptr);
    ASSERT_TRUE(coupling->isConnected());
    const std::string first = reload();
    for (const char* key :
         {"sharedMemoryName", "updateInterval 250", "active True", "Items 2 {", "name \"Out\"",
          "type 4", "alias \"in\"", "changedValueControl", "inOut False", "simbrookType 13"})
        EXPECT_NE(first.find(key), std::string::npos) << key;
    auto* read = dynamic_cast<NwSimbrookInterface*>(frame->findChild("S"));
    ASSERT_TRUE(read);
    // Loading alone does not connect. The stored active state is acted on when the frame notifies
    // its observers, which happens after the whole model has been read.
    EXPECT_FALSE(read->isConnected());
    frame->notifyAttributeObservers(0);
    EXPECT_TRUE(read->isConnected());
    // This text is written while connected, as the first one was, so the two can be compared
    // whole.
    const std::string second = reload();
    EXPECT_EQ(second, first);

    // The coupling read last is connected once more, then loses its block and is reloaded. It
    // still wants to be active, so its attempt after loading fails and has to say so.
    frame->notifyAttributeObservers(0);
    peer.close();
    reload();
    console.output.clear();
    frame->notifyAttributeObservers(0);
    EXPECT_TRUE(saw(NwSimbrookInterface::cannotFindText));
}

TEST_F(SimbrookTest, TheMenuConnectsAndAConnectedCouplingShowsItsGreenMark) {
    addItem("A", Type::typeInt, true);
    offer({.signals = {{"A", 0, true, 10}}});
    // A white area of 40 by 20 holds the icon on the left and room for the mark on the right. The
    // second drawing gets an area of its own, so its pixels show that drawing alone.
    DeviceContext before(40, 20, 0xFFFFFF);
    coupling->drawActiveMark(before, 0, 0, 20);
    EXPECT_EQ(before.pixel(30, 10), 0xFFFFFFu) << "nothing while not connected";
    EXPECT_TRUE(coupling->handleMenuCommand(NwSimbrookInterface::activateCommand));
    ASSERT_TRUE(coupling->isConnected());
    DeviceContext after(40, 20, 0xFFFFFF);
    coupling->drawActiveMark(after, 0, 0, 20);
    EXPECT_EQ(after.pixel(30, 10), 0x00FF00u) << "green inside";
    EXPECT_EQ(after.pixel(10, 10), 0xFFFFFFu) << "right of the icon only";
    EXPECT_TRUE(coupling->handleMenuCommand(NwSimbrookInterface::deactivateCommand));
    EXPECT_FALSE(coupling->isConnected());
}

// Items tables

TEST_F(SimbrookTest, GetItemsWritesTheItemsSortedAndSetItemsReadsThemBack) {
    // The items are added in reverse order, so the table shows that the rows are sorted by name.
    // Zeta has no place in a block yet, which appears as offset -1 and as a mark on its name.
    addItem("Zeta", Type::typeInt, true, "zetaAlias", "ZetaVariable");
    addItem("Alpha", Type::typeDword, false, "alphaAlias").offset = 8;
    Table& items = table("T");
    EXPECT_EQ(runText(".Model.S.getItems(.Model.T)"), Lines{});
    EXPECT_STREQ(items.name(), "Items");
    const char* expected[2][7] = {{"Alpha", "DWORD", "alphaAlias", "<void>", "Output", "8", "0"},
                                  {"Zeta", "INT", "zetaAlias", "ZetaVariable", "Input", "-1", "0"}};
    for (int row = 1; row <= 2; ++row)
        for (int column = 1; column <= 7; ++column)
            EXPECT_EQ(text(items, column, row), expected[row - 1][column - 1])
                << column << "," << row;
    EXPECT_FALSE(SimbrookItemTables::isMarked(items, 1, 1));
    EXPECT_TRUE(SimbrookItemTables::isMarked(items, 1, 2)) << "not located";

    TransientObject cell;
    // The direction has to be written exactly: "input" is not recognized, and Alpha stays an
    // output. Type names are read without regard to case, so "real" becomes REAL.
    cell.setString("input");
    items.setCell(5, 1, cell, false);
    cell.setString("real");
    items.setCell(2, 2, cell, false);
    // Row 3 gets a direction but no name and is dropped, which leaves two items.
    cell.setVoid();
    items.setCell(1, 3, cell, false);
    cell.setString("Input");
    items.setCell(5, 3, cell, false);
    EXPECT_EQ(runText(".Model.S.setItems(.Model.T)"), Lines{});
    ASSERT_EQ(coupling->items().size(), 2u);
    EXPECT_EQ(coupling->items()[0]->name, "Alpha");
    EXPECT_FALSE(coupling->items()[0]->input) << "\"input\" is not \"Input\"";
    EXPECT_EQ(coupling->items()[1]->type, Type::typeReal);
    EXPECT_EQ(coupling->items()[1]->control.getPath().value_or(""), "ZetaVariable");
}

TEST_F(SimbrookTest, ATableWithDataOfOtherTypesIsReformattedOnlyAfterAsking) {
    addItem("A", Type::typeInt, true, "alphaAlias");
    Table& items = table("T");
    // Column 6 holds the offsets. Giving it the string type and a text in a row that no item uses
    // makes a table whose data would be lost by reformatting.
    items.setColumnDataType(6, ListDataType::ldtString);
    TransientObject cell;
    cell.setString("keep");
    items.setCell(6, 5, cell, false);
    console.output.clear();
    // The answer No keeps the foreign data, yet the items are written into the table all the same.
    SimbrookItemTables::writeItems(*coupling, items);
    EXPECT_FALSE(console.output.empty()) << "the question";
    EXPECT_EQ(text(items, 6, 5), "keep") << "without boxes the answer is No";
    EXPECT_EQ(text(items, 1, 1), "A");
}

TEST_F(SimbrookTest, AnEmptyCouplingLeavesTheDefaultsOfTheFirstRow) {
    Table& items = table("T");
    // There are no items to write, so the type and direction in row 1 come from the table's own
    // defaults.
    EXPECT_EQ(runText(".Model.S.getItems(.Model.T)"), Lines{});
    EXPECT_EQ(text(items, 2, 1), "BOOL");
    EXPECT_EQ(text(items, 5, 1), "Input");
}

TEST_F(SimbrookTest, BadTypeNamesAreMarked) {
    Table& items = table("T");
    SimbrookItemTables::writeItems(*coupling, items);
    TransientObject cell;
    // The same text goes into the name and the type column of row 2. LREAL is fine as a name but
    // is none of the known types, so the type cell is the one marked. Row 1 keeps its default BOOL
    // and stays unmarked.
    cell.setString("LREAL");
    items.setCell(1, 2, cell, false);
    items.setCell(2, 2, cell, false);
    SimbrookItemTables::validateItemTypes(items, nullptr);
    EXPECT_TRUE(SimbrookItemTables::isMarked(items, 2, 2));
    EXPECT_FALSE(SimbrookItemTables::isMarked(items, 2, 1));
}

TEST_F(SimbrookTest, ImportingTheDirectoryKeepsUpdatesAndAppendsItems) {
    // "A" is missing from the directory: it is kept, but its old offset 2 becomes -1 and its name
    // is marked. "B" is found as "b" and takes over type, direction and offset. "C" is new and is
    // appended without an alias.
    addItem("A", Type::typeInt, true, "a").offset = 2;
    addItem("B", Type::typeInt, true, "b");
    offer({.signals = {{"b", 6, false, 13}, {"C", 10, true, 9}}});
    Table& items = table("T");
    EXPECT_EQ(runText(".Model.S.getItemsFromSimbrook(.Model.T)"), Lines{});
    ASSERT_EQ(coupling->items().size(), 3u);
    EXPECT_EQ(coupling->items()[0]->offset, -1);
    EXPECT_EQ(coupling->items()[1]->type, Type::typeReal);
    EXPECT_FALSE(coupling->items()[1]->input);
    EXPECT_EQ(coupling->items()[1]->offset, 6);
    EXPECT_EQ(coupling->items()[2]->name, "C");
    EXPECT_STREQ(coupling->items()[2]->alias.getText(), "");
    EXPECT_EQ(coupling->items()[2]->type, Type::typeWord);
    EXPECT_TRUE(SimbrookItemTables::isMarked(items, 1, 1));
    EXPECT_FALSE(SimbrookItemTables::isMarked(items, 1, 3));
    EXPECT_FALSE(coupling->isConnected()) << "only the directory was read";
}

TEST_F(SimbrookTest, TheLiveViewShowsTheCachedValues) {
    addItem("Bit", Type::typeBool, true, "bit");
    addItem("R", Type::typeReal, true, "r");
    addItem("X", 99, true, "x");
    // The value is kept as 32 raw bits whatever the type: a BOOL with bits set shows TRUE, and a
    // REAL is the bit pattern of its float, not a converted number. No block is needed, as the
    // view reads the items.
    coupling->items()[0]->value = 0xFFFFFFFF;
    coupling->items()[1]->value = std::bit_cast<std::uint32_t>(3.5f);
    SimbrookItemVisTable& view = SimbrookLiveView::showLiveView(*coupling);
    EXPECT_TRUE(SimbrookLiveView::refreshes(*coupling));
    // The result tells whether a cell changed, so the second call with the same values gives
    // false.
    EXPECT_TRUE(SimbrookLiveView::writeValues(*coupling, view));
    EXPECT_EQ(text(view, 1, 1), "bit");
    EXPECT_EQ(text(view, 2, 2), "REAL");
    EXPECT_EQ(text(view, 3, 1), "TRUE");
    EXPECT_EQ(text(view, 3, 2), "3.500000");
    EXPECT_EQ(text(view, 3, 3), NwSimbrookInterface::incompatibleTypeText);
    EXPECT_FALSE(SimbrookLiveView::writeValues(*coupling, view)) << "nothing changed";
    // Closing the window stops the refreshing, but the view itself goes with deleteLiveView.
    view.closeGridDialog();
    EXPECT_FALSE(SimbrookLiveView::refreshes(*coupling));
    SimbrookLiveView::deleteLiveView(*coupling);
    EXPECT_EQ(SimbrookLiveView::liveViewOf(*coupling), nullptr);
}

} // namespace
