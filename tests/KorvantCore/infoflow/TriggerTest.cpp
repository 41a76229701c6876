#include "KorvantCore/infoflow/Trigger.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Value = TransientObject;

// A node that notes every value a trigger it registered with hands it.
class TriggeredNode : public TestNode {
public:
    struct Call {
        double time;
        std::string value;
        double duration;
        bool operator==(const Call&) const = default;
    };

    explicit TriggeredNode(const char* name) : TestNode(name) {}

    void onTriggerValue(Trigger&, const Value& value, double duration) override {
        const EventCtl* controller = getEventCtl();
        calls.push_back({controller ? controller->absoluteTime() : -1,
                         value.getString() ? value.getString() : "?", duration});
    }

    std::vector<Call> calls;
};

std::ostream& operator<<(std::ostream& out, const TriggeredNode::Call& call) {
    return out << "(" << call.time << ", " << call.value << ", " << call.duration << ")";
}

class TriggerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        node = add<NwTrigger>("Trigger");
        listener = new TriggeredNode("Listener");
        place(listener, "Listener");
    }

    Trigger& trigger() const { return node->trigger(); }

    // Rows of (seconds, text).
    void fill(const std::vector<std::pair<double, const char*>>& rows) const {
        for (const auto& [time, text] : rows) {
            Value value;
            value.setString(text);
            trigger().valueTable()->insertAt(time, value, false);
        }
    }

    std::string valueOf(std::int32_t row) const {
        Value value;
        trigger().valueOfRow(row, value);
        return value.getString() ? value.getString() : "?";
    }

    NwTrigger* node = nullptr;
    TriggeredNode* listener = nullptr;
};

TEST_F(TriggerTest, ANewTriggerIsActiveOwnsItsSettingsAndHasAnEmptyStringTable) {
    const TimeSequence* table = trigger().valueTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(trigger().isActive());
    EXPECT_EQ(trigger().flags() & 0xF8, 0xF8);
    EXPECT_EQ(trigger().ownFlags(), 0x7F);
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->timeLimit(), TimeSequence::newTimeLimit);
    EXPECT_STREQ(table->defaultValue().getString(), "");
    // An empty table: row 0 at every time, and the default value.
    for (double x : {-5.0, 0.0, 100.0})
        EXPECT_EQ(trigger().rowAt(x), 0) << x;
    EXPECT_EQ(valueOf(0), "");
}

TEST_F(TriggerTest, TheObserveMemberIsAnsweredByNameButNotListed) {
    const std::unique_ptr<MemberList> rows = trigger().memberTable();
    EXPECT_EQ(rows->findByName("T__observe__"), nullptr);
    EXPECT_NE(rows->findByName("Active"), nullptr);
    EXPECT_EQ(trigger().memberKind(triggerObserveName.getEntry()), memberObservable);
    EXPECT_EQ(trigger().memberId(triggerObserveName.getEntry()),
              (Trigger::classNumber << 16) + Trigger::observeMemberRow);
}

TEST_F(TriggerTest, TheRowInEffectIsTheFirstOfItsTimeComparedInWholeSeconds) {
    fill({{0, "A"}, {10, "B"}, {10, "B2"}, {20, "C"}, {30, "D"}, {40, "E"}, {50, "F"}});
    struct Case {
        double x;
        std::int32_t row;
    };
    for (const Case& c : {Case{-1, 0}, Case{0, 1}, Case{5, 1}, Case{10, 2}, Case{15, 3},
                          Case{20, 4}, Case{45, 6}, Case{50, 7}, Case{99, 7}})
        EXPECT_EQ(trigger().rowAt(c.x), c.row) << c.x;
    EXPECT_EQ(valueOf(3), "B2");
    EXPECT_EQ(valueOf(-1), "");

    // A point at 10.5 is in effect at 10.2.
    trigger().valueTable()->deleteContents();
    fill({{0, "A"}, {10.5, "B"}});
    EXPECT_EQ(trigger().rowAt(10.2), 2);

    // Beyond the active interval the inactive phase holds.
    trigger().setActiveInterval(15);
    EXPECT_EQ(trigger().rowAt(15), -1);
    EXPECT_EQ(trigger().rowAt(14), 2);
}

TEST_F(TriggerTest, RowsWithoutATimeAreSkippedWhereverTheSearchMeetsThem) {
    fill({{0, "A"},
          {1, "B"},
          {2, "C"},
          {3, "D"},
          {4, "E"},
          {100, "F"},
          {200, "G"},
          {300, "H"},
          {400, "I"},
          {500, "J"}});
    // Rows 3 to 5 lose their time points, as an emptied cell leaves them.
    const Value none;
    for (std::int32_t row = 3; row <= 5; ++row)
        trigger().valueTable()->setCell(1, row, none, false);
    struct Case {
        double x;
        std::int32_t row;
    };
    for (const Case& c : {Case{0, 1}, Case{50, 2}, Case{100, 6}, Case{150, 6}, Case{450, 9}})
        EXPECT_EQ(trigger().rowAt(c.x), c.row) << c.x;
}

TEST_F(TriggerTest, NextStepsFollowTheTableThePeriodAndTheActivePhase) {
    fill({{0, "A"}, {10, "B"}, {20, "C"}});
    std::int32_t row = 3;
    EXPECT_EQ(trigger().nextRow(row), std::nullopt);

    trigger().setPeriodic(true);
    trigger().setPeriodLength(30);
    row = 3;
    EXPECT_EQ(trigger().nextRow(row), std::optional<double>(0));
    EXPECT_EQ(row, 1);

    trigger().setActiveInterval(15);
    row = 2;
    EXPECT_EQ(trigger().nextRow(row), std::optional<double>(15));
    EXPECT_EQ(row, -1);
    EXPECT_EQ(trigger().nextRow(row), std::optional<double>(0));
    EXPECT_EQ(row, 1);
}

