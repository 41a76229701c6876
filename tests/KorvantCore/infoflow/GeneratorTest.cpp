// The generator: the calls of its controls between start and stop, its members, and a model
// saved in the middle of a run that goes on with the same calls.
#include "KorvantCore/infoflow/Generator.h"

#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Places two methods that print a word when they are called, and a generator that can call them. A
// generator's calls are only queued by its events, so a test passes recorder() to the run, which
// executes the queue after each event and gathers the printed lines in calls. Comparing that list
// checks the order and the times of the calls together. Times are set through member assignment,
// the way a script sets them.
class GeneratorTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        add<Method>("Tick")->core().setSource("print \"interval\"\n");
        add<Method>("Tock")->core().setSource("print \"duration\"\n");
        generator = add<Generator>("Gen");
    }

    // The assertions end only this helper, not the calling test, which goes on with the failure
    // recorded.
    static void setTime(Generator& object, const char* member, double seconds) {
        NwObjRequest request(member);
        ASSERT_TRUE(request.real(seconds).assign(object)) << member;
        ASSERT_EQ(request.error(), 0u) << member;
    }

    // The generator of the "log every 10 s" model: from 0 every 10 s until 40.
    void logEveryTenSeconds() const {
        setTime(*generator, "Start", 0);
        setTime(*generator, "Interval", 10);
        setTime(*generator, "Stop", 40);
        // True sets the interval control, false the duration control.
        generator->setControl(true, "Tick");
    }

    // Every control call of a run, as "interval@t" or "duration@t": the queued calls run after
    // each event, as the interpreter runs them between steps.
    std::function<void()> recorder() {
        return [this] {
            for (std::string& line : runQueuedCalls())
                calls.push_back(std::move(line));
        };
    }

    // A reload of the model makes this pointer stale; it must then be looked up again.
    Generator* generator = nullptr;
    // Grows over several runs of one test, so a test that wants only the later calls clears it in
    // between.
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(GeneratorTest, AMethodDroppedOntoItBecomesTheIntervalOrWithShiftTheDurationControl) {
    NwObj* tock = frame->findChild("Tock");
    NwObj* tick = frame->findChild("Tick");
    ASSERT_NE(tock, nullptr);
    EXPECT_EQ(generator->dropHint({tock}),
              loadResourceStringUtf8(Generator::setsIntervalControlHint));
    // The empty hint stands for "nothing would happen": a drop takes exactly one object, and it
    // must be a method.
    EXPECT_EQ(generator->dropHint({tock, tick}), "") << "one method at a time";
    EXPECT_EQ(generator->dropHint({generator}), "") << "no method";
    EXPECT_TRUE(generator->takeDroppedMethod({tock}, false));
    EXPECT_EQ(generator->intervalControl()->resolveObject(frame), tock);
    // The second argument stands for the Shift key and turns the drop to the duration control.
    EXPECT_TRUE(generator->takeDroppedMethod({tick}, true));
    EXPECT_EQ(generator->durationControl()->resolveObject(frame), tick);
    // A refused drop must leave the control set before in place.
    EXPECT_FALSE(generator->takeDroppedMethod({generator}, false));
    EXPECT_EQ(generator->intervalControl()->resolveObject(frame), tock);
}

TEST_F(GeneratorTest, ANewGeneratorIsActiveOwnsEverythingAndWaitsForAnInterval) {
    EXPECT_TRUE(generator->isActive());
    EXPECT_EQ(generator->ownFlags(), Generator::ownAll);
    EXPECT_GT(generator->seedNumber(), 0);
    for (const char* member : {"Start", "Stop", "Interval", "Duration"}) {
        NwObjRequest request(member);
        ASSERT_TRUE(request.call(*generator)) << member;
        EXPECT_EQ(request.result().getNumber(), 0) << member;
    }
    // With a control set and the generator active, the missing interval is the only thing that
    // holds the calls back.
    generator->setControl(true, "Tick");
    run(100, recorder());
    EXPECT_TRUE(calls.empty()) << "an interval of 0 calls nothing";
}

