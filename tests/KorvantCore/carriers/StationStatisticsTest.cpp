// The station statistics record on its own: how periods open and close, how the hierarchy of
// interruptions cuts and shifts the periods below it, contents, evaluation on a copy, and the
// "statistics" block.
#include "KorvantCore/carriers/StationStatistics.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/units/UnitTestSupport.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Named, so that the cases do not meet other tests' names in a unity batch.
namespace station_statistics_test {

using Kind = StationStatistics::Kind;

// One booking: the kind's period begins (or ends) at the time.
struct Booking {
    Kind kind;
    bool begins;
    double time;
};

// The count and time expected of one kind after the bookings. StationPeriodTest needs bookings
// that also end the measured period; the cases from endedByRuleCases leave it open for the test to
// end at 10.
struct PeriodCase {
    const char* name;
    std::vector<Booking> bookings;
    Kind measured;
    std::int32_t count;
    double time;
};

// A record that starts at time 0 with no period open, not even the empty one; a test that needs
// that period begins it itself.
StationStatistics started() {
    StationStatistics record;
    record.reset(0, 0);
    return record;
}

// Bookings are applied in the order listed, which matters for those at the same time: a pause that
// ends at 20 must be booked before the wait that ends at 20 for its shift to reach the wait.
void book(StationStatistics& record, const std::vector<Booking>& bookings) {
    for (const Booking& booking : bookings) {
        if (booking.begins)
            record.begin(booking.kind, booking.time);
        else
            record.end(booking.kind, booking.time);
    }
}

class StationPeriodTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(StationPeriodTest, BooksTheTimeThatNoHigherPeriodTook) {
    const PeriodCase& c = GetParam();
    StationStatistics record = started();
    book(record, c.bookings);
    const StationStatistics::Period& period = record.period(c.measured);
    EXPECT_EQ(period.count, c.count);
    EXPECT_DOUBLE_EQ(period.time, c.time);
    // Squares sums the squared lengths. A begin shifted past the end would make a length negative,
    // so the rules for periods inside an interruption have to hold here too.
    EXPECT_GE(period.squares, 0);
    EXPECT_FALSE(record.isOpen(c.measured));
}

constexpr Kind wait = StationStatistics::wait;
constexpr Kind work = StationStatistics::work;
constexpr Kind pause = StationStatistics::pause;
constexpr Kind fault = StationStatistics::fault;
constexpr Kind unplanned = StationStatistics::unplanned;
constexpr Kind stopped = StationStatistics::stopped;
constexpr Kind full = StationStatistics::full;
constexpr Kind block = StationStatistics::block;
constexpr Kind power = StationStatistics::power;
constexpr Kind waitSetUpExp = StationStatistics::waitSetUpExp;
constexpr Kind empty = StationStatistics::empty;

// Without length, work, stopped and power still count, while wait, full, block and waitSetUpExp
// are dropped. A higher period that ends shifts the begin of those below: the wait from 0 to 50
// loses the pause from 10 to 30 and keeps 30, and the failure begun at 20 under a pause ending at
// 30 counts from 30 to 45, so 15. In the overlapping case the wait lasts 55; the pause takes 20,
// the unplanned time takes only its 20 after the pause, and 15 remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationPeriodTest,
    testing::Values(
        PeriodCase{"waitOfNoLength", {{wait, true, 5}, {wait, false, 5}}, wait, 0, 0},
        PeriodCase{"workOfNoLength", {{work, true, 5}, {work, false, 5}}, work, 1, 0},
        PeriodCase{"fullOfNoLength", {{full, true, 5}, {full, false, 5}}, full, 0, 0},
        PeriodCase{"fullOfNoLengthInsidePause",
                   {{pause, true, 0}, {full, true, 5}, {full, false, 5}},
                   full,
                   0,
                   0},
        PeriodCase{"blockedOfNoLengthAfterFailureBegan",
                   {{fault, true, 0}, {block, true, 5}, {block, false, 5}},
                   block,
                   0,
                   0},
        PeriodCase{"stopOfNoLength", {{stopped, true, 5}, {stopped, false, 5}}, stopped, 1, 0},
        PeriodCase{"powerOfNoLength", {{power, true, 5}, {power, false, 5}}, power, 1, 0},
        PeriodCase{"setUpWaitOfNoLength",
                   {{waitSetUpExp, true, 5}, {waitSetUpExp, false, 5}},
                   waitSetUpExp,
                   0,
                   0},
        // The pause moves the wait's begin to its own end, where the wait ends.
        PeriodCase{"waitShiftedToItsEnd",
                   {{wait, true, 0}, {pause, true, 0}, {pause, false, 20}, {wait, false, 20}},
                   wait,
                   0,
                   0},
        PeriodCase{"pauseInsideWait",
                   {{wait, true, 0}, {pause, true, 10}, {pause, false, 30}, {wait, false, 50}},
                   wait,
                   1,
                   30},
        PeriodCase{"failureOutlastingPause",
                   {{pause, true, 10}, {fault, true, 20}, {pause, false, 30}, {fault, false, 45}},
                   fault,
                   1,
                   15},
        PeriodCase{"failureInsidePause",
                   {{pause, true, 10}, {fault, true, 20}, {fault, false, 25}, {pause, false, 30}},
                   fault,
                   0,
                   0},
        // The stop ends while the failure runs: it is cut at the failure's begin.
        PeriodCase{
            "stopCutByFailure",
            {{stopped, true, 0}, {fault, true, 20}, {stopped, false, 40}, {fault, false, 50}},
            stopped,
            1,
            20},
        // A period that a pause, a failure, a stop or powering cuts ends while the cutting
        // one is open: it counts up to that one's begin, or not at all inside it.
        PeriodCase{"fullEndedInsideAPause",
                   {{full, true, 0}, {pause, true, 4}, {full, false, 10}},
                   full,
                   1,
                   4},
        PeriodCase{"blockEndedDuringAFailure",
                   {{block, true, 0}, {fault, true, 4}, {block, false, 10}},
                   block,
                   1,
                   4},
        PeriodCase{"emptyBegunAndEndedInsideAStop",
                   {{stopped, true, 0}, {empty, true, 2}, {empty, false, 10}},
                   empty,
                   0,
                   0},
        PeriodCase{"waitEndedWhilePowering",
                   {{wait, true, 0}, {power, true, 4}, {wait, false, 10}},
                   wait,
                   1,
                   4},
        // Pause and unplanned time overlap: what the pause took is not counted twice.
        PeriodCase{"waitUnderOverlappingInterruptions",
                   {{wait, true, 5},
                    {pause, true, 10},
                    {unplanned, true, 20},
                    {pause, false, 30},
                    {unplanned, false, 50},
                    {wait, false, 60}},
                   wait,
                   1,
                   15}),
    ParamName<&PeriodCase::name>());