TEST_F(TriggerTest, RegisteredObjectsHearEachStepWithHowLongItsValueHolds) {
    fill({{0, "A"}, {10, "B"}, {20, "C"}});
    trigger().registerTriggeredObject(*listener);
    run(100);
    using Call = TriggeredNode::Call;
    EXPECT_EQ(listener->calls, (std::vector<Call>{{0, "A", 10}, {10, "B", 10}, {20, "C", 0}}));
    EXPECT_STREQ(trigger().currentValue().getString(), "C");

    // The active interval ends the values at 15: the default value, and no step after it.
    listener->calls.clear();
    trigger().setActiveInterval(15);
    run(100);
    EXPECT_EQ(listener->calls, (std::vector<Call>{{0, "A", 10}, {10, "B", 5}, {15, "", 0}}));
}

TEST_F(TriggerTest, APeriodicTriggerStartsItsTableAgainEveryPeriod) {
    fill({{0, "A"}, {10, "B"}, {20, "C"}});
    trigger().setPeriodic(true);
    trigger().setPeriodLength(30);
    trigger().registerTriggeredObject(*listener);
    run(65);
    std::vector<std::string> values;
    std::vector<double> times;
    for (const auto& call : listener->calls) {
        values.push_back(call.value);
        times.push_back(call.time);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"A", "B", "C", "A", "B", "C", "A"}));
    EXPECT_EQ(times, (std::vector<double>{0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(listener->calls[2].duration, 10);
}

// A period below the clock's resolution at the time the table starts counts as one of no
// length: the trigger does nothing, where its steps would come at one instant for ever.
TEST_F(TriggerTest, APeriodTooShortToMoveTheClockOnCountsAsOneOfNoLength) {
    for (const double period : {0.0, 1e-12}) {
        SCOPED_TRACE(period);
        trigger().valueTable()->deleteContents();
        fill({{0, "A"}});
        trigger().valueTable()->setReferenceTime(1e6);
        trigger().setPeriodic(true);
        trigger().setPeriodLength(period);
        trigger().registerTriggeredObject(*listener);
        listener->calls.clear();
        run(1e6 + 10, [&] {
            if (listener->calls.size() > 10)
                controller->stop();
        });
        EXPECT_TRUE(listener->calls.empty());
    }
}

TEST_F(TriggerTest, SwitchedOffDuringARunTheTriggerStopsAndStartsAgainWhenSwitchedOn) {
    fill({{0, "A"}, {10, "B"}, {20, "C"}});
    trigger().registerTriggeredObject(*listener);
    run(5);
    trigger().setActive(false);
    runOn(15);
    EXPECT_EQ(listener->calls.size(), 1u);
    // Nothing was due while it was off, so the controller stands where it stopped.
    const double restart = controller->absoluteTime();
    ASSERT_LT(restart, 10);
    trigger().setActive(true);
    runOn(30);
    // Restarted with the row in effect then, A, at once; then B and C at their times.
    std::vector<std::string> values;
    for (const auto& call : listener->calls)
        values.push_back(call.value);
    EXPECT_EQ(values, (std::vector<std::string>{"A", "A", "B", "C"}));
    EXPECT_EQ(listener->calls[1].time, restart);
    EXPECT_EQ(listener->calls[2].time, 10);
}

// The controller's date moves while the clock stands at 60, the step to C at 100 pending.
// A table of dates starts again where it now stands; a relative table, a class's controller
// and a trigger at rest (changed at 250, after D) keep their steps.
TEST_F(TriggerTest, ATableOfDatesFollowsTheStartDateWrittenDuringARun) {
    struct Case {
        const char* name;
        bool absolute;
        bool classController;
        double changeAt;
        double shift;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"later", true, false, 60, 60, {"A@0", "B@50", "C@60", "D@140"}},
        {"same date", true, false, 60, 0, {"A@0", "B@50", "C@100", "D@200"}},
        {"relative table", false, false, 60, 60, {"A@0", "B@50", "C@100", "D@200"}},
        {"class controller", true, true, 60, 60, {"A@0", "B@50", "C@100", "D@200"}},
        {"at rest", true, false, 250, 60, {"A@0", "B@50", "C@100", "D@200"}},
    };
    const double firstDate = controller->startDate();
    fill({{0, "A"}, {50, "B"}, {100, "C"}, {200, "D"}});
    trigger().registerTriggeredObject(*listener);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->setStartDate(firstDate);
        trigger().valueTable()->setAbsolute(c.absolute);
        trigger().valueTable()->setReferenceDate(firstDate);
        listener->calls.clear();
        run(c.changeAt);
        controller->setClass(c.classController);
        Request write("Date");
        const TransientObject& answer =
            write.number(firstDate + c.shift, Value::kindDateTime).assign(*controller);
        controller->setClass(false);
        EXPECT_EQ(answer.getErrorNumber(), 0u);
        EXPECT_EQ(controller->startDate(), firstDate + c.shift);
        runOn(400);
        std::vector<std::string> seen;
        for (const TriggeredNode::Call& call : listener->calls)
            seen.push_back(call.value + "@" + std::to_string(static_cast<int>(call.time)));
        EXPECT_EQ(seen, c.expected);
    }
}

