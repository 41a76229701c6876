/*
 * Checks the byte-code loop at two levels: the opcode table by itself, with handlers and steps
 * swapped in its entries, and whole methods run through the interpreter. The methods come from
 * script source or from cells written by hand over an empty method, which puts an instruction
 * exactly where a test wants it. A run hands back a result, an error text and whether the source
 * compiled, while printed text gathers in the fixture's console. Several tests also read the
 * core's active count, which has to be back at zero once a call has ended, whether it succeeded or
 * failed.
 */
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/FusedInstructions.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Does nothing when run; the table tests use its address to recognise an entry that has been
// replaced.
void marker(CallFrame&) {}

TEST(OpcodeTableTest, OnlyTheStatementEndsReturnsAndWakeUpsSwitch) {
    const std::vector<Opcode> switchable = {Opcode::EndStatement,
                                            Opcode::EndStatementHalt,
                                            Opcode::EndStatementAtBreakpoint,
                                            Opcode::JumpEndStatement,
                                            Opcode::Return,
                                            Opcode::ReturnFromLoop,
                                            Opcode::EndOfCode,
                                            Opcode::ContinueWithPriorityOne,
                                            Opcode::ContinueWithPriority};
    OpcodeTable table;
    int switched = 0;
    for (int i = 0; i < opcodeCount; ++i) {
        auto opcode = static_cast<Opcode>(i);
        // Read before the switch, so that a refused opcode can be shown to keep the very handler
        // it had, not just to lack the marker.
        OpcodeTable::Handler before = table.at(opcode);
        bool expected = std::find(switchable.begin(), switchable.end(), opcode) != switchable.end();
        EXPECT_EQ(table.switchEntry(opcode, &marker), expected) << i;
        EXPECT_EQ(table.at(opcode) == &marker, expected) << i;
        if (!expected) {
            EXPECT_EQ(table.at(opcode), before) << i;
        }
        switched += expected;
    }
    // Adds up the opcodes found in the list, not the answers of switchEntry. Reaching 9 shows that
    // the nine listed values are distinct and lie below opcodeCount; a value listed twice or out
    // of range would lower the sum.
    EXPECT_EQ(switched, 9);
}

TEST(OpcodeTableTest, EveryByteIndexesAnEntry) {
    OpcodeTable table;
    table.set(Opcode::Drop, &marker);
    EXPECT_EQ(table.entries()[static_cast<int>(Opcode::Drop)], &marker);
    // Runs up to entryCount rather than opcodeCount, so a byte that stands for no opcode must have
    // a handler as well. Code that calls through an entry then needs no null test.
    for (int i = 0; i < OpcodeTable::entryCount; ++i)
        EXPECT_NE(table.entries()[i], nullptr) << i;
}

// Hands back the frame and position it was given, so it makes no progress. The test below compares
// its address and does not run it.
DispatchStep markerStep(CallFrame& frame, ByteCode::Cell* pc) {
    return {&frame, pc};
}

// The loop runs a step only while its entry holds the handler made of it: a debugger variant in
// the entry, fused instructions running as compiled, or another handler set there leave the step
// out, and the loop runs what the entry holds through the frame.
TEST(OpcodeTableTest, TheLoopRunsAStepOnlyWhileItsEntryHoldsIt) {
    OpcodeTable table;
    constexpr auto drop = static_cast<std::uint8_t>(Opcode::Drop);
    constexpr auto statementEnd = static_cast<std::uint8_t>(Opcode::EndStatement);
    constexpr auto fused = static_cast<std::uint8_t>(ByteCode::firstFusedOpcode);
    table.setStep<&markerStep>(Opcode::Drop);
    table.setStep<&markerStep>(Opcode::EndStatement);
    table.setFusedStep<&markerStep>(fused);
    // Setting a step fills two places: steps() holds the step itself and entries() the runStep
    // instance made of it. Both have to agree for plain, switchable and fused instructions alike.
    for (std::uint8_t index : {drop, statementEnd, fused}) {
        EXPECT_EQ(table.steps()[index], &markerStep) << int{index};
        EXPECT_EQ(table.entries()[index], &OpcodeTable::runStep<&markerStep>) << int{index};
    }

    // The switch names one statement end, yet the fused entry loses its step too. Drop, which has
    // nothing to do with statement ends, keeps its own.
    table.switchEntry(Opcode::EndStatement, &marker);
    EXPECT_EQ(table.steps()[statementEnd], nullptr);
    EXPECT_EQ(table.steps()[fused], nullptr);
    EXPECT_EQ(table.steps()[drop], &markerStep);
    // switchEntry is given a handler, not a step. Handing it the runStep instance of the earlier
    // step is enough to bring the step back, for the statement end and for the fused instruction.
    table.switchEntry(Opcode::EndStatement, &OpcodeTable::runStep<&markerStep>);
    EXPECT_EQ(table.steps()[statementEnd], &markerStep);
    EXPECT_EQ(table.steps()[fused], &markerStep);

    // Drop is not among the opcodes switchEntry accepts, so its handler is replaced through set,
    // which must clear the step as well. A step left behind would run in place of the new handler.
    table.set(Opcode::Drop, &marker);
    EXPECT_EQ(table.steps()[drop], nullptr);
}