// Walks through one sequence: waiting from 0 to 10, working to 40, blocked to 45, nothing to 50,
// then working again. Each booking closes the state before it at the same time, so the periods
// neither overlap nor leave gaps, except where none is booked.
TEST(StationStatisticsTest, OperatingStatesExcludeEachOther) {
    StationStatistics record = started();
    record.setOperatingState(StationStatistics::waiting, 0);
    // Booking the state already open must not restart it: a restart at 5 would split the wait in
    // two and give it a count of 2.
    record.setOperatingState(StationStatistics::waiting, 5);
    record.setOperatingState(StationStatistics::working, 10);
    record.setOperatingState(StationStatistics::blocked, 40);
    record.setOperatingState(StationStatistics::none, 45);
    record.setOperatingState(StationStatistics::working, 50);
    EXPECT_EQ(record.period(wait).count, 1) << "a state booked again opens nothing";
    EXPECT_DOUBLE_EQ(record.period(wait).time, 10);
    // A count goes up when its period begins and the time only when it ends. The second working
    // period, open since 50, is therefore counted already, while the time is still the 30 of the
    // first.
    EXPECT_EQ(record.period(work).count, 2);
    EXPECT_DOUBLE_EQ(record.period(work).time, 30);
    EXPECT_DOUBLE_EQ(record.period(StationStatistics::block).time, 5);
    EXPECT_TRUE(record.isOpen(work));
    EXPECT_FALSE(record.isOpen(wait));
}

// Each operating state opens its own period and nothing else; none, and a number beyond the
// states, open nothing.
struct StatePeriodCase {
    // Opened is the bit mask of the period the state must open. A 0 also means that the booking
    // has to answer false.
    const char* name;
    int state;
    std::uint32_t opened;
};

class StationStatePeriodTest : public testing::TestWithParam<StatePeriodCase> {};

TEST_P(StationStatePeriodTest, OpensTheStatesOwnPeriod) {
    const StatePeriodCase& c = GetParam();
    StationStatistics record = started();
    const std::uint32_t before = record.openKinds();
    // The answer says whether the record changed. Nothing is open before the booking, so it is
    // true exactly when a period opens.
    EXPECT_EQ(record.setOperatingState(c.state, 10), c.opened != 0);
    // Comparing the whole mask also catches a second period opened by mistake, not just the
    // absence of the right one.
    EXPECT_EQ(record.openKinds(), before | c.opened);
}

// The numbers -1 and working + 1 lie just outside the range of states and must be treated like
// none, without shifting a bit for a kind that has no state.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationStatePeriodTest,
    testing::Values(StatePeriodCase{"waiting", StationStatistics::waiting, 1u << wait},
                    StatePeriodCase{"blocked", StationStatistics::blocked, 1u << block},
                    StatePeriodCase{"settingUp", StationStatistics::settingUp,
                                    1u << StationStatistics::setUp},
                    StatePeriodCase{"working", StationStatistics::working, 1u << work},
                    StatePeriodCase{"none", StationStatistics::none, 0},
                    StatePeriodCase{"belowTheStates", -1, 0},
                    StatePeriodCase{"aboveTheStates", StationStatistics::working + 1, 0}),
    ParamName<&StatePeriodCase::name>());

// The station's state booking tells its observers only when the record changed: a state is
// booked unchanged when its period is the first operating one open, or none for none.
struct StateAnswerCase {
    const char* name;
    std::vector<Booking> bookings;
    int state;
    bool changes;
};

class StationStateAnswerTest : public testing::TestWithParam<StateAnswerCase> {};