TEST_F(TriggerTest, TheContextMenuSwitchesTheTriggerAndOpensItsValueTable) {
    fill({{0, "A"}, {10, "B"}});
    trigger().registerTriggeredObject(*listener);
    EXPECT_TRUE(node->handleMenuCommand(NwTrigger::deactivateCommand));
    EXPECT_FALSE(trigger().isActive());
    run(5);
    EXPECT_TRUE(listener->calls.empty()) << "switched off before the run";
    EXPECT_TRUE(node->handleMenuCommand(NwTrigger::activateCommand));
    EXPECT_TRUE(trigger().isActive());
    runOn(15);
    EXPECT_EQ(listener->calls.size(), 2u) << "started at once, then B at 10";

    RecordingListWindows windows;
    ListEditorWindows::install(&windows);
    CommandLineOptions::setNoMessageBox(false);
    trigger().valueTable()->setEditMode(List::readOnlyEditMode);
    EXPECT_TRUE(node->handleMenuCommand(NwTrigger::openValueTableCommand));
    CommandLineOptions::setNoMessageBox(true);
    EXPECT_NE(ListEditor::findForList(trigger().valueTable()), nullptr);
    EXPECT_EQ(trigger().valueTable()->editMode(), List::editableEditMode)
        << "no combination computes it: the user edits it";
    ListEditor::closeAll();
    ListEditorWindows::install(nullptr);
    EXPECT_EQ(windows.places.size(), 1u);
}

TEST_F(TriggerTest, AnObjectStandsInTheTableOnceAndTheLastToLeaveRemovesIt) {
    TriggeredNode* other = new TriggeredNode("Other");
    place(other, "Other");
    trigger().registerTriggeredObject(*listener);
    trigger().registerTriggeredObject(*listener);
    trigger().registerTriggeredObject(*other);
    ASSERT_NE(trigger().triggeredObjects(), nullptr);
    EXPECT_EQ(trigger().triggeredObjects()->lastUsedRow(), 2);
    EXPECT_TRUE(trigger().isRegistered(*listener));
    trigger().unregisterTriggeredObject(*listener);
    EXPECT_FALSE(trigger().isRegistered(*listener));
    EXPECT_TRUE(trigger().isRegistered(*other));
    trigger().unregisterTriggeredObject(*other);
    EXPECT_EQ(trigger().triggeredObjects(), nullptr);
}

TEST_F(TriggerTest, TheTriggerIsKeptWithTheModelAndWrittenAgainAlike) {
    fill({{0, "A"}, {10, "B"}});
    trigger().setPeriodic(true);
    trigger().setPeriodLength(30);
    trigger().setActiveInterval(25);
    trigger().setTimeUnit(2);
    // At 12 the step to the end of the active phase at 25 is pending.
    run(12);
    const std::string first = reload();
    auto* read = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(read, nullptr) << first;
    const Trigger& loaded = read->trigger();
    EXPECT_TRUE(loaded.isPeriodic());
    EXPECT_EQ(loaded.periodLength(), 30);
    EXPECT_EQ(loaded.activeInterval(), 25);
    EXPECT_EQ(loaded.timeUnit(), 2);
    EXPECT_EQ(loaded.flags() & 0xF0, 0xF0);
    ASSERT_NE(loaded.valueTable(), nullptr) << first;
    EXPECT_EQ(loaded.valueTable()->rowCount(), 2);
    EXPECT_EQ(loaded.valueTable()->storedTime(2), 10);
    EXPECT_STREQ(loaded.currentValue().getString(), "B");
    EXPECT_EQ(loaded.currentRow(), -1);
    EXPECT_EQ(loaded.currentTimePoint(), 25);
    EXPECT_EQ(reload(), first);
}

TEST_F(TriggerTest, ADamagedRowInTheFileLeavesTheTriggerInItsInactivePhase) {
    fill({{0, "A"}, {10, "B"}, {20, "C"}});
    run(5);
    reload([](std::string& text) {
        // At 5 the step to B at 10 is pending.
        const std::size_t at = text.find("currRow 2");
        ASSERT_NE(at, std::string::npos) << text;
        text.replace(at, 9, "currRow -2000000000");
    });
    auto* read = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->trigger().currentRow(), -1);
    runOn(40);
    EXPECT_EQ(read->trigger().currentRow(), -1) << "resting, with no step to come";
}

// The trigger "Trig" of a frame whose string attribute `Mode` it drives: (0: "A"), (10: "B"),
// (20: "C"), default value "-".
class TriggeredModeTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        frame->insertAttribute(frame->newAttribute("Mode", FreeAttr::typeString), -1);
        fill({{0, "A"}, {10, "B"}, {20, "C"}});
        Value dash;
        dash.setString("-");
        trigger().valueTable()->setDefaultValue(dash);
        trigger().insertTriggeredAttribute(*frame, "Mode");
    }

    std::string mode() const {
        NwObjRequest request("Mode");
        return request.call(*frame) && request.result().getString() ? request.result().getString()
                                                                    : "?";
    }

    // Every value `Mode` takes, as "value@t", after each event.
    std::vector<std::string> modesUntil(double end) {
        std::vector<std::string> seen;
        std::string last = mode();
        run(end, [&] {
            const std::string now = mode();
            if (now != last)
                seen.push_back(now + "@" + std::to_string(int(controller->absoluteTime())));
            last = now;
        });
        return seen;
    }

    // Console lines of the methods the trigger queued, as "line@t", run after each event.
    std::vector<std::string> callsUntil(double end) {
        std::vector<std::string> calls;
        run(end, [&] {
            for (std::string& line : runQueuedCalls())
                calls.push_back(std::move(line));
        });
        return calls;
    }
};

using Seen = std::vector<std::string>;

TEST_F(TriggeredModeTest, TheAttributeTakesTheDefaultAtTheStartThenEachValueAtItsTime) {
    EXPECT_EQ(modesUntil(100), (Seen{"-@0", "A@0", "B@10", "C@20"}));

    // The active phase ends at 15: the default value again, and nothing after it.
    trigger().setActiveInterval(15);
    EXPECT_EQ(modesUntil(100), (Seen{"-@0", "A@0", "B@10", "-@15"}));

    // Periodic with no active limit: the table starts again at 30 (the start's default value is
    // what the attribute holds already).
    trigger().setActiveInterval(0);
    trigger().setPeriodic(true);
    trigger().setPeriodLength(30);
    EXPECT_EQ(modesUntil(35), (Seen{"A@0", "B@10", "C@20", "A@30"}));
}

