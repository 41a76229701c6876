// The watchers of hanging methods at work: methods run on this thread in the debugger's test
// model while a watcher looks on from its own. The watcher's naps pass as the test says: at
// once, each until the pump has made a pass, or each when the test lets it.
#pragma once

#include "tests/KorvantCore/script/ui/DebuggerFixture.h"

class WatcherTest : public DebuggerTest {
protected:
    enum class Naps {
        instant,
        untilPumpPasses,
        stepped,
    };

    void SetUp() override;
    void TearDown() override;

    static void setNaps(Naps kind);
    static int naps();
    // Waits on this thread until the watcher has taken that many naps.
    static void awaitNaps(int count);
    // Stepped naps: lets the watcher take that many more and waits until it has done its work
    // after the last of them.
    static void advanceNaps(int count);
    // From that nap on the watcher's thread asks for a break itself while none is used up, so
    // that a method that loops forever ends even when the watcher under test lets it run.
    static void breakAtNap(int count);
    // Ends a watcher's thread (its stop operation), waking it from a nap that waits for the pump.
    static void stopWatcher(void (*stop)());

    // A method in the frame that loops until something breaks into it.
    TestMethod* spinner();
    // Queues the method and makes one pass of the pump, which ends when nothing is left or the
    // method halts.
    static void passWith(TestMethod& m);
    // The line at which the debugger shows the method halted; 0 when none halted.
    static std::int32_t haltedLine(const char16_t* path);
};
