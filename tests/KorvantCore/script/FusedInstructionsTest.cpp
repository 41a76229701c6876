// Fused instructions give the results of the sequences they stand for, with every kind of
// operand, and leave the statement ends to the dispatch loop where a breakpoint or a debugger
// variant has to see them.
#include "KorvantCore/script/FusedInstructions.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
namespace fusedTests {

using T = TransientObject;
using Cell = ByteCode::Cell;

class FusedInstructionsTest : public ScriptRunTest {
protected:
    static int fusedCount(TestMethod& method) {
        return static_cast<int>(fusedNumbers(method).size());
    }
    static std::string printed(const T& value) {
        std::string text;
        value.printOn(text);
        return text;
    }
    // The cell index of the n-th plain statement end of the method's code.
    static Cell& statementEnd(TestMethod& method, int n) {
        const ByteCode& code = *method.core().code();
        for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i))
            if ((code.cells()[i] & 0xFF) == static_cast<Cell>(Opcode::EndStatement) && n-- == 0)
                return code.cells()[i];
        ADD_FAILURE() << "no such statement end";
        return code.cells()[0];
    }
    // Runs the method fused and then as compiled (a switched statement end turns every fused
    // handler off): both give the same result or message, and `result` when it is given, else
    // an error.
    void expectFusedAsCompiled(TestMethod& method, const char* result);
};

struct FusedCase {
    const char* source;
    std::vector<double> arguments; // integers unless they have a fraction
    int fused;
    T::Kind kind;
    const char* result;
};

TEST_F(FusedInstructionsTest, SequencesGiveTheirResultsWithEveryKindOfOperand) {
    const std::vector<FusedCase> cases = {
        // integer sum loop: the sum, the loop, the result copied and returned
        {"-> integer\nvar s: integer := 0\nfor var i := 1 to 10 loop\n\ts := s + i\nnext\n"
         "return s\n",
         {},
         3,
         T::kindInteger,
         "55"},
        // a real variable takes integer sums; the result slot converts on return
        {"-> real\nvar s: real := 0.5\nfor var i := 1 to 10 loop\n\ts := s + i\nnext\nreturn s\n",
         {},
         3,
         T::kindReal,
         "55.5"},
        {"-> real\nvar i: integer := 3\nreturn i\n", {}, 1, T::kindReal, "3"},
        // a real sum stored into an integer is converted by the compiled store
        {"-> integer\nvar r: real := 1.75\nvar s: integer\ns := r + r\nreturn s\n",
         {},
         2,
         T::kindInteger,
         "3"},
        // a text operand leaves the sum to the compiled sequence
        {"-> string\nvar t: string := \"ab\"\nvar n: integer := 12\nt := t + n\nreturn t\n",
         {},
         2,
         T::kindString,
         "ab12"},
        {"-> string\nvar a: string := \"y\"\nreturn a + \"x\"\n", {}, 1, T::kindString, "yx"},
        // the integer difference wraps
        {"-> integer\nvar a: integer := 2147483647\nvar b: integer := -2\nvar c: integer\n"
         "c := b - a\nreturn c\n",
         {},
         2,
         T::kindInteger,
         "2147483647"},
        // the integer sum with a constant stored into another local wraps as well
        {"-> integer\nvar a: integer := 2147483647\nvar b: integer\nb := a + 1\nreturn b\n",
         {},
         2,
         T::kindInteger,
         "-2147483648"},
        // a loop downwards with the counter in a local
        {"-> integer\nvar s: integer := 0\nvar i: integer\nfor i := 10 downto 1 loop\n"
         "\ts := s - i\nnext\nreturn s\n",
         {},
         3,
         T::kindInteger,
         "-55"},
        // comparisons of a real with constants, and of two integers, then the jump
        {"param n: real -> integer\nif n < 2 then\n\treturn 1\nend\nif n >= 3 then\n\treturn 3\n"
         "end\nreturn 2\n",
         {1.5},
         2,
         T::kindInteger,
         "1"},
        {"param n: real -> integer\nif n < 2 then\n\treturn 1\nend\nif n >= 3 then\n\treturn 3\n"
         "end\nreturn 2\n",
         {2.5},
         2,
         T::kindInteger,
         "2"},
        {"param n: real -> integer\nif n < 2 then\n\treturn 1\nend\nif n >= 3 then\n\treturn 3\n"
         "end\nreturn 2\n",
         {3},
         2,
         T::kindInteger,
         "3"},
        {"param a, b: integer -> boolean\nif a < b then\n\treturn true\nend\nreturn false\n",
         {4, 5},
         1,
         T::kindBoolean,
         "true"},
        {"param a, b: integer -> boolean\nif a < b then\n\treturn true\nend\nreturn false\n",
         {5, 5},
         1,
         T::kindBoolean,
         "false"},
        // a local plus a constant as an operand; an integer sum that leaves 32 bits wraps
        {"param x: integer -> integer\nreturn (x + 1) * 2\n", {20}, 2, T::kindInteger, "42"},
        {"param x: integer -> integer\nreturn x + 1\n",
         {2147483647},
         2,
         T::kindInteger,
         "-2147483648"},
        {"param x: real -> real\nreturn (x + 1) * 2\n", {0.25}, 2, T::kindReal, "2.5"},
    };
    for (const FusedCase& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_EQ(fusedCount(*m), c.fused);
        std::vector<T*> arguments;
        for (double a : c.arguments)
            arguments.push_back(a == static_cast<std::int32_t>(a)
                                    ? integerValue(static_cast<std::int32_t>(a))
                                    : realValue(a));
        RunOutcome outcome = run(*m, arguments);
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getKind(), c.kind);
        EXPECT_EQ(printed(*outcome.result), c.result);
        EXPECT_EQ(m->core().activeCount(), 0);
    }
}

// A local plus a constant as an operand leaves its sum in the frame's own record for its
// operand position, as the compiled addition does: the statement gets no temporary to give back.
TEST_F(FusedInstructionsTest, ALocalPlusAConstantTakesTheFramesOwnOperandRecord) {
    struct Case {
        const char* source;
        T* argument;
        T::Kind kind;
        const char* sum;
    };
    const Case cases[] = {
        {"param x: integer -> integer\nreturn (x + 1) * 2\n", integerValue(20), T::kindInteger,
         "21"},
        {"param x: integer -> integer\nreturn (x + 1) * 2\n", integerValue(2147483647),
         T::kindInteger, "-2147483648"},
        {"param x: real -> real\nreturn (x + 1) * 2\n", realValue(0.25), T::kindReal, "1.25"},
    };
    const OpcodeTable::Handler sum =
        OpcodeTable::instance().fusedAt(FusedInstructions::localConstantSum);
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        std::string name = "m" + std::to_string(index++);
        TestMethod* m = methodWithSource(name.c_str(), c.source);
        const std::vector<int> fused = fusedNumbers(*m);
        ASSERT_FALSE(fused.empty());
        ASSERT_EQ(fused.front(), FusedInstructions::localConstantSum);
        CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, {c.argument});
        ASSERT_FALSE(frame->failed()) << frame->errorText();
        std::uint32_t operands = frame->values().count();
        Cell* cells = m->core().code()->cells();
        std::size_t at = 0;
        while ((cells[at] & 0xFF) != FusedInstructions::localConstantSum)
            at = m->core().code()->nextInstruction(at);
        frame->setPc(cells + at + 1);

        sum(*frame);

        ASSERT_EQ(frame->values().count(), operands + 1);
        const T* top = frame->values().top();
        EXPECT_TRUE(frame->ownsOperand(top));
        EXPECT_EQ(frame->temporaries().count(), 0u);
        EXPECT_EQ(top->getKind(), c.kind);
        EXPECT_EQ(printed(*top), c.sum);
        Interpreter::releaseFrame(frame);
        EXPECT_EQ(m->core().activeCount(), 0);
    }
}

