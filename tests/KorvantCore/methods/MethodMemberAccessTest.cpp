// The members of a method object in a model that runs: calls scheduled for later and their
// cancelling, nested calls with any number of arguments, the argument check, the program text,
// and the refusal to delete a method that runs.
#include "KorvantCore/methods/MethodMemberAccess.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/LockText.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = TimedRunTest::Lines;

class MethodMemberAccessTest : public TimedRunTest {
protected:
    // The error line of a method of the frame, with the time of the run.
    static std::string failedIn(const char* method, const std::string& text, int line = 1) {
        return std::string("Error in method '.Model.") + method + "' in line " +
               std::to_string(line) + ": " + text + " @0";
    }
};

TEST_F(MethodMemberAccessTest, AScheduledCallRunsAtItsTimeWithItsArguments) {
    methodInFrame("target", "param n: integer, s: string := \"default\"\nprint n, \" \", s\n");
    TestMethod* starter = methodInFrame(
        "starter", "&target.methcall(10, 5)\n&target.methcall(2.5, 7, \"given\")\nprint \"now\"\n");
    EXPECT_EQ(runWith(100, {starter}), (Lines{"now @0", "7 given @2.5", "5 default @10"}));
}

TEST_F(MethodMemberAccessTest, CancellingVoidsTheCallsScheduledBeforeItOnly) {
    methodInFrame("target", "param n: integer\nprint n\n");
    TestMethod* starter = methodInFrame(
        "starter", "&target.methcall(10, 1)\n&target.methcall(20, 2)\n&target.deleteMethCall\n"
                   "&target.methcall(15, 3)\n");
    EXPECT_EQ(runWith(100, {starter}), (Lines{"3 @15"}));

    // A reset lets calls scheduled in the next run run again.
    EXPECT_EQ(runWith(100, {starter}), (Lines{"3 @15"}));
}

TEST_F(MethodMemberAccessTest, CallsThatCannotBeScheduledStopTheCaller) {
    methodInFrame("target", "param n: integer\nprint n\n");
    methodInFrame("byReference", "param byref n: integer\nprint n\n");
    struct Case {
        const char* call;
        std::string error;
    };
    const Case cases[] = {
        {"&target.methcall(-1, 5)", "Time values must not be negative."},
        {"&target.methcall(1, \"five\")",
         "Incompatible types of argument 1: expecting integer, passed string."},
        {"&target.methcall(1, 5, 6)", "Wrong number of parameters in methcall: 2 passed, 1 "
                                      "expected."},
        {"&target.methcall(1)", "Wrong number of parameters in methcall: 0 passed, 1 expected."},
        {"&byReference.methcall(1, 5)",
         "You cannot schedule a call of a method that has byref parameters."},
    };
    for (const Case& c : cases) {
        TestMethod* starter = methodInFrame("starter", std::string(c.call) + "\nprint \"on\"\n");
        EXPECT_EQ(runWith(100, {starter}), Lines{failedIn("starter", c.error)}) << c.call;
        starter->destroyNow();
    }

    // A method outside every frame has no controller to take the call.
    TestMethod* outside = method(root, "outside");
    outside->core().setSource("print 1\n");
    TestMethod* starter = methodInFrame("starter", ".&outside.methcall(1)\n");
    EXPECT_EQ(runWith(100, {starter}),
              Lines{failedIn("starter", "There is no event controller into which to insert the "
                                        "event.")});
}

TEST_F(MethodMemberAccessTest, ExecuteCallsTheMethodNestedWithAnyNumberOfArguments) {
    methodInFrame("f", "param a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, "
                       "a16, a17: integer\nprint a1 + a17\n");
    methodInFrame("twice", "param a: integer\n-> integer\nreturn a * 2\n");
    TestMethod* m = methodInFrame("m", "&f.execute(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
                                       "15, 16, 17)\nprint &twice.execute(21)\n"
                                       "print &twice.checkArguments(1), &twice.checkArguments(), "
                                       "&twice.checkArguments(\"x\")\n");
    EXPECT_EQ(runWith(100, {m}), (Lines{"18 @0", "42 @0", "truefalsefalse @0"}));

    // A new call chain runs once the running statement is done, before the caller goes on.
    TestMethod* chain = methodInFrame("chain", "&twice.newCallChain(1)\nprint \"caller\"\n");
    methodInFrame("shout", "print \"chain\"\n");
    TestMethod* caller = methodInFrame("caller", "&shout.newCallChain\nprint \"caller\"\n");
    EXPECT_EQ(runWith(100, {caller}), (Lines{"chain @0", "caller @0"}));
    EXPECT_EQ(runWith(100, {chain}), (Lines{"caller @0"}));
}

// Two arguments beyond the parameters are the "@" and "?" of the nested call: objects, paths
// from the running method's place, or void; anything else stops the caller. Without them the
// called method sees the caller's object as "?" and the caller's "@".
TEST_F(MethodMemberAccessTest, ExecuteTakesAtAndQueryAfterTheArguments) {
    methodInFrame("show", "param n: integer\nprint n, \" \", @, \" \", ?\n");
    methodInFrame("a", "");
    methodInFrame("b", "");
    TestMethod* m = methodInFrame("m", "&show.execute(1, &a, &b)\n"
                                       "&show.execute(2)\n"
                                       "&show.execute(3, &b, .Model)\n"
                                       "&show.execute(4, 5, &a)\n");
    EXPECT_EQ(
        runWith(100, {m}),
        (Lines{
            "1 .Model.a .Model.b @0", "2 VOID .Model.m @0", "3 .Model.b .Model @0",
            failedIn("m", "Incompatible types of argument 2: expecting object for @ and ?.", 4)}));
}

