// The progress phases of a swept-volume run: their order, the percentages the callback hears
// and the stop it can ask for.
#include "Redulite/sweep/SweepProgress.h"

#include "tests/Redulite/sweep/KeptErrorsTest.h"

#include <string>
#include <vector>

namespace {

using Jt::SweepProgress;

// One call of the callback. The name is copied into a string, so a record stays readable whatever
// becomes of the pointer that was passed.
struct Heard {
    int phase;
    int percentage;
    std::string name;
    int code;
};

struct Listener {
    std::vector<Heard> heard;
    bool keepGoing = true;

    // Static because it is registered as a plain function pointer; the object comes back through
    // data, which must be the Listener given to setCallback. The returned flag is the answer that
    // lets the run go on or stops it.
    static bool callback(int phase, int percentage, double, double zero, const char* name, int code,
                         void* data) {
        auto& self = *static_cast<Listener*>(data);
        EXPECT_EQ(zero, 0.0);
        self.heard.push_back({phase, percentage, name, code});
        return self.keepGoing;
    }
};

class SweepProgressTest : public KeptErrorsTest {
protected:
    void SetUp() override {
        KeptErrorsTest::SetUp();
        // Registered before a phase begins, since a callback is refused once one is running.
        ASSERT_TRUE(progress_.setCallback(&Listener::callback, &listener_));
    }
    SweepProgress progress_;
    Listener listener_;
};

TEST_F(SweepProgressTest, PhasesBeginInOrderOnly) {
    // Before the first phase the current one is -1, so 0 is the one that may begin; 1 is refused
    // because 1 != -1 + 1.
    EXPECT_FALSE(progress_.begin(1, {1, 0, 0, 0}));
    expectError("iPhase == _iCurPhase + 1", 5);
    // Phase 10 is out of order as well, but the range is checked first, so the range condition is
    // the one reported, with code 1 instead of 5.
    EXPECT_FALSE(progress_.begin(10, {1, 0, 0, 0}));
    expectError("iPhase >= 0 && iPhase < cProgPhases", 1);
    ASSERT_TRUE(progress_.begin(0, {0, 0, 0, 0}));
    EXPECT_EQ(progress_.currentPhase(), 0);
    EXPECT_FALSE(progress_.skipTo(-2, {0, 0, 0, 0}));
    // Skipping may leave phases out but not go back: 0 to 5 passes, then 4 fails because 4 < 5.
    ASSERT_TRUE(progress_.skipTo(5, {0, 0, 0, 0}));
    EXPECT_FALSE(progress_.skipTo(4, {0, 0, 0, 0}));
    expectError("iPhase >= _iCurPhase", 5);
}

TEST_F(SweepProgressTest, APhaseWithoutTotalsReportsItsStartWhenItBegins) {
    ASSERT_TRUE(progress_.begin(0, {0, 0, 0, 0}));
    ASSERT_TRUE(progress_.begin(1, {0, 0, 0, 0}));
    // One call for each begin: with all four totals zero there is nothing to wait for, so phase 0
    // was heard too and phase 1 is the second record.
    ASSERT_EQ(listener_.heard.size(), 2u);
    EXPECT_EQ(listener_.heard[1].phase, 1);
    EXPECT_EQ(listener_.heard[1].percentage, 10);
    EXPECT_EQ(listener_.heard[1].name, "Setting up and Tessellating Sweep Paths");
    EXPECT_EQ(listener_.heard[1].code, 2);
    // Further tallies are over-counts, clamped and reported without stopping.
    EXPECT_TRUE(progress_.tally(1, {1, 0, 0, 0}));
    expectError("_viCountCurPhase[0] <= _vnCountCurPhase[0]", 5);
    // The total is 0, so the one unit tallied is cut back to 0.
    EXPECT_EQ(progress_.counts()[0], 0);
}

TEST_F(SweepProgressTest, SmallStepsReachTheCallbackOnceTheyMakeAWholePercent) {
    ASSERT_TRUE(progress_.begin(0, {0, 0, 0, 0}));
    ASSERT_TRUE(progress_.begin(1, {0, 0, 0, 0}));
    // Phase 2 spans 15 to 77: 62 percent over 100 units.
    ASSERT_TRUE(progress_.begin(2, {100, 0, 0, 0}));
    // Taken after the three begins, which have made calls of their own, so that what follows
    // counts the calls of tally alone.
    const std::size_t atStart = listener_.heard.size();
    EXPECT_EQ(listener_.heard.back().percentage, 15);
    ASSERT_TRUE(progress_.tally(2, {1, 0, 0, 0})); // 15.62
    EXPECT_EQ(listener_.heard.size(), atStart);
    // The last percentage heard is 15. At 15.62 no whole percent has been gained; at 16.24 one
    // has, and it is passed on as 16 without its fraction.
    ASSERT_TRUE(progress_.tally(2, {1, 0, 0, 0})); // 16.24
    ASSERT_EQ(listener_.heard.size(), atStart + 1);
    EXPECT_EQ(listener_.heard.back().percentage, 16);
    EXPECT_EQ(listener_.heard.back().code, 5);
}

TEST_F(SweepProgressTest, ACallbackThatAnswersFalseStopsTheRun) {
    ASSERT_TRUE(progress_.begin(0, {10, 0, 0, 0}));
    // Switched after begin, so the refusal is met inside tally. Five of ten units is half the
    // phase's span, enough to reach the callback, and its false comes back as a failed tally with
    // an error of its own.
    listener_.keepGoing = false;
    EXPECT_FALSE(progress_.tally(0, {5, 0, 0, 0}));
    expectError("Simplifier aborted", 8);
}

TEST_F(SweepProgressTest, TheCallbackChangesOnlyWhileNoPhaseRuns) {
    ASSERT_TRUE(progress_.begin(0, {1, 0, 0, 0}));
    EXPECT_FALSE(progress_.setCallback(nullptr, nullptr));
    expectError("_iCurPhase == -1", 5);
    // Beginning -1 is exempt from the order rule: it ends the run and puts the current phase back
    // to -1, after which even a null callback is accepted.
    ASSERT_TRUE(progress_.begin(-1, {0, 0, 0, 0}));
    EXPECT_TRUE(progress_.setCallback(nullptr, nullptr));
}

TEST_F(SweepProgressTest, TalliesNeedTheirOwnPhase) {
    EXPECT_FALSE(progress_.tally(0, {1, 0, 0, 0}));
    expectError("_iCurPhase >= 0", 5);
    ASSERT_TRUE(progress_.begin(0, {2, 0, 0, 0}));
    EXPECT_FALSE(progress_.tally(1, {1, 0, 0, 0}));
    expectError("_iCurPhase == iPhase", 5);
    // Reaching 100 always calls.
    ASSERT_TRUE(progress_.tally(0, {2, 0, 0, 0}));
    // Phases have to be begun one by one. None of these has totals, so beginning phase 8 is enough
    // to bring the percentage to 100.
    for (int phase = 1; phase <= 8; ++phase)
        ASSERT_TRUE(progress_.begin(phase, {0, 0, 0, 0}));
    EXPECT_EQ(listener_.heard.back().percentage, 100);
    EXPECT_EQ(listener_.heard.back().name, "Simplification Complete");
}

} // namespace