// Recursive calls take their computed arguments from the fused sum and store the result of
// their own sum before the return.
TEST_F(FusedInstructionsTest, RecursiveCallsOnFusedArgumentsAndResults) {
    TestMethod* fib = methodWithSource("fib", "param n: integer -> integer\nif n < 2 then\n"
                                              "\treturn n\nend\nreturn fib(n - 1) + fib(n - 2)\n");
    EXPECT_EQ(fusedCount(*fib), 7);
    RunOutcome outcome = run(*fib, {integerValue(20)});
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getInteger(), 6765);
    EXPECT_EQ(fib->core().activeCount(), 0);
}

int statementEnds = 0;

void countStatementEnd(CallFrame& frame) {
    ++statementEnds;
    frame.releaseTemporaries();
}

void FusedInstructionsTest::expectFusedAsCompiled(TestMethod& m, const char* result) {
    OpcodeTable& table = OpcodeTable::instance();
    OpcodeTable::Handler plain = table.at(Opcode::EndStatement);
    RunOutcome fused = run(m);
    table.switchEntry(Opcode::EndStatement, &countStatementEnd);
    RunOutcome compiled = run(m);
    table.switchEntry(Opcode::EndStatement, plain);
    ASSERT_EQ(fused.result == nullptr, compiled.result == nullptr) << fused.error;
    EXPECT_EQ(fused.error, compiled.error);
    if (result) {
        ASSERT_NE(fused.result, nullptr) << fused.error;
        EXPECT_EQ(printed(*fused.result), result);
        EXPECT_EQ(printed(*compiled.result), result);
    } else {
        EXPECT_FALSE(fused.error.empty());
    }
}

// The sum loop passes two statement ends before the loop, two in each pass and one after it.
TEST_F(FusedInstructionsTest, VariantsAndBreakpointsSeeEveryStatementEnd) {
    TestMethod* m =
        methodWithSource("m", "-> integer\nvar s: integer := 0\nfor var i := 1 to 10 loop\n"
                              "\ts := s + i\nnext\nreturn s\n");
    ASSERT_EQ(fusedCount(*m), 3);
    OpcodeTable& table = OpcodeTable::instance();
    OpcodeTable::Handler plain = table.at(Opcode::EndStatement);

    statementEnds = 0;
    table.switchEntry(Opcode::EndStatement, &countStatementEnd);
    EXPECT_FALSE(table.variantsOff());
    RunOutcome counted = run(*m);
    table.switchEntry(Opcode::EndStatement, plain);
    EXPECT_TRUE(table.variantsOff());
    ASSERT_NE(counted.result, nullptr) << counted.error;
    EXPECT_EQ(counted.result->getInteger(), 55);
    EXPECT_EQ(statementEnds, 2 + 2 * 10 + 1);

    // A breakpoint marks the statement end before the loop's body; the fused loop and sum
    // leave it to the dispatch loop, which runs the marker's entry in every pass.
    OpcodeTable::Handler halt = table.at(Opcode::EndStatementHalt);
    Cell& body = statementEnd(*m, 2);
    body = (body & ~Cell{0xFF}) | static_cast<Cell>(Opcode::EndStatementHalt);
    statementEnds = 0;
    table.switchEntry(Opcode::EndStatementHalt, &countStatementEnd);
    EXPECT_TRUE(table.variantsOff());
    RunOutcome halted = run(*m);
    table.switchEntry(Opcode::EndStatementHalt, halt);
    ASSERT_NE(halted.result, nullptr) << halted.error;
    EXPECT_EQ(halted.result->getInteger(), 55);
    EXPECT_EQ(statementEnds, 10);
}

using F = FusedInstructions;

// The fused comparisons the cases meet, each with its jump when false, written out rather than
// worked out as the compiler does, so that a wrong offset there fails.
constexpr int lessConstantJump = F::localConstantJumpFirst;
constexpr int greaterConstantJump = F::localConstantJumpFirst + 2;
constexpr int greaterOrEqualConstantJump = F::localConstantJumpFirst + 3;
constexpr int lessOrEqualConstantJump = F::localConstantJumpFirst + 1;
constexpr int notEqualConstantJump = F::localConstantJumpFirst + 4;
constexpr int equalConstantJump = F::localConstantJumpFirst + 5;
constexpr int lessLocalJump = F::localLocalJumpFirst;
constexpr int greaterLocalJump = F::localLocalJumpFirst + 2;

struct LoopBodyCase {
    const char* source;
    // The fused instructions of the code, in their order: the store behind a loop step or jump
    // is among them unless it is an increment, which has an instruction of its own.
    std::vector<int> fused;
    const char* result; // printed; null when the run fails
};