// Adds hand-written cells to the script fixture, for tests that need an exact sequence of
// instructions.
class InterpreterRunTest : public ScriptRunTest {
protected:
    // Replaces the method's code with the cells, each a plain cell.
    static void setCells(TestMethod& method, const std::vector<ByteCode::Cell>& cells) {
        // The kinds run parallel to the cells, one for each, so both arrays must have the same
        // length. The line table gets a single entry, 0, which is enough because no test that uses
        // this helper asks for a line number.
        std::vector<std::uint8_t> kinds(cells.size(), ByteCode::cellPlain);
        std::int64_t lineStart = 0;
        method.core().code()->setCode(cells.data(), kinds.data(), cells.size(), &lineStart, 1);
    }
};

TEST_F(InterpreterRunTest, AnInstructionWithoutHandlerFailsTheCallWithItsNumber) {
    TestMethod* m = methodWithSource("m", "");
    // The cells replace the code made from the empty source, and the run has to take them as they
    // stand. 200 lies right behind the statement end, where the loop fetches its next instruction,
    // so it is dispatched as an opcode and its number shows up in the message.
    setCells(*m, {ByteCode::opcodeCell(Opcode::EndStatement), ByteCode::Cell{200},
                  ByteCode::opcodeCell(Opcode::EndOfCode)});
    RunOutcome outcome = run(*m);
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_EQ(outcome.error, "The instruction 200 cannot be run in this version yet.");
    // A call that fails must take its activation off the core just like one that returns.
    EXPECT_EQ(m->core().activeCount(), 0);
}

TEST_F(InterpreterRunTest, AnArgumentListMarkerReachedAsAnInstructionFailsTheCall) {
    TestMethod* m = methodWithSource("m", "");
    // The marker is reached in plain sequence, with no call instruction before it that would take
    // it as the start of its arguments. It is therefore run as an instruction, and its handler
    // reports the misuse.
    setCells(*m, {ByteCode::opcodeCell(Opcode::EndStatement),
                  ByteCode::opcodeCell(Opcode::ArgumentListMarker), ByteCode::integerCell(0),
                  ByteCode::opcodeCell(Opcode::EndOfCode)});
    EXPECT_EQ(run(*m).error, "An object which is not a method was used with an argument list.");
}

TEST_F(InterpreterRunTest, NoOperationsAndSkippedCellsRunThrough) {
    TestMethod* m = methodWithSource("m", "");
    // SkipCell has to step over the cell behind it. That cell holds 200, the number that fails as
    // an instruction in an earlier test, so an empty error shows that it was passed over and not
    // dispatched.
    setCells(*m,
             {ByteCode::opcodeCell(Opcode::NoOperation), ByteCode::opcodeCell(Opcode::NoOperation1),
              ByteCode::opcodeCell(Opcode::NoOperation2), ByteCode::opcodeCell(Opcode::SkipCell),
              ByteCode::Cell{200}, ByteCode::opcodeCell(Opcode::EndOfCode)});
    RunOutcome outcome = run(*m);
    EXPECT_EQ(outcome.error, "");
}