TEST_P(StationStateAnswerTest, AnswersWhetherTheRecordChanged) {
    const StateAnswerCase& c = GetParam();
    StationStatistics record = started();
    book(record, c.bookings);
    // A copy, because the booking below changes the record itself and the comparison needs the
    // values from before.
    const StationStatistics before = record;
    EXPECT_EQ(record.setOperatingState(c.state, 10), c.changes);
    // When the answer is false, the periods open and the counts of all kinds must be as before; a
    // period closed and begun again at 10 would leave the mask the same but raise its count. When
    // it is true, only the answer is checked.
    if (!c.changes) {
        EXPECT_EQ(record.openKinds(), before.openKinds());
        for (int kind = 0; kind < StationStatistics::kindCount; ++kind) {
            const auto k = static_cast<Kind>(kind);
            EXPECT_EQ(record.period(k).count, before.period(k).count) << kind;
        }
    }
}

// With wait and work both open, wait comes first: booking waiting changes nothing and even leaves
// the work open, whereas booking working has to close the wait and so answers true. Powering is no
// operating period, so having it open does not alter any of the answers.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationStateAnswerTest,
    testing::Values(
        StateAnswerCase{"noneWithNothingOpen", {}, StationStatistics::none, false},
        StateAnswerCase{"aStateWithNothingOpen", {}, StationStatistics::waiting, true},
        StateAnswerCase{"theStateOpen", {{wait, true, 0}}, StationStatistics::waiting, false},
        StateAnswerCase{"anotherStateOpen", {{wait, true, 0}}, StationStatistics::working, true},
        StateAnswerCase{"noneWithAStateOpen", {{block, true, 0}}, StationStatistics::none, true},
        StateAnswerCase{"theFirstOfSeveralOpen",
                        {{wait, true, 0}, {work, true, 2}},
                        StationStatistics::waiting,
                        false},
        StateAnswerCase{"theSecondOfSeveralOpen",
                        {{wait, true, 0}, {work, true, 2}},
                        StationStatistics::working,
                        true},
        StateAnswerCase{
            "noneWhilePoweringWithNothingOpen", {{power, true, 0}}, StationStatistics::none, false},
        StateAnswerCase{"theStateOpenWhilePowering",
                        {{power, true, 0}, {work, true, 2}},
                        StationStatistics::working,
                        false},
        StateAnswerCase{"noneWhilePoweringWithAStateOpen",
                        {{power, true, 0}, {work, true, 2}},
                        StationStatistics::none,
                        true}),
    ParamName<&StateAnswerCase::name>());

// Periods begun on their own, as a file may hold them, leave several operating periods open:
// a state closes every one of them before the first that is its own.
TEST(StationStatisticsTest, AStateClosesEveryOtherOperatingPeriodOpen) {
    // A plain begin closes no other period, so three operating periods run side by side here. Only
    // setOperatingState makes them exclude each other.
    StationStatistics record = started();
    record.begin(wait, 0);
    record.begin(work, 2);
    record.begin(StationStatistics::block, 4);
    // At 10 the wait closes after 10 and the work, open since 2, after 8. The block is the state's
    // own period and stays open from 4 instead of beginning anew.
    record.setOperatingState(StationStatistics::blocked, 10);
    EXPECT_DOUBLE_EQ(record.period(wait).time, 10);
    EXPECT_DOUBLE_EQ(record.period(work).time, 8);
    // The mask limits the check to the operating kinds, so that other open periods would not
    // matter.
    EXPECT_EQ(record.openKinds() & StationStatistics::operatingBits,
              1u << StationStatistics::block);
}

// A unit worked on for no time while the station waits, as a drain deletes its units: the
// one step books what booking working and then waiting at that time books, whether the wait
// before it had a length or is dropped.
struct InstantWorkCase {
    // The wait begins at waitSince, and the unit is worked on at the instant given by at. Equal
    // times make a wait of no length.
    const char* name;
    double waitSince;
    double at;
};

class StationInstantWorkTest : public testing::TestWithParam<InstantWorkCase> {};

TEST_P(StationInstantWorkTest, BooksAsWorkingThenWaiting) {
    const InstantWorkCase& c = GetParam();
    // Working from 0 to waitSince comes first, so the shortcut has to add to a count and a time
    // that are already there, not just set them.
    StationStatistics stepwise = started();
    stepwise.setOperatingState(StationStatistics::working, 0);
    stepwise.setOperatingState(StationStatistics::waiting, c.waitSince);
    // Copied before the instant, so both records begin from the same state and differ only in how
    // the instant is booked.
    StationStatistics inOneStep = stepwise;
    // The shortcut is meant for a wait that nothing interrupts. The assertion ends the test if the
    // setup does not provide that, as a comparison would then mean nothing.
    ASSERT_TRUE(inOneStep.waitsUninterrupted());
    stepwise.setOperatingState(StationStatistics::working, c.at);
    stepwise.setOperatingState(StationStatistics::waiting, c.at);
    // For a wait from 2 booked at 5, the wait gains 3 and begins again at 5, giving counts of 2
    // for both wait and work, with the work's time still 2. For a wait that began at 5, it is
    // dropped and begun again, so its count is 1 and its time 0.
    inOneStep.workAtInstant(c.at);
    for (Kind kind : {wait, work}) {
        const StationStatistics::Period& expected = stepwise.period(kind);
        const StationStatistics::Period& booked = inOneStep.period(kind);
        EXPECT_EQ(booked.count, expected.count) << kind;
        EXPECT_EQ(booked.begin, expected.begin) << kind;
        // Times and squares are compared exactly, not within a tolerance: the shortcut must do the
        // same arithmetic as the two bookings.
        EXPECT_EQ(booked.time, expected.time) << kind;
        EXPECT_EQ(booked.squares, expected.squares) << kind;
    }
    EXPECT_EQ(inOneStep.openKinds(), stepwise.openKinds());
}

