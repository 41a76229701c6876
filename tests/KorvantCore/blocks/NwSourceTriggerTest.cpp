// A source in the trigger mode: the triggers it names drive it, each value of theirs making an
// entry of units at times between the value's step and the next one.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/infoflow/NwTrigger.h"
#include "KorvantCore/infoflow/TimeSequence.h"
#include "KorvantCore/infoflow/Trigger.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Value = TransientObject;

// The fixture wires a source to a drain and adds a trigger that the source does not name yet. A
// test first fills the trigger's value table, then names the trigger with driveBy, then runs or
// inspects the registration.
class NwSourceTriggerTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        auto* drain = add<Drain>("Drain");
        connect(source, drain);
        trigger = add<NwTrigger>("Trigger");
        source->setTimeOfGeneration(SourceBase::timingTrigger);
        // The part as a value text refers to it: an asterisk and its path. It forms the middle
        // field of a value such as "2," + partText + ",Uniform", between the number of units and
        // the distribution.
        partText = "*" + part->getPath().value_or(std::string());
    }

    // Rows of (seconds, value text).
    void fill(const std::vector<std::pair<double, std::string>>& rows) const {
        for (const auto& [time, text] : rows) {
            Value value;
            value.setString(text.c_str());
            trigger->trigger().valueTable()->insertAt(time, value, false);
        }
    }

    // Replaces the source's whole trigger list by this one node. The source is registered at the
    // trigger at once, without a reset or run.
    void driveBy(NwTrigger* node) const {
        SourceBase::TriggerList triggers(1);
        triggers[0].assignObject(node);
        source->setTriggers(std::move(triggers));
    }

    // The number of units made in [from, to).
    std::size_t madeBetween(double from, double to) const {
        std::size_t count = 0;
        for (double time : log.created)
            count += time >= from && time < to;
        return count;
    }

    // The source's and the trigger's blocks of a model text.
    static std::string blocksOf(const std::string& text) {
        const std::size_t source = text.find("source {");
        const std::size_t drain = text.find("Drain {");
        const std::size_t trigger = text.find("NwTrigger {");
        const std::size_t menu = text.find("UserMenu {");
        // A marker that is not found gives npos, the largest size, so a missing trigger block
        // compares as lying behind the menu. The whole text is then returned, as the lengths
        // subtracted below need the markers in order.
        if (source > drain || trigger > menu || menu == std::string::npos)
            return text;
        return text.substr(source, drain - source) + text.substr(trigger, menu - trigger);
    }

    NwSource* source = nullptr;
    NwTrigger* trigger = nullptr;
    std::string partText;
};

TEST_F(NwSourceTriggerTest, EachValueMakesItsUnitsBetweenItsStepAndTheNext) {
    // The empty value at 200 ends the second one and makes nothing itself, so the run to 1000
    // still gives 2 + 3 = 5 units.
    fill({{0, "2," + partText + ",Uniform"}, {100, "3," + partText + ",Uniform"}, {200, ""}});
    driveBy(trigger);
    run(1000);
    EXPECT_EQ(log.created.size(), 5u);
    EXPECT_EQ(madeBetween(0, 100), 2u);
    EXPECT_EQ(madeBetween(100, 200), 3u);
    EXPECT_TRUE(trigger->trigger().isRegistered(*source));

    // The same model runs the same way again.
    const std::vector<double> first = log.created;
    // The log would otherwise keep the first run's times in front of the second's. The comparison
    // is exact, so the drawn times must repeat and not merely the counts.
    log.created.clear();
    run(1000);
    EXPECT_EQ(log.created, first);
}

TEST_F(NwSourceTriggerTest, AValueThatNamesNoDistributionMakesNothing) {
    // The first value lacks its third field and the second names an unknown distribution. Had
    // either been accepted, its two units would show in the total.
    fill({{0, "2," + partText},
          {50, "2," + partText + ",NoSuchKind"},
          {100, "1," + partText + ",Uniform"}});
    driveBy(trigger);
    run(1000);
    // Only the last value made a unit.
    ASSERT_EQ(log.created.size(), 1u);
    // The time tells which value the unit came from: the others start at 0 and 50. No row follows
    // the one at 100, so there is no upper bound to check.
    EXPECT_GE(log.created[0], 100);
}

TEST_F(NwSourceTriggerTest, OutsideTheTriggerModeTheSourceLeavesItsTriggers) {
    driveBy(trigger);
    EXPECT_TRUE(trigger->trigger().isRegistered(*source));
    source->setTimeOfGeneration(SourceBase::timingInterval);
    // The registration is checked after the schedule is rebuilt in the new mode, not straight
    // after the mode is set.
    source->rebuildSchedule();
    EXPECT_FALSE(trigger->trigger().isRegistered(*source));
    // With its only registered object gone, the trigger answers null and not an empty list.
    EXPECT_EQ(trigger->trigger().triggeredObjects(), nullptr);
}

