// The Suspended page refreshes itself while it is shown: its rows follow the suspended methods
// at each tick of its timer, stay as they are while those do not change, and a slow refresh
// stretches the timer's period. The tests tick the timer themselves and give it a clock that
// they move; the fixture puts the timer back.
#include "KorvantCore/script/ui/SuspendedPageTimer.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantUI/methodeditor/CWatchWindowDialog.h"
#include "tests/KorvantCore/script/ui/DebuggerFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>

namespace {

using std::chrono::milliseconds;

class SuspendedPageTimerTest : public DebuggerTest {
protected:
    void SetUp() override {
        DebuggerTest::SetUp();
        frame->insertAttribute(frame->newAttribute("a", FreeAttr::typeInteger), -1);
        SuspendedPageTimer::setClock([this] {
            milliseconds now = readings.empty() ? milliseconds(0) : readings.front();
            if (!readings.empty())
                readings.pop_front();
            return now;
        });
    }

    // A tick whose refresh starts and ends at these clock readings.
    void tickTaking(milliseconds start, milliseconds end) {
        readings = {start, end};
        SuspendedPageTimer::tick();
    }

    TestMethod* waiting(const char* name) {
        return methodInFrame(name, "waituntil .Model.a > 0 prio 3\n");
    }

    std::deque<milliseconds> readings;
};

TEST_F(SuspendedPageTimerTest, TheShownPageFollowsTheSuspendedMethodsAtEachTick) {
    runQueued({waiting("w1")});
    VantrixAPI::ShowSuspended();
    EXPECT_TRUE(SuspendedPageTimer::running()) << "the page is the window's only one";
    EXPECT_EQ(SuspendedPageTimer::period(), milliseconds(500));
    WatchPage& page = *DebuggerDialogs::watchWindow()->sheet().page(WatchPageKind::suspended);
    ASSERT_EQ(page.rowCount(), 1);
    QTableWidgetItem* kept = page.item(0, 0);

    // Unchanged lists leave the rows as they are.
    tickTaking(milliseconds(0), milliseconds(10));
    EXPECT_EQ(page.item(0, 0), kept);

    runQueued({waiting("w2")});
    EXPECT_EQ(page.rowCount(), 1) << "until the next tick";
    tickTaking(milliseconds(500), milliseconds(510));
    ASSERT_EQ(page.rowCount(), 2);
    EXPECT_EQ(page.text(0, 0), u".Model.w2");
    EXPECT_EQ(SuspendedPageTimer::period(), milliseconds(500));

    // With the window gone nothing is shown: the next tick stops the timer.
    DebuggerDialogs::watchWindow()->reject();
    tickTaking(milliseconds(1000), milliseconds(1000));
    EXPECT_FALSE(SuspendedPageTimer::running());
}

TEST_F(SuspendedPageTimerTest, ASlowRefreshDoublesItsDelayIntoThePeriodWhichNeverShrinks) {
    runQueued({waiting("w")});
    VantrixAPI::ShowSuspended();
    struct Case {
        milliseconds start;
        milliseconds end;
        milliseconds period;
    };
    const Case cases[] = {
        {milliseconds(0), milliseconds(500), milliseconds(500)},      // not later than the period
        {milliseconds(1000), milliseconds(1700), milliseconds(1400)}, // 700 ms
        {milliseconds(3000), milliseconds(3100), milliseconds(1400)}, // quick again: kept
        {milliseconds(5000), milliseconds(6500), milliseconds(3000)},
    };
    for (const Case& c : cases) {
        tickTaking(c.start, c.end);
        EXPECT_EQ(SuspendedPageTimer::period(), c.period) << c.end.count();
        EXPECT_TRUE(SuspendedPageTimer::running());
    }
}

// In the debugger the page refreshes only while it is the front page.
TEST_F(SuspendedPageTimerTest, TheDebuggersPageRefreshesOnlyWhileItIsInFront) {
    TestMethod* m = methodInFrame("m", "print \"a\"\nprint \"b\"\n");
    addBreakpoint(*m, 2, false);
    runQueued({waiting("w")});
    runQueued({m});
    EXPECT_FALSE(SuspendedPageTimer::running()) << "the Variables page is in front";
    WatchPage& page = showPage(WatchPageKind::suspended);
    EXPECT_TRUE(SuspendedPageTimer::running());
    EXPECT_EQ(page.rowCount(), 1);
    Interpreter::discardSuspended(nullptr);
    tickTaking(milliseconds(0), milliseconds(1));
    EXPECT_EQ(page.rowCount(), 0);

    showPage(WatchPageKind::variables);
    tickTaking(milliseconds(500), milliseconds(501));
    EXPECT_FALSE(SuspendedPageTimer::running());
    EXPECT_EQ(command(Debugger::commandContinue), Lines{"b"});
}

} // namespace