INSTANTIATE_TEST_SUITE_P(Waits, StationInstantWorkTest,
                         testing::Values(InstantWorkCase{"afterAWait", 2, 5},
                                         InstantWorkCase{"afterAWaitOfNoLength", 5, 5}),
                         ParamName<&InstantWorkCase::name>());

// A unit that passed at one time while the station waits, worked on for no time as at a drain
// or blocking it for no time as a source's part that filled its station: the one-step exit
// books what booking the state and then waiting at that time books, the full period the part
// began dropped with it.
struct InstantPassCase {
    // Worked chooses between working and blocked as the state of no length. Filled means that a
    // full period began at the same instant, before the unit left.
    const char* name;
    double waitSince;
    double at;
    bool worked;
    bool filled;
};

class StationInstantPassTest : public testing::TestWithParam<InstantPassCase> {};

TEST_P(StationInstantPassTest, BooksAsTheStateThenWaiting) {
    const InstantPassCase& c = GetParam();
    StationStatistics stepwise = started();
    stepwise.setOperatingState(StationStatistics::working, 0);
    stepwise.setOperatingState(StationStatistics::waiting, c.waitSince);
    // Begun before the copy is made, so the one-step record holds the open full period too and has
    // to get rid of it itself.
    if (c.filled)
        stepwise.begin(StationStatistics::full, c.at);
    StationStatistics inOneStep = stepwise;
    ASSERT_TRUE(inOneStep.waitsUninterrupted());
    stepwise.setOperatingState(c.worked ? StationStatistics::working : StationStatistics::blocked,
                               c.at);
    // The full period ends at the time it began, so it is dropped and its count returns to 0. It
    // closes between the two states, as the unit leaves before the station waits again.
    stepwise.end(StationStatistics::full, c.at);
    stepwise.setOperatingState(StationStatistics::waiting, c.at);
    // This one call replaces the three above. A blocked instant leaves no count because a block of
    // no length is dropped, while a worked one adds 1 to the work count.
    inOneStep.passAtInstant(c.at, c.worked);
    // The block and full kinds are compared as well, since a leftover count or begin there would
    // not show in wait and work.
    for (Kind kind : {wait, work, StationStatistics::block, StationStatistics::full}) {
        const StationStatistics::Period& expected = stepwise.period(kind);
        const StationStatistics::Period& booked = inOneStep.period(kind);
        EXPECT_EQ(booked.count, expected.count) << kind;
        EXPECT_EQ(booked.begin, expected.begin) << kind;
        EXPECT_EQ(booked.time, expected.time) << kind;
        EXPECT_EQ(booked.squares, expected.squares) << kind;
    }
    EXPECT_EQ(inOneStep.openKinds(), stepwise.openKinds());
}

INSTANTIATE_TEST_SUITE_P(
    Passes, StationInstantPassTest,
    testing::Values(InstantPassCase{"workedAfterAWait", 2, 5, true, false},
                    InstantPassCase{"workedAfterAWaitOfNoLength", 5, 5, true, false},
                    InstantPassCase{"blockedAfterAWait", 2, 5, false, false},
                    InstantPassCase{"blockedAfterAWaitOfNoLength", 5, 5, false, false},
                    InstantPassCase{"blockedFillingAfterAWait", 2, 5, false, true},
                    InstantPassCase{"blockedFillingAfterAWaitOfNoLength", 5, 5, false, true}),
    ParamName<&InstantPassCase::name>());

// Working periods booked one after the other, the last still open: taking back one of them
// leaves at least one counted, and the time and the open period as they were.
struct UncountCase {
    // The number of working periods begun, and the count expected once one has been taken back.
    const char* name;
    int periods;
    std::int32_t count;
};

class StationUncountTest : public testing::TestWithParam<UncountCase> {};

TEST_P(StationUncountTest, TakesBackOneCountedPeriodButNeverTheLast) {
    const UncountCase& c = GetParam();
    StationStatistics record = started();
    // Period i runs from 2i to 2i + 1, except for the last, which stays open. Three periods are 0
    // to 1, 2 to 3 and one open since 4: a count of 3 and a time of 2, and taking one back leaves
    // the count at 2.
    for (int i = 0; i < c.periods; ++i) {
        record.begin(work, 2 * i);
        if (i + 1 < c.periods)
            record.end(work, 2 * i + 1);
    }
    // Held by value, because a reference would follow the change made by the next call.
    const StationStatistics::Period before = record.period(work);
    // This corrects the count alone. With one period the count stays 1, since the open period
    // itself must remain counted, and with none it stays 0 instead of going negative.
    record.uncountReopened(work);
    EXPECT_EQ(record.period(work).count, c.count);
    EXPECT_EQ(record.period(work).begin, before.begin);
    EXPECT_EQ(record.period(work).time, before.time);
    EXPECT_EQ(record.openKinds(), c.periods > 0 ? 1u << work : 0u);
}

