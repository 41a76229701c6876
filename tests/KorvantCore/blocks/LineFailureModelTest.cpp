// A conveyor line whose failure counts its working time: a unit every 20 s rides the 10 m belt
// for 10 s, so that the belt works 10 s of every 20 and the failure's interval of 24 s of work
// is reached at 44 s; the unit on the belt stands for the 5 s of the repair. After the repair
// the next interval counts again from its start: 49-55, 60-70 and 80-88.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/Failure.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/support/ParamName.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace line_failure_model_test {

using Times = std::vector<double>;

class LineFailureModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        auto* line = add<Line>("Line");
        auto* drain = add<Drain>("Drain");
        connect(source, line);
        connect(line, drain);
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(20);
        ASSERT_EQ(Request("Length")
                      .number(10, TransientObject::kindLength)
                      .assign(*carrier().getElement())
                      .getErrorNumber(),
                  0u);
        Failure& failure = carrier().failures().addDefaultFailure();
        failure.changeMode(Failure::modeOperatingTime);
        failure.interval().setConstant(24);
        failure.duration().setConstant(5);
    }

    MatCarrier& carrier() { return *MatCarrier::carrierOf(frame->findChild("Line")); }

    // Notes when the line fails and recovers and when a unit leaves it.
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

    void expectTheFailuresOnTheBeltsClock() {
        EXPECT_EQ(failureBegins, (Times{44, 88}));
        EXPECT_EQ(failureEnds, (Times{49, 93}));
        EXPECT_EQ(left, (Times{10, 30, 55, 70, 95, 110}));
    }

    NwSource* source = nullptr;
    bool failed = false;
    std::uint32_t unitsHeld = 0;
    Times failureBegins;
    Times failureEnds;
    Times left;
};

TEST_F(LineFailureModelTest, TheFailureCountsOnlyTheTimeTheBeltCarriesUnits) {
    run(115, watcher());
    expectTheFailuresOnTheBeltsClock();
}

TEST_F(LineFailureModelTest, TheModelSavedWhileTheBeltStandsGoesOnAsTheUninterruptedRun) {
    const std::vector<std::string> uninterrupted = run(115);
    frame->deleteMovables();
    renewPartClass();
    source->path().assignObject(part);
    // At 57 the belt is empty: the failure waits with 18 s of its interval left.
    std::vector<std::string> trace = run(57, watcher());
    const std::string during = reload();
    EXPECT_NE(during.find("failDelay"), std::string::npos) << during;
    EXPECT_EQ(reload(), during) << "read and written again";
    unitsHeld = carrier().unitCount();
    const std::vector<std::string> rest = runOn(115, watcher());
    trace.insert(trace.end(), rest.begin(), rest.end());
    EXPECT_EQ(trace, uninterrupted);
    expectTheFailuresOnTheBeltsClock();
}

TEST_F(LineFailureModelTest, AStoppedBeltKeepsWhatItStillHadToCarryUntilTheFailure) {
    // Stopped at 42, 2 s before the failure, and running again at 50.
    run(42, watcher());
    carrier().stop(controller);
    runOn(50, watcher());
    carrier().resume(controller);
    runOn(60, watcher());
    EXPECT_EQ(failureBegins, (Times{52}));
    EXPECT_EQ(failureEnds, (Times{57}));
    EXPECT_EQ(left, (Times{10, 30}));
}

// From 42, 2 s before the failure, with unit 3 on it, the belt's clock stands, and a unit put
// on the belt at 50 must not start it: stopped by its speed, the belt moves again at 70 and
// fails from 72 to 77. Switched off, it still carries its units, the one put on it too, but
// counts no operating time until unit 5 from the source powers it up from 60 to 65; then it
// fails from 67 to 72.
struct StandingBeltCase {
    const char* name;
    void (*halt)(Node& line);
    void (*restart)(Node& line);
    double failsAt;
};

void setSpeed(Node& line, double speed) {
    ASSERT_EQ(Request("Speed")
                  .number(speed, TransientObject::kindSpeed)
                  .assign(*MatCarrier::carrierOf(&line)->getElement())
                  .getErrorNumber(),
              0u);
}

void stopBelt(Node& line) {
    setSpeed(line, 0);
}

void startBelt(Node& line) {
    setSpeed(line, 1);
}

void switchOff(Node& line) {
    ASSERT_EQ(Request("EnergyCurrentState").text("Off").assign(line).getErrorNumber(), 0u);
}

// Switched off, the belt powers up for the next unit from the source by itself.
void leaveAsItIs(Node&) {}

class StandingBeltTest : public LineFailureModelTest,
                         public testing::WithParamInterface<StandingBeltCase> {
protected:
    Node& line() { return *static_cast<Node*>(frame->findChild("Line")); }
};

TEST_P(StandingBeltTest, AUnitPutOnTheStandingBeltLeavesTheFailureClockStanding) {
    const StandingBeltCase& c = GetParam();
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(line()).getErrorNumber(), 0u);
    ASSERT_EQ(Request("TransitionTimeOffToOperational")
                  .number(5, TransientObject::kindTime)
                  .assign(line())
                  .getErrorNumber(),
              0u);
    run(42, watcher());
    ASSERT_NO_FATAL_FAILURE(c.halt(line()));
    runOn(50, watcher());
    ASSERT_EQ(runText(".Part.create(.Model.Line, 1)"), std::vector<std::string>{});
    ASSERT_EQ(carrier().unitCount(), 2u);
    runOn(70, watcher());
    ASSERT_NO_FATAL_FAILURE(c.restart(line()));
    runOn(80, watcher());
    EXPECT_EQ(failureBegins, (Times{c.failsAt}));
    EXPECT_EQ(failureEnds, (Times{c.failsAt + 5}));
}

INSTANTIATE_TEST_SUITE_P(
    Halts, StandingBeltTest,
    testing::Values(StandingBeltCase{"StoppedBySpeed", stopBelt, startBelt, 72},
                    StandingBeltCase{"SwitchedOff", switchOff, leaveAsItIs, 67}),
    ParamName<&StandingBeltCase::name>());

// Switched off at 42, 2 s before the failure, and made operational at once at 45 while the belt
// still carries unit 3: the failure's clock stood while the station was off and counts the 2 s
// it still had from 45, so the belt fails from 47 to 52 and the unit, due at 50, leaves at 55.
TEST_F(LineFailureModelTest, ABeltMadeOperationalAgainCountsWhatWasLeftUntilTheFailure) {
    Node* line = static_cast<Node*>(frame->findChild("Line"));
    ASSERT_EQ(Request("EnergyActive").boolean(true).assign(*line).getErrorNumber(), 0u);
    run(42, watcher());
    ASSERT_EQ(Request("EnergyCurrentState").text("Off").assign(*line).getErrorNumber(), 0u);
    runOn(45, watcher());
    ASSERT_EQ(std::string(Request("EnergyCurrentState").call(*line).getString()), "Off");
    ASSERT_EQ(carrier().unitCount(), 1u);
    ASSERT_EQ(Request("EnergyCurrentState").text("Operational").assign(*line).getErrorNumber(), 0u);
    runOn(60, watcher());
    EXPECT_EQ(failureBegins, (Times{47}));
    EXPECT_EQ(failureEnds, (Times{52}));
    EXPECT_EQ(left, (Times{10, 30, 55}));
}

} // namespace line_failure_model_test
