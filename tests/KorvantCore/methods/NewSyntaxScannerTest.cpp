/*
 * Runs short texts through the scanner and compares the tokens that come out, each with its
 * number, a readable text and the line the scanner stood on. The work goes through one
 * CompilerState shared by the whole process: the fixture lends it two variable tables, and scanAll
 * points it at the text and pulls tokens until the scanner reports the end or an error. The same
 * helper serves both syntaxes, since the rules are passed in. Errors are checked through the
 * state's counters and the last message, and firstErrorLine is set back to 0 before a further
 * error message is expected.
 */
#include "KorvantCore/methods/NewSyntaxScanner.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/CompilerState.h"
#include "KorvantCore/script/Symbol.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Scanner = NewSyntaxScanner;

// A token as the table below writes it: number and text, or the constant's text form.
struct Scanned {
    // Single characters such as '.' appear under their own character code, while words, constants
    // and longer operators have numbers from 257 up.
    std::int32_t token;
    std::string text;
    std::int32_t line;
    bool operator==(const Scanned&) const = default;
};

// gtest prints mismatched tokens through this operator, so a failing case shows its tokens in the
// form the tables use.
std::ostream& operator<<(std::ostream& out, const Scanned& scanned) {
    return out << "{" << scanned.token << ", \"" << scanned.text << "\", " << scanned.line << "}";
}

// Integers and reals share token 257, so the leading letter is what tells them apart: the text
// 1.5.5 gives r1.5, a dot and i5.
std::string constantText(const TransientObject& value) {
    switch (value.getKind()) {
    case TransientObject::kindInteger:
        return "i" + std::to_string(value.getInteger());
    case TransientObject::kindReal: {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "r%g", value.getNumber());
        return buffer;
    }
    case TransientObject::kindTime: {
        char buffer[32];
        // %g shows six significant digits by default, which the times in the tables just fit:
        // 1:30:00.25 is 5400.25 seconds.
        std::snprintf(buffer, sizeof buffer, "t%g", value.getNumber());
        return buffer;
    }
    case TransientObject::kindString:
        return "s" + std::string(value.getString());
    default:
        return "?";
    }
}

class ScannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        startObjectModel();
        // The scanner looks names up in these two tables, which start out empty, so names count as
        // undeclared unless a test adds an entry.
        state.parameters = &parameters;
        state.locals = &locals;
        state.firstErrorLine = 0;
    }
    void TearDown() override {
        // The tables are members of the fixture and die with it, while the state lives on; its
        // pointers must be cleared first.
        state.parameters = nullptr;
        state.locals = nullptr;
        state.end();
    }

    // Every token up to the end of the text, with the newline switch at 0.
    std::vector<Scanned> scanAll(const std::string& text,
                                 const Scanner::Rules& rules = Scanner::newSyntax) {
        state.begin(buffer, sizeof buffer);
        // The state keeps bare pointers into the text, so the string has to stay alive and
        // unchanged for the whole scan.
        state.readPosition = text.c_str();
        state.endPosition = text.c_str() + text.size();
        // At 0 a line feed comes out as a token of its own under the new syntax; begin has to run
        // first, as it leaves the switch raised.
        state.newlineSwitch = 0;
        Scanner scanner(state, rules);
        scanner.reset();
        std::vector<Scanned> tokens;
        for (;;) {
            Scanner::Value value;
            std::int32_t token = scanner.next(value);
            // Zero is the plain end and adds nothing to the list. A negative token is an error: it
            // is recorded without text, and the scan stops there.
            if (token <= 0) {
                if (token < 0)
                    tokens.push_back({token, "", state.line});
                break;
            }
            std::string shown = scanner.tokenText();
            if (value.constant) {
                shown = constantText(*value.constant);
                // The constant passes to the caller, who has to give it back; its text form has
                // been copied out just before.
                TransientObject::recycle(value.constant);
            } else if (token == rules.name) {
                // The digit in front is the name's kind: 0 for an undeclared name, 1 for a local
                // variable, 2 for a parameter.
                shown = std::to_string(value.nameKind) + value.text;
            }
            tokens.push_back({token, shown, state.line});
        }
        return tokens;
    }

    CompilerState& state = CompilerState::instance();
    TypeSpecTable parameters;
    TypeSpecTable locals;
    char buffer[4096];
};

struct ScanCase {
    const char* text;
    std::vector<Scanned> tokens;
};

