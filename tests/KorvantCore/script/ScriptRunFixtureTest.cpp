// A method-language test leaves the interpreter as it found it, whatever its program set.
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One test of the fixture run from start to end inside another test.
class InnerRun : public ScriptRunTest {
public:
    // The empty body is needed because googletest leaves TestBody pure virtual: without it
    // InnerRun could not be created as a local object. The using lines make the named fixture
    // members public here.
    void TestBody() override {}
    using ScriptRunTest::runSource;
    using ScriptRunTest::SetUp;
    using ScriptRunTest::TearDown;
};

TEST(ScriptRunFixtureTest, TheSettingsAProgramChangesGoBackWhenItsTestEnds) {
    // Read before inner.SetUp(), so the checks at the end compare with the state before the inner
    // fixture did anything, not with the state its set-up leaves.
    const double epsilon = PredestSettings::inEffect().epsilon;
    const std::int32_t depthLimit = Interpreter::callDepthLimit();
    const DebuggerSwitches before = Interpreter::debuggerSwitches();
    const Method* handler = RuntimeErrorReport::errorHandler();
    InnerRun inner;
    inner.SetUp();
    const DebuggerSwitches switches = Interpreter::debuggerSwitches();
    // The program writes the negation of each switch as it stands, so each one flips whatever
    // value the run starts with.
    const auto opposite = [](bool value) { return std::string(value ? "false" : "true"); };
    const RunOutcome outcome = inner.runSource(
        "setEpsilon(0.25)\nsetMaxDepthOfCalls(77)\nsetErrorHandler(?)\nsetErrorStop(" +
        opposite(switches.stopOnError) + ", " + opposite(switches.stopOnFormulaError) +
        ")\nignoreBreakpoints(" + opposite(switches.ignoreBreakpoints) + ")\n");
    // These are asserts because the checks after TearDown would also pass, and prove nothing, if
    // the program had failed to compile or had changed no setting.
    ASSERT_TRUE(outcome.compiled) << outcome.error;
    ASSERT_EQ(PredestSettings::inEffect().epsilon, 0.25) << outcome.error;
    ASSERT_NE(RuntimeErrorReport::errorHandler(), handler);
    ASSERT_NE(Interpreter::debuggerSwitches().ignoreBreakpoints, before.ignoreBreakpoints);
    ASSERT_NE(Interpreter::debuggerSwitches().stopOnFormulaError, before.stopOnFormulaError);
    inner.TearDown();
    EXPECT_EQ(PredestSettings::inEffect().epsilon, epsilon);
    EXPECT_EQ(Interpreter::callDepthLimit(), depthLimit);
    EXPECT_EQ(RuntimeErrorReport::errorHandler(), handler);
    const DebuggerSwitches& now = Interpreter::debuggerSwitches();
    EXPECT_EQ(now.stopOnError, before.stopOnError);
    EXPECT_EQ(now.stopOnFormulaError, before.stopOnFormulaError);
    EXPECT_EQ(now.ignoreBreakpoints, before.ignoreBreakpoints);
}

} // namespace
