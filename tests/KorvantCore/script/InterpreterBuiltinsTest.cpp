#include "KorvantCore/script/InterpreterBuiltins.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class InterpreterBuiltinsTest : public ScriptRunTest {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        modelState = Palete::modelState();
    }
    void TearDown() override {
        Palete::setModelState(modelState);
        ScriptRunTest::TearDown();
    }

    int modelState = 0;
};

// Leaving the application ends every running chain where it stands: no further statement of
// the method, of its callers or of the queued calls runs, and a native caller gets control back.
TEST_F(InterpreterBuiltinsTest, NoStatementRunsAfterExitTolvane) {
    methodWithSource("f", "print \"f\"\nexitTolvane\nprint \"f after\"\n");
    TestMethod* queued = methodWithSource("q", "print \"queued\"\n");
    TestMethod* m = methodWithSource("m", "f\nprint \"m after\"\n");
    Interpreter::queueCall(queued->core(), queued);
    RunOutcome outcome = run(*m);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(console.lines(), Lines{"f"});
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(Palete::modelState(), Palete::modelEmpty);
    EXPECT_EQ(m->core().activeCount(), 0);
}

} // namespace