// A fused loop step, or a fused comparison with its jump, runs an integer store into a local
// that follows it at once; the run gives what the compiled code gives (run while a variant holds
// the statement end), for every kind of loop and store, bodies that go on behind the store,
// other kinds and failures.
TEST_F(FusedInstructionsTest, StoresBehindLoopStepsAndJumpsRunAsCompiled) {
    const std::vector<LoopBodyCase> cases = {
        {"-> integer\nvar s: integer\nfor var i := 1 to 10 loop\n\ts := s + i\nnext\nreturn s\n",
         {F::localSumStore, F::loopUp, F::copyLocalReturn},
         "55"},
        {"-> integer\nvar s: integer\nfor var i := 10 downto 1 loop\n\ts := s - i\nnext\n"
         "return s\n",
         {F::localDifferenceStore, F::loopDown, F::copyLocalReturn},
         "-55"},
        {"-> integer\nvar s: integer\nvar i: integer\nfor i := 1 to 10 loop\n\ts := s + 3\nnext\n"
         "return s * 100 + i\n",
         {F::loopUpLocal, F::storeLocalReturn},
         "3010"},
        // the sum wraps in the pass that leaves 32 bits
        {"-> integer\nvar s: integer := 2147483600\nvar i: integer\nfor i := 10 downto 1 loop\n"
         "\ts := s + i\nnext\nreturn s\n",
         {F::localSumStore, F::loopDownLocal, F::copyLocalReturn},
         "-2147483641"},
        // the body changes the counter the step reads next
        {"-> integer\nvar n: integer\nvar i: integer\nfor i := 1 to 10 loop\n\ti := i + 2\n"
         "\tn := n + 1\nnext\nreturn n * 100 + i\n",
         {F::loopUpLocal, F::storeLocalReturn},
         "412"},
        // statements behind the store, a loop left from the body, nested loops
        {"-> integer\nvar s, t: integer\nfor var i := 1 to 10 loop\n\ts := s + i\n\tt := t - s\n"
         "next\nreturn t\n",
         {F::localSumStore, F::localDifferenceStore, F::loopUp, F::copyLocalReturn},
         "-220"},
        {"-> integer\nvar s: integer\nfor var i := 1 to 10 loop\n\ts := s + i\n\tif s > 20 then\n"
         "\t\texitloop\n\tend\nnext\nreturn s\n",
         {F::localSumStore, greaterConstantJump, F::loopUp, F::copyLocalReturn},
         "21"},
        {"-> integer\nvar s: integer\nfor var i := 1 to 4 loop\n\tfor var j := i to 4 loop\n"
         "\t\ts := s + j\n\tnext\nnext\nreturn s\n",
         {F::localSumStore, F::loopUp, F::loopUp, F::copyLocalReturn},
         "30"},
        // a real target, a real operand: the store as compiled
        {"-> real\nvar s: real := 0.5\nfor var i := 1 to 10 loop\n\ts := s + i\nnext\nreturn s\n",
         {F::localSumStore, F::loopUp, F::copyLocalReturn},
         "55.5"},
        {"-> real\nvar s: integer\nvar r: real := 0.5\nfor var i := 1 to 3 loop\n\ts := r + i\n"
         "next\nreturn s\n",
         {F::localSumStore, F::loopUp, F::copyLocalReturn},
         "3"},
        {"-> integer\nvar s: integer\nvar r: real := 2.75\nfor var i := 1 to 3 loop\n\ts := i + r\n"
         "next\nreturn s\n",
         {F::localSumStore, F::loopUp, F::copyLocalReturn},
         "5"},
        // compound assignments of locals, wrapping, and increments
        {"-> integer\nvar s: integer\nfor var i := 1 to 10 loop\n\ts += i\nnext\nreturn s\n",
         {F::localAddAssign, F::loopUp, F::copyLocalReturn},
         "55"},
        {"-> integer\nvar s: integer := -2147483600\nvar i: integer\nfor i := 10 downto 1 loop\n"
         "\ts -= i\nnext\nreturn s\n",
         {F::localSubtractAssign, F::loopDownLocal, F::copyLocalReturn},
         "2147483641"},
        {"-> integer\nvar n: integer\nfor var i := 1 to 10 loop\n\tn := n + 1\nnext\nreturn n\n",
         {F::loopUp, F::copyLocalReturn},
         "10"},
        {"-> integer\nvar a: integer := 2147483647\nvar b: integer := 1\na += b\nreturn a\n",
         {F::localAddAssign, F::copyLocalReturn},
         "-2147483648"},
        // while and repeat loops: the comparison runs the store where the loop goes on
        {"-> integer\nvar s, i, n: integer\nn := 100\nwhile i < n loop\n\ts := s + i\n"
         "\ti := i + 1\nend\nreturn s\n",
         {lessLocalJump, F::localSumStore, F::jump, F::copyLocalReturn},
         "4950"},
        {"-> integer\nvar s, i: integer\nwhile i < 100 loop\n\ts += i\n\ti += 1\nend\nreturn s\n",
         {lessConstantJump, F::localAddAssign, F::jump, F::copyLocalReturn},
         "4950"},
        {"-> integer\nvar s, i: integer\nrepeat\n\ts := s + i\n\ti += 1\nuntil i >= 100\nreturn "
         "s\n",
         {F::localSumStore, greaterOrEqualConstantJump, F::copyLocalReturn},
         "4950"},
        {"-> integer\nvar s: integer\nvar n: integer := 2\nif n < 3 then\n\ts -= n\nend\nreturn "
         "s\n",
         {lessConstantJump, F::localSubtractAssign, F::copyLocalReturn},
         "-2"},
        {"-> integer\nvar s, i: integer\nwhile i <= 9 loop\n\ts += i\n\ti += 1\nend\nreturn s\n",
         {lessOrEqualConstantJump, F::localAddAssign, F::jump, F::copyLocalReturn},
         "45"},
        {"-> integer\nvar s: integer\nvar n: integer := 2\nif n /= 3 then\n\ts -= n\nend\nreturn "
         "s\n",
         {notEqualConstantJump, F::localSubtractAssign, F::copyLocalReturn},
         "-2"},
        {"-> integer\nvar s: integer\nvar n: integer := 2\nif n = 2 then\n\ts -= n\nend\nreturn "
         "s\n",
         {equalConstantJump, F::localSubtractAssign, F::copyLocalReturn},
         "-2"},
        {"-> integer\nvar s, i, n: integer\nn := 10\nwhile n > i loop\n\ts += i\n\ti += 1\nend\n"
         "return s\n",
         {greaterLocalJump, F::localAddAssign, F::jump, F::copyLocalReturn},
         "45"},
        // every other store behind a comparison's jump: a difference, a sum with a constant, an
        // increment; and a body whose first statement is none of them
        {"-> integer\nvar d, i: integer\nwhile i < 10 loop\n\td := d - i\n\ti := i + 1\nend\n"
         "return d\n",
         {lessConstantJump, F::localDifferenceStore, F::jump, F::copyLocalReturn},
         "-45"},
        {"-> integer\nvar t, i: integer\nwhile i < 10 loop\n\tt := i + 5\n\ti += 1\nend\n"
         "return t * 100 + i\n",
         {lessConstantJump, F::localConstantSumStore, F::jump, F::storeLocalReturn},
         "1410"},
        {"-> integer\nvar i, n: integer\nwhile n < 10 loop\n\tn := n + 1\n\ti := i + 2\nend\n"
         "return i\n",
         {lessConstantJump, F::jump, F::copyLocalReturn},
         "20"},
        {"-> integer\nvar s, i: integer\nwhile i < 10 loop\n\ts := s * 2 + i\n\ti += 1\nend\n"
         "return s\n",
         {lessConstantJump, F::jump, F::copyLocalReturn},
         "1013"},
        // a store of other kinds behind a comparison's jump runs as compiled
        {"-> integer\nvar s, i: integer\nvar r: real := 2.5\nwhile i < 4 loop\n\ts += r\n"
         "\ti += 1\nend\nreturn s\n",
         {lessConstantJump, F::localAddAssign, F::jump, F::copyLocalReturn},
         "8"},
        {"-> string\nvar t: string := \"a\"\nvar i, n: integer\nn := 3\nwhile i < n loop\n"
         "\tt := t + i\n\ti += 1\nend\nreturn t\n",
         {lessLocalJump, F::localSumStore, F::jump, F::copyLocalReturn},
         "a012"},
        // other kinds: a real operand truncated into an integer, a text, an integer overflow
        {"-> integer\nvar s: integer\nvar r: real := 2.75\nfor var i := 1 to 4 loop\n\ts += r\n"
         "next\nreturn s\n",
         {F::localAddAssign, F::loopUp, F::copyLocalReturn},
         "8"},
        {"-> string\nvar t: string := \"ab\"\nvar n: integer := 12\nt += n\nreturn t\n",
         {F::localAddAssign, F::copyLocalReturn},
         "ab12"},
        {"-> integer\nvar s: integer\nvar r: real := 3e10\nfor var i := 1 to 4 loop\n\ts += r\n"
         "next\nreturn s\n",
         {F::localAddAssign, F::loopUp, F::copyLocalReturn},
         nullptr},
        // a statement behind the store fails in the third pass
        {"-> integer\nvar s, z: integer\nfor var i := 1 to 10 loop\n\ts := s + i\n"
         "\tz := s div (3 - i)\nnext\nreturn s\n",
         {F::localSumStore, F::loopUp, F::copyLocalReturn},
         nullptr},
    };
    for (const LoopBodyCase& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_EQ(fusedNumbers(*m), c.fused);
        expectFusedAsCompiled(*m, c.result);
        EXPECT_EQ(m->core().activeCount(), 0);
        m->destroyNow();
    }
}

