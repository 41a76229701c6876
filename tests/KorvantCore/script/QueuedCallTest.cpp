#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Form = CallFrame::Form;

// An object whose members queue a call of the target method from inside running code:
// "QueueNow" on the running chain's level, "QueueAfter" for after the running chain. Both read
// whether execution is pending then.
class Queuer : public TestObject {
public:
    explicit Queuer(TestMethod* target) : TestObject("Queuer"), target_(target) {}

    bool accessMember(MemberAccess& request) override {
        if (request.name == nowName.getEntry())
            Interpreter::queueCall(target_->core(), target_);
        else if (request.name == afterName.getEntry())
            Interpreter::queueCallWithArgsAfterChain(target_->core(), target_, nullptr, {});
        else
            return TestObject::accessMember(request);
        request.result->setBoolean(Interpreter::executionPending());
        return true;
    }

private:
    ZYQ_TableString nowName{"QueueNow"};
    ZYQ_TableString afterName{"QueueAfter"};
    TestMethod* target_;
};

class QueuedCallTest : public ScriptRunTest {
protected:
    // A method that prints its name.
    TestMethod* printing(const char* name) {
        return methodWithSource(name, std::string("print \"") + name + "\"\n");
    }

    Lines runAll() {
        console.output.clear();
        Interpreter::runPending();
        return console.lines();
    }
};