INSTANTIATE_TEST_SUITE_P(Counts, StationUncountTest,
                         testing::Values(UncountCase{"threePeriods", 3, 2},
                                         UncountCase{"twoPeriods", 2, 1},
                                         UncountCase{"onePeriod", 1, 1},
                                         UncountCase{"noPeriod", 0, 0}),
                         ParamName<&UncountCase::name>());

// Only a wait that nothing can cut allows the one step: an unplanned period cuts no wait, a
// pause does, and another operating period is no wait.
TEST(StationStatisticsTest, WaitsUninterruptedOnlyWithTheWaitAloneAndNothingAbove) {
    StationStatistics record = started();
    EXPECT_FALSE(record.waitsUninterrupted()) << "no wait open";
    record.setOperatingState(StationStatistics::waiting, 0);
    // An open empty period is neither an operating state nor an interruption, so it does not stand
    // in the way.
    record.begin(StationStatistics::empty, 0);
    EXPECT_TRUE(record.waitsUninterrupted());
    record.begin(unplanned, 1);
    EXPECT_TRUE(record.waitsUninterrupted());
    // Each interruption is ended again before the next begins, so every answer depends on a single
    // kind. The wait must also qualify again as soon as the interruption is over.
    for (Kind above : {pause, fault, stopped, power}) {
        record.begin(above, 2);
        EXPECT_FALSE(record.waitsUninterrupted()) << above;
        record.end(above, 3);
        EXPECT_TRUE(record.waitsUninterrupted()) << above;
    }
    record.setOperatingState(StationStatistics::working, 4);
    EXPECT_FALSE(record.waitsUninterrupted());
}

// A state left at the instant it was booked, with nothing above it: a wait or a block of no
// length is dropped, a work or a set-up of no length counts.
struct InstantStateCase {
    // State is the number booked and kind the period it opens; the two are separate enumerations,
    // so each case names both.
    const char* name;
    int state;
    Kind kind;
    std::int32_t count;
};

class StationInstantStateTest : public testing::TestWithParam<InstantStateCase> {};

TEST_P(StationInstantStateTest, CountsAPeriodOfNoLengthByItsKind) {
    const InstantStateCase& c = GetParam();
    StationStatistics record = started();
    record.setOperatingState(c.state, 5);
    // The next state has to differ from the one under test, because booking the same state again
    // would change nothing and leave its period open.
    const int next = c.state == StationStatistics::waiting ? StationStatistics::working
                                                           : StationStatistics::waiting;
    // The answer is true even where the period left is dropped, since the record still changes:
    // another period opens.
    EXPECT_TRUE(record.setOperatingState(next, 5));
    EXPECT_EQ(record.period(c.kind).count, c.count);
    EXPECT_EQ(record.period(c.kind).time, 0);
    EXPECT_FALSE(record.isOpen(c.kind));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StationInstantStateTest,
    testing::Values(
        InstantStateCase{"waiting", StationStatistics::waiting, wait, 0},
        InstantStateCase{"blocked", StationStatistics::blocked, StationStatistics::block, 0},
        InstantStateCase{"working", StationStatistics::working, work, 1},
        InstantStateCase{"settingUp", StationStatistics::settingUp, StationStatistics::setUp, 1}),
    ParamName<&InstantStateCase::name>());

// A state left while a higher period is open: the period the state closes is cut at the
// higher one's begin when its rule says so.
struct StateChangeCase {
    // Time is what the left state keeps: 10 if the higher period cuts it at its begin, 30 if the
    // state runs on to the change.
    const char* name;
    int left;
    Kind leftKind;
    Kind higher;
    double time;
};

class StationStateChangeTest : public testing::TestWithParam<StateChangeCase> {};

TEST_P(StationStateChangeTest, ClosesTheStateLeftByItsRule) {
    const StateChangeCase& c = GetParam();
    StationStatistics record = started();
    record.setOperatingState(c.left, 0);
    // The higher period is still open when the state changes at 30, so its own end has not shifted
    // anything yet and the cut depends on the rule of the state left.
    record.begin(c.higher, 10);
    record.setOperatingState(c.left == StationStatistics::waiting ? StationStatistics::working
                                                                  : StationStatistics::waiting,
                             30);
    EXPECT_DOUBLE_EQ(record.period(c.leftKind).time, c.time);
    // The cut shortens the period but keeps it counted, because it had a length before the higher
    // one began.
    EXPECT_EQ(record.period(c.leftKind).count, 1);
    EXPECT_FALSE(record.isOpen(c.leftKind));
}