// An active interval below 0 ends the active phase before each period begins: the default value
// holds in all of them.
TEST_F(TriggeredModeTest, AnActiveIntervalBelowZeroKeepsEveryPeriodInactive) {
    trigger().setPeriodic(true);
    trigger().setPeriodLength(30);
    trigger().setActiveInterval(-5);
    EXPECT_EQ(modesUntil(65), (Seen{"-@0"}));
}

TEST_F(TriggeredModeTest, TriggeredMethodsHearThePreviousAndTheNewValue) {
    auto* show = add<Method>("Show");
    show->core().setSource("param before, after: string\nprint before, \" \", after\n");
    trigger().insertTriggeredMethod(*show);
    trigger().insertTriggeredMethod(*show);
    EXPECT_EQ(trigger().triggeredMethods()->lastUsedRow(), 1);
    EXPECT_EQ(callsUntil(100), (Seen{"- A@0", "A B@10", "B C@20"}));
}

TEST_F(TriggeredModeTest, AnAttributeTheObjectLacksIsNotedInItsRowAndReported) {
    trigger().insertTriggeredAttribute(*frame, "Missing");
    trigger().insertTriggeredAttribute(*frame, "mode");
    Table& table = *trigger().triggeredAttributes();
    ASSERT_EQ(table.lastUsedRow(), 2) << "the same attribute in other letters stands once";
    console.output.clear();
    run(5);
    Value error;
    table.getCell(3, 2, error);
    const std::string expected =
        ResMessage::loadUtf8With1(Trigger::unknownAttributeMessage, MsgArg::fromString("Missing"))
            .formatUtf8();
    EXPECT_EQ(error.getString() ? std::string(error.getString()) : "", expected);
    Value fine;
    table.getCell(3, 1, fine);
    EXPECT_EQ(fine.getString() ? std::string(fine.getString()) : "", "");
    EXPECT_NE(console.output.find(frame->getPath().value_or("?") + ".Missing"), std::string::npos)
        << console.output;
    EXPECT_EQ(mode(), "A") << "the other rows go on";

    EXPECT_TRUE(trigger().deleteTriggeredAttribute(*frame, "MISSING"));
    EXPECT_FALSE(trigger().deleteTriggeredAttribute(*frame, "Missing"));
    EXPECT_EQ(table.lastUsedRow(), 1);
}

TEST_F(TriggeredModeTest, TheMembersChangeTheTablesAndRefuseWhatIsNoMethod) {
    auto* show = add<Method>("Show");
    NwObjRequest insert("insertTriggeredMeth");
    ASSERT_TRUE(insert.object(show).call(*node));
    EXPECT_EQ(insert.error(), 0u);
    ASSERT_NE(trigger().triggeredMethods(), nullptr);
    EXPECT_EQ(trigger().triggeredMethods()->lastUsedRow(), 1);

    NwObjRequest wrong("einfügeTriggerMeth");
    ASSERT_TRUE(wrong.object(frame).call(*node));
    EXPECT_NE(wrong.error(), 0u) << "a frame is no method";

    NwObjRequest remove("deleteTriggeredMeth");
    ASSERT_TRUE(remove.object(show).call(*node));
    EXPECT_TRUE(remove.result().getBoolean());

    NwObjRequest attribute("deleteTriggeredAttr");
    ASSERT_TRUE(attribute.object(frame).text("Mode").call(*node));
    EXPECT_TRUE(attribute.result().getBoolean());
    EXPECT_EQ(trigger().triggeredAttributes()->lastUsedRow(), 0);
}

TEST_F(TriggeredModeTest, TheTablesAreKeptWithTheModelAndDerivedTriggersShareThem) {
    auto* show = add<Method>("Show");
    trigger().insertTriggeredMethod(*show);
    const std::string first = reload();
    auto* read = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(read, nullptr) << first;
    const Trigger& loaded = read->trigger();
    ASSERT_NE(loaded.triggeredAttributes(), nullptr) << first;
    ASSERT_NE(loaded.triggeredMethods(), nullptr) << first;
    Value cell;
    loaded.triggeredAttributes()->getCell(1, 1, cell);
    ASSERT_NE(cell.getPathVar(), nullptr);
    EXPECT_EQ(cell.getPathVar()->resolveObject(frame), frame);
    loaded.triggeredMethods()->getCell(1, 1, cell);
    ASSERT_NE(cell.getPathVar(), nullptr);
    EXPECT_EQ(cell.getPathVar()->resolveObject(frame), frame->findChild("Show"));
    EXPECT_STREQ(loaded.triggeredAttributes()->name(),
                 loadResourceStringUtf8(Trigger::triggeredAttributesTitle));
    EXPECT_EQ(reload(), first);

    // A derived trigger uses its origin's tables until it changes one of them.
    read = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(read, nullptr);
    Trigger derived(&read->trigger(), 1, nullptr);
    EXPECT_EQ(derived.triggeredAttributes(), read->trigger().triggeredAttributes());
    derived.insertTriggeredAttribute(*frame, "Other");
    EXPECT_NE(derived.triggeredAttributes(), read->trigger().triggeredAttributes());
    EXPECT_EQ(read->trigger().triggeredAttributes()->lastUsedRow(), 1);
    EXPECT_EQ(derived.triggeredMethods(), read->trigger().triggeredMethods());
}

} // namespace

