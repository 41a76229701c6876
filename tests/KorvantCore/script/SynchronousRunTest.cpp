// Methods run synchronously, as a native caller runs them: results, calls with arguments, the
// depth of recursion, and error handlers that take an error and let the caller go on.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using T = TransientObject;

class SynchronousRunTest : public ScriptRunTest {};

TEST_F(SynchronousRunTest, ResultsOfLoopsAndCalls) {
    RunOutcome sum = runSource("-> integer\nvar s: integer := 0\n"
                               "for var i := 1 to 10 loop s := s + i next\nreturn s\n");
    ASSERT_NE(sum.result, nullptr) << sum.error;
    EXPECT_EQ(sum.result->getKind(), T::kindInteger);
    EXPECT_EQ(sum.result->getInteger(), 55);

    TestMethod* f = methodWithSource("f", "param a, b: integer -> integer\nreturn a * b + 1\n");
    RunOutcome fromCode = run(*methodWithSource("g", "-> integer\nreturn f(6, 7)\n"));
    ASSERT_NE(fromCode.result, nullptr) << fromCode.error;
    EXPECT_EQ(fromCode.result->getInteger(), 43);
    RunOutcome fromOutside = run(*f, {integerValue(6), integerValue(7)});
    ASSERT_NE(fromOutside.result, nullptr) << fromOutside.error;
    EXPECT_EQ(fromOutside.result->getInteger(), 43);
    EXPECT_EQ(f->core().activeCount(), 0);
}

// The first call is at depth 0: a chain of 5000 calls is the deepest that returns.
TEST_F(SynchronousRunTest, RecursionReturnsUpToTheDepthLimit) {
    TestMethod* r = methodWithSource("r", "param n: integer -> integer\n"
                                          "if n = 0 then\n\treturn 0\nend\nreturn r(n - 1) + 1\n");
    RunOutcome deepest = run(*r, {integerValue(4999)});
    ASSERT_NE(deepest.result, nullptr) << deepest.error;
    EXPECT_EQ(deepest.result->getInteger(), 4999);
    RunOutcome tooDeep = run(*r, {integerValue(5000)});
    EXPECT_EQ(tooDeep.result, nullptr);
    EXPECT_EQ(tooDeep.error, "The maximum depth of calls was exceeded.");
    EXPECT_EQ(r->core().activeCount(), 0);
}

// A handler that empties the text by reference takes the error: the caller goes on with the
// handler's result in place of the failed call's.
TEST_F(SynchronousRunTest, AHandlerThatEmptiesTheTextLetsTheCallerGoOn) {
    TestMethod* f = methodWithSource("f", "-> integer\nprint foo\nreturn 1\n");
    std::unique_ptr<FreeAttr> attribute = f->newAttribute("ErrorHandler", FreeAttr::typeMethod);
    attribute->method()->setSource("param byref text: string, path: string, line: integer\n"
                                   "-> integer\nprint \"handled \", text, \" at \", line\n"
                                   "text := \"\"\nreturn 42\n");
    f->insertAttribute(std::move(attribute), -1);
    TestMethod* m = methodWithSource(
        "m", "-> integer\nvar r: integer\nr := f\nprint \"got \", r\nreturn r + 1\n");
    console.output.clear();
    RunOutcome outcome = run(*m);
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 43);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"handled Unknown identifier foo at 2", "got 42"}));
    EXPECT_EQ(f->core().activeCount(), 0);
}

// Methods called from code see the "@" of the chain; deleted by the chain, the object stays
// for every frame of it until the chain has ended, and goes then.
TEST_F(SynchronousRunTest, CalledMethodsSeeTheTriggerOfTheirChain) {
    TestObject* box = object(root, "Box");
    ObjLink* watched = box->getObjLink();
    methodWithSource("inner", "print @\n");
    methodWithSource("f", "print @\ninner\n@.deleteObject\nprint @\ninner\n");
    TestMethod* g = methodWithSource("g", "print @\nf\nprint @\n");
    console.output.clear();
    CallFrame* frame = Interpreter::pushSynchronousCall(g->core(), g, box);
    OwnedValue result(Interpreter::runUntilReturn(frame));
    EXPECT_EQ(Interpreter::lastSynchronousError(), "");
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{".Box", ".Box", ".Box", ".Box", ".Box", ".Box"}));
    EXPECT_EQ(watched->getOLObject(), nullptr) << "destroyed once the chain has ended";
    watched->forgetIt();
}

} // namespace
