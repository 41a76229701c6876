/*
 * Runs scripts that read and change interpreter settings through built-in functions, then compares
 * their answers or errors with the state seen from native code. The settings are static, so what
 * one script sets holds for the scripts after it; several case tables rely on this and must run in
 * their given order. After a test the fixture puts limits, debugger switches, message box option
 * and epsilon back. Some functions are called by an English and a German name, and both have to
 * reach the same setting. The remaining tests cover sleeping, the call stack, debug lines and
 * handing control back to the host.
 */
#include "KorvantCore/script/InterpreterSettingsBuiltins.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/DebuggerSwitches.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/Console.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class InterpreterSettingsTest : public ScriptRunTest {
protected:
    // These values are static and outlive the test, so they are put back here; a depth of 100 left
    // behind could fail deep calls in a later test. The three limits are also the previous values
    // the tests expect as answers, so both places have to change together. A test that changes a
    // further setting needs a line here.
    void TearDown() override {
        Interpreter::setCallDepthLimit(5000);
        Interpreter::setCallChainLimit(10000);
        Interpreter::setSuspendedLimit(5000);
        Interpreter::debuggerSwitches().reset();
        CommandLineOptions::setNoMessageBox(false);
        PredestSettings::setEpsilon(1e-8);
        ScriptRunTest::TearDown();
    }

    // The integer the text answers, or the error it stops with.
    std::string outcomeOf(const std::string& source) {
        RunOutcome outcome = runSource(source);
        // Asked first, because source that does not compile also comes with an error text. The
        // result is looked at last, once it is clear that the run succeeded; a missing result or
        // one of another kind gives "no integer".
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
    // The cases build on each other. 100.7 is cut to 100 and answers the old 5000; the next call,
    // under the German name, answers that 100 and sets 250. A refused value leaves the limit
    // alone, and the other two limits do not touch the depth.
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
    // 1e12 came after the 7 and does not fit a 32-bit integer; being refused, it must not have
    // replaced the 7.
    EXPECT_EQ(Interpreter::suspendedLimit(), 7);
}

TEST_F(InterpreterSettingsTest, ACallBeyondTheNewDepthFails) {
    // Asserted, since under the old limit of 5000 the call of down(200) below would succeed.
    ASSERT_EQ(outcomeOf("-> integer\nreturn setMaxDepthOfCalls(100)\n"), "5000");
    // down(n) nests n + 1 calls, and the calling method adds one. down(90) is thus 92 deep and
    // stays below 100, while down(200) would need 202.
    methodWithSource("down", "param n: integer -> integer\nif n = 0\n  return 0\nend\n"
                             "return down(n - 1) + 1\n");
    EXPECT_EQ(outcomeOf("-> integer\nreturn down(90)\n"), "90");
    RunOutcome outcome = runSource("-> integer\nreturn down(200)\n");
    EXPECT_NE(outcome.error.find("The maximum depth of calls was exceeded."), std::string::npos)
        << outcome.error;
}

TEST_F(InterpreterSettingsTest, ErrorTextsGiveTheirCodes) {
    // The whole text is compared without regard to case, and the full stop counts: "Division by
    // zero" without it is unknown. Unknown and empty texts answer 0 instead of failing.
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
    // Bad values and bad types are refused alike, with no conversion: the text "1" is not read as
    // a real, nor the number 2 as a boolean. Even -0.001 counts as negative and is not rounded to
    // zero.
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
    // A refused sleep must not leave its chain among the sleeping ones.
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    console.output.clear();
    // Without the second argument, sleep is allowed even though a native caller waits: the chain
    // sleeps, goes on and has printed by the time runSource returns.
    EXPECT_EQ(runSource("sleep(0.001)\nprint \"after\"\n").error, "");
    EXPECT_EQ(console.lines(), std::vector<std::string>{"after"});
}