// The integer increment and the loop steps ask the record's kind, not the declaration: when the
// record holds another kind (here the instruction is pointed at the real or boolean local
// before it) the increment adds as any compound assignment does and the loop stops with an
// error, instead of writing an integer over the record unseen.
TEST_F(InterpreterRunTest, IntegerStepsOnARecordOfAnotherKindTakeTheGeneralWay) {
    struct Case {
        const char* source; // the record of another kind is slot 1
        int instruction;    // the first of these numbers is pointed at slot 1
        const char* result; // printed; null where the run fails
        // Resource number of the error expected where the run fails; 0 where it gives a value.
        std::uint32_t message = 0;
        int line = 0; // of the failing statement, where it is a loop step
    };
    // Slot 0 is the declared result, so the variable declared first is slot 1 and i is slot 2. In
    // the first case the increment moves from i to r and gives 1.5 + 2 = 3.5. In the second it
    // runs three times: 1.5 + 3 * 2 = 7.5.
    const Case cases[] = {
        {"-> real\nvar r: real := 1.5\nvar i: integer := 1\ni := i + 2\nreturn r",
         static_cast<int>(Opcode::IncrementLocal), "3.5"},
        // the first statement of a loop's body, which the loop step runs
        {"-> real\nvar r: real := 1.5\nvar i: integer\nfor var k := 1 to 3 loop\n\ti := i + 2\n"
         "next\nreturn r",
         static_cast<int>(Opcode::IncrementLocal), "7.5"},
        {"-> boolean\nvar b: boolean := true\nvar i: integer\ni := i - 1\nreturn b",
         static_cast<int>(Opcode::IncrementLocal), nullptr, 9736},
        {"-> integer\nvar r: real := 1.5\nvar i, n: integer\nfor i := 1 to 3 loop\n\tn := n + 1\n"
         "next\nreturn n",
         FusedInstructions::loopUpLocal, nullptr, 8786, 6},
        {"-> integer\nvar r: real := 1.5\nvar i, n: integer\nfor i := 3 downto 1 loop\n"
         "\tn := n + 1\nnext\nreturn n",
         FusedInstructions::loopDownLocal, nullptr, 8786, 6},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        TestMethod* m = methodWithSource(("m" + std::to_string(index++)).c_str(), c.source);
        ByteCode& code = *m->core().code();
        std::size_t at = 0;
        // Goes from instruction to instruction instead of cell to cell, because an operand could
        // have the same low byte as the opcode looked for.
        while (at < code.cellCount() && static_cast<int>(code.cells()[at] & 0xFF) != c.instruction)
            at = code.nextInstruction(at);
        // Ends the test when the source did not compile to the expected instruction; the write
        // below would otherwise land beyond the code.
        ASSERT_LT(at, code.cellCount());
        // The cell behind the opcode is its slot operand. Changing it here leaves the declarations
        // alone, so the instruction still looks like an integer step but meets a real or boolean
        // record.
        code.cells()[at + 1] = ByteCode::integerCell(1);
        RunOutcome outcome = run(*m);
        if (!c.result) {
            EXPECT_EQ(outcome.result, nullptr);
            EXPECT_NE(outcome.error.find(loadResourceStringUtf8(c.message)), std::string::npos)
                << outcome.error;
            if (c.line) {
                // A queued run reports the line: the loop step's, not the statement's behind it.
                console.output.clear();
                Interpreter::queueCall(m->core(), m);
                Interpreter::runPending();
                EXPECT_NE(console.output.find("in line " + std::to_string(c.line) + ":"),
                          std::string::npos)
                    << console.output;
            }
        } else {
            ASSERT_NE(outcome.result, nullptr) << outcome.error;
            std::string text;
            outcome.result->printOn(text);
            EXPECT_EQ(text, c.result);
        }
        EXPECT_EQ(m->core().activeCount(), 0);
    }
}