// A number takes as much as still forms a valid number: 1e lacks exponent digits, so it splits
// into 1 and the name e. A time has at most four parts, so 1:2:3:4:5 gives 86400 + 7200 + 180 + 4
// = 93784 seconds and leaves :5 over. After a dot a keyword such as end is an ordinary name, yet
// create keeps its own token.
TEST_F(ScannerTest, TokensFollowTheLongestMatchAndTheRulePriorities) {
    const std::vector<ScanCase> cases = {
        {"1.5.5", {{257, "r1.5", 1}, {'.', ".", 1}, {257, "i5", 1}}},
        {"1.", {{257, "i1", 1}, {'.', ".", 1}}},
        {"1e", {{257, "i1", 1}, {260, "0e", 1}}},
        {"1e-3 1.5E+3", {{257, "r0.001", 1}, {257, "r1500", 1}}},
        {"1:2:3:4:5", {{259, "t93784", 1}, {':', ":", 1}, {257, "i5", 1}}},
        {"12:", {{257, "i12", 1}, {':', ":", 1}}},
        {"1:30:00.25", {{259, "t5400.25", 1}}},
        {"007", {{257, "i7", 1}}},
        {"1..5", {{257, "i1", 1}, {267, "..", 1}, {257, "i5", 1}}},
        {"a:=b<=c>=d/=e",
         {{260, "0a", 1},
          {264, ":=", 1},
          {260, "0b", 1},
          {308, "<=", 1},
          {260, "0c", 1},
          {309, ">=", 1},
          {260, "0d", 1},
          {310, "/=", 1},
          {260, "0e", 1}}},
        {"~= >~= <~= += -= *= ->",
         {{311, "~=", 1},
          {312, ">~=", 1},
          {313, "<~=", 1},
          {330, "+=", 1},
          {331, "-=", 1},
          {332, "*=", 1},
          {329, "->", 1}}},
        {"IF If if", {{273, "IF", 1}, {273, "If", 1}, {273, "if", 1}}},
        {"x.end", {{260, "0x", 1}, {'.', ".", 1}, {260, "0end", 1}}},
        {"x.create", {{260, "0x", 1}, {'.', ".", 1}, {316, "create", 1}}},
        {"x.~.end",
         {{260, "0x", 1}, {'.', ".", 1}, {'~', "~", 1}, {'.', ".", 1}, {260, "0end", 1}}},
        {"local var", {{271, "local", 1}, {271, "var", 1}}},
        {"true", {{262, "true", 1}}},
        {"a\r", {{260, "0a", 1}, {'\r', "\r", 1}}},
        {"\xC2\xABname\xC2\xBB", {{327, "\xC2\xABname\xC2\xBB", 1}}},
        {"straße", {{260, "0straße", 1}}},
        {"\"a\\\"b\" \"\\n\" \"x\\\\\"", {{258, "sa\"b", 1}, {258, "s\\n", 1}, {258, "sx\\", 1}}},
        {"a -- note\nb", {{260, "0a", 1}, {263, "\n", 1}, {260, "0b", 2}}},
        {"a // note", {{260, "0a", 1}}},
        {"/* one\ntwo\n*/ a \"x\\\ny\" b", {{260, "0a", 3}, {258, "sx\ny", 4}, {260, "0b", 4}}},
        {"2147483647", {{257, "i2147483647", 1}}},
        {"2147483648", {{-1, "", 1}}},
        {"/* open", {{-1, "", 1}}},
        {"\"open\nx\"", {{-1, "", 1}}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(scanAll(scanCase.text), scanCase.tokens) << scanCase.text;
}

TEST_F(ScannerTest, TheOldSyntaxHasItsOwnWordsOperatorsAndNoLineFeedTokens) {
    const std::vector<ScanCase> cases = {
        {"12:30", {{257, "i12", 1}, {':', ":", 1}, {257, "i30", 1}}},
        {"7 // 2 \\\\ 3",
         {{257, "i7", 1}, {263, "//", 1}, {257, "i2", 1}, {264, "\\\\", 1}, {257, "i3", 1}}},
        {"a:=b..c",
         {{259, "0a", 1}, {262, ":=", 1}, {259, "0b", 1}, {265, "..", 1}, {259, "0c", 1}}},
        {"<= >= /= == =! >== >=! <== <=!",
         {{309, "<=", 1},
          {310, ">=", 1},
          {311, "/=", 1},
          {312, "==", 1},
          {312, "=!", 1},
          {313, ">==", 1},
          {313, ">=!", 1},
          {314, "<==", 1},
          {314, "<=!", 1}}},
        {"is do end from inspect",
         {{285, "is", 1}, {283, "do", 1}, {274, "end", 1}, {275, "from", 1}, {307, "inspect", 1}}},
        {"var param switch", {{259, "0var", 1}, {259, "0param", 1}, {259, "0switch", 1}}},
        {"x.end", {{259, "0x", 1}, {'.', ".", 1}, {259, "0end", 1}}},
        {"x.create .void",
         {{259, "0x", 1}, {'.', ".", 1}, {317, "create", 1}, {'.', ".", 1}, {315, "void", 1}}},
        {"true sqrt", {{261, "true", 1}, {260, "sqrt", 1}}},
        {"a\n-- note\n\nb", {{259, "0a", 1}, {259, "0b", 4}}},
        {"\xC2\xABname\xC2\xBB", {{328, "\xC2\xABname\xC2\xBB", 1}}},
    };
    for (const ScanCase& scanCase : cases)
        EXPECT_EQ(scanAll(scanCase.text, Scanner::oldSyntax), scanCase.tokens) << scanCase.text;
}

TEST_F(ScannerTest, TheOldSyntaxTakesStringsOfUpTo1022Bytes) {
    std::vector<Scanned> tokens = scanAll("\"" + std::string(1022, 'x') + "\"", Scanner::oldSyntax);
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].token, 258);
    // Cleared so that the second scan reports its own error; the limit lies two bytes below that
    // of the new syntax.
    state.firstErrorLine = 0;
    tokens = scanAll("\"" + std::string(1023, 'x') + "\"", Scanner::oldSyntax);
    ASSERT_FALSE(tokens.empty());
    EXPECT_EQ(tokens.back().token, -1);
    EXPECT_EQ(std::string(lastCompileErrorText()), "Error in line 1: String constant too long.");
}