TEST_F(QueuedCallTest, EachQueueOperationPutsItsCallWhereItRuns) {
    struct Step {
        Form form;
        const char* method;
    };
    struct Case {
        std::vector<Step> steps;
        Lines order;
    };
    const std::vector<Case> cases = {
        // Pushed calls run last queued first.
        {{{Form::ordinary, "a"}, {Form::ordinary, "b"}}, {"b", "a"}},
        // Calls at the bottom run in their order, after the pushed ones.
        {{{Form::first, "a"}, {Form::first, "b"}, {Form::ordinary, "c"}}, {"c", "a", "b"}},
        // Constructor controls go to the bottom; connect controls go below the constructor
        // controls at the top, so that a new object's constructor runs before its connection.
        {{{Form::constructor, "a"}, {Form::connect, "b"}, {Form::ordinary, "c"}}, {"c", "a", "b"}},
        {{{Form::ordinary, "a"}, {Form::constructor, "b"}, {Form::connect, "c"}}, {"c", "a", "b"}},
        {{{Form::ordinary, "a"},
          {Form::constructor, "b"},
          {Form::constructor, "c"},
          {Form::connect, "d"}},
         {"d", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        for (const Step& step : c.steps) {
            TestMethod* method = printing(step.method);
            Interpreter::queueControl(step.form, method->core(), method, method, {});
        }
        EXPECT_EQ(runAll(), c.order) << c.order.front();
        EXPECT_EQ(Interpreter::liveChains(), 0);
        EXPECT_FALSE(Interpreter::executionPending());
        for (const Step& step : c.steps)
            NwObjFolder::rootFolder()->findChild(step.method)->deleteObject();
    }
}

TEST_F(QueuedCallTest, CallsForLaterRunAfterTheChainOthersInterruptIt) {
    TestMethod* later = printing("later");
    root->adopt(new Queuer(later), false);
    TestMethod* after = methodWithSource("after", "print \"m1\", Queuer.QueueAfter\n"
                                                  "print \"m2\"\n");
    TestMethod* now = methodWithSource("now", "print \"n1\", Queuer.QueueNow\n"
                                              "print \"n2\"\n");

    Interpreter::queueCall(after->core(), after);
    EXPECT_EQ(runAll(), (Lines{"m1true", "m2", "later"}));
    // The queued call runs once the member read that queued it is done, before the print.
    Interpreter::queueCall(now->core(), now);
    EXPECT_EQ(runAll(), (Lines{"later", "n1true", "n2"}));

    // A synchronous run serves the calls queued on its own level, and returns with the later
    // one still queued and execution pending.
    console.output.clear();
    RunOutcome outcome = run(*now);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(console.lines(), (Lines{"later", "n1true", "n2"}));
    console.output.clear();
    outcome = run(*after);
    EXPECT_EQ(console.lines(), (Lines{"m1true", "m2"}));
    EXPECT_TRUE(Interpreter::executionPending());
    EXPECT_EQ(runAll(), Lines{"later"});
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(QueuedCallTest, ACallQueuedInsideACalledMethodRunsBeforeThatMethodGoesOn) {
    TestMethod* later = printing("later");
    root->adopt(new Queuer(later), false);
    methodWithSource("inner", "param x: integer -> integer\nprint \"i1\", Queuer.QueueNow\n"
                              "return x\n");
    TestMethod* outer = methodWithSource("outer", "var y: integer\ny := inner(5)\n"
                                                  "print \"o\", y + inner(2)\n");
    Interpreter::queueCall(outer->core(), outer);
    EXPECT_EQ(runAll(), (Lines{"later", "i1true", "later", "i1true", "o7"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// A queued call's arguments go into its frame's own list, which the pooled frame keeps for the
// next queued call: a sensor firing again and again needs no new list.
TEST_F(QueuedCallTest, AFrameKeepsTheRoomOfItsArgumentsForTheNextCall) {
    TestMethod* sum = methodWithSource("sum", "param a: integer, b: integer\nprint a + b\n");
    TestMethod* single = methodWithSource("single", "param a: integer\nprint a\n");
    auto integer = [](std::int32_t value) {
        TransientObject* argument = TransientObject::allocate();
        argument->setInteger(value);
        return argument;
    };
    TransientObject* two[] = {integer(3), integer(4)};
    CallFrame* first = Interpreter::queueCallWithArgsFirst(sum->core(), sum, nullptr, two);
    EXPECT_EQ(runAll(), (Lines{"7"}));
    TransientObject* one[] = {integer(5)};
    CallFrame* second = Interpreter::queueCallWithArgsFirst(single->core(), single, nullptr, one);
    ASSERT_EQ(second, first);
    EXPECT_EQ(second->arguments().size(), 1u);
    EXPECT_GE(second->arguments().capacity(), 2u);
    EXPECT_EQ(runAll(), (Lines{"5"}));
}

TEST_F(QueuedCallTest, TheChainBeyondTheLimitIsReportedInsteadOfRun) {
    ASSERT_EQ(Interpreter::callChainLimit(), 10000);
    TestMethod* quiet = methodWithSource("quiet", "var i: integer\ni := 1\n");
    TestMethod* loud = printing("loud");
    for (int i = 0; i < 10000; ++i)
        Interpreter::queueCall(quiet->core(), quiet);
    CallFrame* beyond = Interpreter::queueCall(loud->core(), loud);
    EXPECT_TRUE(beyond->failed());
    EXPECT_EQ(Interpreter::liveChains(), 10001);
    EXPECT_EQ(runAll(), (Lines{"Error in method '.loud' in line 1: The maximum number of "
                               "call-chains was exceeded."}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_EQ(quiet->core().activeCount(), 0);
}

// Ending every chain drops thousands of queued calls, of both ends of the queue, at once; the
// queue takes calls afterwards as before.
TEST_F(QueuedCallTest, TerminatingDropsEveryQueuedCallAndTheQueueServesOnAfterwards) {
    TestMethod* quiet = methodWithSource("quiet", "var i: integer\ni := 1\n");
    TestMethod* loud = printing("loud");
    constexpr int calls = 4500; // both ends together below the limit of live chains
    for (int i = 0; i < calls; ++i) {
        Interpreter::queueCall(quiet->core(), quiet);
        Interpreter::queueCallWithArgsFirst(loud->core(), loud, nullptr, {});
    }
    ASSERT_EQ(Interpreter::pendingCount(), 2u * calls);
    ASSERT_EQ(Interpreter::liveChains(), 2 * calls);
    Interpreter::terminateAll();
    EXPECT_EQ(Interpreter::pendingCount(), 0u);
    EXPECT_EQ(Interpreter::pendingAt(0), nullptr);
    EXPECT_EQ(Interpreter::liveChains(), 0);
    EXPECT_FALSE(Interpreter::executionPending());
    EXPECT_EQ(quiet->core().activeCount(), 0);
    EXPECT_EQ(loud->core().activeCount(), 0);
    EXPECT_EQ(runAll(), Lines{});

    Interpreter::queueCall(loud->core(), loud);
    Interpreter::queueCallWithArgsFirst(loud->core(), loud, nullptr, {});
    EXPECT_EQ(Interpreter::pendingCount(), 2u);
    EXPECT_EQ(runAll(), (Lines{"loud", "loud"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

// The calls of a method whose core goes leave the queues; the others keep their order.
TEST_F(QueuedCallTest, DroppingTheCallsOfOneMethodKeepsTheOthersInTheirOrder) {
    TestMethod* gone = printing("gone");
    std::vector<TestMethod*> kept = {printing("a"), printing("b"), printing("c")};
    for (TestMethod* method : kept) {
        Interpreter::queueCall(gone->core(), gone);
        Interpreter::queueCall(method->core(), method);
        Interpreter::queueCallWithArgsFirst(gone->core(), gone, nullptr, {});
    }
    Interpreter::discardCallsOf(gone->core());
    EXPECT_EQ(Interpreter::pendingCount(), kept.size());
    EXPECT_EQ(Interpreter::liveChains(), static_cast<std::int32_t>(kept.size()));
    EXPECT_EQ(gone->core().activeCount(), 0);
    EXPECT_EQ(runAll(), (Lines{"c", "b", "a"}));
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

TEST_F(QueuedCallTest, AnObjectDeletedInItsDestructorControlGoesOnlyOnceTheControlHasReturned) {
    methodWithSource("Bye", "print \"bye \", ?.Name\n"
                            "?.deleteObject\n"
                            "print \"after\"\n");
    TestObject* machine = object(root, "Machine");
    machine->ensureControls().setControl(IntActList::destructorControl, ".Bye");
    std::size_t linesWhenFreed = 0;
    TestObject::destroyed = [&](TestObject* freed) {
        if (freed == machine)
            linesWhenFreed = console.lines().size();
    };
    console.output.clear();
    machine->deleteObject();
    ASSERT_EQ(Interpreter::pendingCount(), 1u);
    Interpreter::runPending();
    TestObject::destroyed = {};
    EXPECT_EQ(console.lines(), (Lines{"bye Machine", "after"}));
    EXPECT_EQ(linesWhenFreed, 2u);
    EXPECT_EQ(Interpreter::liveChains(), 0);
}

} // namespace
