/*
 * Drives a model's controller from a test and records what its methods print. pumpAll is the core:
 * each pass does one thing, in the order command, pending method, event, and starts over after the
 * first that had work. resetAll and runWith make requests to the controller, which take effect
 * only when pumpAll runs the queued commands.
 */
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/script/Interpreter.h"

#include <cstdio>

TestMethod* TimedRunTest::methodInFrame(const char* name, const std::string& source) {
    TestMethod* m = method(frame, name);
    m->core().setSource(source.c_str());
    return m;
}

TimedRunTest::Lines TimedRunTest::pumpAll(const std::function<void()>& afterStep) {
    Lines lines;
    std::size_t seen = console.lines().size();
    // A method may delete the controller: its time is read through a link that outlives it.
    ObjLink* watched = controller->getObjLink();
    // The bound turns a model that never comes to rest into a finished test instead of a hang.
    for (int steps = 0; steps < 100000; ++steps) {
        if (executeNextCommand())
            continue;
        if (Interpreter::executionPending()) {
            Interpreter::runPending();
            const Lines written = console.lines();
            const auto* live = static_cast<const EventCtl*>(watched->getOLObject());
            for (; seen < written.size(); ++seen) {
                char time[32] = " @-";
                if (live)
                    std::snprintf(time, sizeof time, " @%g", live->now());
                lines.push_back(written[seen] + time);
            }
            continue;
        }
        // Reached only when no command and no method is waiting, so a start request still in the
        // queue cannot end the pump too early.
        if (!EventCtl::active())
            break;
        eventStep();
        if (afterStep)
            afterStep();
    }
    if (!watched->getOLObject()) {
        controller = nullptr;
        log.controller = nullptr;
    }
    watched->forgetIt();
    return lines;
}

void TimedRunTest::resetAll() {
    controller->requestReset();
    pumpAll();
}

TimedRunTest::Lines TimedRunTest::runWith(double end, const std::vector<TestMethod*>& started) {
    resetAll();
    console.output.clear();
    controller->setEnd(end);
    controller->requestStart(false);
    bool queued = false;
    // The flag makes the hook queue the methods after the first event step alone; later steps
    // leave it without effect.
    return pumpAll([&] {
        if (!queued)
            for (TestMethod* m : started)
                Interpreter::queueCall(m->core(), m);
        queued = true;
    });
}
