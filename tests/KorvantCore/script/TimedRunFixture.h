// Methods in a model whose controller runs as a batch host pumps it: commands first, then the
// queued methods, then the next event. The console lines are recorded with the simulation time
// they were written at.
#pragma once

#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <functional>
#include <string>
#include <vector>

class TimedRunTest : public ModelTest {
public:
    using Lines = std::vector<std::string>;

protected:
    // A method placed in the model's frame, with the text as its source.
    TestMethod* methodInFrame(const char* name, const std::string& source);
    // Pumps until no controller is active; `afterStep` runs after each event step. Answers the
    // console lines written meanwhile, each followed by " @" and the simulation time, or by " @-"
    // once a method deleted the controller, which then reads null.
    Lines pumpAll(const std::function<void()>& afterStep = {});
    void resetAll();
    // Starts a run to `end` and queues the methods once its start event has been handled, at
    // time 0.
    Lines runWith(double end, const std::vector<TestMethod*>& started);
};