TEST_F(InterpreterRunTest, AVoidMethodGivesNoResultAndEndsItsActivation) {
    TestMethod* m = methodWithSource("m", "var i: integer\n");
    RunOutcome outcome = run(*m);
    // Without "->" the method has no result, so null together with an empty error means success. A
    // failed call gives null too, which is why the error text, not the result, tells the two
    // apart.
    EXPECT_TRUE(outcome.compiled);
    EXPECT_EQ(outcome.result, nullptr);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(m->core().activeCount(), 0);
}

TEST_F(InterpreterRunTest, ADeclaredResultStartsAsAFreshValueOfItsType) {
    // No return statement is run. The result record already has its declared type, so running off
    // the end answers integer 0 and not null.
    RunOutcome outcome = runSource("-> integer\nvar i: integer\n");
    ASSERT_NE(outcome.result, nullptr);
    EXPECT_EQ(outcome.result->getKind(), TransientObject::kindInteger);
    EXPECT_EQ(outcome.result->getInteger(), 0);
}

TEST_F(InterpreterRunTest, SourceWithSyntaxErrorsStopsTheCall) {
    RunOutcome outcome = runSource("var i: integer\ni := := 3\n");
    // The text arrives in the same field as a run-time error; the compiled flag is what tells them
    // apart.
    EXPECT_FALSE(outcome.compiled);
    EXPECT_EQ(outcome.error, "The source code contains syntax errors.");
}

TEST_F(InterpreterRunTest, MissingArgumentsStopTheCallUnlessTheFirstParameterHasADefault) {
    struct Case {
        const char* source;
        const char* error;
    };
    // No arguments are passed. Two parameters without defaults give "2 expected"; a default on b
    // lowers the need to "at least 1". Once a has a default as well, nothing is missing and the
    // call runs.
    const Case cases[] = {
        {"param a, b: integer\n", "Wrong number of parameters: 0 passed, 2 expected."},
        {"param a: integer, b: integer := 2\n",
         "Wrong number of parameters: 0 passed, at least 1 expected."},
        {"param a: integer := 1, b: integer := 2\n", ""},
    };
    const char* names[] = {"m1", "m2", "m3"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        TestMethod* m = methodWithSource(names[i], cases[i].source);
        EXPECT_EQ(run(*m).error, cases[i].error) << cases[i].source;
        EXPECT_EQ(m->core().activeCount(), 0) << cases[i].source;
    }
}

// A core whose source changes while a call of it runs keeps the code that call started with
// until the call ends; the next call runs the new code.
TEST_F(InterpreterRunTest, ACallGoesOnInTheCodeItStartedWith) {
    TestMethod* m = methodWithSource("m", "print \"old\"\nprint \"old again\"\n");
    // Pushes the call without running it, so its frame holds the old code while the source is
    // changed beneath it.
    CallFrame* frame = Interpreter::pushSynchronousCall(m->core(), m, nullptr);
    // Two changes in a row: the first replaces the code the frame is holding, the second replaces
    // code no call has started. The frame must keep its own through both, and "new" is not printed
    // because the later run finds "newer" in place.
    m->core().setSource("print \"new\"\n");
    m->core().setSource("print \"newer\"\n");
    OwnedValue result(Interpreter::runUntilReturn(frame));
    EXPECT_EQ(Interpreter::lastSynchronousError(), "");
    EXPECT_EQ(m->core().activeCount(), 0);
    run(*m);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{"old", "old again", "newer"}));
}

// Native code that finds an error while a method runs fails that method.
TEST_F(InterpreterRunTest, ARefusedRetryFailsTheRunningMethod) {
    TestMethod* m = methodWithSource("m", "");
    // The frame is made but not run. Setting it as the current one by hand gives the error below a
    // running method to fail.
    CallFrame* frame = Interpreter::newCallFrame(m->core(), m, nullptr, {});
    Interpreter::setCurrentFrame(frame);
    // Answers false, meaning no retry, and as a side effect marks the current frame as failed with
    // the formatted text, its argument x filled in.
    EXPECT_FALSE(ResMessage::loadUtf8With1(9174, MsgArg::fromString("x")).askRetry());
    // Cleared before the frame is released, so that the interpreter is not left pointing at a
    // frame that went back.
    Interpreter::setCurrentFrame(nullptr);
    EXPECT_TRUE(frame->failed());
    EXPECT_EQ(frame->errorText(), "Unknown identifier x");
    // No run ends this frame, so the test that made it has to give it back.
    Interpreter::releaseFrame(frame);
}