struct MarkedLoopCase {
    const char* source;
    int fused;
    std::vector<int> marked; // statement ends before and behind the store
    std::int32_t result;
};

// A breakpoint on the store's line or on the line behind it stops the store from running with
// the loop step or the comparison before it: the dispatch loop runs the marker's entry in every
// pass.
TEST_F(FusedInstructionsTest, BreakpointsAroundAStoreMeetEveryPass) {
    const std::vector<MarkedLoopCase> cases = {
        {"-> integer\nvar s: integer := 0\nfor var i := 1 to 10 loop\n\ts := s + i\nnext\n"
         "return s\n",
         3,
         {2, 3},
         55},
        {"-> integer\nvar s: integer := 0\nvar i: integer\nfor i := 1 to 10 loop\n"
         "\ts := s + i\nnext\nreturn s\n",
         3,
         {2, 3},
         55},
        {"-> integer\nvar s: integer\nfor var i := 1 to 10 loop\n\ts += i\nnext\nreturn s\n",
         3,
         {1, 2},
         55},
        {"-> integer\nvar s, i: integer\nwhile i < 10 loop\n\ts := s + i\n\ti := i + 1\nend\n"
         "return s\n",
         4,
         {1, 2},
         45},
    };
    OpcodeTable& table = OpcodeTable::instance();
    OpcodeTable::Handler halt = table.at(Opcode::EndStatementHalt);
    for (const MarkedLoopCase& c : cases) {
        for (int marked : c.marked) {
            SCOPED_TRACE(std::string(c.source) + " statement end " + std::to_string(marked));
            TestMethod* m = methodWithSource("m", c.source);
            ASSERT_EQ(fusedCount(*m), c.fused);
            Cell& end = statementEnd(*m, marked);
            end = (end & ~Cell{0xFF}) | static_cast<Cell>(Opcode::EndStatementHalt);
            statementEnds = 0;
            table.switchEntry(Opcode::EndStatementHalt, &countStatementEnd);
            RunOutcome outcome = run(*m);
            table.switchEntry(Opcode::EndStatementHalt, halt);
            ASSERT_NE(outcome.result, nullptr) << outcome.error;
            EXPECT_EQ(outcome.result->getInteger(), c.result);
            EXPECT_EQ(statementEnds, 10);
            m->destroyNow();
        }
    }
}

// A call from code starts behind the statement end at the top of the method, unless it is a
// breakpoint's marker: each call of the method meets that one.
// Also where the callee starts with a test that a call runs at once without a breakpoint.
TEST_F(FusedInstructionsTest, CallsMeetABreakpointAtTheFirstStatement) {
    for (const char* callee : {"param x: integer -> integer\nreturn x + 1\n",
                               "param x: integer -> integer\nif x < 0 then\n\treturn 0\nend\n"
                               "return x + 1\n"}) {
        SCOPED_TRACE(callee);
        TestMethod* f = methodWithSource("f", callee);
        TestMethod* m =
            methodWithSource("m", "-> integer\nvar s: integer := 0\nfor var i := 1 to 3 loop\n"
                                  "\ts := f(s)\nnext\nreturn s\n");
        fusedCount(*f);
        fusedCount(*m);
        OpcodeTable& table = OpcodeTable::instance();
        Cell& first = statementEnd(*f, 0);
        ASSERT_EQ(&first, f->core().code()->cells());
        first = (first & ~Cell{0xFF}) | static_cast<Cell>(Opcode::EndStatementHalt);
        OpcodeTable::Handler halt = table.at(Opcode::EndStatementHalt);
        statementEnds = 0;
        table.switchEntry(Opcode::EndStatementHalt, &countStatementEnd);
        RunOutcome outcome = run(*m);
        table.switchEntry(Opcode::EndStatementHalt, halt);
        ASSERT_NE(outcome.result, nullptr) << outcome.error;
        EXPECT_EQ(outcome.result->getInteger(), 3);
        EXPECT_EQ(statementEnds, 3);
        f->destroyNow();
        m->destroyNow();
    }
}

struct FusedCallCase {
    const char* callee; // the method "f"
    const char* caller;
    int fused;          // of the caller
    const char* result; // printed; null when the call fails
};