TEST_F(MethodMemberAccessTest, TheProgramIsReadWrittenAndLoaded) {
    TestMethod* target = methodInFrame("target", "print 1");
    const std::string file = (files / "program.txt").string();
    std::ofstream(file) << "print \"loaded\"\n";
    TestMethod* m = methodInFrame(
        "m", "print &target.Program\n&target.Program := \"print 2\"\ntarget\nprint "
             "&target.InheritsProgram, &target.UsingNewSyntax\nprint &target.load(\"" +
                 file + "\")\ntarget\n&target.load(\"" + file + ".missing\")\n");
    EXPECT_EQ(runWith(100, {m}), (Lines{"print 1 @0", "2 @0", "falsetrue @0", "true @0",
                                        "loaded @0", failedIn("m", "Cannot read the file.", 7)}));
    EXPECT_EQ(std::string(target->core().source()), "print \"loaded\"\n");
}

// A program ends at its first null character: a file holding one is refused whole, naming the
// line, and the method keeps its program.
TEST_F(MethodMemberAccessTest, AProgramFileWithANullCharacterIsRefused) {
    TestMethod* target = methodInFrame("target", "print 1");
    const std::string file = (files / "null.txt").string();
    std::ofstream(file, std::ios::binary) << std::string("print 2\nprint 3\0print 4\n", 24);
    TestMethod* m = methodInFrame("m", "&target.load(\"" + file + "\")\n");
    EXPECT_EQ(runWith(100, {m}),
              (Lines{failedIn("m", "The file '" + file +
                                       "' holds a null character in line 2; a method text "
                                       "cannot contain one.")}));
    EXPECT_EQ(std::string(target->core().source()), "print 1");
}

TEST_F(MethodMemberAccessTest, SwitchingToTheDefaultSyntaxConvertsTheProgram) {
    TestMethod* target = methodInFrame("target", "print 1");
    target->core().setOldSyntax(true);
    target->core().setSource("is\ndo\n  print 7 // 2;\nend;");
    TestMethod* m = methodInFrame("m", "target\n&target.UsingNewSyntax := true\ntarget\n"
                                       "print &target.Program, &target.UsingNewSyntax\n"
                                       "&target.UsingNewSyntax := false\ntarget\n");
    EXPECT_EQ(runWith(100, {m}),
              (Lines{"3 @0", "3 @0", "  print 7 div 2true @0",
                     failedIn("target", "The source code contains syntax errors.", 1)}));
    EXPECT_TRUE(target->core().isOldSyntax());
    EXPECT_TRUE(target->core().hasSyntaxError()) << "the default text read in the old syntax";
}

TEST_F(MethodMemberAccessTest, AnEncryptedMethodRunsAndOnlyItsPasswordOpensIt) {
    TestMethod* target = methodInFrame("target", "print 1");
    TestMethod* m =
        methodInFrame("m", "print &target.encrypt(\"pw\"), &target.verschlüsseln(\"pw\")\ntarget\n"
                           "print &target.decrypt(\"PW\"), &target.entschluesseln(\"\")\n"
                           "print &target.Program = \"print 1\"\n&target.Program := \"print 2\"\n");
    // The method key is read first: its warning of the default key stays out of the lines.
    methodKeyPair();
    EXPECT_EQ(runWith(100, {m}),
              (Lines{"truefalse @0", "1 @0", "falsefalse @0", "false @0",
                     failedIn("m", "Illegal access to an encrypted method.", 5)}));
    EXPECT_TRUE(target->core().isEncrypted());
    TestMethod* opener =
        methodInFrame("opener", "print &target.decrypt(\"pw\"), &target.decrypt(\"pw\")\n"
                                "print &target.Program\n");
    EXPECT_EQ(runWith(100, {opener}), (Lines{"truefalse @0", "print 1 @0"}));
}

TEST_F(MethodMemberAccessTest, AMethodIsNotDeletedWhileItOrOneDerivedFromItRuns) {
    auto* base = new Method(nullptr, NwObj::modeDerive);
    base->setName("Base", 4);
    ASSERT_TRUE(root->adopt(base, false));
    base->core().setSource("wait 10\nprint \"woke\"\n");
    auto* derived = new Method(base, NwObj::modeDerive);
    derived->setName("Derived", 4);
    ASSERT_TRUE(frame->insertChild(derived, false));

    // The method waits from 0 to 10; the refusal is asked for once its wake-up has come.
    resetAll();
    controller->setEnd(100);
    controller->requestStart(false);
    int steps = 0;
    bool refused = false;
    pumpAll([&] {
        if (++steps == 1) {
            Interpreter::queueCall(derived->core(), derived);
        } else if (steps == 2) {
            for (Method* asked : {base, derived}) {
                console.output.clear();
                refused = !asked->checkNotDeleted(true);
                EXPECT_TRUE(refused);
                EXPECT_NE(console.output.find("The execution of the method '.Model.Derived' is "
                                              "not yet finished.\nThe object will not be "
                                              "deleted."),
                          std::string::npos);
            }
        }
    });
    EXPECT_TRUE(refused);
    EXPECT_EQ(derived->core().activeCount(), 0);
    EXPECT_TRUE(base->checkNotDeleted(true));
}

} // namespace