TEST_F(GeneratorTest, TheIntervalControlIsCalledFromTheStartUntilBeforeTheStop) {
    logEveryTenSeconds();
    run(100, recorder());
    // The start is included and the stop is not: 0, 10, 20 and 30 lie below 40, and the call due
    // at 40 is dropped.
    EXPECT_EQ(calls, (Calls{"interval@0", "interval@10", "interval@20", "interval@30"}));
}

TEST_F(GeneratorTest, TheDurationControlFollowsEachIntervalCallByTheDuration) {
    logEveryTenSeconds();
    setTime(*generator, "Duration", 3);
    generator->setControl(false, "Tock");
    run(100, recorder());
    // Each duration call belongs to the interval call 3 s before it and does not shift the next
    // interval, which is still counted from call to call: 10 follows 0, not 3.
    EXPECT_EQ(calls, (Calls{"interval@0", "duration@3", "interval@10", "duration@13", "interval@20",
                            "duration@23", "interval@30", "duration@33"}));
}

TEST_F(GeneratorTest, NothingIsCalledWithoutIntervalOrWithAStopNotAfterTheStart) {
    struct Case {
        double start, interval, stop;
    };
    // In the first case only the interval is missing, since a stop of 0 sets no end. In the second
    // the stop lies before the start, in the third it equals it.
    for (const Case& c : {Case{0, 0, 0}, Case{50, 10, 20}, Case{20, 10, 20}}) {
        SCOPED_TRACE(c.start);
        calls.clear();
        setTime(*generator, "Start", c.start);
        setTime(*generator, "Interval", c.interval);
        setTime(*generator, "Stop", c.stop);
        generator->setControl(true, "Tick");
        run(100, recorder());
        // The message is evaluated only when the check fails; front() on an empty list would be
        // undefined.
        EXPECT_TRUE(calls.empty()) << calls.front();
    }
}

TEST_F(GeneratorTest, AnIntervalDrawnNegativeCountsAsZeroAndCallsNothing) {
    logEveryTenSeconds();
    // A uniform distribution between -20 and -10 s.
    ASSERT_EQ(generator->time(Generator::interval).setKindAndParameters(2, "-20, -10"), 0);
    run(100, recorder());
    // Whatever is drawn between -20 and -10 is cut to 0, so not even the call at the start time is
    // made.
    EXPECT_EQ(generator->time(Generator::interval).getValue(), 0);
    EXPECT_TRUE(calls.empty()) << calls.front();
}

// At a late time an interval below the clock's resolution cannot move the run on: it counts as
// an interval of 0 drawn at the call, which ends the calls after it.
TEST_F(GeneratorTest, AnIntervalTooShortToMoveTheClockOnEndsTheCalls) {
    // Doubles near 1e6 lie about 1.2e-10 apart, so adding 1e-12 gives the same time again. The
    // call at the start is still made, because the interval set is not 0.
    setTime(*generator, "Start", 1e6);
    setTime(*generator, "Interval", 1e-12);
    generator->setControl(true, "Tick");
    const std::function<void()> record = recorder();
    run(1e6 + 10, [&] {
        record();
        // Ends the run if the calls repeat at one and the same time, which would otherwise keep it
        // from finishing.
        if (calls.size() > 10)
            controller->stop();
    });
    EXPECT_EQ(calls, (Calls{"interval@1000000"}));
}