TEST_F(ScannerTest, NamesOfDeclaredVariablesCarryTheirEntry) {
    TypeSpec* parameter = parameters.append(1);
    *parameter = {};
    parameter->name = BaseDLL::FastStrDup1("Count");
    TypeSpec* local = locals.append(1);
    *local = {};
    local->name = BaseDLL::FastStrDup1("total");
    // The lookup ignores case, so count finds Count and TOTAL finds total, while the token keeps
    // the spelling of the text. A name behind a dot belongs to another object and stays undeclared
    // even when a local has the same name.
    EXPECT_EQ(scanAll("count TOTAL x.total other"), (std::vector<Scanned>{{260, "2count", 1},
                                                                          {260, "1TOTAL", 1},
                                                                          {260, "0x", 1},
                                                                          {'.', ".", 1},
                                                                          {260, "0total", 1},
                                                                          {260, "0other", 1}}));
}

TEST_F(ScannerTest, ScannerErrorsAreReportedForTheLineWhereTheTokenBegan) {
    struct ErrorCase {
        std::string text;
        std::string message;
    };
    const std::vector<ErrorCase> cases = {
        {"\n\"abc\ndef\"", "Error in line 2: End of line in string constant."},
        {"a\n/* open\n\n", "Error in line 2: Unterminated '/*...*/' comment block."},
        {"\n\n2147483648", "Error in line 3: Value is out of allowed range."},
        {"\"" + std::string(1025, 'x') + "\"", "Error in line 1: String constant too long."},
        {std::string(1025, 'n'),
         "Error in line 1: A name or number is longer than 1024 characters."},
        {std::string(1025, '7'),
         "Error in line 1: A name or number is longer than 1024 characters."},
    };
    for (const ErrorCase& errorCase : cases) {
        state.firstErrorLine = 0;
        std::vector<Scanned> tokens = scanAll(errorCase.text);
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens.back().token, -1);
        // The count starts over with each scan, and a failing text adds exactly one error, as
        // scanning stops there.
        EXPECT_EQ(state.errorCount, 1);
        EXPECT_EQ(std::string(lastCompileErrorText()), errorCase.message);
    }
    // 1024 bytes of content are still a string.
    std::vector<Scanned> tokens = scanAll("\"" + std::string(1024, 'x') + "\"");
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(tokens[0].token, 258);
}

TEST_F(ScannerTest, LineFeedsAreBlanksWhileTheSwitchIsRaised) {
    // Unlike scanAll, this test leaves the switch as begin set it, so the two line feeds are
    // skipped between the names and merely raise the line from 1 to 3.
    state.begin(buffer, sizeof buffer);
    std::string text = "a\n\nb";
    state.readPosition = text.c_str();
    state.endPosition = text.c_str() + text.size();
    Scanner scanner(state);
    scanner.reset();
    Scanner::Value value;
    EXPECT_EQ(scanner.next(value), Scanner::tokName);
    EXPECT_EQ(scanner.next(value), Scanner::tokName);
    EXPECT_EQ(state.line, 3);
    EXPECT_EQ(scanner.next(value), Scanner::endOfInput);
}

} // namespace