namespace {

// "Trig" combines the table of the trigger "A" (0 by default, 1 at 0, 2 at 10, every 20 s)
// repeated for two of A's periods.
class TriggerCombinationTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        origin = add<NwTrigger>("A");
        TimeSequence& table = *origin->trigger().valueTable();
        table.setValueType(ldtInteger);
        Value zero;
        zero.setInteger(0);
        table.setDefaultValue(zero);
        for (const auto& [time, number] : {std::pair{0.0, 1}, std::pair{10.0, 2}}) {
            Value value;
            value.setInteger(number);
            table.insertAt(time, value, false);
        }
        origin->trigger().setPeriodic(true);
        origin->trigger().setPeriodLength(20);
        origin->trigger().setActiveInterval(20);
        trigger().valueTable()->setValueType(ldtInteger);
        trigger().setActiveInterval(100);
    }

    // A row of the combination table naming the origin, with its start and count.
    void addOriginRow(std::int32_t row, double start, std::int32_t count) const {
        Table* table = trigger().combinationTable();
        ASSERT_NE(table, nullptr);
        PathVar path;
        path.assignObject(origin);
        Value cell;
        cell.setPathVar(&path, false);
        table->setCell(1, row, cell, false);
        cell.setTime(start);
        table->setCell(2, row, cell, false);
        cell.setInteger(count);
        table->setCell(3, row, cell, false);
    }

    // A row of the combination table holding a sequence of its own, with its start and end.
    void addSequenceRow(std::int32_t row,
                        const std::vector<std::pair<double, std::int32_t>>& points, double start,
                        double end) const {
        auto* sequence = new PassiveTimeSequence(nullptr, List::copyMode);
        sequence->setValueType(ldtInteger);
        for (const auto& [time, number] : points) {
            Value value;
            value.setInteger(number);
            sequence->insertAt(time, value, false);
        }
        Table* table = trigger().combinationTable();
        ASSERT_NE(table, nullptr);
        Value cell;
        cell.setOwnedObject(Value::kindListVar, ListVar::constructForList(sequence, true), true);
        table->setCell(0, row, cell, false);
        cell.setTime(start);
        table->setCell(2, row, cell, false);
        cell.setTime(end);
        table->setCell(4, row, cell, false);
    }

    // The sequence a row of the combination table holds.
    const TimeSequence* sequenceOfRow(std::int32_t row) const {
        Value cell;
        trigger().combinationTable()->getCell(0, row, cell);
        return TimeSequence::of(cell);
    }

    static std::vector<std::pair<double, std::int32_t>> rowsOf(const TimeSequence& table) {
        std::vector<std::pair<double, std::int32_t>> result;
        for (std::int32_t row = 1; row <= table.rowCount(); ++row) {
            Value value;
            table.getCell(2, row, value);
            result.emplace_back(table.storedTime(row), value.getInteger());
        }
        return result;
    }
    std::vector<std::pair<double, std::int32_t>> rows() const {
        return rowsOf(*trigger().valueTable());
    }

    NwTrigger* origin = nullptr;
};

TEST_F(TriggerCombinationTest, TheFormulaCombinesTheRepeatedOriginAndFallsBackAtTheEnd) {
    EXPECT_FALSE(trigger().isCombined());
    trigger().setCombinationTable(nullptr);
    EXPECT_TRUE(trigger().isCombined());
    addOriginRow(1, 0, 2);
    trigger().setFormula("T1");
    trigger().compute();
    // Two periods of A end at 2 x 20 - 1 = 39: the row's sequence falls back to the default
    // value a second later and, as the trigger's, is valid for its active interval, at whose
    // end the lone interval falls back once more.
    const TimeSequence* repeated = sequenceOfRow(1);
    ASSERT_NE(repeated, nullptr);
    EXPECT_EQ(rowsOf(*repeated), (std::vector<std::pair<double, std::int32_t>>{
                                     {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}}));
    EXPECT_EQ(repeated->timeLimit(), 100);
    EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{
                          {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}, {100, 0}}));
    Value cell;
    trigger().combinationTable()->getCell(0, 1, cell);
    ASSERT_EQ(cell.getKind(), Value::kindListVar);
    EXPECT_STREQ(static_cast<const ListVar*>(cell.getPointer())->name(), "T1");

    // A second interval over the first: neither falls back at the end of the active interval.
    addOriginRow(2, 0, 1);
    trigger().setFormula("T1.join(T2)");
    trigger().compute();
    // One period of A, falling back at 20; the join drops the rows of T2 that repeat the value
    // before them and puts its fall-back behind T1's row of that time.
    EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{
                          {0, 1}, {10, 2}, {20, 1}, {20, 0}, {30, 2}, {40, 0}}))
        << "no fall-back row at 100";

    trigger().setFormula("");
    trigger().compute();
    EXPECT_TRUE(rows().empty()) << "no formula empties the value table";
}

TEST_F(TriggerCombinationTest, AFormulaWithoutACombinationTableLeavesTheValuesAsTheyAre) {
    fill({{0, "A"}});
    trigger().setFormula("T1");
    ASSERT_EQ(trigger().combinationTable(), nullptr);
    trigger().compute();
    EXPECT_EQ(trigger().valueTable()->rowCount(), 1) << "no sequence to combine";
}

TEST_F(TriggerCombinationTest, AnOriginComputedAgainRebuildsTheCombinationAndMayGo) {
    trigger().setCombinationTable(nullptr);
    addOriginRow(1, 0, 2);
    trigger().setFormula("T1");
    trigger().compute();
    ASSERT_EQ(rows().size(), 6u);
    // A computes an empty table: the repetition of its rows is empty too and has nothing to
    // fall back from; the fall-back at the end of the active interval stays.
    origin->trigger().setCombination(true);
    origin->trigger().compute();
    EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{{100, 0}}));
    // The origin goes with its observation. The row keeps its sequence, now without origin:
    // the count no longer counts, and it ends with the active interval.
    origin->deleteNow();
    origin = nullptr;
    trigger().compute();
    EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{{100, 0}}));
}