TEST_F(InterpreterSettingsTest, TheErrorStopIsSetAndReadThroughVariables) {
    // Refers to the live switches, so the checks in the loop see what each script has just
    // written.
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    const std::string readBoth = "var stop: boolean\nvar inFormulas: boolean\n"
                                 "getErrorStop(stop, inFormulas)\n"
                                 "return to_str(stop) + \" \" + to_str(inFormulas)\n";
    struct Case {
        const char* source;
        std::string outcome;
        bool stopAfter;
        bool inFormulasAfter;
    };
    Interpreter::debuggerSwitches().stopOnError = false;
    Interpreter::debuggerSwitches().stopOnFormulaError = false;
    // Each error case runs while errors do not halt.
    const std::vector<Case> cases = {
        {"-> boolean\nreturn setErrorStop(true, true)\n", "false", true, true},
        // The first setting is taken before the second is found wrong.
        {"-> boolean\nreturn setErrorStop(false, \"no\")\n",
         "Incompatible types in setErrorStop, argument 2: boolean expected.", false, true},
        {"-> boolean\nreturn setErrorStop(1)\n",
         "Incompatible types in setErrorStop, argument 1: boolean expected.", false, true},
        {"-> boolean\nreturn anhaltenBeiFehlern(true)\n", "false", true, true},
        {"-> boolean\nreturn setErrorStop(false, false)\n", "true", false, false},
    };
    // The answer is the previous stopOnError, so the last case gives "true" because the one before
    // it switched the stop on. Leaving out the second argument keeps stopOnFormulaError as it was:
    // it stays true from the first case until the last one clears it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        RunOutcome outcome = runSource(c.source);
        ASSERT_TRUE(outcome.compiled);
        if (outcome.error.empty()) {
            ASSERT_TRUE(outcome.result);
            EXPECT_EQ(outcome.result->getBoolean() ? "true" : "false", c.outcome);
        } else {
            EXPECT_EQ(outcome.error, c.outcome);
        }
        EXPECT_EQ(switches.stopOnError, c.stopAfter);
        EXPECT_EQ(switches.stopOnFormulaError, c.inFormulasAfter);
    }
    // The two switches get opposite values, first one way and then the other. If getErrorStop
    // mixed up its two variables, the texts "false true" and "true false" would come out swapped.
    Interpreter::debuggerSwitches().stopOnFormulaError = true;
    RunOutcome both = runSource("-> string\n" + readBoth);
    ASSERT_TRUE(both.result) << both.error;
    EXPECT_STREQ(both.result->getString(), "false true");
    Interpreter::debuggerSwitches().stopOnError = true;
    Interpreter::debuggerSwitches().stopOnFormulaError = false;
    both = runSource("-> string\n" + readBoth);
    ASSERT_TRUE(both.result) << both.error;
    EXPECT_STREQ(both.result->getString(), "true false");
}

TEST_F(InterpreterSettingsTest, TheErrorStopIsWrittenOnlyIntoBooleanVariables) {
    const std::string prefix;
    // The function writes into its arguments, so a literal is refused for not being a variable,
    // and a variable of another type because nothing is converted. The second argument is checked
    // as strictly as the first.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"getErrorStop(true)\n",
         prefix + "Expecting a local variable into which the function can write the result."},
        {"var stop: boolean\ngetErrorStop(stop, false)\n",
         prefix + "Expecting a local variable into which the function can write the result."},
        {"var n: integer\ngetErrorStop(n)\n",
         prefix + "Incompatible types in getErrorStop, argument 1: boolean expected."},
        {"var stop: boolean\nvar n: integer\nholeAnhaltenBeiFehlern(stop, n)\n",
         prefix + "Incompatible types in getErrorStop, argument 2: boolean expected."},
    };
    for (const auto& [source, error] : cases) {
        SCOPED_TRACE(source);
        RunOutcome outcome = runSource(source);
        EXPECT_TRUE(outcome.compiled);
        EXPECT_EQ(outcome.error, error);
    }
}

TEST_F(InterpreterSettingsTest, TheCallStackListsTheChainOutermostFirst) {
    TestMethod* inner = methodWithSource("b", "-> table\nvar k: integer\nreturn getCallStack\n");
    methodWithSource("a", "-> table\nvar n: integer\nn := 1\nreturn b\n");
    RunOutcome outcome = runSource("-> table\nreturn a\n");
    ASSERT_TRUE(outcome.result && outcome.result->getList()) << outcome.error;
    const List& table = *outcome.result->getList();
    std::vector<std::string> rows;
    TransientObject cell;
    for (std::int32_t row = 1; row <= table.lastUsedRow(); ++row) {
        table.getCell(1, row, cell);
        // Copied into a string of its own before the next getCell fills the same cell again.
        std::string text = cell.getString();
        table.getCell(2, row, cell);
        ASSERT_EQ(cell.getKind(), TransientObject::kindInteger);
        rows.push_back(text + " " + std::to_string(cell.getInteger()));
    }
    const std::string path = inner->core().getPathName();
    // The name "b" is one letter, so cutting one character leaves the folder path with its final
    // dot, ready for the other method names.
    const std::string folder = path.substr(0, path.size() - 1);
    EXPECT_EQ(rows, (std::vector<std::string>{folder + "m 2", folder + "a 4", folder + "b 3"}));
}

