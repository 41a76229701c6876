/*
 * Compiles source texts and checks the byte code, the declaration tables and the messages that
 * come out. Most tests go through the fixture's compile, which fills tables and code that stay for
 * the next call in the same test; others let a MethodCore compile its own source, or compile
 * expression and watch texts against the declarations of such a core. A compile answers true when
 * it failed. Messages are kept in state shared by the whole process, so a test must read them
 * before it compiles again.
 */
#include "KorvantCore/script/CompileEntry.h"

#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/ByteCodeListing.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/JumpTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

class CompileEntryTest : public ::testing::Test {
protected:
    void SetUp() override { startObjectModel(); }
    // The result type is released by hand here; the tables and the code are left to their own
    // destructors.
    void TearDown() override { result.destroy(); }

    // Answers true on failure. Mode 255 compiles head and body together, 1 stops after the head,
    // and 0 compiles the body and keeps the declarations of an earlier head.
    bool compile(const std::string& text, std::uint8_t mode = 255, bool oldSyntax = false) {
        CompileRequest request;
        request.source = text.c_str();
        // The request holds pointers to the fixture's members, so a second compile in the same
        // test meets the declarations left by the first.
        request.parameters = &parameters;
        request.locals = &locals;
        request.result = &result;
        request.mode = mode;
        request.oldSyntax = oldSyntax;
        return CompileEntry::compile(request, code);
    }

    TypeSpecTable parameters;
    TypeSpecTable locals;
    TypeSpec result{};
    ByteCode code;
};

