/*
 * Lets a test control the naps of a watcher that runs on its own thread. SetUp resets the atomics
 * shared by the two threads and puts testNap in place of the real nap, which counts each nap,
 * holds it as setNaps chose and may ask for a break. The test's thread follows and releases the
 * watcher through awaitNaps and advanceNaps. TearDown sets testOver before it stops the watchers,
 * because a nap that is still waiting would otherwise never end.
 */
#include "tests/KorvantCore/startup/ui/WatcherFixture.h"

#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/KeyWatchdog.h"
#include "KorvantCore/startup/LoopDetector.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/startup/WatcherThread.h"

#include <atomic>
#include <thread>

namespace {

std::atomic<int> napCount{0};
std::atomic<int> breakFrom{0};
std::atomic<bool> untilPass{true};
std::atomic<bool> stepped{false};
std::atomic<int> napsAllowed{0};
std::atomic<bool> testOver{false};

void testNap(std::uint32_t) {
    // The nap is counted before it waits, so a count of n means the watcher has finished its work
    // after nap n - 1.
    int n = ++napCount;
    while (stepped.load() && !testOver.load() && n > napsAllowed.load())
        std::this_thread::yield();
    int from = breakFrom.load();
    // With breakFrom at 5, nap 5 asks in any case, and nap 6 asks again only while a break is
    // still requested.
    if (from && (n == from || (n > from && DebuggerHooks::breakRequested())))
        DebuggerHooks::requestBreak();
    std::uint32_t passes = SimulationPump::passCount();
    while (untilPass.load() && !testOver.load() && SimulationPump::passCount() == passes)
        std::this_thread::yield();
    std::this_thread::yield();
}

} // namespace

void WatcherTest::SetUp() {
    DebuggerTest::SetUp();
    napCount = 0;
    breakFrom = 0;
    untilPass = true;
    stepped = false;
    napsAllowed = 0;
    testOver = false;
    WatcherThread::replaceNaps(&testNap);
    // The detector looks only where a user could see it.
    CommandLineOptions::setNoMessageBox(false);
}

void WatcherTest::TearDown() {
    testOver = true;
    LoopDetector::stop();
    KeyWatchdog::stop();
    WatcherThread::replaceNaps(nullptr);
    // A break nobody used would otherwise halt a method of the next test.
    DebuggerHooks::withdrawBreak();
    CommandLineOptions::setNoMessageBox(true);
    DebuggerTest::TearDown();
}

void WatcherTest::setNaps(Naps kind) {
    untilPass = kind == Naps::untilPumpPasses;
    stepped = kind == Naps::stepped;
}

int WatcherTest::naps() {
    return napCount;
}

void WatcherTest::awaitNaps(int count) {
    while (napCount < count)
        std::this_thread::yield();
}

void WatcherTest::advanceNaps(int count) {
    napsAllowed += count;
    // With 0 allowed and 2 more let through, naps 1 and 2 pass and nap 3 is counted and held.
    // Waiting for that third one proves the work after nap 2 is done.
    awaitNaps(napsAllowed + 1);
}

void WatcherTest::breakAtNap(int count) {
    breakFrom = count;
}

void WatcherTest::stopWatcher(void (*stop)()) {
    // Set before the stop, so that a held nap returns and the thread can end.
    testOver = true;
    stop();
    // The naps the thread took on its way out count for nothing: a watcher started next is
    // advanced from here.
    napsAllowed = napCount.load();
    testOver = false;
}

TestMethod* WatcherTest::spinner() {
    // The loop sets n to 1 each time, so its condition stays true.
    return methodInFrame("spin", "var n: integer\n"
                                 "while n >= 0 loop\n"
                                 "\tn := 1\n"
                                 "end\n");
}

void WatcherTest::passWith(TestMethod& m) {
    Interpreter::queueCall(m.core(), &m);
    ExecuteSimulation();
}

std::int32_t WatcherTest::haltedLine(const char16_t* path) {
    // Without a debugger window the answer is 0 too, even if a method halted.
    if (Interpreter::halt() != Interpreter::Halt::halted || !DebuggerDialogs::window())
        return 0;
    EXPECT_EQ(DebuggerDialogs::window()->shownPath(), path);
    return DebuggerDialogs::window()->markedLine();
}
