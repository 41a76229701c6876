#include "KorvantCore/script/RuntimeErrorReport.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class RuntimeErrorReportTest : public ScriptRunTest {
protected:
    void TearDown() override {
        RuntimeErrorReport::setErrorHandler(nullptr);
        Interpreter::debuggerSwitches().reset();
        ScriptRunTest::TearDown();
    }

    // An "ErrorHandler" attribute of the method holding a method with the source.
    static void addErrorHandler(TestMethod& method, const char* source) {
        std::unique_ptr<FreeAttr> attribute =
            method.newAttribute("ErrorHandler", FreeAttr::typeMethod);
        attribute->method()->setSource(source);
        method.insertAttribute(std::move(attribute), -1);
    }

    // Runs the method as a queued call; the console lines it wrote.
    Lines runQueued(TestMethod& method) {
        console.output.clear();
        Interpreter::queueCall(method.core(), &method);
        Interpreter::runPending();
        return console.lines();
    }
};

TEST_F(RuntimeErrorReportTest, AnErrorNoHandlerTakesIsReportedWithPlaceAndLineAndEndsTheChain) {
    methodWithSource("f", "print \"in f\"\nprint foo\nprint \"f goes on\"\n");
    TestMethod* m = methodWithSource("m", "f\nprint \"m goes on\"\n");
    EXPECT_EQ(runQueued(*m),
              (Lines{"in f", "Error in method '.f' in line 2: Unknown identifier foo"}));
    EXPECT_EQ(m->core().activeCount(), 0);
}

// A released record's first bytes hold the pool's link to the next free block, and one of them
// lies where the record keeps its storage kind. With every free block at an address whose third
// byte is that of a loop counter, an error that ends a chain while a temporary is on the stack
// must still give the temporary back only once.
TEST_F(RuntimeErrorReportTest, AnErrorGivesEachTemporaryOnTheStackBackOnce) {
    const BlockPool& pool = TransientObject::getRecordPool();
    std::vector<TransientObject*> kept;
    for (std::uint32_t n = pool.getPooledCount(); n > 0; --n)
        kept.push_back(TransientObject::allocate());
    // New records from the heap until enough lie where the link's third byte reads as a loop
    // counter's storage kind; they alone are left in the pool for the run.
    std::vector<TransientObject*> lookalikes;
    while (lookalikes.size() < 512 && kept.size() < (1u << 21)) {
        TransientObject* record = TransientObject::allocate();
        const auto address = reinterpret_cast<std::uintptr_t>(record);
        (((address >> 16) & 0xFF) == TransientObject::storageLoop ? lookalikes : kept)
            .push_back(record);
    }
    ASSERT_EQ(lookalikes.size(), 512u);
    for (TransientObject* record : lookalikes)
        TransientObject::recycle(record);

    methodWithSource("pair", "param a, b: integer -> integer\nreturn a * 10 + b\n");
    TestMethod* m = methodWithSource("m", "local i := 3\nprint pair(i * 2, 7 div (i - i))\n");
    const Lines printed = runQueued(*m);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_NE(printed[0].find("Error in method '.m' in line 2"), std::string::npos) << printed[0];

    std::vector<TransientObject*> taken;
    std::set<TransientObject*> distinct;
    for (std::uint32_t n = pool.getPooledCount(); n > 0; --n) {
        taken.push_back(TransientObject::allocate());
        distinct.insert(taken.back());
    }
    EXPECT_EQ(distinct.size(), taken.size()) << "a record was given back twice";
    for (TransientObject* record : distinct)
        TransientObject::recycle(record);
    for (TransientObject* record : kept)
        TransientObject::recycle(record);
}

TEST_F(RuntimeErrorReportTest, AHandlerThatKeepsTheTextPassesTheErrorOn) {
    TestMethod* m = methodWithSource("m", "print \"start\"\nprint foo\nprint \"not reached\"\n");
    addErrorHandler(*m, "param byref text: string, path: string, line: integer\n"
                        "print \"handler: \", text, \"|\", path, \"|\", line\n");
    EXPECT_EQ(runQueued(*m), (Lines{"start", "handler: Unknown identifier foo|.m|2",
                                    "Error in method '.m' in line 2: Unknown identifier foo"}));
}

TEST_F(RuntimeErrorReportTest, TheModelsHandlerGetsTextPathAndLineAfterTheReport) {
    methodWithSource("h", "param text, path: string, line: integer\n"
                          "print \"handled: \", text, \"|\", path, \"|\", line\n");
    TestMethod* m =
        methodWithSource("m", "setErrorHandler(&h)\nprint foo\nprint \"not reached\"\n");
    EXPECT_EQ(runQueued(*m), (Lines{"Error in method '.m' in line 2: Unknown identifier foo",
                                    "handled: Unknown identifier foo|.m|2"}));
    ASSERT_NE(RuntimeErrorReport::errorHandler(), nullptr);
    EXPECT_STREQ(RuntimeErrorReport::errorHandler()->getName(), "h");
}