// The formula calls a method that gives the trigger a value table of its own while the formula
// runs: the table the formula computes replaces that one, not the one before it, which is gone.
TEST_F(TriggerCombinationTest, AValueTableSetByTheFormulasMethodIsReplacedByTheComputedOne) {
    add<Method>("Refill")->core().setSource(
        "param s: any\n-> any\n.Model.Trigger.ValueTable := .Model.A.ValueTable\nreturn s\n");
    trigger().setCombinationTable(nullptr);
    addOriginRow(1, 0, 2);
    trigger().setFormula("Refill(T1)");
    trigger().compute();
    EXPECT_EQ(console.output, "");
    EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{
                          {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}, {100, 0}}));
}

// A row's own sequence starts at the row's start time and falls back a second after its end;
// computing again adds nothing more.
TEST_F(TriggerCombinationTest, ARowsOwnSequenceStartsAtItsStartAndFallsBackAfterItsEnd) {
    trigger().setCombinationTable(nullptr);
    addSequenceRow(1, {{0, 5}, {10, 6}}, 50, 70);
    trigger().setFormula("T1");
    for (int computed = 1; computed <= 2; ++computed) {
        SCOPED_TRACE(testing::Message() << "computed " << computed << " times");
        trigger().compute();
        const TimeSequence* own = sequenceOfRow(1);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->referenceTime(), 50);
        EXPECT_TRUE(own->owns(TimeSequence::ownReferenceTime));
        EXPECT_EQ(own->timeLimit(), 100);
        // 71 s, stored from the reference 50.
        EXPECT_EQ(rowsOf(*own),
                  (std::vector<std::pair<double, std::int32_t>>{{0, 5}, {10, 6}, {21, 0}}));
        // The value table keeps its own start, 0, and the points where the formula put them,
        // the lone interval falling back at the end of the active interval.
        EXPECT_EQ(trigger().valueTable()->referenceTime(), 0);
        EXPECT_EQ(rows(), (std::vector<std::pair<double, std::int32_t>>{
                              {50, 5}, {60, 6}, {71, 0}, {100, 0}}));
    }
}

// An active interval of 0 sets no limit: neither on the trigger, whose rows end with their
// count, nor on the origin, whose whole period is repeated.
TEST_F(TriggerCombinationTest, AnActiveIntervalOfZeroLimitsNothing) {
    struct Case {
        double mine;
        double origins;
        std::vector<std::pair<double, std::int32_t>> values;
        double limit;
    };
    const std::vector<std::pair<double, std::int32_t>> twoPeriods = {
        {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}};
    auto fallingBackAt100 = twoPeriods;
    fallingBackAt100.emplace_back(100, 0);
    const Case cases[] = {
        {0, 20, twoPeriods, TimeSequence::newTimeLimit},
        {100, 0, fallingBackAt100, 100},
        {0, 0, twoPeriods, TimeSequence::newTimeLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.mine << ", origin's " << c.origins);
        trigger().setActiveInterval(c.mine);
        origin->trigger().setActiveInterval(c.origins);
        trigger().setCombinationTable(nullptr);
        addOriginRow(1, 0, 2);
        trigger().setFormula("T1");
        trigger().compute();
        const TimeSequence* repeated = sequenceOfRow(1);
        ASSERT_NE(repeated, nullptr);
        EXPECT_EQ(rowsOf(*repeated), twoPeriods);
        EXPECT_EQ(repeated->timeLimit(), c.limit);
        EXPECT_EQ(rows(), c.values);
    }
}

// An origin whose period is below 0 is never repeated to the row's end: the row is reported and
// keeps its sequence, and the value table stays as it was.
TEST_F(TriggerCombinationTest, ARowWhoseOriginCannotBeRepeatedIsReportedAndKept) {
    trigger().setCombinationTable(nullptr);
    addOriginRow(1, 0, 2);
    trigger().setFormula("T1");
    trigger().compute();
    ASSERT_NE(sequenceOfRow(1), nullptr);
    const auto repeated = rowsOf(*sequenceOfRow(1));
    const auto values = rows();
    ASSERT_FALSE(repeated.empty());

    origin->trigger().setPeriodLength(-20);
    console.output.clear();
    trigger().compute();
    EXPECT_NE(console.output.find("Value is out of allowed range."), std::string::npos)
        << console.output;
    ASSERT_NE(sequenceOfRow(1), nullptr);
    EXPECT_EQ(rowsOf(*sequenceOfRow(1)), repeated);
    EXPECT_EQ(rows(), values);
}

// Without an active interval, a count or an end, a repeated origin has no end: the row is
// refused with a word instead of being repeated up to a new sequence's time limit.
TEST_F(TriggerCombinationTest, ARepetitionWithoutAnyEndIsRefused) {
    origin->trigger().setPeriodLength(1000000);
    origin->trigger().setActiveInterval(1000000);
    struct Case {
        double active;
        std::int32_t count;
        bool refused;
    };
    const Case cases[] = {{0, 0, true}, {0, 1, false}, {100, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << ", count " << c.count);
        trigger().setActiveInterval(c.active);
        trigger().setCombinationTable(nullptr);
        addOriginRow(1, 0, c.count);
        trigger().setFormula("T1");
        console.output.clear();
        trigger().compute();
        EXPECT_EQ(console.output.find("has no limit") != std::string::npos, c.refused)
            << console.output;
        EXPECT_EQ(sequenceOfRow(1) == nullptr, c.refused);
        if (!c.refused) {
            ASSERT_NE(sequenceOfRow(1), nullptr);
            EXPECT_EQ(rowsOf(*sequenceOfRow(1)).front(), (std::pair<double, std::int32_t>{0, 1}));
        }
    }
}