TEST_F(InterpreterRunTest, OwnersAndTheRootOfTheLocation) {
    NwObjFolder* inner = folder(root, "F");
    auto* m = new TestMethod("m");
    inner->adopt(m, false);
    // Here self is the method object .F.m: one "~" gives its folder .F, the second the root
    // folder, whose path prints as an empty text. An integer has no owner, so the last print fails
    // after three lines are out.
    m->core().setSource("print self.~\nprint root\nprint self.~.~\nvar i: integer\nprint i.~\n");
    console.output.clear();
    RunOutcome outcome = run(*m);
    // The failure shows up twice: on the console with the path of the calling method in front, and
    // as the bare text in the outcome.
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{
                  ".F", "VOID", "",
                  "Error in formula called by '.F.m': A 'integer' cannot accept the method '~'."}));
    EXPECT_EQ(outcome.error, "A 'integer' cannot accept the method '~'.");
}

// "rootfolder": the nearest folder outwards that is marked as the root of a model or library.
TEST_F(InterpreterRunTest, TheRootFolderOfTheMethodsObject) {
    root->setFolderFlag(NwObjFolder::folderRoot, true);
    NwObjFolder* library = folder(root, "Lib");
    library->setFolderFlag(NwObjFolder::folderRoot, true);
    auto* inLibrary = new TestMethod("m");
    folder(library, "Inner")->adopt(inLibrary, false);
    inLibrary->core().setSource("print rootfolder\n");
    TestMethod* inModel = methodWithSource("top", "print rootfolder\n");
    console.output.clear();
    // From .Lib.Inner.m the search stops at .Lib, although the root further out is marked too.
    // From the method "top" it reaches the root, printed as an empty text.
    run(*inLibrary);
    run(*inModel);
    // The sources stay as they are, so the changed answer shows that the mark is looked up when
    // the statement runs. With no marked folder left on its way out, "top" prints VOID; the
    // library's answer does not depend on the root.
    root->setFolderFlag(NwObjFolder::folderRoot, false);
    run(*inModel);
    run(*inLibrary);
    EXPECT_EQ(console.lines(), (std::vector<std::string>{".Lib", "", "VOID", ".Lib"}));
}

// The instruction that makes "self" the running method itself.
TEST_F(InterpreterRunTest, SelfAsTheRunningMethod) {
    TestMethod* m = methodWithSource("m", "-> any\nreturn 0\n");
    // The source is needed for its "-> any", which declares the result as slot 0; its "return 0"
    // is overwritten. The pushed method is stored into slot 0, and Return hands that record back.
    setCells(*m, {ByteCode::opcodeCell(Opcode::EndStatement),
                  ByteCode::opcodeCell(Opcode::PushSelfMethod),
                  ByteCode::opcodeCell(Opcode::StoreLocal), ByteCode::integerCell(0),
                  ByteCode::opcodeCell(Opcode::Return), ByteCode::opcodeCell(Opcode::EndOfCode)});
    RunOutcome outcome = run(*m);
    ASSERT_NE(outcome.result, nullptr) << outcome.error;
    EXPECT_EQ(outcome.result->getKind(), TransientObject::kindMethod);
    EXPECT_EQ(outcome.result->getCore(), &m->core());
}