TEST_F(GeneratorTest, AStartInThePastOfTheRunCallsAtOnce) {
    logEveryTenSeconds();
    // A stop of 0 means no end. Any other value up to the start of 5 set below would suppress the
    // calls altogether.
    setTime(*generator, "Stop", 0);
    run(15, recorder());
    calls.clear();
    setTime(*generator, "Start", 5);
    // Switching off and on again makes the generator plan its calls anew, now with a start that is
    // already past.
    NwObjRequest off("Active");
    ASSERT_TRUE(off.boolean(false).assign(*generator));
    NwObjRequest on("Active");
    ASSERT_TRUE(on.boolean(true).assign(*generator));
    runOn(36, recorder());
    // The missed start is not made up for at 5 and does not set the rhythm either: the first call
    // comes at once at 15, and the interval counts from there to 25 and 35.
    EXPECT_EQ(calls, (Calls{"interval@15", "interval@25", "interval@35"}));
}

TEST_F(GeneratorTest, InactiveTheGeneratorCallsNothingUntilSwitchedOnAgain) {
    logEveryTenSeconds();
    run(15, recorder());
    NwObjRequest off("Active");
    ASSERT_TRUE(off.boolean(false).assign(*generator));
    // The call at 20 was already due when the generator was switched off at 15; it must not be
    // made any more.
    runOn(25, recorder());
    EXPECT_EQ(calls, (Calls{"interval@0", "interval@10"}));
    EXPECT_EQ(generator->ownFlags() & Generator::ownActive, Generator::ownActive);
}

TEST_F(GeneratorTest, RandomSeedTakesOnlyNumbersTheModelHasGivenOut) {
    const std::int32_t before = generator->seedNumber();
    // The counter is the first number not yet given out, so it is refused just as 0 and negative
    // numbers are.
    for (std::int32_t refused : {0, -1, static_cast<std::int32_t>(ObjectSeed::seedCounter)}) {
        NwObjRequest request("RandomSeed");
        // The assignment is answered even when the value is refused; the refusal shows in the
        // error.
        ASSERT_TRUE(request.integer(refused).assign(*generator));
        EXPECT_EQ(request.error(), ObjectSeed::seedOutOfRangeMessage) << refused;
        EXPECT_EQ(generator->seedNumber(), before);
    }
    NwObjRequest taken("RandomSeed");
    ASSERT_TRUE(taken.integer(1).assign(*generator));
    EXPECT_EQ(taken.error(), 0u);
    EXPECT_EQ(generator->seedNumber(), 1);
}

TEST_F(GeneratorTest, MemberIdsCarryTheGeneratorsClassNumber) {
    // An id of 0 shifted right is 0 as well, so with a class number of 0 the comparison below
    // would prove nothing.
    ASSERT_NE(Generator::classNumber, 0);
    for (const char* name : {"Start", "Abstand", "Active", "ZufallszahlenStartwert"}) {
        ZYQ_TableString interned(name);
        // The upper 16 bits of an id carry the class number. The names are given in both languages
        // and must lead to ids of the same class.
        EXPECT_EQ(generator->memberId(interned.getEntry()) >> 16, Generator::classNumber) << name;
    }
    const std::unique_ptr<MemberList> list = generator->memberTable();
    EXPECT_NE(list->findByName("IntervalCtrl"), nullptr);
    EXPECT_EQ(list->findByName("FailCtrl"), nullptr);
    EXPECT_EQ(list->findByName("statistics"), nullptr);
}

TEST_F(GeneratorTest, TheControlsStateShowsTheControlsThatAreSet) {
    std::uint64_t state[2] = {1, 1};
    generator->getControlsState(state);
    // Only the two bits of the generator's controls are compared, as the state can hold others.
    EXPECT_EQ(state[0] & (Generator::intervalControlInUse | Generator::durationControlInUse), 0u);
    generator->setControl(true, "Tick");
    generator->getControlsState(state);
    EXPECT_EQ(state[0] & (Generator::intervalControlInUse | Generator::durationControlInUse),
              Generator::intervalControlInUse);
    generator->setControl(false, "Tock");
    generator->getControlsState(state);
    EXPECT_EQ(state[0] & (Generator::intervalControlInUse | Generator::durationControlInUse),
              Generator::intervalControlInUse | Generator::durationControlInUse);
}

