#include "KorvantCore/script/ArgumentBinding.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using T = TransientObject;

class ArgumentBindingTest : public ScriptRunTest {};

// A frame set up for a call from outside running code binds its arguments or stops with the
// reason, keeping values of the declared types in every parameter slot.
TEST_F(ArgumentBindingTest, ArgumentsFromOutsideBindOrStopTheFrame) {
    struct Case {
        const char* head;
        std::function<std::vector<T*>()> arguments;
        const char* error;
        std::function<void(CallFrame&)> slots;
    };
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max();
    const std::int32_t smallest = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {"param a: integer\n", [] { return std::vector<T*>{realValue(1e12)}; },
         "The value of the parameter 1 is too great to be converted to an integer.",
         [&](CallFrame& f) { EXPECT_EQ(f.slot(1)->getInteger(), largest); }},
        {"param a: integer\n", [] { return std::vector<T*>{realValue(-1e12)}; },
         "The value of the parameter 1 is too great to be converted to an integer.",
         [&](CallFrame& f) { EXPECT_EQ(f.slot(1)->getInteger(), smallest); }},
        {"param a: integer\n", [] { return std::vector<T*>{realValue(-2.9)}; }, "",
         [](CallFrame& f) { EXPECT_EQ(f.slot(1)->getInteger(), -2); }},
        {"param a, b: integer\n",
         [] {
             return std::vector<T*>{integerValue(1), integerValue(2), integerValue(3)};
         },
         "Wrong number of parameters: 3 passed (integer, integer, integer), 2 expected.",
         [](CallFrame& f) {
             EXPECT_EQ(f.slot(1)->getInteger(), 1);
             EXPECT_EQ(f.slot(2)->getInteger(), 2);
         }},
        {"var i: integer\n",
         [] {
             return std::vector<T*>{integerValue(1), stringValue("s")};
         },
         "Wrong number of parameters: 2 passed (integer, string), 0 expected.",
         [](CallFrame& f) { EXPECT_EQ(f.paramCount(), 0u); }},
        {"param a: integer, s: string := \"x\"\n", [] { return std::vector<T*>{integerValue(4)}; },
         "",
         [](CallFrame& f) {
             EXPECT_EQ(f.slot(1)->getInteger(), 4);
             EXPECT_STREQ(f.slot(2)->getString(), "x");
         }},
        {"param a: integer, s: string\n",
         [] {
             return std::vector<T*>{integerValue(4), integerValue(5)};
         },
         "Incompatible types of argument 2: expecting string, passed integer.",
         [](CallFrame& f) {
             EXPECT_EQ(f.slot(2)->getKind(), T::kindString);
             EXPECT_STREQ(f.slot(2)->getString(), "");
         }},
        {"param a, b, c: integer\n", [] { return std::vector<T*>{integerValue(4)}; },
         "Wrong number of parameters: 1 passed, 3 expected.",
         [](CallFrame& f) { EXPECT_EQ(f.slot(3)->getKind(), T::kindInteger); }},
    };
    int index = 0;
    for (const Case& c : cases) {
        std::string name = "m" + std::to_string(index++);
        TestMethod* m = methodWithSource(name.c_str(), c.head);
        CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, c.arguments());
        EXPECT_EQ(frame->errorText(), c.error) << c.head;
        EXPECT_EQ(frame->failed(), *c.error != 0) << c.head;
        c.slots(*frame);
        Interpreter::releaseFrame(frame);
        EXPECT_EQ(m->core().activeCount(), 0) << c.head;
    }
}

// A by-reference parameter and the caller's variable are one value: releasing the callee leaves
// it to its owner.
TEST_F(ArgumentBindingTest, AVariableByReferenceStaysItsOwners) {
    TestMethod* m = methodWithSource("m", "param byref a: integer\n");
    T* variable = integerValue(7);
    variable->setStorage(T::storageVariable);
    CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, {variable});
    EXPECT_FALSE(frame->failed());
    EXPECT_EQ(frame->slot(1), variable);
    Interpreter::releaseFrame(frame);
    EXPECT_EQ(variable->getInteger(), 7);
    T::recycle(variable);
}

