#include "KorvantCore/script/ReturnedValue.h"

#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/ValueStack.h"
#include "KorvantCore/util/BlockPool.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class ReturnedValueTest : public ScriptRunTest {
protected:
    // The result's text or the error of a run.
    std::string outcomeOf(const char* name, const std::string& source) {
        return outcomeOf(*methodWithSource(name, source));
    }
    std::string outcomeOf(TestMethod& method) {
        RunOutcome outcome = run(method);
        EXPECT_TRUE(outcome.compiled) << method.core().source();
        if (!outcome.result)
            return "error: " + outcome.error;
        std::string text = TransientObject::kindTypeNames[outcome.result->getKind()];
        text += " ";
        outcome.result->printOn(text);
        return text;
    }
    // The most records a run of the method held at once: a run that starts with empty pools
    // leaves pooled every record it took. The caller's frame is a new one, with the stacks'
    // first room.
    std::uint32_t recordsHeldBy(TestMethod& method) {
        CallFramePool::trim(0);
        BlockPool::trimAll(0);
        run(method);
        return TransientObject::getRecordPool().getPooledCount();
    }
    // A method with the head whose locals l1 to lN hold 1 to N.
    TestMethod* methodWithLocals(const std::string& name, const char* head, std::uint32_t count,
                                 const std::string& body) {
        std::string source = std::string(head) + "\n";
        for (std::uint32_t local = 1; local <= count; ++local)
            source +=
                "var l" + std::to_string(local) + ": integer := " + std::to_string(local) + "\n";
        return methodWithSource(name.c_str(), source + body + "\n");
    }
};

// A returned value that the caller's next instruction stores or combines at once gives what the
// same statement gives with the value in a local, result or error alike.
TEST_F(ReturnedValueTest, TheCallersNextInstructionTakesTheValueAsItWouldFromItsStack) {
    methodWithSource("inc", "param x: integer -> integer\nreturn x + 1\n");
    methodWithSource("half", "param x: real -> real\nreturn x / 2\n");
    methodWithSource("text", "param x: integer -> string\nreturn \"t\" + x\n");
    methodWithSource("fib", "param n: integer -> integer\nif n < 2 then\n\treturn n\nend\n"
                            "return fib(n - 1) + fib(n - 2)\n");
    // Each returns its parameter through the fused return, which hands the number on from the
    // result's record.
    for (TestMethod* same : {methodWithSource("same", "param x: integer -> integer\nreturn x\n"),
                             methodWithSource("sameR", "param x: real -> real\nreturn x\n")})
        ASSERT_THAT(fusedNumbers(*same), testing::Contains(FusedInstructions::copyLocalReturn));
    struct Case {
        const char* head;
        const char* withCall;
        const char* withLocals;
        // The fused call the case depends on, 0 for none; the result, when the source gives it.
        int fused = 0;
        const char* result = nullptr;
    };
    const Case cases[] = {
        {"-> integer", "var s: integer := 1\ns := inc(s)\nreturn s",
         "var s: integer := 1\nvar v: integer := 2\ns := v\nreturn s"},
        {"-> real", "var r: real := 0.5\nr := inc(4)\nreturn r",
         "var r: real := 0.5\nvar v: integer := 5\nr := v\nreturn r"},
        {"-> integer", "var s: integer := 0\ns := half(3)\nreturn s",
         "var s: integer := 0\nvar v: real := 1.5\ns := v\nreturn s"},
        {"-> integer", "var a: integer := 3\nreturn inc(a) + inc(a + 1)",
         "var v: integer := 4\nvar w: integer := 5\nreturn v + w"},
        {"-> integer", "var a: integer := 3\nreturn inc(a) - inc(a + 1)",
         "var v: integer := 4\nvar w: integer := 5\nreturn v - w"},
        {"-> integer", "var a: integer := 2147483646\nreturn inc(a) + inc(a)",
         "var v: integer := 2147483647\nreturn v + v"},
        {"-> integer", "var a: integer := -2147483647\nreturn inc(-5) - inc(a)",
         "var v: integer := -4\nvar w: integer := -2147483646\nreturn v - w"},
        {"-> real", "var a: integer := 65535\nreturn inc(a) * inc(a)",
         "var v: integer := 65536\nreturn v * v"},
        {"-> real", "var a: integer := 3\nreturn half(a) + inc(a)",
         "var v: real := 1.5\nvar w: integer := 4\nreturn v + w"},
        {"-> integer", "var a: integer := 3\nreturn a * 2 + inc(a)",
         "var a: integer := 3\nvar w: integer := 4\nreturn a * 2 + w"},
        {"-> integer", "var a: integer := 3\nreturn a + inc(a)",
         "var a: integer := 3\nvar w: integer := 4\nreturn a + w"},
        {"-> string", "var a: integer := 3\nreturn text(a) + inc(a)",
         "var v: string := \"t3\"\nvar w: integer := 4\nreturn v + w"},
        {"-> string", "var a: integer := 3\nreturn inc(a) + text(a)",
         "var v: integer := 4\nvar w: string := \"t3\"\nreturn v + w"},
        {"-> integer", "return fib(10)", "var v: integer := 55\nreturn v"},
        // The statement left a value (the product): its end runs after the return.
        {"-> integer", "var s: integer := 1\nvar a: integer := 3\ns := inc(a * 2)\nreturn s",
         "var s: integer := 1\nvar v: integer := 7\ns := v\nreturn s"},
        // A number the fused return hands on: a real; a store into an integer local that refuses
        // it, so that it goes onto the stack and the general store truncates it; a store into a
        // real local; a sum, product and difference; a next instruction that takes no number.
        {"-> integer", "var s: integer := 0\ns := sameR(1.5)\nreturn s",
         "var s: integer := 0\nvar v: real := 1.5\ns := v\nreturn s", 0, "integer 1"},
        {"-> real", "var r: real := 0.5\nr := same(4)\nreturn r",
         "var r: real := 0.5\nvar v: integer := 4\nr := v\nreturn r", 0, "real 4"},
        {"-> real", "var a: integer := 3\nreturn sameR(a) + same(a)",
         "var v: real := 3\nvar w: integer := 3\nreturn v + w", FusedInstructions::callWithLocal,
         "real 6"},
        {"-> real", "var a: integer := 3\nreturn same(a) + sameR(a + 1)",
         "var v: integer := 3\nvar w: real := 4\nreturn v + w",
         FusedInstructions::callWithLocalConstantSum, "real 7"},
        {"-> real", "var a: integer := 3\nreturn sameR(a) - same(a + 1)",
         "var v: real := 3\nvar w: integer := 4\nreturn v - w",
         FusedInstructions::callWithLocalConstantSum, "real -1"},
        {"-> real", "var a: integer := 3\nreturn same(a) - sameR(a + 1)",
         "var v: integer := 3\nvar w: real := 4\nreturn v - w",
         FusedInstructions::callWithLocalConstantSum, "real -1"},
        {"-> integer", "var a: integer := 3\nreturn same(a) * same(a + 1)",
         "var v: integer := 3\nvar w: integer := 4\nreturn v * w",
         FusedInstructions::callWithLocalConstantSum, "integer 12"},
        {"-> integer", "var a: integer := 3\nreturn same(a) - same(2)",
         "var v: integer := 3\nvar w: integer := 2\nreturn v - w", FusedInstructions::callWithLocal,
         "integer 1"},
        {"-> real", "var a: integer := 3\nreturn same(a) / 2", "var v: integer := 3\nreturn v / 2",
         FusedInstructions::callWithLocal, "real 1.5"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withCall);
        std::string head = std::string(c.head) + "\n";
        std::string name = "m" + std::to_string(index++);
        std::string expected = outcomeOf((name + "Locals").c_str(), head + c.withLocals + "\n");
        if (c.result) {
            EXPECT_EQ(expected, c.result);
        }
        TestMethod* caller = methodWithSource(name.c_str(), head + c.withCall + "\n");
        if (c.fused) {
            ASSERT_THAT(fusedNumbers(*caller), testing::Contains(c.fused));
        }
        EXPECT_EQ(outcomeOf(*caller), expected);
    }
}