// The line stands for the automation client's copy too: it shows once, whether the filter lets
// debug lines through, printed ones, or both.
TEST_F(InterpreterSettingsTest, DebugWithoutMessageBoxesWritesWhereItStandsOnce) {
    // With message boxes off, the debug statement writes its line and the method runs on: the
    // statements behind it are carried out and no halt is left standing.
    CommandLineOptions::setNoMessageBox(true);
    TestMethod* m = methodWithSource("m", "var i: integer\ndebug\ni := 1\nprint i\n");
    const std::string line =
        "'" + std::string(m->core().getPathName()) + "' in line 2: Debug statement encountered.";
    struct Case {
        std::uint32_t filter;
        std::vector<std::string> lines;
    };
    // The first filter leaves debug lines out, yet the line appears. The second lets both ways
    // through and must still show it once. The third drops printed output, so the "1" is gone
    // while the debug line stays.
    const Case cases[] = {
        {consolePrint | consoleInfo | consoleMessage, {line, "1"}},
        {consolePrint | consoleDebug, {line, "1"}},
        {consoleDebug, {line}},
    };
    for (const Case& c : cases) {
        setConsoleFilter(c.filter);
        console.output.clear();
        RunOutcome outcome = run(*m);
        EXPECT_EQ(outcome.error, "");
        EXPECT_EQ(console.lines(), c.lines) << c.filter;
        EXPECT_EQ(Interpreter::halt(), Interpreter::Halt::none);
    }
}

TEST_F(InterpreterSettingsTest, TheEpsilonDecidesWhichRealsAreFuzzilyEqual) {
    // The two numbers differ by 0.4: not equal under an epsilon of 1e-8, equal once it is 0.5.
    const std::string fuzzy = "-> boolean\nreturn 1.2 ~= 1.6\n";
    RunOutcome outcome = runSource(fuzzy);
    ASSERT_TRUE(outcome.result) << outcome.error;
    EXPECT_FALSE(outcome.result->getBoolean());

    ASSERT_EQ(runSource("setEpsilon(0.5)\n").error, "");
    outcome = runSource("-> real\nreturn getEpsilon\n");
    ASSERT_TRUE(outcome.result) << outcome.error;
    // Exact comparison is fine here, as 0.5 has an exact binary form; the same goes for the 2.0
    // further down.
    EXPECT_EQ(outcome.result->getNumber(), 0.5);
    outcome = runSource(fuzzy);
    ASSERT_TRUE(outcome.result) << outcome.error;
    EXPECT_TRUE(outcome.result->getBoolean());
    // It is the model setting, saved with the model's settings.
    EXPECT_EQ(PredestSettings::inEffect().epsilon, 0.5);
    KeywordTextFile file;
    const std::string settings =
        file.write([](ObjFileWriter& writer) { PredestSettings::writePredestBlock(writer); });
    // Set back before reading, so that the 0.5 found afterwards can come only from the file text.
    // The written block gets a header in front and a closing brace behind it to make a text the
    // reader accepts.
    PredestSettings::setEpsilon(1e-8);
    file.writeText(KeywordTextFile::header("18.0.2") + settings + "\n}\n");
    PredestSettings::readPredestBlock(file.read());
    outcome = runSource("-> real\nreturn getEpsilon\n");
    ASSERT_TRUE(outcome.result) << outcome.error;
    EXPECT_EQ(outcome.result->getNumber(), 0.5) << settings;

    // An integer is taken as a real.
    ASSERT_EQ(runSource("setzeEpsilon(2)\n").error, "");
    outcome = runSource("-> real\nreturn holeEpsilon\n");
    ASSERT_TRUE(outcome.result) << outcome.error;
    EXPECT_EQ(outcome.result->getNumber(), 2.0);
}

// updateGUI ends the run slice: the host gets control back with the chain still to run, and the
// next run goes on with the statement after it. A chain a native caller waits for runs on.
TEST_F(InterpreterSettingsTest, UpdateGUIHandsControlBackBeforeTheNextStatement) {
    TestMethod* m = methodWithSource("slices", "print \"a\"\nupdateGUI\nprint \"b\"\n");
    console.output.clear();
    // A queued call has no native caller waiting for it, so its run may be cut into slices.
    Interpreter::queueCall(m->core(), m);
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), std::vector<std::string>{"a"});
    // Pending execution and the live chain tell a slice that ended early from a finished method.
    // The second run resumes the same chain, since "a" is not printed again, and then the count
    // drops to 0.
    EXPECT_TRUE(Interpreter::executionPending());
    EXPECT_EQ(Interpreter::liveChains(), 1);
    Interpreter::runPending();
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);

    console.output.clear();
    // The same statement in a synchronous call: "d" must be printed before runSource returns,
    // because its caller makes no second run to fetch the rest.
    EXPECT_EQ(runSource("print \"c\"\nupdateGUI\nprint \"d\"\n").error, "");
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"c", "d"}));
}

} // namespace