// A row of the origin after its period length is never reached in a period: the repetition
// leaves it out and keeps the rows in time order, whatever the origin's active interval.
TEST_F(TriggerCombinationTest, AnOriginsRowAfterItsPeriodIsNotRepeated) {
    Value three;
    three.setInteger(3);
    origin->trigger().valueTable()->insertAt(25, three, false);
    for (const double originsActive : {0.0, 30.0}) {
        SCOPED_TRACE(testing::Message() << "origin's active interval " << originsActive);
        origin->trigger().setActiveInterval(originsActive);
        trigger().setCombinationTable(nullptr);
        addOriginRow(1, 0, 2);
        trigger().setFormula("T1");
        trigger().compute();
        ASSERT_NE(sequenceOfRow(1), nullptr);
        EXPECT_EQ(rowsOf(*sequenceOfRow(1)), (std::vector<std::pair<double, std::int32_t>>{
                                                 {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}}));
    }
}

// A row of the origin with a negative time has no time point: the origin never steps to it, and
// the repetition does not make it a step one second before each period.
TEST_F(TriggerCombinationTest, AnOriginsRowWithoutATimePointIsNotRepeated) {
    Value three;
    three.setInteger(3);
    origin->trigger().valueTable()->insertAt(-1, three, false);
    trigger().setCombinationTable(nullptr);
    addOriginRow(1, 0, 2);
    trigger().setFormula("T1");
    trigger().compute();
    ASSERT_NE(sequenceOfRow(1), nullptr);
    EXPECT_EQ(rowsOf(*sequenceOfRow(1)), (std::vector<std::pair<double, std::int32_t>>{
                                             {0, 1}, {10, 2}, {20, 1}, {30, 2}, {40, 0}}));
}

// An origin without a period length runs its table once unless it is periodic, which never
// steps: the row takes the table once, or nothing. A count of such periods ends the row a
// second before its start, so that it takes nothing either, without a word.
TEST_F(TriggerCombinationTest, AnOriginWithoutAPeriodLengthIsTakenOnceUnlessPeriodic) {
    origin->trigger().setPeriodLength(0);
    origin->trigger().setActiveInterval(0);
    struct Case {
        bool periodic;
        std::int32_t count;
        std::vector<std::pair<double, std::int32_t>> rows;
    };
    const Case cases[] = {
        {false, 0, {{0, 1}, {10, 2}}},
        {true, 0, {}},
        {false, 2, {}},
        {true, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "periodic " << c.periodic << ", count " << c.count);
        origin->trigger().setPeriodic(c.periodic);
        trigger().setCombinationTable(nullptr);
        addOriginRow(1, 5, c.count);
        trigger().setFormula("T1");
        console.output.clear();
        trigger().compute();
        EXPECT_EQ(console.output, "");
        ASSERT_NE(sequenceOfRow(1), nullptr);
        auto shifted = c.rows;
        for (auto& point : shifted)
            point.first += 5;
        EXPECT_EQ(rowsOf(*sequenceOfRow(1)), shifted);
    }
}

TEST_F(TriggerCombinationTest, TheMembersSwitchTheCombinationAndRefuseWhatIsNoTable) {
    NwObjRequest read("CombinationTable");
    ASSERT_TRUE(read.call(*node));
    EXPECT_EQ(read.result().getKind(), Value::kindVoid) << "off: nothing";

    NwObjRequest formula("Formula");
    ASSERT_TRUE(formula.text("T1").assign(*node));
    EXPECT_TRUE(trigger().isCombined()) << "a formula switches it on";
    NwObjRequest table("CombinationTable");
    ASSERT_TRUE(table.call(*node));
    EXPECT_EQ(table.result().getKind(), Value::kindListVar) << "made on the first read";

    NwObjRequest wrong("CombinationTable");
    ASSERT_TRUE(wrong.integer(3).assign(*node));
    EXPECT_EQ(wrong.error(), Trigger::wrongTypeMessage);

    NwObjRequest off("Combination");
    ASSERT_TRUE(off.boolean(false).assign(*node));
    EXPECT_FALSE(trigger().isCombined());
    EXPECT_EQ(trigger().combinationTable(), nullptr) << "an own table goes with it";
}

TEST_F(TriggerCombinationTest, TheCombinationIsKeptWithTheModel) {
    trigger().setCombinationTable(nullptr);
    addOriginRow(1, 0, 2);
    trigger().setFormula("T1");
    trigger().compute();
    const std::string first = reload();
    EXPECT_NE(first.find("formulaStr"), std::string::npos) << first;
    EXPECT_NE(first.find("connectList"), std::string::npos) << first;
    auto* read = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->trigger().isCombined());
    EXPECT_EQ(read->trigger().formula(), "T1");
    ASSERT_NE(read->trigger().combinationTable(), nullptr);
    EXPECT_EQ(read->trigger().combinationTable()->lastUsedRow(), 1);
    EXPECT_EQ(reload(), first);
}

} // namespace

namespace {

// "Derived" is derived from "Trigger"; both are placed in the frame.
class DerivedTriggerTest : public TriggerTest {
protected:
    void SetUp() override {
        TriggerTest::SetUp();
        fill({{0, "A"}, {10, "B"}});
        derived = static_cast<NwTrigger*>(node->cloneObject(NwObj::modeDerive));
        place(derived, "Derived");
    }
    static std::string firstValue(const NwTrigger& of) {
        Value value;
        of.trigger().valueTable()->getCell(2, 1, value);
        return value.getString() ? value.getString() : "?";
    }
    static void setFirstValue(const NwTrigger& of, const char* text) {
        Value value;
        value.setString(text);
        of.trigger().valueTable()->setCell(2, 1, value, true);
    }
    Table& attributesOf(NwTrigger& of) {
        of.trigger().insertTriggeredAttribute(*frame, "Mode");
        return *of.trigger().triggeredAttributes();
    }

