/*
 * Runs a model's clock against the time sequence held by an NwTimeSequence object and compares the
 * rows it collects. Settings go in as member assignments, `run`, `runOn` and `reset` move the
 * clock, and `rowsOf` reads the rows back as pairs of time and text. A sequence either samples the
 * value its path names at a fixed period or watches it and records changes. The later tests follow
 * settings and rows through derivation, class replacement, copying from another object, and
 * writing and reading the model. Their common theme is whether a value is inherited or owned,
 * since an owned one no longer follows its origin.
 */
#include "KorvantCore/infoflow/ActiveTimeSequence.h"

#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwTimeSequence.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/objects/ClassReplacement.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace active_time_sequence_test {

using Value = TransientObject;
using Row = std::pair<double, std::string>;

// Gives each test a counter to record and an object whose sequence records it. A test that deletes
// one of the two sets its pointer to null, so that nothing here reaches a deleted object.
class ActiveTimeSequenceTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        counter = add<NwData>("Counter");
        recorderObject = add<NwTimeSequence>("Recorder");
    }
    ActiveTimeSequence& recorder() const { return *recorderObject->recorder(); }
    // Assigns by member name, so the check covers the name and the value's type as well as the
    // setting. It works on the object and on its sequence alike; the tests use both. A failing
    // assertion leaves this helper but not the test.
    static void set(TolvaneObject& object, const char* member, const Value& value) {
        ASSERT_EQ(Request(member).value(value).assign(object).getErrorNumber(), 0u) << member;
    }
    void setCounter(std::int32_t value) {
        Value v;
        v.setInteger(value);
        set(*counter, "Value", v);
    }
    // A second recorder sampling every second, so that the clock moves while the first one
    // only watches.
    void keepClockRunning() {
        // The path names the counter, so the fixture's counter must still exist when this is
        // called.
        auto* clock = add<NwTimeSequence>("Clock");
        Value v;
        v.setBoolean(true);
        set(*clock->recorder(), "sample", v);
        v.setTime(1);
        set(*clock->recorder(), "SmpPeriod", v);
        v.setString("Counter");
        set(*clock->recorder(), "Path", v);
        // Active comes last, when mode, period and path are complete. A sequence that is active
        // without a path records nothing until it gets one, as the menu test shows.
        v.setBoolean(true);
        set(*clock->recorder(), "Active", v);
    }
    // Watches or samples the counter every `period` seconds.
    void record(bool sampling, double period, const char* path = "Counter") {
        Value v;
        v.setBoolean(sampling);
        set(*recorderObject, "sample", v);
        v.setTime(period);
        set(*recorderObject, "SmpPeriod", v);
        v.setString(path);
        set(*recorderObject, "Path", v);
        v.setBoolean(true);
        set(recorder(), "Active", v);
    }
    // Rows count from 1, and the recorded value is in column 2. The time is taken as a number with
    // `storedTime`, and the value is printed, so that integers and strings compare alike: a
    // recorded 5 becomes "5".
    static std::vector<Row> rowsOf(const ActiveTimeSequence& sequence) {
        std::vector<Row> rows;
        for (std::int32_t r = 1; r <= sequence.rowCount(); ++r) {
            Value cell;
            sequence.getCell(2, r, cell);
            std::string text;
            cell.printOn(text);
            rows.emplace_back(sequence.storedTime(r), text);
        }
        return rows;
    }

    NwData* counter = nullptr;
    NwTimeSequence* recorderObject = nullptr;
};

// With a period of 10, a run to 35 samples at 0, 10, 20 and 30; the next sample, at 40, lies
// beyond the end.
TEST_F(ActiveTimeSequenceTest, SamplingRecordsAtTheStartThenEveryPeriodAndAgainAfterAReset) {
    setCounter(5);
    record(true, 10);
    run(35);
    const std::vector<Row> once = {{0, "5"}, {10, "5"}, {20, "5"}, {30, "5"}};
    EXPECT_EQ(rowsOf(recorder()), once);
    // `run` starts again from time 0, while `runOn` goes on from where the clock stands. The
    // samples at 0 and 10 are added to the four rows already there, which makes six.
    run(15);
    std::vector<Row> twice = once;
    twice.insert(twice.end(), {{0, "5"}, {10, "5"}});
    EXPECT_EQ(rowsOf(recorder()), twice) << "recorded rows stay, the sampling starts anew";
}