TEST_F(RuntimeErrorReportTest, AnErrorInTheModelsHandlerIsOnlyReported) {
    methodWithSource("h", "param text, path: string, line: integer\nprint bar\n");
    TestMethod* m = methodWithSource("m", "setErrorHandler(&h)\nprint foo\n");
    EXPECT_EQ(runQueued(*m), (Lines{"Error in method '.m' in line 2: Unknown identifier foo",
                                    "Error in formula called by '.h': Unknown identifier bar"}));
}

TEST_F(RuntimeErrorReportTest, SetErrorHandlerAnswersThePreviousHandlerAndDropsIt) {
    methodWithSource("h", "");
    TestMethod* m = methodWithSource("m", "print setErrorHandler(&h)\n"
                                          "print setErrorHandler(&m)\n"
                                          "print setErrorHandler(3)\n"
                                          "print setErrorHandler(3)\n");
    EXPECT_EQ(runQueued(*m), (Lines{"VOID", ".h", ".m", "VOID"}));
    EXPECT_EQ(RuntimeErrorReport::errorHandler(), nullptr);
}

// Text run by executeCode that fails, itself or in a method it calls, ends alone: the calling
// method goes on with the empty value of the text's result type. Only when the debugger is to
// stop on errors both in methods and in formulas is the error reported like any other.
TEST_F(RuntimeErrorReportTest, AFailingTextEndsAloneUnlessEveryErrorStops) {
    methodWithSource("g", "print foo\n");
    TestMethod* m =
        methodWithSource("m", "var r: integer := 5\n"
                              "r := executeCode(\"-> integer\\\nprint foo\\\nreturn 1\")\n"
                              "print \"went on \", r\n"
                              "executeCode(\"g\\\nprint 2\")\n"
                              "executeCode(\"return +\")\n"
                              "print \"end\"\n");
    const Lines quiet = {"went on 0", "end"};
    // A silent handler of the model: with boxes off an error reported while the debugger stops
    // on errors would otherwise count down to the program's end.
    RuntimeErrorReport::setErrorHandler(
        methodWithSource("h", "param text, path: string, line: integer\n"));
    struct Case {
        bool stopOnError;
        bool stopOnFormulaError;
        bool reported;
    };
    for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{false, false, false},
                   Case{true, true, true}}) {
        DebuggerSwitches& switches = Interpreter::debuggerSwitches();
        switches.stopOnError = c.stopOnError;
        switches.stopOnFormulaError = c.stopOnFormulaError;
        Lines lines = runQueued(*m);
        if (c.reported) {
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_NE(lines[0].find("in line 2: Unknown identifier foo"), std::string::npos)
                << lines[0];
        } else {
            EXPECT_EQ(lines, quiet) << c.stopOnError << c.stopOnFormulaError;
        }
        EXPECT_EQ(m->core().activeCount(), 0);
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

// A method called from code whose own call failed, with the error taken by a handler or ending a
// text alone, goes on and returns its value; none of the frames stays active, however often the
// method is called.
TEST_F(RuntimeErrorReportTest, AMethodCalledFromCodeGoesOnAfterAnErrorTakenBelowIt) {
    TestMethod* f = methodWithSource("f", "param x: integer -> integer\nprint foo\nreturn x\n");
    addErrorHandler(*f, "param byref text: string, path: string, line: integer\ntext := \"\"\n");
    struct Case {
        const char* callee;
        Lines printed;
    };
    const Case cases[] = {
        {"param x: integer -> integer\nf(x)\nreturn x * 2\n", {"4", "6"}},
        {"param x: integer -> integer\nvar r: integer := 5\n"
         "r := executeCode(\"-> integer\\\nprint foo\\\nreturn 1\")\nreturn x + r\n",
         {"2", "3"}},
    };
    TestMethod* g = methodWithSource("g", "");
    TestMethod* m = methodWithSource("m", "print g(2)\nprint g(3)\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callee);
        g->core().setSource(c.callee);
        EXPECT_EQ(runQueued(*m), c.printed);
        for (TestMethod* method : {f, g, m})
            EXPECT_EQ(method->core().activeCount(), 0) << method->getName();
        EXPECT_EQ(Interpreter::liveChains(), 0);
    }
}

} // namespace
