#include "tests/KorvantCore/script/TimedRunFixture.h"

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
    for (int steps = 0; steps < 100000; ++steps) {
        if (executeNextCommand())
            continue;
        if (Interpreter::executionPending()) {
            Interpreter::runPending();
            const Lines written = console.lines();
            for (; seen < written.size(); ++seen) {
                char time[32];
                std::snprintf(time, sizeof time, " @%g", controller->now());
                lines.push_back(written[seen] + time);
            }
            continue;
        }
        if (!EventCtl::active())
            break;
        eventStep();
        if (afterStep)
            afterStep();
    }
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
    return pumpAll([&] {
        if (!queued)
            for (TestMethod* m : started)
                Interpreter::queueCall(m->core(), m);
        queued = true;
    });
}