TEST_F(ActiveTimeSequenceTest, WatchingRecordsEachChangeFromTheFirstOneAfterActivation) {
    keepClockRunning();
    // Watching has no use for the period, so the 0 given here does not stop it as it would stop
    // sampling.
    record(false, 0);
    run(5);
    EXPECT_TRUE(rowsOf(recorder()).empty()) << "nothing at activation";
    setCounter(7);
    // The argument is the time to reach, not a span: the clock goes from 5 to 20. The change to 7
    // was recorded at 5, and the one to 9 will be recorded at 20.
    runOn(20);
    setCounter(7);
    setCounter(9);
    const std::vector<Row> expected = {{5, "7"}, {20, "9"}};
    EXPECT_EQ(rowsOf(recorder()), expected) << "a notice that keeps the value adds nothing";
    EXPECT_EQ(recorder().valueType(), ldtInteger) << "the first value typed the column";
}

TEST_F(ActiveTimeSequenceTest, ChangesAfterAResetAddNoRowsUntilTheRunStarts) {
    keepClockRunning();
    record(false, 0);
    reset();
    // The sequence is active and its path is valid, but after the reset the run has not started,
    // so this change must leave no row. The change to 4 at time 5 is the first to count.
    setCounter(3);
    EXPECT_EQ(recorder().rowCount(), 0);
    run(5);
    setCounter(4);
    EXPECT_EQ(rowsOf(recorder()), (std::vector<Row>{{5, "4"}}));
}

TEST_F(ActiveTimeSequenceTest, TheWatchedObjectGoingStopsTheRecording) {
    keepClockRunning();
    record(false, 0);
    run(5);
    setCounter(1);
    // Checked before the deletion, so that the false afterwards can be put down to the counter's
    // going.
    ASSERT_TRUE(recorder().isRecording());
    counter->deleteObject();
    counter = nullptr;
    EXPECT_FALSE(recorder().isRecording());
    runOn(10);
    // The row recorded at time 5 outlives the object it came from.
    EXPECT_EQ(recorder().rowCount(), 1);
}

TEST_F(ActiveTimeSequenceTest, ADeletedRecorderLeavesNoSampleToHandle) {
    record(true, 10);
    // The second recorder's samples keep coming after the first recorder is gone, so the later run
    // still has events to trace.
    keepClockRunning();
    const std::vector<std::string> before = run(15);
    // The recorder's name must appear in the trace while it exists; otherwise its absence later
    // would prove nothing.
    ASSERT_TRUE(std::any_of(before.begin(), before.end(), [](const std::string& line) {
        return line.find(".Model.Recorder") != std::string::npos;
    })) << "the samples show in the trace";
    recorderObject->deleteObject();
    recorderObject = nullptr;
    // After the samples at 0 and 10 the next one was due at 20, well within this run. Deleting the
    // recorder must have taken that pending sample away.
    const std::vector<std::string> trace = runOn(40);
    for (const std::string& line : trace)
        EXPECT_EQ(line.find(".Model.Recorder"), std::string::npos) << line;
}

// One set of settings with which an active sequence still does not record. `name` becomes part of
// the test's name.
struct OffCase {
    const char* name;
    bool sampling;
    double period;
    const char* path;
};

class RecordingOffTest : public ActiveTimeSequenceTest,
                         public testing::WithParamInterface<OffCase> {};