// A method named in the location and called with a local or a local plus a constant starts at
// once; the run gives what the compiled sequence gives (run while a variant holds the statement
// end), results, by-reference bindings and refusals alike.
TEST_F(FusedInstructionsTest, CallsWithALocalArgumentBindAsTheCompiledCall) {
    const std::vector<FusedCallCase> cases = {
        {"param x: integer -> integer\nreturn x * 3\n",
         "-> integer\nvar a: integer := 7\nreturn f(a)\n", 2, "21"},
        {"param x: integer -> integer\nreturn x * 3\n",
         "-> integer\nvar a: integer := 7\nreturn f(a + 2)\n", 3, "27"},
        // an integer sum that leaves 32 bits wraps before the binding
        {"param x: integer -> integer\nreturn x\n",
         "-> integer\nvar a: integer := 2147483647\nreturn f(a + 1)\n", 3, "-2147483648"},
        // a real argument is converted to the integer parameter
        {"param x: integer -> integer\nreturn x\n",
         "-> integer\nvar r: real := 2.25\nreturn f(r + 1)\n", 3, "3"},
        {"param x: real -> real\nreturn x * 2\n", "-> real\nvar i: integer := 3\nreturn f(i + 1)\n",
         3, "8"},
        // a text plus a number is no plain sum: the compiled sequence runs
        {"param t: string -> string\nreturn t + \"!\"\n",
         "-> string\nvar t: string := \"ab\"\nreturn f(t + 1)\n", 3, "ab1!"},
        // the local itself is passed by reference: the callee's change is the caller's
        {"param byref a: integer\na := a + 5\n",
         "-> integer\nvar a: integer := 1\nf(a)\nf(a)\nreturn a\n", 3, "11"},
        // a sum cannot be passed by reference; a number cannot go to a text by reference
        {"param byref a: integer\na := a + 5\n",
         "-> integer\nvar a: integer := 1\nf(a + 1)\nreturn a\n", 3, nullptr},
        {"param byref a: string\na := \"x\"\n", "-> integer\nvar i: integer\nf(i)\nreturn i\n", 2,
         nullptr},
        // a missing argument takes its default; a text to an integer parameter is refused
        {"param a: integer, b: integer := 2 -> integer\nreturn a * b\n",
         "-> integer\nvar a: integer := 5\nreturn f(a + 1)\n", 3, "12"},
        {"param x: integer -> integer\nreturn x\n",
         "-> integer\nvar t: string := \"a\"\nreturn f(t)\n", 2, nullptr},
        // a name that finds no method
        {"param x: integer -> integer\nreturn x\n",
         "-> integer\nvar a: integer := 1\nreturn g(a)\n", 2, nullptr},
        // a call's result assigned to is refused as compiled
        {"param x: integer -> integer\nreturn x\n",
         "-> integer\nvar a: integer := 1\nf(a) := 3\nreturn a\n", 2, nullptr},
        // a callee that starts with a test of a local against a constant runs it at once: the
        // test's either way, and the store behind it
        {"param x: integer -> integer\nif x < 2 then\n\treturn 10\nend\nreturn x\n",
         "-> integer\nvar a: integer := 1\nreturn f(a) * 100 + f(a + 4)\n", 4, "1005"},
        {"param x: integer -> integer\nif x >= 3 then\n\tx := x + 4\nend\nreturn x\n",
         "-> integer\nvar a: integer := 2\nreturn f(a + 1) * 100 + f(a - 2)\n", 5, "700"},
        {"param x: integer, y: integer := 4 -> integer\nif x = y then\n\treturn 0\nend\n"
         "return y\n",
         "-> integer\nvar a: integer := 4\nreturn f(a - 1) * 10 + f(a)\n", 4, "40"},
        // a callee that starts with an integer store or returns a sum runs it at once too
        {"param x: integer -> integer\nreturn x + 1\n",
         "-> integer\nvar s: integer\nfor var i := 1 to 5 loop\n\ts := f(s)\nnext\nreturn s\n", 3,
         "5"},
        {"param x: integer -> integer\nvar y, z: integer\ny := x - 3\nz := y + y\nreturn z\n",
         "-> integer\nvar a: integer := 10\nreturn f(a) + f(a + 1)\n", 4, "30"},
        {"param x: real -> real\nif x > 2 then\n\treturn x * 2\nend\nreturn x\n",
         "-> real\nvar i: integer := 3\nreturn f(i) + f(i - 2) / 10\n", 4, "6.1"},
        // a loop's counter passed by reference stays an integer, on the stack or in a local:
        // a text or void is refused before the next step reads the counter, a real truncated,
        // and the loop steps on from the value
        {"param byref x: any\nx := \"ab\"\n",
         "-> integer\nvar n: integer\nfor var i := 1 to 3 loop\n\tf(i)\n\tn := n + 1\nnext\n"
         "return n\n",
         3, nullptr},
        {"param byref x: any\nx := void\n",
         "-> integer\nvar n: integer\nfor var i := 1 to 3 loop\n\tf(i)\n\tn := n + 1\nnext\n"
         "return n\n",
         3, nullptr},
        {"param byref x: any\nx := x + 1.75\n",
         "-> integer\nvar n: integer\nfor var i := 1 to 9 loop\n\tf(i)\n\tn := n + i\nnext\n"
         "return n\n",
         4, "30"},
        {"param byref x: any\nx := \"ab\"\n",
         "-> integer\nvar n, i: integer\nfor i := 1 to 3 loop\n\tf(i)\n\tn := n + 1\nnext\n"
         "return n\n",
         3, nullptr},
        {"param byref x: any\nx := x + 1.75\n",
         "-> integer\nvar n, i: integer\nfor i := 1 to 9 loop\n\tf(i)\n\tn := n + i\nnext\n"
         "return n * 100 + i\n",
         4, "3010"},
    };
    for (const FusedCallCase& c : cases) {
        SCOPED_TRACE(c.caller);
        TestMethod* f = methodWithSource("f", c.callee);
        TestMethod* m = methodWithSource("m", c.caller);
        EXPECT_EQ(fusedCount(*m), c.fused);
        expectFusedAsCompiled(*m, c.result);
        EXPECT_EQ(f->core().activeCount(), 0);
        EXPECT_EQ(m->core().activeCount(), 0);
        f->destroyNow();
        m->destroyNow();
    }
}