// A statement that stores a returned value and left values of its own gives them back at its
// end: such statements in a row hold no more records at once than one of them.
TEST_F(ReturnedValueTest, AStoreOfAReturnedValueGivesItsStatementsValuesBackAtItsEnd) {
    methodWithSource("inc", "param x: integer -> integer\nreturn x + 1\n");
    auto inRow = [this](const char* name, int statements) {
        std::string source = "-> integer\nvar s: integer := 1\nvar a: integer := 3\n";
        for (int statement = 0; statement < statements; ++statement)
            source += "s := inc(a * 2)\n";
        return methodWithSource(name, source + "return s\n");
    };
    TestMethod* one = inRow("one", 1);
    TestMethod* three = inRow("three", 3);
    EXPECT_EQ(outcomeOf(*one), "integer 7");
    EXPECT_EQ(outcomeOf(*three), "integer 7");
    EXPECT_EQ(recordsHeldBy(*three), recordsHeldBy(*one));
}

// A value that waits for the next call's goes onto the caller's stack the general way, in a
// pooled record, when that stack has no room left for it: a fresh frame's stack is full with
// the result and one local less than its first room.
TEST_F(ReturnedValueTest, AValueKeptForTheNextCallOnAFullStackGoesOntoItTheGeneralWay) {
    methodWithSource("inc", "param x: integer -> integer\nreturn x + 1\n");
    struct Case {
        const char* combination;
        const char* result;
    };
    const Case cases[] = {
        {"inc(l3) + inc(l4)", "integer 9"},
        {"inc(l3) - inc(l5)", "integer -2"},
        {"inc(l3) * inc(l4)", "integer 20"},
    };
    constexpr std::uint32_t fullLocals = ValueStack::initialCapacity - 1;
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combination);
        std::string name = std::to_string(index++);
        TestMethod* full = methodWithLocals("full" + name, "-> integer", fullLocals,
                                            std::string("return ") + c.combination);
        ASSERT_THAT(fusedNumbers(*full), testing::Contains(FusedInstructions::callWithLocal));
        CallFramePool::trim(0);
        EXPECT_EQ(outcomeOf(*full), c.result);
        // Without a result, the statement's values are the only records the run takes: with
        // room, the value waits in the caller's own record; on the full stack, in a pooled one.
        std::string store = std::string("l1 := ") + c.combination;
        TestMethod* room = methodWithLocals("room" + name, "", fullLocals - 1, store);
        TestMethod* fullNoResult = methodWithLocals("void" + name, "", fullLocals, store);
        EXPECT_EQ(recordsHeldBy(*room), 0u);
        EXPECT_EQ(recordsHeldBy(*fullNoResult), 1u);
    }
}

} // namespace
