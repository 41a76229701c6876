#include "KorvantCore/infoflow/Trigger.h"

#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/PassiveTimeSequence.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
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

} // namespace