// In a method held by an attribute "self" is the method: its members are read, called, written
// and added to through its core; members it has not and other operations are refused.
TEST_F(InterpreterRunTest, TheMembersOfAMethodHeldByAnAttribute) {
    TestMethod* holder = methodWithSource("Holder", "");
    holder->insertAttribute(holder->newAttribute("act", FreeAttr::typeMethod), -1);
    // Position -1 puts the new attribute at the end, which is why the last one is fetched here.
    MethodCore& core = *holder->userAttributes().at(holder->userAttributes().count() - 1).method();
    struct Case {
        const char* body;   // after "-> any"
        const char* result; // printed; null where the run fails
        std::uint32_t message = 0;
        const char* named = ""; // the message's argument
    };
    // Assigning Program replaces the source of the code that is running. The call goes on in the
    // code it started with, so the third case still reaches its second statement and answers the
    // text "return 2", not the number 2.
    const Case cases[] = {
        {"return self.UsingNewSyntax", "true"},
        {"return self.checkArguments(1)", "false"},
        {"self.Program := \"return 2\"\nreturn self.Program", "return 2"},
        {"self.Program := \"a\"\nself.Program += \"b\"\nreturn self.Program", "ab"},
        {"self.Program -= \"a\"\nreturn 0", nullptr, 9736},
        {"self.Program *= 2\nreturn 0", nullptr, 9736},
        {"return self.nothing", nullptr, 9174, "nothing"},
        {"self.nothing := 1\nreturn 0", nullptr, 9174, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Set anew for each case, because the cases that write Program leave another source in the
        // core.
        core.setSource((std::string("-> any\n") + c.body + "\n").c_str());
        // The holder is passed as the object of the call while the code comes from the attribute's
        // core. Members of self must still be looked up in that core, not in the holder.
        OwnedValue result(Interpreter::executeSynchronously(core, holder, {}));
        if (!c.result) {
            EXPECT_EQ(result, nullptr);
            EXPECT_EQ(
                Interpreter::lastSynchronousError(),
                ResMessage::loadUtf8With1(c.message, MsgArg::fromString(c.named)).formatUtf8());
            continue;
        }
        ASSERT_NE(result, nullptr) << Interpreter::lastSynchronousError();
        std::string text;
        result->printOn(text);
        EXPECT_EQ(text, c.result);
    }
}

// An object whose member "create" answers the sum of its arguments.
class Factory : public TestObject {
public:
    using TestObject::TestObject;
    // Takes the request by writing the sum to its result and returning true; any other name is
    // left to the base class. With no arguments the sum is 0.
    bool accessMember(MemberAccess& request) override {
        if (request.name != MethodLanguageStatics::createName.getEntry())
            return TestObject::accessMember(request);
        std::int32_t sum = 0;
        for (std::int32_t i = 0; i < request.argumentCount; ++i)
            sum += request.arguments[i]->getInteger();
        request.result->setInteger(sum);
        return true;
    }
};

// "x.create(...)" sends the member "create" with the arguments to the object.
TEST_F(InterpreterRunTest, CreateIsSentToTheObject) {
    auto* factory = new Factory("Factory");
    root->adopt(factory, false);
    // A plain object without a member "create": the name reaches it and is refused as unknown,
    // unlike the integer further down, which is turned away for its type.
    object(root, "Box");
    struct Creation {
        const char* body;
        std::int32_t result; // -1: fails
        const char* error;
    };
    // The second case sends two requests in one expression with a = 4: create(4, 5) gives 9,
    // create(4) gives 4, together 13. The third goes through a variable that holds the object.
    const Creation creations[] = {
        {"return Factory.create(1, 2, 3)", 6, ""},
        {"var a: integer := 4\nreturn Factory.create(a, a + 1) + Factory.create(a)", 13, ""},
        {"var f: object := Factory\nreturn f.create(7)", 7, ""},
        {"return Box.create(1)", -1, "Unknown identifier create"},
        {"var i: integer\nreturn i.create(1)", -1,
         "'create' can only be applied to lists or objects or variables of data type list."},
    };
    for (const Creation& c : creations) {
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

TEST_F(InterpreterRunTest, EndedFramesGoBackToThePool) {
    TestMethod* m = methodWithSource("m", "var i: integer\n");
    run(*m);
    std::size_t pooled = CallFramePool::freeCount();
    // A pool that took nothing back would stay at 0 and pass the comparison below, so there must
    // be at least one free frame first.
    ASSERT_GT(pooled, 0u);
    for (int i = 0; i < 3; ++i)
        run(*m);
    // The runs follow one another, so each can take a free frame and return it. A frame not
    // returned would lower the count, and a new one made in place of a free one would raise it.
    EXPECT_EQ(CallFramePool::freeCount(), pooled);
}

} // namespace