// A value the calling statement has just computed is bound to the parameter: the callee may
// change its parameter, and a refused call frees the value once, while the caller's variables
// stay as they were.
TEST_F(ArgumentBindingTest, ComputedArgumentsBecomeTheParameters) {
    methodWithSource("twice", "param x: integer -> integer\nx := x * 2\nreturn x\n");
    methodWithSource("pair", "param a, b: integer -> integer\nreturn a * 10 + b\n");
    methodWithSource("half", "param x: real -> real\nreturn x / 2\n");
    struct Call {
        const char* body;
        std::int32_t result; // -1: the call fails
        const char* error;
    };
    const Call calls[] = {
        {"var a: integer := 7\nvar b: integer := twice(a + 1)\nreturn a * 100 + b", 716, ""},
        {"var a: integer := 7\nreturn twice(a + 1) + twice(a - 1) * a", 100, ""},
        {"var a: integer := 7\nreturn pair(a + 1, a - 1)", 86, ""},
        {"var a: integer := 7\nreturn pair(twice(a), a + 1)", 148, ""},
        {"var x: real := 3\nreturn half(x * 2) * 2 + x", 9, ""},
        {"var a: integer := 7\nreturn pair(a + 1, \"x\")", -1,
         "Incompatible types of argument 2: expecting integer, passed string."},
        {"var a: integer := 7\nreturn pair(a + 1, a + 2, a + 3)", -1,
         "Wrong number of parameters in pair: 3 passed, 2 expected."},
    };
    for (const Call& c : calls) {
        SCOPED_TRACE(c.body);
        RunOutcome outcome = runSource(std::string("-> integer\n") + c.body + "\n");
        if (c.result < 0) {
            EXPECT_EQ(outcome.result, nullptr);
            EXPECT_EQ(outcome.error, c.error);
            continue;
        }
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), c.result);
    }
}

// A call from code binds its by-value parameters and makes its locals in records of the frame's
// own: it takes no record from the pool for them, and a frame used again starts from the
// declared values, whatever the call before left in them.
TEST_F(ArgumentBindingTest, ACallFromCodeKeepsParametersAndLocalsInItsFrame) {
    TestMethod* caller = methodWithSource("caller", "var a: integer := 7\n");
    TestMethod* callee =
        methodWithSource("callee", "param i: integer, s: string, r: real, d: string := \"d\"\n"
                                   "var t: string := \"x\"\nvar o: object\nvar k: integer := 5\n");
    // Records in the pool, so that a record taken shows in its count.
    std::vector<T*> spare;
    for (int i = 0; i < 16; ++i)
        spare.push_back(T::allocate());
    for (T* record : spare)
        T::recycle(record);
    const BlockPool& pool = T::getRecordPool();
    CallFrame* frame = Interpreter::newCallFrame(caller->core(), caller, nullptr, {});
    T* arguments[] = {integerValue(3), stringValue("s"), realValue(2.5)};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::uint32_t pooled = pool.getPooledCount();
        CallFrame* called = Interpreter::enterCall(*frame, callee->core(), arguments, 3);
        ASSERT_NE(called, nullptr);
        EXPECT_EQ(pool.getPooledCount(), pooled);
        EXPECT_EQ(called->slot(1)->getInteger(), 3);
        EXPECT_STREQ(called->slot(2)->getString(), "s");
        EXPECT_EQ(called->slot(3)->getNumber(), 2.5);
        EXPECT_STREQ(called->slot(4)->getString(), "d");
        // The locals' initial values are the code's first statements.
        EXPECT_STREQ(called->slot(5)->getString(), "");
        EXPECT_EQ(called->slot(6)->getKind(), T::kindPathVar);
        EXPECT_EQ(called->slot(7)->getInteger(), 0);
        for (std::int32_t slot = 1; slot <= 7; ++slot)
            EXPECT_EQ(called->slot(slot)->storage(), T::storageVariable) << slot;
        // What the method would leave behind.
        called->slot(2)->setString("changed by the callee");
        called->slot(4)->setString("changed as well");
        called->slot(5)->setString("changed too");
        called->slot(7)->setInteger(-1);
        frame->unlinkCallee();
        Interpreter::releaseFrame(called);
    }
    Interpreter::setCurrentFrame(nullptr);
    Interpreter::releaseFrame(frame);
    for (T* argument : arguments)
        T::recycle(argument);
}

} // namespace