// A member of a local called with one local argument asks the member's object at once; the run
// gives what the compiled sequence gives, results and refusals alike.
TEST_F(FusedInstructionsTest, MemberCallsOfALocalAskTheObjectAsTheCompiledCall) {
    struct Case {
        const char* source;
        int fused;
        const char* result; // printed; null when the call fails
    };
    const Case cases[] = {
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 4\nl.append(i)\n"
         "i := 7\nl.append(i)\nvar r: integer := 2\nreturn l.read(r) * 10 + l.Dim\n",
         4, "72"},
        // the same member in a loop, on a counter
        {"-> integer\nvar l: list[integer]\nl.create\nfor var i := 1 to 5 loop\n\tl.append(i)\n"
         "next\nvar s: integer\nfor var j := 1 to 5 loop\n\ts := s + l.read(j)\nnext\nreturn s\n",
         5, "15"},
        // refusals: a value of another type, a row beyond the entries, a variable without a list,
        // a value with no members
        {"-> integer\nvar l: list[integer]\nl.create\nvar t: string := \"a\"\nl.append(t)\n"
         "return 1\n",
         1, nullptr},
        {"-> integer\nvar l: list[integer]\nl.create\nvar r: integer := 3\nreturn l.read(r)\n", 2,
         nullptr},
        {"-> integer\nvar l: list[integer]\nvar i: integer := 1\nl.append(i)\nreturn 1\n", 1,
         nullptr},
        {"-> integer\nvar t: string := \"ab\"\nvar i: integer := 1\nreturn t.read(i)\n", 2,
         nullptr},
        // the list answers its own members: texts, removals, the cursor, German names, a stack
        // and a full one, an index of another type and a row below the first
        {"-> string\nvar l: list[string]\nl.create\nvar t: string := \"ab\"\nl.append(t)\n"
         "var r: integer := 1\nreturn l.read(r) + l.read(r)\n",
         4, "abab"},
        {"-> integer\nvar l: list[integer]\nl.create\nfor var i := 1 to 3 loop\n\tl.anhängen(i)\n"
         "next\nvar r: integer := 2\nvar x: integer := l.remove(r)\n"
         "return x * 100 + l.lesen(r) * 10 + l.Dim\n",
         5, "232"},
        {"-> boolean\nvar l: list[integer]\nl.create\nvar i: integer := 1\nl.append(i)\n"
         "var r: integer\nreturn l.setCursor(i) and not l.setCursor(r)\n",
         4, "true"},
        {"-> integer\nvar s: stack[integer]\ns.create\nfor var i := 1 to 3 loop\n\ts.push(i)\n"
         "next\nreturn s.pop * 10 + s.top\n",
         3, "32"},
        {"-> integer\nvar s: stack[integer]\ns.create(1)\nvar i: integer := 1\ns.push(i)\n"
         "s.push(i)\nreturn 1\n",
         2, nullptr},
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 1\nl.append(i)\n"
         "var t: string := \"1\"\nreturn l.read(t)\n",
         3, nullptr},
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 1\nl.append(i)\n"
         "var r: integer\nreturn l.read(r)\n",
         3, nullptr},
        // a real row and a real entry, converted by the member
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 4\nl.append(i)\n"
         "var x: real := 7.75\nl.append(x)\nx := 2.5\nreturn l.read(x)\n",
         4, "7"},
        // a list retyped after an entry refuses the kind its old type took
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 1\nl.append(i)\n"
         "l.DataType := \"string\"\nl.append(i)\nreturn 1\n",
         2, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_EQ(fusedCount(*m), c.fused);
        expectFusedAsCompiled(*m, c.result);
        EXPECT_EQ(m->core().activeCount(), 0);
        m->destroyNow();
    }
}

// One call site finds its member once, for the kind of list and of argument it meets: another
// kind of list behind the same name, or another kind of argument, is judged anew.
TEST_F(FusedInstructionsTest, AMemberCallSiteJudgesEachKindOfListAndArgumentAnew) {
    struct Case {
        const char* callee; // "f", whose member call is the site
        const char* caller;
        const char* result; // printed; null when the second call fails
    };
    const Case cases[] = {
        // "lesen" reads a row of a list; on a stack it is the top, which takes no argument
        {"param l: any, r: integer -> integer\nreturn l.lesen(r)\n",
         "-> integer\nvar l: list[integer]\nl.create\nvar s: stack[integer]\ns.create\n"
         "var i: integer := 4\nl.append(i)\ns.push(i)\nreturn f(l, 1) + f(s, 1)\n",
         nullptr},
        // the member found once reads each row the site asks for
        {"param l: any, r: integer -> integer\nreturn l.lesen(r)\n",
         "-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 4\nl.append(i)\n"
         "i := 7\nl.append(i)\nreturn f(l, 1) * 10 + f(l, 2)\n",
         "47"},
        // a row given as a text is refused by the member's check, after an integer was taken
        {"param l: any, r: any -> boolean\nreturn l.setCursor(r)\n",
         "-> boolean\nvar l: list[integer]\nl.create\nvar i: integer := 4\nl.append(i)\n"
         "return f(l, 1) and f(l, \"1\")\n",
         nullptr},
        {"param l: any, r: any -> boolean\nreturn l.setCursor(r)\n",
         "-> boolean\nvar l: list[integer]\nl.create\nvar i: integer := 4\nl.append(i)\n"
         "return f(l, 1) and not f(l, 0)\n",
         "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caller);
        TestMethod* f = methodWithSource("f", c.callee);
        TestMethod* m = methodWithSource("m", c.caller);
        EXPECT_EQ(fusedCount(*f), 2); // the member call and the return of its answer
        expectFusedAsCompiled(*m, c.result);
        m->destroyNow();
        f->destroyNow();
    }
}

// A number that a member call or a cell read answers goes straight into the sum when an addition
// of plain numbers follows; every other operation or operand takes it from the stack.
TEST_F(FusedInstructionsTest, AnAnswerAddedAtOnceGivesTheCompiledResult) {
    struct Case {
        const char* operation; // on the list l = (4, 7), r = 2, and the table t
        const char* result;
    };
    const Case cases[] = {
        {"var s: integer := 10\ns := s + l.read(r)\nreturn s", "17"},
        {"var s: integer := 10\nreturn s - l.read(r)", "3"},
        {"return 2 * l.read(r)", "14"},
        {"var x: real := 0.5\nreturn x + l.read(r)", "7.5"},
        {"var w: string := \"n\"\nreturn w + l.read(r)", "n7"},
        {"var s: integer := 2147483647\nreturn s + l.read(r)", "-2147483642"},
        {"return 100 + t[1, r] + t[2, r]", "102.5"},
        {"return l.read(r) + t[2, r]", "6.5"},
        {"var s: integer := 1\nreturn s + t[1, r] * 2", "7"},
        {"var s: integer := 4\nreturn s * 2 + t[1, r]", "11"},
        {"var s: integer := 2147483647\ns := s + t[1, r]\nreturn s", "-2147483646"},
        {"var x: real := 0.5\nx := x + t[1, r]\nreturn x", "3.5"},
        {"var b: boolean := true\nreturn b + t[1, r]", nullptr},
        {"var x: real\nvar s: integer := 1\nx := s + t[1, r]\nreturn isReal(x)", "true"},
        {"var k: integer\nvar x: real := 0.5\nk := x + t[1, r]\nreturn k", "3"},
        // a truth value takes no number
        {"var b: boolean := true\nreturn b + l.read(r)", nullptr},
        // the sum stored into a local as the store converts it
        {"var x: real\nx := l.read(r) + l.read(r)\nreturn x", "14"},
        {"var s: integer := 2147483647\ns := s + l.read(r)\nreturn s", "-2147483642"},
        {"var x: real\nvar s: integer := 1\nx := s + l.read(r)\nreturn isReal(x)", "true"},
        {"var k: integer\nvar x: real := 0.5\nk := x + l.read(r)\nreturn k", "7"},
        {"var w: string\nvar s: integer := 1\nw := s + l.read(r)\nreturn w", nullptr},
    };
    for (const Case& c : cases) {
        std::string source =
            std::string("-> any\nvar l: list[integer]\nl.create\nvar i: integer := 4\n"
                        "l.append(i)\ni := 7\nl.append(i)\nvar r: integer := 2\n"
                        "var t: table[integer, real]\nt.create\nt[1, r] := 3\n"
                        "t[2, r] := -0.5\n") +
            c.operation + "\n";
        SCOPED_TRACE(source);
        TestMethod* m = methodWithSource("m", source);
        EXPECT_GT(fusedCount(*m), 0);
        expectFusedAsCompiled(*m, c.result);
        m->destroyNow();
    }
}

// A cell of a local list by two indexes, each a local or a constant, is read or assigned at once;
// the run gives what the compiled sequence gives, results and refusals alike.
TEST_F(FusedInstructionsTest, CellsOfALocalListAreReachedAsThroughTheirReference) {
    struct Case {
        const char* source;
        int fused;
        const char* result; // printed; null when the access fails
    };
    const Case cases[] = {
        {"-> integer\nvar t: table[integer, integer]\nt.create\nvar i: integer := 2\n"
         "t[1, i] := 5\nt[2, i] := i + 1\nreturn t[1, i] * 10 + t[2, i]\n",
         6, "53"},
        {"-> string\nvar t: table[string]\nt.create\nvar c, r: integer := 1\nvar s: string := "
         "\"a\"\n"
         "t[c, r] := s + \"b\"\nt[c, 2] := \"c\"\nreturn t[c, r] + t[1, 2]\n",
         5, "abc"},
        // numbers read go into the frame's own operands while it has them, then into
        // temporaries; reals, and an empty cell read as void
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := 1\nt[1, i] := 2\n"
         "return t[1, i] + (t[1, i] * (t[1, i] - (t[1, i] - (t[1, i] + t[1, i]))))\n",
         8, "10"},
        {"-> real\nvar t: table[real]\nt.create\nvar i: integer := 1\nvar r: real := 0.25\n"
         "t[1, i] := r\nreturn t[1, i] * 2 + t[1, 1]\n",
         4, "0.75"},
        {"-> string\nvar t: table[string]\nt.create\nvar i: integer := 2\nvar s: string := \"a\"\n"
         "t[1, 1] := s\nreturn t[1, i] + t[1, 1]\n",
         4, "a"},
        // a compound assignment reads and writes through the compiled reference
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := 1\nt[1, i] := 4\n"
         "t[1, i] += 3\nreturn t[1, i]\n",
         3, "7"},
        // a real converted into an integer column, a row past the used area
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := 1\nvar x: real := 2.75\n"
         "t[1, i] := x\nreturn t[1, i]\n",
         3, "2"},
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := 9\nt[1, 1] := 3\n"
         "return t[1, 1] + t[1, i]\n",
         4, "3"},
        // an array is indexed as compiled
        {"-> integer\nvar a: integer[3, 3]\nvar i: integer := 2\na[1, i] := 7\nreturn a[1, i]\n", 3,
         "7"},
        // refusals: a text into an integer column, a row outside the table, a variable without a
        // list, a one-column list by two indexes
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := 1\nvar s: string\n"
         "t[1, i] := s\nreturn 1\n",
         1, nullptr},
        {"-> integer\nvar t: table[integer]\nt.create\nvar i: integer := -1\nreturn t[1, i]\n", 2,
         nullptr},
        {"-> integer\nvar t: table\nvar i: integer := 1\nreturn t[1, i]\n", 2, nullptr},
        // row 0 without the index line, a row past the fixed count, a column past the bound
        {"-> integer\nvar t: table[integer]\nt.create\nvar r: integer := 0\nreturn t[1, r]\n", 2,
         nullptr},
        // row 0 holds the column names once the column index is on
        {"-> string\nvar t: table[integer]\nt.create\nt.ColumnIndex := true\nvar c: integer := 1\n"
         "var r: integer := 0\nt[c, r] := \"n\"\nt[c, 1] := 4\nreturn t[c, r] + t[1, 0]\n",
         5, "nn"},
        {"-> integer\nvar t: table[integer]\nt.create\nt.MaxYDim := 2\nvar i: integer := 3\n"
         "t[1, i] := 1\nreturn 1\n",
         1, nullptr},
        {"-> integer\nvar t: table[integer]\nt.create\nvar c: integer := 2147483647\n"
         "return t[c, 1]\n",
         2, nullptr},
        {"-> integer\nvar l: list[integer]\nl.create\nvar i: integer := 1\nl[1, i] := 3\n"
         "return 1\n",
         1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_EQ(fusedCount(*m), c.fused);
        expectFusedAsCompiled(*m, c.result);
        EXPECT_EQ(m->core().activeCount(), 0);
        m->destroyNow();
    }
}