TEST_F(NwSourceTriggerTest, TheTriggerMembersReadAndWriteTheList) {
    auto* second = add<NwTrigger>("Second");
    Value array;
    array.setArray(Value::kindPathVar, 2, 0, false);
    auto* elements = static_cast<PathVar*>(array.elementBlock());
    elements[0].assignObject(trigger);
    elements[1].assignObject(second);
    MemberAccess access{};
    Value result;
    ZYQ_TableString name("Trigger");
    access.name = name.getEntry();
    access.mode = MemberAccess::assignment;
    // The access keeps the addresses of the value and the result, so both must outlive it; it is
    // used again below with another value.
    access.assigned = &array;
    access.result = &result;
    // A true return means only that the member was handled. The outcome is in the result: void
    // when the list was taken, an error number when it was refused.
    ASSERT_TRUE(source->accessMember(access));
    EXPECT_EQ(result.getKind(), Value::kindVoid);
    ASSERT_EQ(source->triggers().size(), 2u);
    EXPECT_TRUE(source->owns(SourceBase::ownTriggers));
    EXPECT_TRUE(trigger->trigger().isRegistered(*source));
    EXPECT_TRUE(second->trigger().isRegistered(*source));

    // Read back: the two trigger objects, own.
    Request read("Trigger");
    const Value& got = read.call(*source);
    ASSERT_EQ(got.getKind(), Value::kindArray);
    ASSERT_EQ(got.elementCount(), 2);
    const auto* readElements = static_cast<const PathVar*>(got.elementBlock());
    EXPECT_EQ(readElements[0].linkedObject(), trigger);
    EXPECT_EQ(readElements[1].linkedObject(), second);
    EXPECT_EQ(read.access().ownership, 1);

    // A value that is no array of objects is refused and changes nothing.
    Request wrong("Trigger");
    EXPECT_NE(wrong.integer(3).assign(*source).getErrorNumber(), 0u);
    Value numbers;
    // The length fits and only the element kind is wrong, so this reaches the check of the kind,
    // which a plain integer does not.
    numbers.setArray(Value::kindInteger, 2, 0, false);
    access.assigned = &numbers;
    result.setVoid();
    ASSERT_TRUE(source->accessMember(access));
    EXPECT_EQ(result.getErrorNumber(), SourceBase::incompatibleMessage);
    EXPECT_EQ(source->triggers().size(), 2u);

    // The outdated list methods: getTriggerList fills a list of objects, setTriggerList takes one.
    auto* list = new Table(nullptr, List::copyMode);
    // The column must hold objects, since the type of the list decides whether the method accepts
    // it.
    list->setColumnDataType(1, ldtObject);
    Request get("getTriggerList");
    ASSERT_EQ(get.list(list).call(*source).getErrorNumber(), 0u);
    ASSERT_EQ(list->lastUsedRow(), 2);
    // Emptying the second row leaves a list of one trigger and one empty cell. The empty cell adds
    // no entry, so the source ends with one trigger and leaves the other.
    list->clearCell(1, 2, false);
    Request set("setTriggerList");
    set.list(list).call(*source);
    ASSERT_EQ(source->triggers().size(), 1u);
    EXPECT_EQ(source->triggers()[0].resolveObject(frame), trigger);
    EXPECT_FALSE(second->trigger().isRegistered(*source));
    list->releaseFrom(nullptr);

    // A list of another type is refused.
    auto* texts = new Table(nullptr, List::copyMode);
    texts->setColumnDataType(1, ldtString);
    Request refused("setTriggerList");
    EXPECT_EQ(refused.list(texts).call(*source).getErrorNumber(), SourceBase::wrongListTypeMessage);
    texts->releaseFrom(nullptr);
}

TEST_F(NwSourceTriggerTest, TheTriggerListIsKeptWithTheModel) {
    fill({{0, "2," + partText + ",Uniform"}, {100, ""}});
    driveBy(trigger);
    const std::string first = blocksOf(reload());
    // The fixture's own pointers still mean the nodes from before the reload, so the nodes are
    // looked up again by name.
    auto* readSource = dynamic_cast<NwSource*>(frame->findChild("Source"));
    auto* readTrigger = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    ASSERT_NE(readSource, nullptr);
    ASSERT_NE(readTrigger, nullptr);
    ASSERT_EQ(readSource->triggers().size(), 1u) << first;
    EXPECT_EQ(readSource->triggers()[0].resolveObject(frame), readTrigger);
    EXPECT_TRUE(readSource->owns(SourceBase::ownTriggers));
    // Writing the model that was read must give the same blocks, which would also show a detail
    // lost in reading that the checks above do not cover.
    EXPECT_EQ(blocksOf(reload()), first);
    // Reset registers the source again; the run makes the units.
    readSource = dynamic_cast<NwSource*>(frame->findChild("Source"));
    run(1000);
    readTrigger = dynamic_cast<NwTrigger*>(frame->findChild("Trigger"));
    EXPECT_TRUE(readTrigger->trigger().isRegistered(*readSource));
}

} // namespace
