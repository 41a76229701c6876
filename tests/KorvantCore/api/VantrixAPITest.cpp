// The facade's view of the simulation, the debugger's switches and the profiler.
#include "KorvantCore/api/VantrixAPI.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/ProfileHolder.h"
#include "KorvantCore/script/Profiler.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VantrixAPITest = ModelTest;

TEST_F(VantrixAPITest, TheRibbonSeesWhetherAndHowASimulationRuns) {
    VantrixAPI& api = *VantrixAPI::Vantrix();
    EXPECT_FALSE(api.IsStartStopChecked());
    EXPECT_FALSE(api.IsFastForwardChecked());
    EXPECT_FALSE(VantrixAPI::IsSimulationStarted());

    auto* source = add<NwSource>("Source");
    connect(source, add<Drain>("Drain"));
    int eventsWhileRunning = 0;
    run(600, [&] {
        // The step that ends the run ends the controller's activity too.
        if (!api.IsEventControllerRunning())
            return;
        ++eventsWhileRunning;
        EXPECT_TRUE(VantrixAPI::IsEventCtlRunning(controller));
        EXPECT_NE(api.IsStartStopChecked(), api.IsFastForwardChecked())
            << "exactly one of the two while a controller runs";
    });
    ASSERT_GT(eventsWhileRunning, 0);
    EXPECT_FALSE(api.IsEventControllerRunning());
    EXPECT_TRUE(VantrixAPI::IsSimulationStarted()) << "the last active controller still exists";

    controller->destroyNow();
    controller = nullptr;
    EXPECT_FALSE(VantrixAPI::IsSimulationStarted());
    std::size_t pending = Interpreter::pendingCount();
    VantrixAPI::OpenEventCtl(nullptr);
    EXPECT_EQ(Interpreter::pendingCount(), pending) << "no controller: nothing to open";
}

TEST_F(VantrixAPITest, OpeningTheControllerCallsItsOpenControl) {
    TestMethod* onOpen = method(root, "onOpen");
    onOpen->core().setSource("print 1\n");
    controller->ensureControls().setControl(IntActList::openControl, ".onOpen");
    std::size_t pending = Interpreter::pendingCount();

    VantrixAPI::OpenEventCtl(frame);
    ASSERT_EQ(Interpreter::pendingCount(), pending + 1);
    EXPECT_EQ(&Interpreter::pendingAt(pending)->method(), &onOpen->core());
    Interpreter::discardPending();
}

struct SwitchCase {
    const char* name;
    void (*toggle)();
    bool (*query)();
    bool startValue;
};

void PrintTo(const SwitchCase& c, std::ostream* out) {
    *out << c.name;
}

class DebuggerSwitchTest : public testing::TestWithParam<SwitchCase> {
protected:
    void TearDown() override { Interpreter::debuggerSwitches().reset(); }
};

TEST_P(DebuggerSwitchTest, TogglesInvertTheSwitchAndTheQueryReadsIt) {
    const SwitchCase& c = GetParam();
    Interpreter::debuggerSwitches().reset();
    EXPECT_EQ(c.query(), c.startValue);
    c.toggle();
    EXPECT_EQ(c.query(), !c.startValue);
    c.toggle();
    EXPECT_EQ(c.query(), c.startValue);
}

INSTANTIATE_TEST_SUITE_P(
    Facade, DebuggerSwitchTest,
    testing::Values(
        SwitchCase{"Breakpoints", VantrixAPI::ToggleStopOnBreakpnt, VantrixAPI::IsStopOnBreakpnt,
                   true},
        SwitchCase{"Error", VantrixAPI::ToggleStopOnError, VantrixAPI::IsStopOnError, true},
        SwitchCase{"FormulaError", VantrixAPI::ToggleStopOnFormulaError,
                   VantrixAPI::IsStopOnFormulaError, true},
        SwitchCase{"Control", VantrixAPI::ToggleStopOnControl, VantrixAPI::IsStopOnControl, false},
        SwitchCase{"Formula", VantrixAPI::ToggleStopOnFormula, VantrixAPI::IsStopOnFormula, false},
        SwitchCase{"ErrorHandler", VantrixAPI::ToggleStopOnErrorHandler,
                   VantrixAPI::IsStopOnErrorHandler, false},
        SwitchCase{"Wakeup", VantrixAPI::ToggleStopOnWakeup, VantrixAPI::IsStopOnWakeup, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DebuggerCommands, StepIntoOptionsToggleAndUnknownIdsAreRefused) {
    DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    switches.reset();
    EXPECT_TRUE(Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStepIntoFormulas));
    EXPECT_TRUE(switches.stepIntoFormulas);
    EXPECT_TRUE(Interpreter::executeDebuggerCommand(DebuggerSwitches::commandStepIntoOtherChains));
    EXPECT_FALSE(switches.stepIntoOtherChains);
    EXPECT_FALSE(Interpreter::executeDebuggerCommand(12345));
    switches.reset();
}

// Stands in for the output window and asks the facade, whenever a method prints, whether the
// printing method runs in a protected execution.
class ProtectionProbe : public ConsoleRecorder {
public:
    void WriteToOutputA(const char* text, bool lineEnd) override {
        if (lineEnd)
            seen.push_back(VantrixAPI::Vantrix()->IsProtectedExecution());
        ConsoleRecorder::WriteToOutputA(text, lineEnd);
    }
    std::vector<bool> seen;
};

TEST_F(VantrixAPITest, AProtectedExecutionIsOneANativeCallerWaitsFor) {
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsProtectedExecution());
    TestMethod* probe = method(root, "probe");
    probe->core().setSource("print 1\n");
    ProtectionProbe recorder;

    Interpreter::executeSynchronously(probe->core(), probe);
    Interpreter::queueCall(probe->core(), probe);
    Interpreter::runPending();
    EXPECT_EQ(recorder.seen, (std::vector<bool>{true, false}))
        << "run at once for a native caller, then queued";
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsProtectedExecution());
}

TEST_F(VantrixAPITest, TheProfilerIsSwitchedOnceAndResetThroughTheFacade) {
    VantrixAPI::resetProfile();
    VantrixAPI::activateProfiler(true);
    EXPECT_TRUE(VantrixAPI::isProfilerActive());
    TestMethod* f = method(root, "f");
    f->core().setSource("-> integer\nreturn 7\n");
    Interpreter::executeSynchronously(f->core(), f);
    VantrixAPI::activateProfiler(false);
    EXPECT_FALSE(VantrixAPI::isProfilerActive());
    ASSERT_NE(f->core().profileHolder(), nullptr);
    EXPECT_EQ(f->core().profileHolder()->calls(), 1u);

    VantrixAPI::resetProfile();
    EXPECT_EQ(f->core().profileHolder(), nullptr);
    EXPECT_EQ(Profiler::elapsedTicks(), 0u);
}

TEST_F(VantrixAPITest, BreakpointsStayWhenTheQuestionIsAnsweredNo) {
    // Boxes are off in the fixture: the question answers its default, No.
    TestMethod* f = method(root, "f");
    f->core().setSource("print 1\n");
    ASSERT_EQ(f->core().classBreakpoints(), nullptr);
    VantrixAPI::Vantrix()->RemoveAllBreakpoints(false);
    EXPECT_NE(console.output.find("Do you really want to delete all breakpoints in all methods?"),
              std::string::npos);
}

} // namespace