// A cell read at a site that admits its column reads texts and reals at once as the compiled
// sequence reads them, at every pass of a loop; a format changed since the site learnt sends the
// read the whole way, with its refusal.
TEST_F(FusedInstructionsTest, AdmittedCellsOfEveryTypeAreReadAsCompiled) {
    struct Case {
        const char* source;
        const char* result; // printed; null when the read fails
    };
    // Texts read while more operands wait in the statement than the frame keeps records of its
    // own for: the deeper reads go onto the stack as temporaries.
    constexpr int nestedReads = 60;
    std::string nested = "t[1, j]";
    for (int i = 1; i < nestedReads; ++i)
        nested = "t[1, j] + (" + nested + ")";
    const std::string deepSource = "-> string\nvar t: table[string]\nt.create\nt[1, 1] := \"a\"\n"
                                   "t[1, 2] := \"b\"\nvar s: string := \"\"\n"
                                   "for var j := 1 to 2 loop\n\ts := s + (" +
                                   nested + ")\nnext\nreturn s\n";
    const std::string deepResult = std::string(nestedReads, 'a') + std::string(nestedReads, 'b');
    const Case cases[] = {
        {deepSource.c_str(), deepResult.c_str()},
        {"-> string\nvar t: table[string]\nt.create\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := \"x\" + i\nnext\nvar s: string := \"\"\nfor var j := 1 to 3 loop\n"
         "\ts := s + t[1, j]\nnext\nreturn s\n",
         "x1x2x3"},
        {"-> real\nvar t: table[real]\nt.create\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := i / 4\nnext\nvar s: real := 0\nfor var j := 1 to 3 loop\n"
         "\ts := s + t[1, j]\nnext\nreturn s\n",
         "1.5"},
        {"-> integer\nvar t: table\nt.create\nfor var r := 1 to 5 loop\n\tt[1, r] := \"x\"\n"
         "next\nt[1, 3] := \"y\"\nvar s: integer := 0\nvar i: integer := 1\n"
         "while i <= t.yDim loop\n\tif t[1, i] = \"x\" then\n\t\ts := s + i\n\tend\n"
         "\ti := i + 1\nend\nreturn s\n",
         "12"},
        {"-> string\nvar t: table[string]\nt.create\nt[1, 1] := \"a\"\nt[1, 2] := \"b\"\n"
         "var s: string := \"\"\nfor var j := 1 to 2 loop\n\ts := s + t[1, j]\n"
         "\tt.MaxYDim := 1\nnext\nreturn s\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_GT(fusedCount(*m), 0);
        expectFusedAsCompiled(*m, c.result);
        m->destroyNow();
    }
}

// A text written at once where the site admits it is stored as the compiled write stores it: empty,
// of every length around the rooms of the text blocks and far beyond, ended by a zero among its
// characters, over a text already there; a text into a column of another type goes the whole way.
TEST_F(FusedInstructionsTest, AdmittedTextWritesStoreAsCompiled) {
    struct Case {
        const char* source;
        const char* result; // printed; null when the write fails
    };
    const Case cases[] = {
        {"-> string\nvar t: table[string]\nt.create\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := \"\"\nnext\nreturn \"<\" + t[1, 2] + t[1, 3] + \">\"\n",
         "<>"},
        // lengths 1 to 70, across the rooms of 16, 32, 48 and 64 bytes and past the pooled ones
        {"-> integer\nvar t: table[string]\nt.create\nvar w: string := \"\"\n"
         "for var i := 1 to 70 loop\n\tw := w + chr(64 + i mod 26)\n\tt[1, i] := w\nnext\n"
         "var n: integer := 0\nfor var j := 1 to 70 loop\n\tn := n + strlen(t[1, j])\n"
         "\tif strlen(t[1, j]) /= j then\n\t\treturn -j\n\tend\nnext\n"
         "if t[1, 70] /= w then\n\treturn -1\nend\nreturn n\n",
         "2485"},
        {"-> string\nvar t: table[string]\nt.create\nvar w: string := \"0123456789\"\n"
         "for var k := 1 to 12 loop\n\tw := w + w\nnext\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := w + i\nnext\nreturn strRcopy(t[1, 3], 3) + strlen(t[1, 2])\n",
         "89340961"},
        // a zero code among the characters gives none: the text ends where it stood
        {"-> string\nvar t: table[string]\nt.create\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := \"a\" + chr(0) + \"b\"\nnext\nreturn t[1, 2] + strlen(t[1, 3])\n",
         "ab2"},
        {"-> string\nvar t: table[string]\nt.create\nfor var k := 1 to 3 loop\n"
         "\tfor var i := 1 to 3 loop\n\t\tt[1, i] := \"v\" + k * i\n\tnext\nnext\n"
         "return t[1, 1] + t[1, 2] + t[1, 3]\n",
         "v3v6v9"},
        {"-> string\nvar t: table\nt.create\nt[1, 1] := 5\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := \"y\" + i\nnext\nreturn t[1, 1] + t[1, 3]\n",
         nullptr},
        {"-> real\nvar t: table[real]\nt.create\nfor var i := 1 to 3 loop\n"
         "\tt[1, i] := \"2\"\nnext\nreturn t[1, 3]\n",
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource("m", c.source);
        EXPECT_GT(fusedCount(*m), 0);
        expectFusedAsCompiled(*m, c.result);
        m->destroyNow();
    }
}

// A local compared with a table's extent, by each comparison and with the jump of either sense,
// goes where the compiled test goes; a local that holds no integer, a list that is no table and
// a variable without a table run the test as compiled, with its refusal.
TEST_F(FusedInstructionsTest, ALocalTestedAgainstAnExtentGoesAsCompiled) {
    using F = FusedInstructions;
    struct Case {
        const char* test; // on t, a table of three rows and two columns, i = 1 and n = 0
        int fused;
        const char* result; // n, printed; null when the test fails
    };
    const Case cases[] = {
        {"while i <= t.YDim loop\n\tn += 1\n\ti += 1\nend", F::localExtentJumpFirst + 1, "3"},
        {"while i < t.YDim loop\n\tn += 1\n\ti += 1\nend", F::localExtentJumpFirst, "2"},
        {"while i /= t.XDim loop\n\tn += 1\n\ti += 1\nend", F::localExtentJumpFirst + 4, "1"},
        {"if i = t.XDim then\n\tn := 1\nend", F::localExtentJumpFirst + 5, "0"},
        {"if i >= t.XDim then\n\tn := 1\nend", F::localExtentJumpFirst + 3, "0"},
        {"if not (i > t.YDim) then\n\tn := 1\nend", F::localExtentJumpFirst + 6 + 2, "1"},
        {"var x: real := 3.5\nif x <= t.YDim then\n\tn := 1\nend", F::localExtentJumpFirst + 1,
         "0"},
        {"var l: list[integer]\nl.create\nwhile i <= l.YDim loop\n\ti += 1\nend",
         F::localExtentJumpFirst + 1, nullptr},
        {"var u: table\nwhile i <= u.YDim loop\n\ti += 1\nend", F::localExtentJumpFirst + 1,
         nullptr},
    };
    for (const Case& c : cases) {
        std::string source = std::string("-> integer\nvar t: table\nt.create\nt[2, 3] := \"x\"\n"
                                         "var i: integer := 1\nvar n: integer := 0\n") +
                             c.test + "\nreturn n\n";
        SCOPED_TRACE(source);
        TestMethod* m = methodWithSource("m", source);
        EXPECT_THAT(fusedNumbers(*m), testing::Contains(c.fused));
        expectFusedAsCompiled(*m, c.result);
        m->destroyNow();
    }
}

// A copy or store followed by the return is fused only when it goes into the result (slot 0): the
// fused return hands the value on from the result's record.
TEST(FusedReturnTest, OnlyAStoreIntoTheResultFusesWithTheReturn) {
    struct Case {
        const char* name;
        Opcode store;
        Cell operand;
        std::uint8_t operandKind;
        int fused;
    };
    const Case cases[] = {
        {"copy into the result", Opcode::CopyLocal, ByteCode::pairCell(1, 0), ByteCode::cellPair,
         FusedInstructions::copyLocalReturn},
        {"copy into a local", Opcode::CopyLocal, ByteCode::pairCell(0, 1), ByteCode::cellPair, 0},
        {"store into the result", Opcode::StoreLocal, ByteCode::integerCell(0),
         ByteCode::cellInteger, FusedInstructions::storeLocalReturn},
        {"store into a local", Opcode::StoreLocal, ByteCode::integerCell(2), ByteCode::cellInteger,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cell cells[] = {ByteCode::opcodeCell(c.store), c.operand,
                              ByteCode::opcodeCell(Opcode::Return),
                              ByteCode::opcodeCell(Opcode::EndOfCode)};
        const std::uint8_t kinds[] = {0, c.operandKind, 0, 0};
        const std::int64_t lines[] = {0};
        ByteCode code;
        code.setCode(cells, kinds, 4, lines, 1);
        EXPECT_EQ(FusedInstructions::fuse(code), c.fused ? 1u : 0u);
        EXPECT_EQ(static_cast<int>(code.cells()[0] & 0xFF),
                  c.fused ? c.fused : static_cast<int>(c.store));
        EXPECT_EQ(ByteCode::opcodeOf(code.cells()[0]), static_cast<int>(c.store));
    }
}

} // namespace fusedTests
} // namespace
