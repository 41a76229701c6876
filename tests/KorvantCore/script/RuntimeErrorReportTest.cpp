#include "KorvantCore/script/RuntimeErrorReport.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class RuntimeErrorReportTest : public ScriptRunTest {
protected:
    void TearDown() override {
        RuntimeErrorReport::setErrorHandler(nullptr);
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

} // namespace