// `record` makes the sequence active in every case, so it is the period or the path that keeps it
// from recording. A period of 0 or less matters when sampling; a path that leads to no object
// matters in both modes.
TEST_P(RecordingOffTest, RecordsNothing) {
    const OffCase& c = GetParam();
    record(c.sampling, c.period, c.path);
    EXPECT_FALSE(recorder().isRecording());
    run(30);
    // The run would have given a sampling sequence its rows; this change would give a watching one
    // a row.
    setCounter(8);
    EXPECT_EQ(recorder().rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Settings, RecordingOffTest,
                         testing::Values(OffCase{"zeroPeriod", true, 0, "Counter"},
                                         OffCase{"negativePeriod", true, -5, "Counter"},
                                         OffCase{"emptyPath", true, 10, ""},
                                         OffCase{"emptyPathWatching", false, 0, ""},
                                         OffCase{"nothingNamedWatching", false, 0, "Nobody"}),
                         ParamName<&OffCase::name>());

TEST_F(ActiveTimeSequenceTest, APeriodInheritedAsZeroWhileSamplingStopsTheRecording) {
    auto* derived = static_cast<NwTimeSequence*>(recorderObject->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    ActiveTimeSequence& follower = *derived->recorder();
    Value v;
    v.setBoolean(true);
    set(*recorderObject, "sample", v);
    v.setTime(10);
    set(*recorderObject, "SmpPeriod", v);
    v.setString("Counter");
    set(*recorderObject, "Path", v);
    // The derived sequence alone is made active. Its mode, period and path come from the origin,
    // which records nothing itself.
    v.setBoolean(true);
    set(*derived->recorder(), "Active", v);
    ASSERT_FALSE(follower.ownsPeriod());
    run(25);
    // Samples at 0, 10 and 20 in a run to 25.
    ASSERT_EQ(follower.rowCount(), 3);
    v.setTime(0);
    set(*recorderObject, "SmpPeriod", v);
    EXPECT_EQ(follower.period(), 0) << "the derived sequence follows its origin";
    // Samples at one instant for ever would never let the run reach its end.
    runOn(60, [&] {
        // A guard for the test itself: should samples pile up at one instant, the run is stopped
        // after more than ten rows, and the count below fails instead of the test hanging.
        if (follower.rowCount() > 10)
            controller->stop();
    });
    // The sample that was due at 30 under the old period must not add a row either.
    EXPECT_EQ(follower.rowCount(), 3);
    EXPECT_FALSE(follower.isRecording());
}

// At a late time a period below the clock's resolution would sample at one instant for ever:
// it stops the recording as a period of 0 does.
TEST_F(ActiveTimeSequenceTest, APeriodTooShortToMoveTheClockOnStopsTheRecording) {
    record(true, 1e5);
    run(1e6);
    const std::int32_t rows = recorder().rowCount();
    ASSERT_GT(rows, 0);
    Value v;
    // Near 1e6 neighbouring double values lie about 1.2e-10 apart, so adding 1e-12 gives the same
    // time again. The period is greater than 0, yet the clock could not move on.
    v.setTime(1e-12);
    set(*recorderObject, "SmpPeriod", v);
    runOn(1e6 + 10, [&] {
        if (recorder().rowCount() > rows + 10)
            controller->stop();
    });
    EXPECT_EQ(recorder().rowCount(), rows);
    EXPECT_FALSE(recorder().isRecording());
}

// A member with two different values for it. `first` and `second` write the value into the object
// passed to them, each with the type that the member takes.
struct InheritedCase {
    const char* member;
    std::function<void(Value&)> first;
    std::function<void(Value&)> second;
};

class InheritedSettingTest : public ActiveTimeSequenceTest,
                             public testing::WithParamInterface<InheritedCase> {
protected:
    // Returns the member's value as text and hands back its ownership: 0 for inherited, 1 for own.
    // The ownership is read from the request after the call, because it describes the access just
    // made.
    static std::string read(TolvaneObject& object, const char* member, std::int32_t& ownership) {
        Request request(member);
        std::string text;
        request.call(object).printOn(text);
        ownership = request.access().ownership;
        return text;
    }
};

// The chain is recorder, derived, grandchild. For SmpPeriod: 10 set on the recorder reaches the
// grandchild, 20 set on the derived one takes its place there, and setting the recorder again
// changes neither of the two below it.
TEST_P(InheritedSettingTest, ReachesDerivedSequencesUntilTheySetTheirOwn) {
    const InheritedCase& c = GetParam();
    auto* derived = static_cast<NwTimeSequence*>(recorderObject->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* grandchild = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    Value v;
    c.first(v);
    set(recorder(), c.member, v);
    // Starts as neither 0 nor 1, so it cannot pass for an answer before `read` has filled it.
    std::int32_t own = -1;
    const std::string first = read(recorder(), c.member, own);
    EXPECT_EQ(read(*grandchild->recorder(), c.member, own), first);
    EXPECT_EQ(own, 0) << "still inherited";
    c.second(v);
    set(*derived->recorder(), c.member, v);
    const std::string second = read(*derived->recorder(), c.member, own);
    EXPECT_EQ(own, 1);
    c.first(v);
    set(recorder(), c.member, v);
    EXPECT_EQ(read(*derived->recorder(), c.member, own), second) << "an own setting stays";
    EXPECT_EQ(read(*grandchild->recorder(), c.member, own), second)
        << "the grandchild inherits from the sequence that owns the setting";
}

TEST_P(InheritedSettingTest, AboutToDeriveAnewASequenceOwnsWhatCameFromBetween) {
    const InheritedCase& c = GetParam();
    auto* derived = static_cast<NwTimeSequence*>(recorderObject->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* grandchild = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    Value v;
    c.first(v);
    set(recorder(), c.member, v);
    // Only the list's own reaction: no member value is copied.
    MemberList noMembers;
    // The recorder is the new origin and the grandchild's value already comes from it, so nothing
    // needs to be kept and the value stays inherited.
    grandchild->copyMemberValuesFrom(recorderObject, noMembers, false);
    std::int32_t own = -1;
    const std::string first = read(*grandchild->recorder(), c.member, own);
    EXPECT_EQ(own, 0) << "what comes from the new origin stays inherited";
    c.second(v);
    set(*derived->recorder(), c.member, v);
    const std::string second = read(*grandchild->recorder(), c.member, own);
    ASSERT_EQ(own, 0);
    // If the two values were equal, the checks below could not tell a kept value from one taken
    // from the origin.
    ASSERT_NE(second, first);
    // This time the value comes from the derived object, which would drop out of the chain. For
    // SmpPeriod the grandchild has 20 and the new origin 10, so the 20 has to become its own to
    // survive.
    grandchild->copyMemberValuesFrom(recorderObject, noMembers, false);
    EXPECT_EQ(read(*grandchild->recorder(), c.member, own), second);
    EXPECT_EQ(own, 1) << "what the object between set becomes own, keeping its value";
    // The object between goes back to the first value. The grandchild must not follow, which shows
    // that it really owns its copy.
    c.first(v);
    set(*derived->recorder(), c.member, v);
    EXPECT_EQ(read(*grandchild->recorder(), c.member, own), second);
}

// Each entry pairs a member with two values that differ when printed. Active is not set in these
// tests, so no recording starts, and the path "Other" need not name an object.
INSTANTIATE_TEST_SUITE_P(
    Settings, InheritedSettingTest,
    testing::Values(InheritedCase{"Absolute", [](Value& v) { v.setBoolean(true); },
                                  [](Value& v) { v.setBoolean(false); }},
                    InheritedCase{"ReferenceTime", [](Value& v) { v.setTime(100); },
                                  [](Value& v) { v.setTime(200); }},
                    InheritedCase{"ReferenceDate", [](Value& v) { v.setDateTime(86400 * 400); },
                                  [](Value& v) { v.setDateTime(86400 * 500); }},
                    InheritedCase{"DefaultValue", [](Value& v) { v.setString("before"); },
                                  [](Value& v) { v.setString("other"); }},
                    InheritedCase{"sample", [](Value& v) { v.setBoolean(true); },
                                  [](Value& v) { v.setBoolean(false); }},
                    InheritedCase{"SmpPeriod", [](Value& v) { v.setTime(10); },
                                  [](Value& v) { v.setTime(20); }},
                    InheritedCase{"Path", [](Value& v) { v.setString("Counter"); },
                                  [](Value& v) { v.setString("Other"); }}),
    ParamName<&InheritedCase::member>());

TEST_F(ActiveTimeSequenceTest, AboutToDeriveAnewTheTimeLimitAndDefaultFromBetweenAreKept) {
    auto* derived = static_cast<NwTimeSequence*>(recorderObject->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* grandchild = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    ActiveTimeSequence& last = *grandchild->recorder();
    // Both settings are made on the object between, with the sequence's own setters rather than by
    // member name, and the grandchild inherits them at first.
    derived->recorder()->setTimeLimit(500);
    Value v;
    v.setString("between");
    derived->recorder()->setDefaultValue(v);
    ASSERT_EQ(last.timeLimit(), 500);
    ASSERT_FALSE(last.owns(TimeSequence::ownTimeLimit));
    // Here the full member table is passed, where the test before passes an empty list. The
    // settings from between must be kept in this case too.
    std::unique_ptr<MemberList> rows = grandchild->memberTable();
    grandchild->copyMemberValuesFrom(recorderObject, *rows, false);
    EXPECT_TRUE(last.owns(TimeSequence::ownTimeLimit));
    EXPECT_TRUE(last.owns(TimeSequence::ownDefaultValue));
    // Changes made in the object between must no longer arrive: the limit stays 500 rather than
    // 700, and the default stays "between".
    derived->recorder()->setTimeLimit(700);
    v.setString("changed");
    derived->recorder()->setDefaultValue(v);
    EXPECT_EQ(last.timeLimit(), 500);
    std::string text;
    last.defaultValue().printOn(text);
    EXPECT_EQ(text, "between");
}

// A class replaced by another hands its sequence objects over: they show the new class's
// rows and settings, and nothing of them leans on the old class, which goes.
TEST_F(ActiveTimeSequenceTest, ASequenceObjectOfAReplacedClassTakesTheNewClasssSequence) {
    // Builds a class whose settings all follow from the arguments, so that anything left over from
    // the wrong class shows at once. The time limit is twice the reference time, 200 for Before
    // and 600 for After; both have their row at time 5 and differ in its text.
    auto makeClass = [&](const char* name, double reference, const char* value) {
        auto* made = new NwTimeSequence(nullptr, NwObj::modeDerive);
        made->setName(name, static_cast<int>(std::strlen(name)));
        EXPECT_TRUE(root->adopt(made, false));
        ActiveTimeSequence& sequence = *made->recorder();
        sequence.setReferenceTime(reference);
        Value v;
        v.setString(value);
        sequence.setDefaultValue(v);
        sequence.insertAt(5, v, false);
        sequence.setTimeLimit(reference * 2);
        sequence.setPath(value);
        return made;
    };
    NwTimeSequence* before = makeClass("Before", 100, "old");
    NwTimeSequence* after = makeClass("After", 300, "new");
    auto* derived = static_cast<NwTimeSequence*>(NwObj::cloneAndRepair(before, NwObj::modeDerive));
    place(derived, "Derived");
    auto* grandchild = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    ActiveTimeSequence& mine = *derived->recorder();
    ASSERT_EQ(mine.referenceTime(), 100);

    ASSERT_TRUE(ClassReplacement::canReplace(*after, *before));
    ClassReplacement::takeOver(*after, *before);
    // The old class is destroyed before anything is read, so the checks below cannot be met by
    // values still fetched from it.
    before->destroyNow();
    EXPECT_EQ(mine.referenceTime(), 300);
    EXPECT_EQ(mine.timeLimit(), 600);
    EXPECT_EQ(mine.path(), "new");
    std::string text;
    mine.defaultValue().printOn(text);
    EXPECT_EQ(text, "new");
    EXPECT_EQ(rowsOf(mine), (std::vector<Row>{{5, "new"}}));
    // The grandchild was not part of the replacement call; it has to get the new rows through the
    // derived object.
    EXPECT_EQ(rowsOf(*grandchild->recorder()), rowsOf(mine)) << "through the object between";
    EXPECT_EQ(grandchild->recorder()->referenceTime(), 300);
    EXPECT_FALSE(mine.owns(TimeSequence::ownReferenceTime)) << "still inherited, now from After";
    // A change made to the new class after the replacement must arrive as well, which a mere copy
    // of its settings would not show.
    after->recorder()->setReferenceTime(400);
    EXPECT_EQ(mine.referenceTime(), 400);
}

TEST_F(ActiveTimeSequenceTest, TakingTheValuesOfAnotherSequenceObjectTakesItsCommentAndRows) {
    auto* other = add<NwTimeSequence>("Other");
    other->recorder()->setOwnComment("taken along");
    Value v;
    v.setString("theirs");
    other->recorder()->insertAt(7, v, false);
    v.setString("mine");
    // A row that must disappear: taking the other object's values replaces the rows and does not
    // merge the two sets.
    recorder().insertAt(3, v, false);
    std::unique_ptr<MemberList> rows = recorderObject->memberTable();
    recorderObject->copyMemberValuesFrom(other, *rows, true);
    ASSERT_NE(recorder().comment(), nullptr);
    EXPECT_STREQ(recorder().comment(), "taken along");
    EXPECT_NE(recorder().comment(), other->recorder()->comment()) << "a copy of its own";
    EXPECT_EQ(rowsOf(recorder()), (std::vector<Row>{{7, "theirs"}}));
    v.setString("later");
    // The rows were copied, not shared, so a row added to the other sequence afterwards must not
    // show up here.
    other->recorder()->insertAt(9, v, false);
    EXPECT_EQ(recorder().rowCount(), 1) << "rows of its own";
}

TEST_F(ActiveTimeSequenceTest, AboutToDeriveAnewRowsFromBetweenBecomeOwn) {
    auto* derived = static_cast<NwTimeSequence*>(recorderObject->cloneObject(NwObj::modeDerive));
    place(derived, "Derived");
    auto* sharing = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(sharing, "Sharing");
    Value v;
    v.setString("origin");
    recorder().insertAt(1, v, false);
    MemberList noMembers;
    // The object between has no rows of its own yet, so those seen here are the recorder's and can
    // go on being inherited.
    sharing->copyMemberValuesFrom(recorderObject, noMembers, false);
    EXPECT_FALSE(sharing->recorder()->ownsContents()) << "the rows come from the new origin";
    v.setString("between");
    // Inserting into inherited rows first gives the derived sequence a set of its own. It keeps
    // the origin's row at 1 and adds the one at 2, while the recorder still has just the first.
    derived->recorder()->insertAt(2, v, false);
    ASSERT_TRUE(derived->recorder()->ownsContents());
    auto* grandchild = static_cast<NwTimeSequence*>(derived->cloneObject(NwObj::modeDerive));
    place(grandchild, "Grandchild");
    ActiveTimeSequence& last = *grandchild->recorder();
    ASSERT_EQ(rowsOf(last), (std::vector<Row>{{1, "origin"}, {2, "between"}}));
    ASSERT_FALSE(last.ownsContents());
    // The new origin lacks the row at 2, so going on inheriting would lose it. The grandchild
    // takes both rows as its own, and the row added at 3 below no longer reaches it.
    grandchild->copyMemberValuesFrom(recorderObject, noMembers, false);
    EXPECT_TRUE(last.ownsContents());
    v.setString("later");
    derived->recorder()->insertAt(3, v, false);
    EXPECT_EQ(rowsOf(last), (std::vector<Row>{{1, "origin"}, {2, "between"}}));
}

TEST_F(ActiveTimeSequenceTest, TheKeywordTextKeepsTheSettingsRowsAndPendingSample) {
    setCounter(2);
    record(true, 10);
    run(15);
    // Writes the model as text and reads it in again. The objects are new afterwards, so pointers
    // from before must not be used; the recorder is looked up by name.
    const std::string first = reload();
    ZYQ_TableString name("Recorder");
    auto* read = static_cast<NwTimeSequence*>(frame->findChild(name.getEntry()));
    ASSERT_NE(read, nullptr);
    ASSERT_NE(read->recorder(), nullptr);
    EXPECT_TRUE(read->recorder()->isActive());
    EXPECT_TRUE(read->recorder()->isSampling());
    EXPECT_EQ(read->recorder()->period(), 10);
    EXPECT_EQ(read->recorder()->path(), "Counter");
    EXPECT_TRUE(read->recorder()->isRecording()) << "an active sequence read records again";
    EXPECT_EQ(rowsOf(*read->recorder()), (std::vector<Row>{{0, "2"}, {10, "2"}}));
    // Writing what was read must give the same text, so nothing was lost or altered on the way,
    // including the pending sample.
    EXPECT_EQ(reload(), first);
    read = static_cast<NwTimeSequence*>(frame->findChild(name.getEntry()));
    // Goes on from 15 without a reset. The pending sample comes at 20 and the next at 30, with no
    // extra one at the moment of loading.
    runOn(35);
    EXPECT_EQ(rowsOf(*read->recorder()),
              (std::vector<Row>{{0, "2"}, {10, "2"}, {20, "2"}, {30, "2"}}))
        << "continued after loading, it samples at the same times";
}

TEST_F(ActiveTimeSequenceTest, AnInactiveSequenceWritesNoActiveLine) {
    Value v;
    v.setString("Counter");
    set(*recorderObject, "Path", v);
    const std::string text = reload();
    // The class keyword is spelled "aktiveTimeSequ", with a k, so it does not match the search for
    // "active".
    EXPECT_EQ(text.find("active"), std::string::npos);
    EXPECT_NE(text.find("aktiveTimeSequ"), std::string::npos);
    EXPECT_NE(text.find("valuePath"), std::string::npos);
}

TEST_F(ActiveTimeSequenceTest, EnableAndDisableSwitchTheRecorderFromTheObjectsMenu) {
    // The command is accepted and the sequence becomes active, though it cannot record yet. Being
    // active is the user's setting; recording also needs a path that leads to something.
    EXPECT_TRUE(recorderObject->handleMenuCommand(NwTimeSequence::enableCommand));
    EXPECT_TRUE(recorder().isActive());
    EXPECT_FALSE(recorder().isRecording()) << "no path";
    Value v;
    v.setString("Counter");
    set(*recorderObject, "Path", v);
    // Setting the path starts the recording at once, without a second enable command.
    EXPECT_TRUE(recorder().isRecording());
    EXPECT_TRUE(recorderObject->handleMenuCommand(NwTimeSequence::disableCommand));
    EXPECT_FALSE(recorder().isActive());
    EXPECT_FALSE(recorder().isRecording());
}

TEST_F(ActiveTimeSequenceTest, TheObjectKeepsItsNeighbourMembersButNotTheControls) {
    // The table is asked by name, and a member that the object does not offer is reported as null.
    std::unique_ptr<MemberList> members = recorderObject->memberTable();
    for (const char* kept : {"pred", "succ", "numSucc"})
        EXPECT_NE(members->findByName(kept), nullptr) << kept;
    for (const char* hidden : {"FailCtrl", "statistics", "getHTMLCode", "connectAutomatically"})
        EXPECT_EQ(members->findByName(hidden), nullptr) << hidden;
}

} // namespace active_time_sequence_test

namespace active_time_sequence_test {

TEST_F(ActiveTimeSequenceTest, NewListsOfTheKindSequenceAreRecorders) {
    ListVar* variable = ListVar::withNewList(ldtSequence, "made");
    ASSERT_NE(variable->list(), nullptr);
    EXPECT_TRUE(variable->list()->isKindOf(ActiveTimeSequence::Class()));
    delete variable;

    // A table's cell in a column of sequences.
    auto* table = new Table(nullptr, List::copyMode);
    // The column's type decides what kind of list the request below creates in the cell, so it has
    // to be set first.
    table->setColumnDataType(1, ldtSequence);
    Request nested("createNestedList");
    const TransientObject& made = nested.integer(1).integer(1).call(*table);
    ASSERT_EQ(made.getErrorNumber(), 0u);
    TransientObject cell;
    table->getCell(1, 1, cell);
    ASSERT_NE(cell.getList(), nullptr);
    EXPECT_TRUE(cell.getList()->isKindOf(ActiveTimeSequence::Class()));
    // The table was made with no owner, so it is released for a null owner too instead of being
    // deleted directly.
    table->releaseFrom(nullptr);
}

} // namespace active_time_sequence_test
