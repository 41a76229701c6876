// A station's pause, however it begins or ends during a run, holds the parts out from the next
// move on and lets them in again from the next move after its end, with every move taken the
// general way and with the short ways allowed alike.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ShiftManager.h"
#include "KorvantCore/events/EventCtl.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class PausedStationMoveTest : public ModelTest {
protected:
    static constexpr double pauseFrom = 50;
    static constexpr double pauseTo = 100;
    static constexpr double end = 150;

    void SetUp() override {
        ModelTest::SetUp();
        // A part a second, which the place takes in as it comes unless it pauses.
        station = add<Place>("Station");
        connect(addSource("Source", 1), station);
        connect(station, add<Drain>("Drain"));
        carrier().procTime().setConstant(0.5);
        // Events go on while the station stands.
        connect(addSource("Ticker", 1), add<Drain>("Sink"));
    }
    SingleCarrier& carrier() const { return static_cast<SingleCarrier&>(*station->getCarrier()); }
    ShiftManager& shift() const { return carrier().shiftLink(); }
    void runMethod(const std::string& text) {
        const std::vector<std::string> lines = runText(text);
        EXPECT_TRUE(lines.empty() || lines.back().rfind("error: ", 0) != 0) << lines.back();
    }

    Place* station = nullptr;
};

TEST_F(PausedStationMoveTest, APauseBegunOrEndedDuringARunIsSeenByTheNextMoveBothWays) {
    struct Case {
        const char* way;
        std::function<void()> begin;
        // Null: the pause ends by itself at pauseTo, or lasts until the next run's reset.
        std::function<void()> end;
        bool lastsUntilReset;
    };
    const Case cases[] = {
        {"begun and ended by the calendar", [this] { shift().beginPause(controller, -1); },
         [this] { shift().endPause(controller, true); }, false},
        {"unplanned time, ended with its pause", [this] { shift().beginUnplanned(controller, -1); },
         [this] { shift().endPause(controller, true); }, false},
        {"the method member written", [this] { runMethod(".Model.Station.Pause := true\n"); },
         [this] { runMethod(".Model.Station.Pause := false\n"); }, false},
        {"a timed pause, which its own event ends",
         // Ending before the source's part at pauseTo.
         [this] {
             runMethod(".Model.Station.startPause(" + std::to_string(pauseTo - pauseFrom - 0.25) +
                       ")\n");
         },
         {},
         false},
        {"a pause that the next run's reset ends",
         [this] { shift().beginPause(controller, -1); },
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        int phase = 0;
        double begun = 0;
        double ended = 0;
        double firstInAfter = -1;
        const auto watch = [&] {
            const double now = controller->absoluteTime();
            if (phase == 2 && firstInAfter < 0 && carrier().lastIn() >= ended)
                firstInAfter = carrier().lastIn();
            if (phase == 0 && now >= pauseFrom) {
                c.begin();
                EXPECT_TRUE(carrier().isInterrupted());
                begun = now;
                phase = 1;
                return;
            }
            if (phase != 1)
                return;
            if (c.end && now >= pauseTo) {
                c.end();
                EXPECT_FALSE(carrier().isInterrupted()) << now;
            }
            if (!carrier().isInterrupted()) {
                ended = now;
                phase = 2;
                return;
            }
            // No part got in since the pause began.
            EXPECT_LE(carrier().lastIn(), begun) << now;
        };
        const auto start = [&] {
            phase = 0;
            firstInAfter = -1;
            reset();
            EXPECT_FALSE(carrier().isInterrupted());
            EXPECT_FALSE(shift().inPause());
        };
        EXPECT_FALSE(runBothWays(end, watch, start).empty());
        ASSERT_EQ(phase, c.lastsUntilReset ? 1 : 2);
        // The part held out got in at the end's instant.
        if (!c.lastsUntilReset) {
            EXPECT_DOUBLE_EQ(firstInAfter, ended);
        }
        TearDown();
        SetUp();
    }
}

} // namespace
