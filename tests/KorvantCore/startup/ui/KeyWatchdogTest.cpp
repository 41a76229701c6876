// The key watchdog looks at the keys from its thread while a method runs on this one: Alt, Ctrl
// and Shift held break into the method; keys pressed while another program is in front count
// only with the right Ctrl key; a long press asks whether to end the program with an emergency
// copy.
#include "KorvantCore/startup/KeyWatchdog.h"

#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "platform/ui/BreakKeys.h"
#include "tests/KorvantCore/startup/ui/WatcherFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

std::atomic<bool> keysHeld{false};
std::atomic<bool> rightControl{false};
std::atomic<bool> otherInFront{false};

BreakKeys::State testKeys() {
    return {keysHeld.load(), rightControl.load(), otherInFront.load()};
}

std::atomic<int> questionsAsked{0};
// Written on the watchdog's thread before the count rises.
std::string questionAsked;

bool answerNo(const std::string& question) {
    questionAsked = question;
    ++questionsAsked;
    return false;
}

// A model is open: only then does a long press ask.
class KeyWatchdogTest : public WatcherTest {
protected:
    void SetUp() override {
        WatcherTest::SetUp();
        Palete::setModelState(Palete::modelLoaded);
        keysHeld = false;
        rightControl = false;
        otherInFront = false;
        questionsAsked = 0;
        questionAsked.clear();
        BreakKeys::replace(&testKeys);
        KeyWatchdog::setAsk(&answerNo);
        setNaps(Naps::instant);
    }
    void TearDown() override {
        WatcherTest::TearDown();
        Palete::setModelState(Palete::modelEmpty);
        KeyWatchdog::setAsk(nullptr);
        BreakKeys::replace(nullptr);
    }
};

TEST_F(KeyWatchdogTest, HeldKeysBreakIntoAMethodThatLoopsForever) {
    TestMethod* spin = spinner();
    keysHeld = true;
    KeyWatchdog::start();
    passWith(*spin);
    keysHeld = false;
    stopWatcher(&KeyWatchdog::stop);

    std::int32_t line = haltedLine(u".Model.spin");
    EXPECT_TRUE(line == 2 || line == 3) << line;
}

TEST_F(KeyWatchdogTest, WithAnotherProgramInFrontOnlyTheRightControlKeyCounts) {
    setNaps(Naps::stepped);
    struct Case {
        const char* name;
        bool otherInFront;
        bool rightControl;
        bool breaks;
    };
    for (Case c : {Case{"this program, left", false, false, true},
                   Case{"other program, left", true, false, false},
                   Case{"other program, right", true, true, true}}) {
        SCOPED_TRACE(c.name);
        otherInFront = c.otherInFront;
        rightControl = c.rightControl;
        keysHeld = true;
        KeyWatchdog::start();
        advanceNaps(3);
        stopWatcher(&KeyWatchdog::stop);
        EXPECT_EQ(DebuggerHooks::breakRequested(), c.breaks);
        DebuggerHooks::withdrawBreak();
    }
}

TEST_F(KeyWatchdogTest, KeysLetGoBeforeAMethodRunsBreakIntoNothing) {
    setNaps(Naps::stepped);
    keysHeld = true;
    KeyWatchdog::start();
    advanceNaps(2);
    EXPECT_TRUE(DebuggerHooks::breakRequested());
    keysHeld = false;
    advanceNaps(1);
    stopWatcher(&KeyWatchdog::stop);
    EXPECT_FALSE(DebuggerHooks::breakRequested());

    TestMethod* m = methodInFrame("m", "print \"a\"\n");
    EXPECT_EQ(runQueued({m}), Lines{"a"});
}

TEST_F(KeyWatchdogTest, ALongPressAsksWhetherToExitWithAnEmergencyCopy) {
    setNaps(Naps::stepped);
    keysHeld = true;
    KeyWatchdog::start();
    // Asked after more than 14 ticks held, and again only after as many more.
    advanceNaps(14);
    EXPECT_EQ(questionsAsked, 0);
    advanceNaps(14);
    // Read while the watchdog waits for its next nap: once stopping lets it run free, it may
    // tick on to the next question before it sees the stop.
    EXPECT_EQ(questionsAsked, 1);
    EXPECT_EQ(questionAsked,
              "Do you want to exit the program and save an emergency copy of your model?");
    stopWatcher(&KeyWatchdog::stop);
}

} // namespace