// Unplanned time does not cut while it is open, although its end shifts the periods below it, as
// the overlapping case of StationPeriodTest shows. Here it is still open at 30, so the work keeps
// its full 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, StationStateChangeTest,
    testing::Values(
        StateChangeCase{"workingUnderAPause", StationStatistics::working, work, pause, 10},
        StateChangeCase{"workingUnderAFailure", StationStatistics::working, work, fault, 10},
        StateChangeCase{"workingUnderAStop", StationStatistics::working, work, stopped, 10},
        // Powering up or down cuts waiting and blocked, not working; unplanned time cuts none.
        StateChangeCase{"workingWhilePowering", StationStatistics::working, work,
                        StationStatistics::power, 30},
        StateChangeCase{"waitingWhilePowering", StationStatistics::waiting, wait,
                        StationStatistics::power, 10},
        StateChangeCase{"blockedUnderAFailure", StationStatistics::blocked,
                        StationStatistics::block, fault, 10},
        StateChangeCase{"workingInUnplannedTime", StationStatistics::working, work, unplanned, 30}),
    ParamName<&StateChangeCase::name>());

// Booked is the state that openOperatingState must derive from the periods the bookings leave
// open.
struct OpenStateCase {
    const char* name;
    std::vector<Booking> bookings;
    int booked;
};

class StationOpenStateTest : public testing::TestWithParam<OpenStateCase> {};

TEST_P(StationOpenStateTest, TheFirstOpenOperatingPeriodIsTheBookedState) {
    StationStatistics record = started();
    book(record, GetParam().bookings);
    // The state is not stored by the test but read from the open periods in a fixed order of
    // kinds, whatever order they began in. A wait begun at 5 therefore goes before a block open
    // since 0, and a set-up comes after both work and block.
    EXPECT_EQ(record.openOperatingState(), GetParam().booked);
}

// Once the wait closes at 5, the block beneath it becomes the booked state without any new
// booking. Failure and empty periods are passed over.
INSTANTIATE_TEST_SUITE_P(
    Bookings, StationOpenStateTest,
    testing::Values(
        OpenStateCase{"nothing", {}, StationStatistics::none},
        OpenStateCase{"interruptionsAreNoOperatingState",
                      {{StationStatistics::fault, true, 0}, {StationStatistics::empty, true, 0}},
                      StationStatistics::none},
        OpenStateCase{
            "settingUpAlone", {{StationStatistics::setUp, true, 0}}, StationStatistics::settingUp},
        OpenStateCase{"workingBeforeASetUp",
                      {{StationStatistics::setUp, true, 0}, {work, true, 5}},
                      StationStatistics::working},
        OpenStateCase{"blockedBeforeASetUp",
                      {{StationStatistics::block, true, 0}, {StationStatistics::setUp, true, 5}},
                      StationStatistics::blocked},
        OpenStateCase{"waitingBeforeAll",
                      {{StationStatistics::block, true, 0}, {wait, true, 5}, {work, true, 6}},
                      StationStatistics::waiting},
        OpenStateCase{"aClosedPeriodIsNoLongerBooked",
                      {{wait, true, 0}, {StationStatistics::block, true, 1}, {wait, false, 5}},
                      StationStatistics::blocked}),
    ParamName<&OpenStateCase::name>());

// Work runs from 100 to 110 and from 120 to 140, and a wait is open from 140. The evaluation at
// 150 covers 50 since the start.
TEST(StationStatisticsTest, EvaluationClosesACopyAndLeavesTheRecordOpen) {
    StationStatistics record;
    record.reset(100, 0);
    record.begin(work, 100);
    record.end(work, 110);
    record.begin(work, 120);
    record.end(work, 140);
    record.begin(wait, 140);

    const StationStatistics first = record.closedAt(150);
    // Evaluated a second time from the live record: had the first call closed or added anything
    // there, the wait would no longer come out as 10.
    const StationStatistics second = record.closedAt(150);
    EXPECT_TRUE(record.isOpen(wait)) << "the live record keeps its open period";
    // The lengths 10 and 20 make 30 of 50, a portion of 0.6, and a mean of 15. The deviation
    // divides by the count less one: (100 + 400 - 30 * 30 / 2) / 1 = 50, then the root.
    const StationStatistics::Figures working = first.figures(work, 50);
    EXPECT_DOUBLE_EQ(working.portion, 0.6);
    EXPECT_EQ(working.count, 2);
    EXPECT_DOUBLE_EQ(working.time, 30);
    EXPECT_DOUBLE_EQ(working.mean, 15);
    EXPECT_DOUBLE_EQ(working.deviation, std::sqrt(50.0));
    const StationStatistics::Figures waiting = second.figures(wait, 50);
    // The copy closes the open wait at 150, so it has a length of 10, which is 0.2 of the span.
    EXPECT_DOUBLE_EQ(waiting.portion, 0.2);
    EXPECT_DOUBLE_EQ(waiting.deviation, 0) << "one period has no deviation";
    EXPECT_DOUBLE_EQ(first.figures(wait, 50).time, waiting.time) << "the same twice";
    // A span of 0 would be a divisor, so figures must answer 0 for it on its own.
    EXPECT_DOUBLE_EQ(record.closedAt(100).figures(work, 0).portion, 0)
        << "no time since the start: every portion is 0";
}