    NwTrigger* derived = nullptr;
};

TEST_F(DerivedTriggerTest, TheValueAxisFollowsWhetherTheOpenedValueTableOwnsItsContents) {
    RecordingListWindows windows;
    ListEditorWindows::install(&windows);
    TimeSequence& table = *derived->trigger().valueTable();
    derived->openValueTable();
    EXPECT_EQ(firstValue(*derived), "A") << "shared with the origin";
    EXPECT_EQ(derived->trigger().ownFlags() & Trigger::ownYAxis, 0);

    table.setInheritContents(false);
    EXPECT_NE(derived->trigger().ownFlags() & Trigger::ownYAxis, 0);
    setFirstValue(*derived, "X");
    EXPECT_EQ(firstValue(*node), "A");

    // Inherited again, the table finds its origin's contents through the origin trigger.
    table.setInheritContents(true);
    EXPECT_EQ(firstValue(*derived), "A");
    EXPECT_EQ(derived->trigger().ownFlags() & Trigger::ownYAxis, 0);
    EXPECT_EQ(table.editMode(), List::editableEditMode);
    setFirstValue(*node, "C");
    EXPECT_EQ(firstValue(*derived), "C");
    ListEditor::closeAll();
    ListEditorWindows::install(nullptr);
}

TEST_F(DerivedTriggerTest, SettingsOfTheValueTableReachTheDerivedTriggersThatInheritThem) {
    TimeSequence& origins = *node->trigger().valueTable();
    TimeSequence& mine = *derived->trigger().valueTable();
    origins.setReferenceTime(100);
    EXPECT_EQ(mine.referenceTime(), 100);
    mine.setReferenceTime(5);
    origins.setReferenceTime(200);
    EXPECT_EQ(mine.referenceTime(), 5) << "its own now";
    origins.setAbsolute(true);
    EXPECT_TRUE(mine.isAbsolute());
}

TEST_F(DerivedTriggerTest, TheInheritButtonsOfTheTablesCopyOrShareTheOriginsTable) {
    using Setting = Trigger::TableSetting;
    Trigger& mine = derived->trigger();
    // The origin has no combination table: becoming own gives none at all.
    mine.setTableInherited(Setting::combination, false);
    EXPECT_TRUE(mine.ownsTable(Setting::combination));
    EXPECT_EQ(mine.table(Setting::combination), nullptr);

    Table& origins = attributesOf(*node);
    ASSERT_EQ(mine.table(Setting::attributes), &origins) << "shared while inherited";
    mine.setTableInherited(Setting::attributes, false);
    Table* copy = mine.table(Setting::attributes);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &origins);
    EXPECT_EQ(copy->lastUsedRow(), 1);
    EXPECT_TRUE(mine.ownsTable(Setting::attributes));
    mine.setTableInherited(Setting::attributes, true);
    EXPECT_EQ(mine.table(Setting::attributes), &origins);
    EXPECT_FALSE(mine.ownsTable(Setting::attributes));

    // An own table left without rows goes when the editing ends.
    Table& own = mine.tableToOpen(Setting::methods);
    EXPECT_TRUE(mine.ownsTable(Setting::methods));
    EXPECT_EQ(own.lastUsedRow(), 0);
    mine.dropUnusedTable(Setting::methods);
    EXPECT_EQ(mine.table(Setting::methods), nullptr);
}

TEST_F(DerivedTriggerTest, FollowingANewOriginKeepsWhatTheOriginBetweenOwned) {
    auto* last = static_cast<NwTrigger*>(derived->cloneObject(NwObj::modeDerive));
    place(last, "Last");
    Table& between = attributesOf(*derived);
    ASSERT_EQ(last->trigger().triggeredAttributes(), &between);
    std::unique_ptr<MemberList> rows = last->memberTable();
    last->copyMemberValuesFrom(node, *rows, false);
    Table* kept = last->trigger().triggeredAttributes();
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept, &between) << "an own copy: the object between goes out of the chain";
    EXPECT_EQ(kept->lastUsedRow(), 1);
    EXPECT_TRUE(last->trigger().ownsTable(Trigger::TableSetting::attributes));
    EXPECT_EQ(last->trigger().origin(), &node->trigger());
}

TEST_F(DerivedTriggerTest, FollowingANewOriginKeepsTheValueTablesStartFromBetween) {
    auto* last = static_cast<NwTrigger*>(derived->cloneObject(NwObj::modeDerive));
    place(last, "Last");
    TimeSequence& table = *last->trigger().valueTable();
    node->trigger().valueTable()->setReferenceTime(100);
    derived->trigger().valueTable()->setAbsolute(true);
    derived->trigger().valueTable()->setReferenceDate(86400 * 400);
    ASSERT_TRUE(table.isAbsolute());
    ASSERT_EQ(table.referenceTime(), 100);
    // Only the value table's own reaction: no member value is copied.
    MemberList noMembers;
    last->copyMemberValuesFrom(node, noMembers, false);
    EXPECT_TRUE(table.owns(TimeSequence::ownAbsolute));
    EXPECT_TRUE(table.owns(TimeSequence::ownReferenceDate));
    EXPECT_FALSE(table.owns(TimeSequence::ownReferenceTime)) << "the new origin's own";
    EXPECT_TRUE(table.isAbsolute());
    EXPECT_EQ(table.referenceDate(), 86400 * 400);
}

} // namespace
