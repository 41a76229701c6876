#include "KorvantCore/script/InterpreterSettingsBuiltins.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class InterpreterSettingsTest : public ScriptRunTest {
protected:
    void TearDown() override {
        Interpreter::setCallDepthLimit(5000);
        Interpreter::setCallChainLimit(10000);
        Interpreter::setSuspendedLimit(5000);
        ScriptRunTest::TearDown();
    }

    // The integer the text answers, or the error it stops with.
    std::string outcomeOf(const std::string& source) {
        RunOutcome outcome = runSource(source);
        if (!outcome.compiled)
            return "not compiled";
        if (!outcome.error.empty())
            return outcome.error;
        if (!outcome.result || outcome.result->getKind() != TransientObject::kindInteger)
            return "no integer";
        return std::to_string(outcome.result->getInteger());
    }
};

TEST_F(InterpreterSettingsTest, LimitsAnswerTheirPreviousValueAndRefuseWhatCannotHold) {
    const std::string prefix;
    struct Case {
        const char* source;
        std::string outcome;
        std::int32_t depthAfter;
    };
    const std::vector<Case> cases = {
        {"-> integer\nreturn setMaxDepthOfCalls(0)\n", prefix + "Value is out of allowed range.",
         5000},
        {"-> integer\nreturn setMaxDepthOfCalls(-3.5)\n", prefix + "Value is out of allowed range.",
         5000},
        {"-> integer\nreturn setMaxDepthOfCalls(100.7)\n", "5000", 100},
        {"-> integer\nreturn setzeMaxAufruftiefe(250)\n", "100", 250},
        {"-> integer\nreturn setMaxNumberOfCallChains(0)\n",
         prefix + "Value is out of allowed range.", 250},
        {"-> integer\nreturn setMaxNumberOfCallChains(20)\n", "10000", 250},
        {"-> integer\nreturn setMaxSuspendedMethods(7)\n", "5000", 250},
        {"-> integer\nreturn setMaxSuspendedMethods(1e12)\n",
         prefix + "Value is out of allowed range.", 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(outcomeOf(c.source), c.outcome);
        EXPECT_EQ(Interpreter::callDepthLimit(), c.depthAfter);
    }
    EXPECT_EQ(Interpreter::callChainLimit(), 20);
    EXPECT_EQ(Interpreter::suspendedLimit(), 7);
}

TEST_F(InterpreterSettingsTest, ACallBeyondTheNewDepthFails) {
    ASSERT_EQ(outcomeOf("-> integer\nreturn setMaxDepthOfCalls(100)\n"), "5000");
    methodWithSource("down", "param n: integer -> integer\nif n = 0\n  return 0\nend\n"
                             "return down(n - 1) + 1\n");
    EXPECT_EQ(outcomeOf("-> integer\nreturn down(90)\n"), "90");
    RunOutcome outcome = runSource("-> integer\nreturn down(200)\n");
    EXPECT_NE(outcome.error.find("The maximum depth of calls was exceeded."), std::string::npos)
        << outcome.error;
}

TEST_F(InterpreterSettingsTest, ErrorTextsGiveTheirCodes) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"division by zero.", "1"},
        {"THE MAXIMUM DEPTH OF CALLS WAS EXCEEDED.", "50"},
        {"Time values must not be negative.", "35"},
        {"Division by zero", "0"},
        {"", "0"},
    };
    for (const auto& [text, code] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(
            outcomeOf(std::string("-> integer\nreturn getRuntimeErrorCode(\"") + text + "\")\n"),
            code);
    }
}

TEST_F(InterpreterSettingsTest, SleepRefusesWhatItCannotWait) {
    const std::string prefix;
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"sleep(-1)\n", prefix + "Time values must not be negative."},
        {"sleep(-0.001, false)\n", prefix + "Time values must not be negative."},
        {"sleep(3e6)\n", prefix + "Value is out of allowed range."},
        {"sleep(\"1\")\n", prefix + "Incompatible types in sleep, argument 1: real expected."},
        {"sleep(1, 2)\n", prefix + "Incompatible types in sleep, argument 2: boolean expected."},
        // A native caller waits for this chain: it cannot go on without the method.
        {"sleep(1, false)\n", prefix + "The statement 'sleep' is not allowed in formulas."},
    };
    for (const auto& [source, error] : cases) {
        SCOPED_TRACE(source);
        RunOutcome outcome = runSource(source);
        EXPECT_TRUE(outcome.compiled);
        EXPECT_EQ(outcome.error, error);
    }
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    console.output.clear();
    EXPECT_EQ(runSource("sleep(0.001)\nprint \"after\"\n").error, "");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"after"});
}

} // namespace