TEST(StationStatisticsTest, ContentsFollowEntriesAndRemovals) {
    StationStatistics record;
    record.reset(0, 0);
    // The reset opens no empty period, so it is begun here for the first entry to end.
    record.begin(StationStatistics::empty, 0);
    // The arguments are whether the entry counts, the contents after it, whether the station is
    // now full, and the time. The empty period ends at 10 with a length of 10.
    EXPECT_TRUE(record.countEntry(true, 1, false, 10));
    // This entry raises the contents to 2 and opens the full period at 20, but leaves the number
    // of entries at 1.
    EXPECT_TRUE(record.countEntry(false, 2, true, 20));
    EXPECT_FALSE(record.isOpen(StationStatistics::empty));
    EXPECT_TRUE(record.isOpen(StationStatistics::full));
    // A removal lowers the contents and leaves the full period alone, so the caller ends that one
    // separately. The second removal, at 35, brings the contents to 0 and begins the empty period
    // anew.
    record.countRemoval(30);
    record.end(StationStatistics::full, 30);
    record.countRemoval(35);
    EXPECT_EQ(record.entries(), 1) << "an entry that does not count";
    EXPECT_EQ(record.exits(), 2);
    EXPECT_EQ(record.maxContents(), 2);
    EXPECT_EQ(record.minContents(), 0);
    EXPECT_EQ(record.currentContents(), 0);
    EXPECT_TRUE(record.isOpen(StationStatistics::empty));
    // The second empty period is counted from its begin at 35, while the time still holds just the
    // 10 of the first.
    EXPECT_EQ(record.period(StationStatistics::empty).count, 2);
    EXPECT_DOUBLE_EQ(record.period(StationStatistics::empty).time, 10);
    EXPECT_DOUBLE_EQ(record.period(StationStatistics::full).time, 10);
    record.addToOccupation(4, false);
    record.addToOccupation(2, true);
    // Interrupted occupation is a part of the whole and not a separate share: 4 + 2 make 6, of
    // which 2 were interrupted.
    EXPECT_DOUBLE_EQ(record.occupation(), 6);
    EXPECT_DOUBLE_EQ(record.occupationInterrupted(), 2);
    // Of 100 s, 40 s paused: the station was available 60 s.
    record.begin(pause, 50);
    record.end(pause, 90);
    EXPECT_DOUBLE_EQ(record.availableSpan(100), 60);
}

// A period that an entry or an exit at 10 ends by the rule: cut by a pause, a failure or a
// stop, not by powering or unplanned time.
std::vector<PeriodCase> endedByRuleCases(Kind measured) {
    // A pause that is over shifts the begin by its length, from 0 to 2, so 8 remain at 10. A
    // failure still open cuts at 4. A period begun inside a stop has nothing left and loses its
    // count. Powering leaves the full 10 here, although it cuts a wait.
    return {PeriodCase{"nothingAbove", {{measured, true, 0}}, measured, 1, 10},
            PeriodCase{"begunAtTheEnd", {{measured, true, 10}}, measured, 0, 0},
            PeriodCase{"afterAPause",
                       {{measured, true, 0}, {pause, true, 4}, {pause, false, 6}},
                       measured,
                       1,
                       8},
            PeriodCase{"underAFailure", {{measured, true, 0}, {fault, true, 4}}, measured, 1, 4},
            PeriodCase{"insideAStop", {{stopped, true, 0}, {measured, true, 2}}, measured, 0, 0},
            PeriodCase{"whilePowering", {{measured, true, 0}, {power, true, 4}}, measured, 1, 10},
            PeriodCase{
                "inUnplannedTime", {{measured, true, 0}, {unplanned, true, 4}}, measured, 1, 10}};
}

void expectEndedByRule(const StationStatistics& record, const PeriodCase& c) {
    const StationStatistics::Period& period = record.period(c.measured);
    EXPECT_EQ(period.count, c.count);
    EXPECT_DOUBLE_EQ(period.time, c.time);
    // The square of the time equals the sum of squares because each case holds at most one counted
    // period: 8 gives 64, and a dropped period gives 0.
    EXPECT_DOUBLE_EQ(period.squares, c.time * c.time);
    EXPECT_FALSE(record.isOpen(c.measured));
}

class StationEntryEmptyTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(StationEntryEmptyTest, TheEntryEndsTheEmptyPeriodByItsRule) {
    StationStatistics record = started();
    book(record, GetParam().bookings);
    // The entry itself must end the empty period at 10, with the same result as the rule for an
    // explicit end. The station is not full afterwards, so no full period opens.
    record.countEntry(true, 1, false, 10);
    expectEndedByRule(record, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationEntryEmptyTest, testing::ValuesIn(endedByRuleCases(empty)),
                         ParamName<&PeriodCase::name>());

// The exit that leaves a full station with room.
class StationExitFullTest : public testing::TestWithParam<PeriodCase> {};

TEST_P(StationExitFullTest, TheExitEndsTheFullPeriodByItsRule) {
    StationStatistics record = started();
    book(record, GetParam().bookings);
    // Ends the full period by the same cases as the entry does the empty one, which keeps the two
    // paths to one rule.
    record.endFull(10);
    expectEndedByRule(record, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationExitFullTest, testing::ValuesIn(endedByRuleCases(full)),
                         ParamName<&PeriodCase::name>());

// The wait for set-up resources runs from 10 to 40 across a change of state at 25, which neither
// ends nor shortens it: its time is the whole 30.
TEST(StationStatisticsTest, ASetUpResourceWaitSplitsItsTimeByTheOperatingStates) {
    StationStatistics record = started();
    record.setOperatingState(StationStatistics::working, 0);
    record.begin(StationStatistics::waitSetUpExp, 10);
    record.setOperatingState(StationStatistics::waiting, 25);
    record.end(StationStatistics::waitSetUpExp, 40);
    EXPECT_DOUBLE_EQ(record.period(StationStatistics::waitSetUpExp).time, 30);
    // Only the state open at the wait's end is split off: waiting from 25 to 40.
    EXPECT_DOUBLE_EQ(record.setUpWaitSplitPortion(StationStatistics::waiting, 100), 0.15);
    EXPECT_DOUBLE_EQ(record.setUpWaitSplitPortion(StationStatistics::working, 100), 0);
}

class StationStatisticsFileTest : public UnitTest {};

TEST_F(StationStatisticsFileTest, TheBlockReadsBackAsItWasWritten) {
    StationStatistics record;
    // The start of 20 is unusual on purpose, so that it has to be written and read to come back.
    record.reset(20, 1);
    record.countEntry(true, 2, false, 30);
    record.setOperatingState(StationStatistics::working, 30);
    // Closes the work from 30 to 70, the 40 looked for in the text. The block opened here and the
    // powering begun at 80 stay open, so their begins have to survive the file.
    record.setOperatingState(StationStatistics::blocked, 70);
    record.begin(StationStatistics::power, 80);
    record.addToOccupation(12.5, false);
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { record.writeTo(writer); });
    EXPECT_NE(text.find("workTime 40"), std::string::npos) << text;
    // The station never waited, so the count is still 0. A key left out must therefore mean the
    // reset value when the block is read.
    EXPECT_EQ(text.find("waitCnt"), std::string::npos) << "values at their reset are left out";

    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "statistics");
    // The keyword has to be consumed first: readFrom expects the reader to stand behind it, at the
    // contents of the block.
    reader.consumeKeyword();
    StationStatistics back;
    back.readFrom(reader);
    EXPECT_DOUBLE_EQ(back.start(), 20);
    EXPECT_EQ(back.maxContents(), 2);
    EXPECT_EQ(back.period(work).count, 1);
    EXPECT_DOUBLE_EQ(back.period(StationStatistics::block).begin, 70);
    EXPECT_DOUBLE_EQ(back.period(StationStatistics::power).begin, 80);
    EXPECT_DOUBLE_EQ(back.occupation(), 12.5);
    // Writing the record read back must give the same text, which covers the values that the
    // checks above do not name.
    EXPECT_EQ(file.write([&](ObjFileWriter& writer) { back.writeTo(writer); }), text);
}

// Periods read open go on as they were: powering, open since 80, cuts the blocked period it
// began in when the station waits at 90.
TEST_F(StationStatisticsFileTest, PeriodsReadOpenEndByTheirRules) {
    KeywordTextFile file;
    // Blocked and powering have a count and a begin but no time, as for periods still running. The
    // begin is what makes them open after reading.
    file.writeText(KeywordTextFile::header("18.0.0") +
                   "\nstatistics {\nblockCnt 1\nblockBegin 70\npowerCnt 1\npowerBegin 80\n}\n"
                   "after 1\n");
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "statistics");
    reader.consumeKeyword();
    StationStatistics back;
    back.readFrom(reader);
    // Without an open block the booking below would have nothing to cut, so the test stops here if
    // reading did not restore it.
    ASSERT_TRUE(back.isOpen(StationStatistics::block));
    // The begin of 80 read for powering has to serve as the cut, exactly as if it had been booked
    // in this record: 80 - 70 gives 10, not the 20 up to 90.
    back.setOperatingState(StationStatistics::waiting, 90);
    EXPECT_DOUBLE_EQ(back.period(StationStatistics::block).time, 10);
    EXPECT_FALSE(back.isOpen(StationStatistics::block));
    EXPECT_TRUE(back.isOpen(StationStatistics::wait));
    // Changing the operating state does not end an interruption, so powering goes on beside the
    // new wait.
    EXPECT_TRUE(back.isOpen(StationStatistics::power));
}

TEST_F(StationStatisticsFileTest, OlderSetUpSplitsAreDroppedAndUnknownKeysSkipped) {
    KeywordTextFile file;
    // The unknown key stands before workCnt, so the count of 2 arrives only if reading skips the
    // key together with its value and goes on.
    file.writeText(KeywordTextFile::header("18.0.0") +
                   "\nstatistics {\nsetUpWaitTime 7\nwaitSetUpExpWaitTime 3\nnewKey 1\n"
                   "workCnt 2\n}\nafter 1\n");
    ObjFileReader& reader = file.read();
    ASSERT_STREQ(reader.peekKeyword(), "statistics");
    reader.consumeKeyword();
    StationStatistics back;
    back.readFrom(reader);
    // The next keyword after the block shows that its closing brace was consumed as well.
    EXPECT_STREQ(reader.peekKeyword(), "after");
    EXPECT_EQ(back.period(work).count, 2);
    // A span of 1 makes the portion equal to the time itself, so the 3 from the file can be
    // checked directly.
    EXPECT_DOUBLE_EQ(back.setUpWaitSplitPortion(StationStatistics::waiting, 1), 3)
        << "the older key's 7 is kept nowhere";
    EXPECT_DOUBLE_EQ(back.setUpWaitSplitPortion(StationStatistics::working, 1), 0);
}

} // namespace station_statistics_test
