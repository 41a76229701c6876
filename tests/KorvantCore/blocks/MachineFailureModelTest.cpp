// A machine of two places whose failure counts the working time of its units: a part every
// 10 s is worked on for 100 s on each place, so that two parts add their working time side by
// side and the failure's interval of 150 s of work is reached at 80 s, not at 150 s.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace machine_failure_model_test {

class MachineFailureModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        auto* machine = add<Machine>("Machine");
        auto* drain = add<Drain>("Drain");
        connect(source, machine);
        connect(machine, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(10);
        std::string error;
        ASSERT_TRUE(carrier().setDimensions(2, 1, error)) << error;
        carrier().procTime().setConstant(100);
        Failure& failure = carrier().failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(150);
        failure.duration().setConstant(20);
    }

    ArrayCarrier& carrier() {
        return static_cast<ArrayCarrier&>(*MatCarrier::carrierOf(frame->findChild("Machine")));
    }

    // Notes when the machine fails and recovers and when a unit leaves it.
    std::function<void()> watcher() {
        return [this] {
            const double now = controller->absoluteTime();
            const bool isFailed = carrier().hasFlag(MatCarrier::anyFailed);
            if (isFailed != failed)
                (isFailed ? failureBegins : failureEnds).push_back(now);
            failed = isFailed;
            const std::uint32_t held = carrier().unitCount();
            if (held < unitsHeld)
                left.push_back(now);
            unitsHeld = held;
        };
    }

    void expectTheFailureOnTheUnitsClock() {
        EXPECT_EQ(failureBegins, (std::vector<double>{80}));
        EXPECT_EQ(failureEnds, (std::vector<double>{100}));
        EXPECT_EQ(left, (std::vector<double>{120, 130}));
    }

    NwSource* source = nullptr;
    bool failed = false;
    std::uint32_t unitsHeld = 0;
    std::vector<double> failureBegins;
    std::vector<double> failureEnds;
    std::vector<double> left;
};

TEST_F(MachineFailureModelTest, TheFailureBeginsWhenTheUnitsTogetherHaveWorkedItsInterval) {
    run(135, watcher());
    expectTheFailureOnTheUnitsClock();
}

TEST_F(MachineFailureModelTest, TheModelSavedDuringItsRunGoesOnAsTheUninterruptedRun) {
    const std::vector<std::string> uninterrupted = run(135);
    // The second run begins as the first, from an empty model with parts numbered from 1.
    frame->deleteMovables();
    renewPartClass();
    source->path().assignObject(part);
    std::vector<std::string> trace = run(50);
    const std::string during = reload();
    EXPECT_NE(during.find("workSum"), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    unitsHeld = carrier().unitCount();
    const std::vector<std::string> rest = runOn(135, watcher());
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    expectTheFailureOnTheUnitsClock();
}

} // namespace machine_failure_model_test