TEST_F(CompileEntryTest, IdentifierNames) {
    // An expected 0 means that the name may be used.
    struct Case {
        const char* name;
        std::uint32_t expected;
    };
    // Malformed names, the empty one included, give 8333; names already taken by the language or
    // by a built-in give 8282, in any case. The Ü is a literal of its own because the b and e
    // after it are hexadecimal digits and would be read as part of the escape.
    const Case cases[] = {
        {"1abc", 8333},
        {"a-b", 8333},
        {"", 8333},
        {"a b", 8333},
        {"while", 8282},
        {"WHILE", 8282},
        {"true", 8282},
        {"z_poisson", 8282},
        {"\xC3\x9C"
         "ber",
         0},
        {"abc_1", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(checkIdentifierName(c.name), c.expected) << c.name;
}

TEST_F(CompileEntryTest, OnlyTheFirstErrorIsRecordedAndAnErrorReplacesAWarning) {
    struct Report {
        bool error;
        std::int32_t line;
    };
    // The reports are made in this order; line and warning describe the one message that must be
    // left.
    struct Case {
        std::vector<Report> reports;
        std::int32_t line;
        bool warning;
    };
    // An error stays against whatever comes later, even a warning for an earlier line: error 2
    // then warning 1 leaves 2. Among warnings the lowest line is kept, so 5 then 3 and 3 then 5
    // both leave 3.
    const std::vector<Case> cases = {
        {{{true, 3}, {true, 5}}, 3, false},  {{{false, 5}, {true, 7}}, 7, false},
        {{{true, 2}, {false, 1}}, 2, false}, {{{false, 5}, {false, 3}}, 3, true},
        {{{false, 3}, {false, 5}}, 3, true},
    };
    CompilerState& state = CompilerState::instance();
    for (const Case& c : cases) {
        // The state is a single shared instance, so both fields are cleared, or the first case's
        // error would block the reports of all the others.
        state.firstErrorLine = 0;
        state.recordedIsWarning = false;
        for (const Report& report : c.reports) {
            // The report functions are given no line; they take it from the state.
            state.line = report.line;
            if (report.error)
                reportErrorNo(8195);
            else
                reportCompileWarning(9732);
        }
        EXPECT_EQ(CompileEntry::firstMessageLine(), c.line);
        EXPECT_EQ(CompileEntry::messageIsWarning(), c.warning);
        // Only the beginning is compared, as the message text after it does not matter here.
        std::string expected =
            (c.warning ? "Warning in line " : "Error in line ") + std::to_string(c.line) + ": ";
        EXPECT_EQ(std::string(lastCompileErrorText()).substr(0, expected.size()), expected);
    }
}

TEST_F(CompileEntryTest, SwitchBranchesAreFoundThroughTheCaseTable) {
    // Mixed labels are refused; integer labels alone build a table.
    ASSERT_TRUE(compile("param x: any\nswitch x\ncase 1\ncase \"a\"\nend\n"));
    EXPECT_EQ(std::string(lastCompileErrorText()),
              "Error in line 4: Constant of type real expected.");
    ASSERT_FALSE(compile("param x: integer\nvar s: integer\nswitch x\ncase 1, 2\n\ts := 10\n"
                         "case 3\n\ts := 20\nelse\n\ts := 30\nend\n"))
        << lastCompileErrorText();
    const ByteCode::Cell* cells = code.cells();
    std::size_t operand = 0;
    // The kind of a cell tells a case table from other cells, whose values could look like
    // anything. As the match is at i + 1, an operand of 0 safely means that none was found.
    for (std::size_t i = 0; i + 1 < code.cellCount(); ++i)
        if (code.cellKinds()[i + 1] == ByteCode::cellCaseTable)
            operand = i + 1;
    ASSERT_NE(operand, 0u);
    const JumpTable* table = ByteCode::pointerOf<const JumpTable>(cells[operand]);
    // The store of each branch follows the branch's statement boundary.
    auto storedBy = [&](std::int32_t key) {
        // The table gives the distance in bytes from the operand cell; divided by 8 it counts
        // cells, so 24 would lead three cells on.
        TransientObject value;
        value.setInteger(key);
        std::size_t target = operand + static_cast<std::size_t>(table->lookup(value) / 8);
        // 72 is the opcode StoreIntegerConstant. Its value is in the low half of the next cell, so
        // walking to the first such opcode and reading one cell further gives the number the
        // branch assigns.
        while (ByteCode::lowOf(cells[target]) != 72)
            ++target;
        return ByteCode::lowOf(cells[target + 1]);
    };
    // Labels 1 and 2 share a branch, and 7 has no label and so must land in the else branch.
    EXPECT_EQ(storedBy(1), 10);
    EXPECT_EQ(storedBy(2), 10);
    EXPECT_EQ(storedBy(3), 20);
    EXPECT_EQ(storedBy(7), 30);
}

TEST_F(CompileEntryTest, TooDeepNestingOverflowsTheParserStack) {
    std::string text =
        "var x: integer\nx := " + std::string(10001, '(') + "1" + std::string(10001, ')') + "\n";
    EXPECT_TRUE(compile(text));
    // This message has no line in front, unlike the other errors.
    EXPECT_EQ(std::string(lastCompileErrorText()), "yacc stack overflow");
    // A depth of 1000 must still compile, so the limit lies somewhere between the two.
    std::string fits =
        "var x: integer\nx := " + std::string(1000, '(') + "1" + std::string(1000, ')') + "\n";
    EXPECT_FALSE(compile(fits)) << lastCompileErrorText();
}

TEST_F(CompileEntryTest, ALargeMethodContinuesInHeapChunksAndFreesThem) {
    std::string text = "var s: string\nvar i: integer\n";
    // Each round adds two lines, so with the two declarations there are 4002 lines ending in a
    // line break; the line count expected below is one higher.
    for (int i = 0; i < 2000; ++i)
        text += "s := \"text " + std::to_string(i) + "\"\ni := i + " + std::to_string(i) + "\n";
    // Guards the test itself: with a shorter loop the text might no longer be large enough to need
    // the chunks.
    ASSERT_GT(text.size(), 32000u);
    ASSERT_FALSE(compile(text)) << lastCompileErrorText();
    // The arena belongs to the shared compiler state, so chunks left here would stay after the
    // compile.
    EXPECT_EQ(CompilerState::instance().arena.chunkCount(), 0u);
    EXPECT_EQ(code.lineCount(), 4003);
    // A failure in the middle releases every constant and name the first pass held (the
    // sanitizer's leak check sees the rest).
    EXPECT_TRUE(compile(text + "x.y := \"z\" 1\n" + text));
    EXPECT_EQ(CompilerState::instance().arena.chunkCount(), 0u);
    // After a failure the code is the shared uncompiled one again, not that of the successful
    // compile before.
    EXPECT_EQ(code.cells(), ByteCode::sharedCode(ByteCode::Shared::uncompiled));
}

TEST_F(CompileEntryTest, AHeadOnlyCompileRecordsTheDeclarationsAndLeavesTheCode) {
    // The undeclared x and the division by zero in the body go unnoticed, which shows that the
    // body was not compiled.
    EXPECT_FALSE(compile("param a: integer, b: string\n-> real\nx := 1 / 0\n", 1));
    ASSERT_EQ(parameters.count(), 2u);
    EXPECT_EQ(parameters[1].kind, TransientObject::kindString);
    EXPECT_EQ(result.kind, TransientObject::kindReal);
    EXPECT_EQ(code.cells(), ByteCode::sharedCode(ByteCode::Shared::uncompiled));
    // The body compile keeps them.
    EXPECT_FALSE(compile("param a: integer, b: string\n-> real\nresult := a\n", 0));
    EXPECT_EQ(parameters.count(), 2u);
    // Any cells other than the shared ones show that this compile made code of its own.
    EXPECT_NE(code.cells(), ByteCode::sharedCode(ByteCode::Shared::uncompiled));
}

TEST_F(CompileEntryTest, DefaultValuesAreRecordedAndDroppedAfterAFaultyOne) {
    // The 2 given for the real b is stored as 2.0, and c, which has no default of its own, takes
    // that of d.
    ASSERT_FALSE(compile("param a: integer := 3, b: real := 2, c, d: string := \"s\"\n"))
        << lastCompileErrorText();
    ASSERT_EQ(parameters.count(), 4u);
    EXPECT_EQ(parameters[0].payload.integer, 3);
    EXPECT_EQ(parameters[1].payload.real, 2.0);
    EXPECT_STREQ(parameters[2].payload.text, "s");
    // A mark of -1 says that the parameter has a default, 0 that it has none.
    EXPECT_EQ(parameters[2].defaultMark, -1);
    EXPECT_STREQ(parameters[3].payload.text, "s");
    // The texts of c and d are equal but separate copies, so releasing one leaves the other
    // intact.
    EXPECT_NE(parameters[3].payload.text, parameters[2].payload.text);
    // The default of a is valid, yet the fault in that of b removes it too.
    EXPECT_TRUE(compile("param a: string := \"s\", b: integer := 1.5\n"));
    EXPECT_STREQ(lastCompileErrorText(),
                 "An integer value cannot have places after the decimal point.");
    for (std::uint32_t i = 0; i < parameters.count(); ++i)
        EXPECT_EQ(parameters[i].defaultMark, 0) << i;
}

TEST_F(CompileEntryTest, TheOldSyntaxFlagChoosesTheFrontEnd) {
    // The same text compiles with the flag and fails without it; then a text in the new syntax
    // fails at its first word under the old front end.
    EXPECT_FALSE(compile("is\ndo\nend;", 255, true));
    EXPECT_TRUE(compile("is\ndo\nend;", 255, false));
    EXPECT_TRUE(compile("var x: integer\nx := 1", 255, true));
    EXPECT_EQ(std::string(lastCompileErrorText()), "Syntax error near line 1 at 'var'.");
}

TEST_F(CompileEntryTest, AnOldSyntaxHeadDeclaresItsParametersAndResult) {
    // byref stands once before b and c and holds for both, as the check of c shows. The line that
    // does not parse lies in the body, which mode 1 does not reach.
    ASSERT_FALSE(compile("(a: integer; byref b, c: real): string\nis\n  x: integer;\ndo\n"
                         "  this does not parse\nend;",
                         1, true));
    ASSERT_EQ(parameters.count(), 3u);
    EXPECT_STREQ(parameters[0].name, "a");
    EXPECT_EQ(parameters[0].byReference, 0);
    EXPECT_STREQ(parameters[2].name, "c");
    EXPECT_EQ(parameters[2].kind, TransientObject::kindReal);
    EXPECT_EQ(parameters[2].byReference, 1);
    EXPECT_EQ(result.kind, TransientObject::kindString);
    EXPECT_EQ(locals.count(), 0u) << "a head compile stops before the locals";
}

TEST_F(CompileEntryTest, SymbolCollectionKeepsTheCountersOfForLoops) {
    // Each counter with the line where its loop ended (slot) and its declaring line negated;
    // names met twice merge. A closed loop's counter no longer takes the name.
    struct Case {
        const char* text;
        const char* name;
        std::int32_t slot;
        std::int32_t line;
    };
    const Case cases[] = {
        {"param p: real\nvar a: integer\nfor var k := 1 to 3 loop\nnext\n", "k", 4, -3},
        {"for var k := 1 to 3 loop\nnext\nfor var K := 1 to 3 loop\n\nnext\n", "k", 5, -1},
        {"for var k := 1 to 3 loop\n  for var k := 1 to 2 loop\n  next\nnext\n", "k", 4, -1},
        {"for var k := 1 to 3 loop\n", "k", TypeSpec::debuggerSlot, -1},
        {"for var k := 1 to 3 loop\nnext\nvar k: integer\n", "k", 0, 1},
    };
    for (const Case& c : cases) {
        CompileEntry::collectMethodSymbols(c.text, 0x80000);
        const TypeSpecTable& collected = CompileEntry::collectedLocals();
        const TypeSpec* found = collected.find(c.name);
        ASSERT_NE(found, nullptr) << c.text;
        // A lookup would be content with the first match, so the names are counted to show that
        // the counters really merged into one entry.
        std::uint32_t named = 0;
        for (std::uint32_t i = 0; i < collected.count(); ++i)
            named += compareNamesNoCase(collected[i].name, c.name) == 0 ? 1 : 0;
        EXPECT_EQ(named, 1u) << c.text;
        EXPECT_EQ(found->line, c.line) << c.text;
        // The slot is the end of a loop only for a counter, so it is not compared for an ordinary
        // variable.
        if (c.line < 0) {
            EXPECT_EQ(found->slot, c.slot) << c.text;
        }
    }
}

TEST_F(CompileEntryTest, MethodCoresCompileTheirSourceThroughTheCompiler) {
    EXPECT_EQ(MethodCore::compileEntry(), &CompileEntry::compileCore) << "installed at the start";
    TestObject owner("holder");
    {
        // The core is built on the owner, so it lives in an inner block and is gone before the
        // owner.
        MethodCore core(owner, true);
        core.setSource("param a: integer\n-> integer\nresult := a * 2\n");
        EXPECT_FALSE(core.hasSyntaxError()) << lastCompileErrorText();
        EXPECT_EQ(core.parameterCount(), 1);
        EXPECT_EQ(core.resultKind(), TransientObject::kindInteger);
        // The constant 2 is part of the instruction and is not pushed as an operand of its own.
        EXPECT_NE(ByteCodeListing::list(*core.code()).find("69 MultiplyConstant 2"),
                  std::string::npos);
        core.setSource("var x: integer\nx := (y)\nx := 1 / 0\n");
        EXPECT_TRUE(core.hasSyntaxError());
        EXPECT_EQ(core.resultKind(), TransientObject::kindVoid);
        EXPECT_STREQ(lastCompileErrorText(), "Error in line 3: Division by zero.");
        // Without the division the warning is all that remains, and y is not added to the locals.
        core.setSource("var x: integer\nx := (y)\n");
        EXPECT_FALSE(core.hasSyntaxError());
        EXPECT_TRUE(core.hadWarning());
        EXPECT_EQ(core.locals().count(), 1u);
    }
}

TEST_F(CompileEntryTest, ExpressionTextsCompileQuietlyAgainstTheCoresDeclarations) {
    TestObject owner("holder");
    MethodCore core(owner, true);
    core.setSource("param a: integer\n-> integer\nvar x: integer\nx := a\nresult := x\n");
    ASSERT_FALSE(core.hasSyntaxError()) << lastCompileErrorText();
    struct Case {
        const char* text;
        bool fails;
        std::int32_t line;
    };
    // Bare expressions are allowed here as well as assignments, also several in a row. The line
    // counts within the text itself, so the faulty div in the second line gives 2.
    const Case cases[] = {
        {"a + 1", false, 0}, {"x * a\nx = 2", false, 0},     {"x := a + 1", false, 0},
        {"a +", true, 1},    {"x\nx := 7 div 2.0", true, 2}, {"x := 1 / 0", true, 1},
    };
    // Leaves an ordinary error behind on purpose: the quiet compiles below must not change its
    // text.
    ASSERT_TRUE(compile("x := (y\n"));
    // Copied into a string, because the pointer could show later changes and the comparison would
    // then prove nothing.
    std::string earlier = lastCompileErrorText();
    for (const Case& c : cases) {
        ByteCode evaluation;
        EXPECT_EQ(CompileEntry::compileExpressionText(core, c.text, evaluation), c.fails) << c.text;
        EXPECT_EQ(CompileEntry::firstMessageLine(), c.line) << c.text;
        EXPECT_EQ(lastCompileErrorText(), earlier) << "quiet: " << c.text;
        EXPECT_EQ(CompileEntry::quietErrorText().empty(), !c.fails) << "kept apart: " << c.text;
        // The core's own declarations, result kind and error state must be the same after each
        // text, even after one that failed.
        EXPECT_EQ(core.parameters().count(), 1u) << c.text;
        EXPECT_EQ(core.locals().count(), 1u) << c.text;
        EXPECT_EQ(core.resultKind(), TransientObject::kindInteger) << c.text;
        EXPECT_FALSE(core.hasSyntaxError()) << c.text;
    }
    // The same bare expression is an error in an ordinary method, so the leniency belongs to
    // expression texts alone.
    EXPECT_TRUE(compile("param a: integer\na + 1\n")) << "no statement in a method";
}

TEST_F(CompileEntryTest, AWatchTextLeavesItsValueInASlotBeyondTheCoresLocals) {
    TestObject owner("holder");
    MethodCore core(owner, true);
    core.setSource("param a: integer\nvar x: integer\nx := a\n");
    ASSERT_FALSE(core.hasSyntaxError()) << lastCompileErrorText();
    struct Case {
        const char* text;
        std::int32_t slot;
        std::uint32_t locals; // the core's, the value's, then the text's own
        const char* stored;   // where the value goes, as the listing shows it
    };
    // Parameter a and local x come first, so the value gets slot 3. The slot is reserved even for
    // x := 2, which yields no value, and a variable the text declares itself comes after it,
    // making three locals. A failure answers -1.
    const Case cases[] = {
        {"a * x", 3, 2, "StoreLocal 3"}, {"x", 3, 2, "StoreLocal 3"},
        {"x := 2", 3, 2, nullptr},       {"var y := a\ny * 2", 3, 3, "StoreLocal 3"},
        {"x +", -1, 2, nullptr},
    };
    for (const Case& c : cases) {
        // These hide the fixture's members of the same names, so each text starts with fresh code
        // and an empty table.
        ByteCode code;
        TypeSpecTable locals;
        EXPECT_EQ(CompileEntry::compileWatchText(core, c.text, code, locals), c.slot) << c.text;
        EXPECT_EQ(locals.count(), c.locals) << c.text;
        EXPECT_EQ(core.locals().count(), 1u) << c.text;
        std::string listing = ByteCodeListing::list(code);
        if (c.stored) {
            EXPECT_NE(listing.find(c.stored), std::string::npos) << c.text << "\n" << listing;
        }
        // The value of the expression must be stored, not thrown away as a bare expression's value
        // otherwise could be.
        EXPECT_EQ(listing.find("Drop"), std::string::npos) << c.text << "\n" << listing;
        EXPECT_EQ(CompileEntry::quietErrorText().empty(), c.slot > 0) << c.text;
    }
}

TEST_F(CompileEntryTest, TimeDigitsAreReadUpToTheNextPart) {
    struct Case {
        const char* text;
        bool read;
        std::int64_t value;
        std::size_t advance;
    };
    // The run of 70 digits is refused as too large and leaves the cursor where it was.
    const std::string longRun(70, '1');
    // 65 digits, of which 63 are read: the cursor stops before "42", so the value is 0.
    const std::string maxRun = std::string(63, '0') + "42";
    // No digits at all before a colon or the end read as 0 without moving the cursor, while any
    // other character there is a failure. The largest 64-bit value is still read; one more is
    // refused.
    const Case cases[] = {
        {"12:30", true, 12, 2},
        {"007", true, 7, 3},
        {":15", true, 0, 0},
        {"", true, 0, 0},
        {"x1", false, 0, 0},
        {" 1", false, 0, 0},
        {"9223372036854775807", true, 9223372036854775807, 19},
        {"9223372036854775808", false, 0, 0},
        {longRun.c_str(), false, 0, 0},
        {maxRun.c_str(), true, 0, 63},
    };
    for (const Case& c : cases) {
        const char* cursor = c.text;
        // Starts at -1 so that a 0 that was read differs from a value left untouched.
        std::int64_t value = -1;
        EXPECT_EQ(readTimeDigits(cursor, value), c.read) << c.text;
        EXPECT_EQ(cursor - c.text, static_cast<std::ptrdiff_t>(c.advance)) << c.text;
        if (c.read) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

} // namespace

namespace {

// Built-ins that the compiler may call: a sum of two integers, and a division that fails on 0.
void addIntegers(TransientObject& result, BuiltinArguments arguments) {
    result.setInteger(arguments[0].getInteger() + arguments[1].getInteger());
}

void divideIntegers(TransientObject& result, BuiltinArguments arguments) {
    // Tested before dividing, since an integer division by zero is undefined in C++. The error set
    // here is what the compiler reports when it folds the call.
    if (arguments[1].getInteger() == 0)
        result.setError("Division by zero in test_div.");
    else
        result.setInteger(arguments[0].getInteger() / arguments[1].getInteger());
}

// foldConstant allows the compiler to run these functions itself. Rows and symbols have static
// storage, as the table is given the symbols' addresses and outlives the test.
constinit const BuiltinRow<2> foldedRows[] = {
    BuiltinRows::builtin(addIntegers, "test_add", BuiltinRows::both, BuiltinRows::kInteger,
                         {BuiltinRows::kInteger, BuiltinRows::kInteger}, foldConstant),
    BuiltinRows::builtin(divideIntegers, "test_div", BuiltinRows::both, BuiltinRows::kInteger,
                         {BuiltinRows::kInteger, BuiltinRows::kInteger}, foldConstant),
};
const FuncSymbol addSymbol(foldedRows[0], 2);
const FuncSymbol divideSymbol(foldedRows[1], 2);

TEST_F(CompileEntryTest, CallsOfFoldableBuiltinsWithConstantArgumentsRunWhenCompiled) {
    // The table is shared by the process, so a repeated run of this test would otherwise insert
    // the same symbols again.
    if (!FuncSymbolTable::builtins().find("test_add")) {
        FuncSymbolTable::builtins().insert(&addSymbol);
        FuncSymbolTable::builtins().insert(&divideSymbol);
    }
    ASSERT_FALSE(compile("var x, y: integer\nx := test_add(2, 3)\ny := test_add(x, 1)\n"))
        << lastCompileErrorText();
    std::string listing = ByteCodeListing::list(code);
    // test_add(2, 3) has become the constant 5, stored in slot 1. The second call depends on x and
    // so stays a call.
    EXPECT_NE(listing.find("72 StoreIntegerConstant (5, 1)"), std::string::npos) << listing;
    EXPECT_NE(listing.find("58 CallBuiltinFixed function test_add"), std::string::npos) << listing;
    // The call is folded and fails, so its message becomes a compile error with the line of the
    // call.
    EXPECT_TRUE(compile("var x: integer\nx := test_div(2, 0)\n"));
    EXPECT_STREQ(lastCompileErrorText(), "Error in line 2: Division by zero in test_div.");
}

} // namespace

namespace {

// Column types joined as a declaration lists them: the first given, then `count - 1` integers.
std::string columns(const char* first, int count) {
    std::string text = first;
    // Starts at 1 because the first type is already in the text: columns("any", 2) gives "any,
    // integer".
    for (int i = 1; i < count; ++i)
        text += ", integer";
    return text;
}

// A type that breaks several of the rules for its brackets is refused by the first of them:
// columns for a kind that holds none, more than one for a one-dimensional list, a column that
// holds no kind of value, and last 255 columns.
TEST_F(CompileEntryTest, ATypeBreakingTwoColumnRulesIsRefusedByTheFirst) {
    struct Case {
        std::string text;
        bool oldSyntax;
        int line;
        std::uint32_t message;
    };
    // In integer[any, integer] both the kind and the any column are wrong, and the kind is
    // reported, 8096. A table of 255 integers breaks just the last rule and gives 9682. The
    // old-syntax case declares its variable in the second line.
    const Case cases[] = {
        {"var a: integer[" + columns("integer", 255) + "]\n", false, 1, 8096},
        {"var a: list[" + columns("integer", 255) + "]\n", false, 1, 8094},
        {"var a: table[" + columns("any", 255) + "]\n", false, 1, 8125},
        {"var a: integer[" + columns("any", 2) + "]\n", false, 1, 8096},
        {"var a: queue[" + columns("any", 2) + "]\n", false, 1, 8094},
        {"var a: table[" + columns("integer", 255) + "]\n", false, 1, 9682},
        {"is\n  a: stack[" + columns("integer", 255) + "];\ndo\nend;", true, 2, 8094},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(compile(c.text, 255, c.oldSyntax)) << c.text;
        const std::string message =
            "Error in line " + std::to_string(c.line) + ": " + loadResourceStringUtf8(c.message);
        EXPECT_EQ(lastCompileErrorText(), message) << c.text;
    }
    // 254 columns are accepted, so 255 is the first number refused.
    EXPECT_FALSE(compile("var a: table[" + columns("integer", 254) + "]\n"))
        << lastCompileErrorText();
}

} // namespace