TEST_F(GeneratorTest, TheControlsAreReadAsTheMethodsTheyName) {
    generator->setControl(true, "Tick");
    NwObjRequest request("IntervalCtrl");
    ASSERT_TRUE(request.call(*generator));
    EXPECT_EQ(request.result().getObjectIfObject(), frame->findChild("Tick"));
    EXPECT_EQ(request.ownership(), 1);
}

TEST_F(GeneratorTest, ADerivedGeneratorFollowsWhatItHasNotChanged) {
    auto* derived = static_cast<Generator*>(NwObj::cloneAndRepair(generator, NwObj::modeDerive));
    place(derived, "Derived");
    // The derived generator owns nothing yet, but its seed is not taken from the origin: sharing
    // it would give both the same random numbers.
    EXPECT_EQ(derived->ownFlags(), 0);
    EXPECT_NE(derived->seedNumber(), generator->seedNumber());
    // Set on the origin after deriving, so the values read below show that the derived object
    // looks them up.
    logEveryTenSeconds();
    NwObjRequest interval("Interval");
    ASSERT_TRUE(interval.call(*derived));
    EXPECT_EQ(interval.result().getNumber(), 10);
    NwObjRequest control("IntervalCtrl");
    ASSERT_TRUE(control.call(*derived));
    EXPECT_EQ(control.result().getObjectIfObject(), frame->findChild("Tick"));
    NwObjRequest off("Active");
    ASSERT_TRUE(off.boolean(false).assign(*generator));
    EXPECT_FALSE(derived->isActive());
}

TEST_F(GeneratorTest, CopiedMemberValuesKeepEachTimesDistribution) {
    auto* other = add<Generator>("Other");
    ASSERT_EQ(generator->time(Generator::interval).setKindAndParameters(2, "5, 10"), 0);
    generator->setControl(true, "Tick");
    std::unique_ptr<MemberList> list = other->memberTable();
    // The values of the source are taken over, and the rows handled here leave the list so that
    // they are not copied a second time.
    other->copyMemberValuesFrom(generator, *list, true);
    const DistributedTime& interval = other->time(Generator::interval);
    ASSERT_NE(interval.getGenerator(), nullptr);
    EXPECT_EQ(interval.getGenerator()->kindNumber(), 2);
    EXPECT_TRUE(interval.ownsGenerator());
    // The copied distribution is a new object. Sharing it would tie the two generators to one
    // owner.
    EXPECT_NE(interval.getGenerator(), generator->time(Generator::interval).getGenerator());
    EXPECT_EQ(list->findByName("Interval"), nullptr) << "the generator took its own rows out";
    EXPECT_EQ(other->intervalControl()->getPath().value_or(""), "") << "its own control stays";
}

TEST_F(GeneratorTest, AModelSavedInTheMiddleOfARunGoesOnWithTheSameCalls) {
    logEveryTenSeconds();
    setTime(*generator, "Duration", 3);
    generator->setControl(false, "Tock");
    run(100, recorder());
    // The uninterrupted run serves as the pattern: four interval calls and four duration calls.
    const Calls whole = calls;
    calls.clear();
    // run starts again from 0 and ends at 15, after the calls at 0, 3, 10 and 13. The call due at
    // 20 is still pending when the model is saved.
    run(15, recorder());
    const std::string first = reload();
    EXPECT_NE(first.find("Generator {"), std::string::npos) << first;
    EXPECT_EQ(reload(), first);
    generator = dynamic_cast<Generator*>(frame->findChild("Gen"));
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->intervalControl()->getPath().value_or(""), "Tick");
    // runOn continues the loaded run without a restart, and its calls are appended to the first
    // four, so the halves together must equal the whole.
    runOn(100, recorder());
    EXPECT_EQ(calls, whole);
}

} // namespace
