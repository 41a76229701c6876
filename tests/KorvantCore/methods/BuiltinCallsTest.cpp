// Each row of tests/fixtures/builtin-calls/calls.txt is a call of built-in functions and what it
// gives: a value in its text with units ("1:05.5" is a text, 2.0 a real, 2 an integer) or, after
// "!", the number and the text of the error it raises. The call runs twice: as written, where
// the compiler folds what it may fold with constant arguments (an error then fails the compile),
// and with every literal first put into a local of the kind any, so that nothing is folded and
// each function runs while the method runs. Both must give what the row says.
//
// Where every function of the call may be folded, the folded method holds no call any more;
// where one may not, a call stays.
//
// Lines beginning with "#" are comments; "@length km" shows lengths in kilometres from there on.
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/script/UnitText.h"
#include "KorvantCore/util/ResMessage.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using T = TransientObject;

const fs::path tableFile = fs::path(KORVANT_FIXTURES) / "builtin-calls" / "calls.txt";

struct Row {
    int line;
    std::string call;
    std::string expected;
    std::string lengthUnit; // the display unit of lengths, "m" unless a directive says
};

std::string trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    return begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
}

std::vector<Row> tableRows() {
    std::vector<Row> rows;
    std::istringstream lines(fileText(tableFile));
    std::string unit = "m";
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        line = trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        if (line.starts_with("@length ")) {
            unit = trimmed(line.substr(8));
            continue;
        }
        std::size_t arrow = line.find(" => ");
        if (arrow == std::string::npos) {
            rows.push_back({number, line, "<no \" => \" in the row>", unit});
            continue;
        }
        rows.push_back(
            {number, trimmed(line.substr(0, arrow)), trimmed(line.substr(arrow + 4)), unit});
    }
    return rows;
}

const std::vector<Row>& rows() {
    static const std::vector<Row> all = tableRows();
    return all;
}

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// The call with each number, text, true and false put into a local of the kind any before it.
std::string withLiteralsInLocals(const std::string& call) {
    std::string declarations;
    std::string body;
    int count = 0;
    auto local = [&](const std::string& literal) {
        std::string name = "literal" + std::to_string(++count);
        declarations += "var " + name + ": any := " + literal + "\n";
        body += name;
    };
    for (std::size_t i = 0; i < call.size();) {
        char c = call[i];
        bool afterName = i > 0 && isNameChar(call[i - 1]);
        if (c == '"') {
            std::size_t end = i + 1;
            while (end < call.size() && call[end] != '"')
                end += call[end] == '\\' ? 2 : 1;
            local(call.substr(i, end + 1 - i));
            i = end + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) && !afterName) {
            std::size_t end = i;
            while (end < call.size() &&
                   (std::isdigit(static_cast<unsigned char>(call[end])) || call[end] == '.' ||
                    call[end] == 'e' ||
                    ((call[end] == '-' || call[end] == '+') && call[end - 1] == 'e')))
                ++end;
            local(call.substr(i, end - i));
            i = end;
        } else if (!afterName &&
                   (call.compare(i, 4, "true") == 0 || call.compare(i, 5, "false") == 0)) {
            std::size_t length = call[i] == 't' ? 4 : 5;
            if (i + length < call.size() && isNameChar(call[i + length])) {
                body += c;
                ++i;
                continue;
            }
            local(call.substr(i, length));
            i += length;
        } else {
            body += c;
            ++i;
        }
    }
    return declarations + "return " + body;
}

// The text of an error without the place that the report puts before it.
std::string withoutPlace(const std::string& text) {
    std::size_t line = text.find(" line ");
    if (text.starts_with("Error in") && line != std::string::npos) {
        std::size_t colon = text.find(": ", line);
        if (colon != std::string::npos)
            return text.substr(colon + 2);
    }
    return text;
}

// Whether the text is the message with something in place of each "%" (or "%1" to "%4").
bool fitsMessage(const char* text, const char* message) {
    if (!*message)
        return !*text;
    if (message[0] == '%' && message[1] == '%')
        return *text == '%' && fitsMessage(text + 1, message + 2);
    if (*message == '%') {
        const char* rest = message + 1;
        if (*rest >= '1' && *rest <= '4')
            ++rest;
        for (const char* at = text;; ++at) {
            if (fitsMessage(at, rest))
                return true;
            if (!*at)
                return false;
        }
    }
    return *text == *message && fitsMessage(text + 1, message + 1);
}

// Whether every function the call names folds with constant arguments (names in texts aside).
bool everyFunctionFolds(const std::string& call) {
    bool inText = false;
    for (std::size_t i = 0; i < call.size(); ++i) {
        if (call[i] == '"')
            inText = !inText;
        if (inText && call[i] == '\\')
            ++i;
        if (inText || call[i] != '(')
            continue;
        std::size_t begin = i;
        while (begin > 0 && isNameChar(call[begin - 1]))
            --begin;
        std::string name = call.substr(begin, i - begin);
        const Symbol* symbol = FuncSymbolTable::builtins().find(name.c_str());
        if (!symbol || !symbol->isFunction() ||
            static_cast<const FuncSymbol*>(symbol)->row().foldClass != foldConstant)
            return false;
    }
    return true;
}

bool callsABuiltin(const MethodCore& core) {
    const ByteCode& code = *core.code();
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i)) {
        auto opcode = static_cast<int>(code.cells()[i] & 0xFF);
        if (opcode == static_cast<int>(Opcode::CallBuiltin) ||
            opcode == static_cast<int>(Opcode::CallBuiltinFixed) ||
            opcode == static_cast<int>(Opcode::CallBuiltinVariable))
            return true;
    }
    return false;
}

// Whether the text ends with the message, as the texts that name the call before it do.
bool endsWithMessage(const std::string& text, const char* message) {
    for (std::size_t at = 0; at <= text.size(); ++at)
        if (fitsMessage(text.c_str() + at, message))
            return true;
    return false;
}

class BuiltinCalls : public ScriptRunTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    void SetUp() override {
        ScriptRunTest::SetUp();
        const Row& row = rows()[GetParam()];
        for (const UnitText::Unit& unit : UnitText::unitsOf(T::kindLength))
            if (row.lengthUnit == unit.name) {
                T::setDisplayUnitFactor(T::kindLength, unit.factor);
                T::setDisplayUnitText(T::kindLength, unit.name);
            }
    }
    void TearDown() override {
        T::setDisplayUnitFactor(T::kindLength, 1);
        T::setDisplayUnitText(T::kindLength, "m");
        ScriptRunTest::TearDown();
    }

    // What the method gives: its result's text with units, "void", or "! " and the error.
    std::string outcome(const char* name, const std::string& body) {
        last = nullptr;
        TestMethod* method = methodWithSource(name, "-> any\n" + body + "\n");
        if (method->core().hasSyntaxError())
            return "! " + withoutPlace(lastCompileErrorText());
        last = method;
        RunOutcome run = this->run(*method);
        if (!run.error.empty())
            return "! " + withoutPlace(run.error);
        if (!run.result)
            return "VOID";
        char text[1000];
        run.result->printWithUnit(text, sizeof text, root);
        return text;
    }

    TestMethod* last = nullptr;
};

TEST_P(BuiltinCalls, GiveWhatTheRowSaysFoldedAndRun) {
    const Row& row = rows()[GetParam()];
    std::string expected = row.expected;
    if (expected.starts_with("! ")) {
        // "! 8059 text": the text must be that message's.
        std::size_t blank = expected.find(' ', 2);
        std::uint32_t number = static_cast<std::uint32_t>(std::stoul(expected.substr(2, blank)));
        std::string text = expected.substr(blank + 1);
        EXPECT_TRUE(endsWithMessage(text, loadResourceStringUtf8(number)))
            << "line " << row.line << ": not the text of " << number << ": " << text;
        expected = "! " + text;
    }
    EXPECT_EQ(outcome("folded", "return " + row.call), expected)
        << "line " << row.line << ", folded: " << row.call;
    // An operator between calls may keep its operands from folding.
    bool operands =
        row.call.find(" + ") != std::string::npos || row.call.find(" - ") != std::string::npos;
    if (last && (!operands || !everyFunctionFolds(row.call))) {
        EXPECT_EQ(callsABuiltin(last->core()), !everyFunctionFolds(row.call))
            << "line " << row.line << ": a call stays unless every function folds";
    }
    EXPECT_EQ(outcome("run", withLiteralsInLocals(row.call)), expected)
        << "line " << row.line << ", run: " << withLiteralsInLocals(row.call);
}

INSTANTIATE_TEST_SUITE_P(Table, BuiltinCalls, ::testing::Range<std::size_t>(0, rows().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                             return "line" + std::to_string(rows()[info.param].line);
                         });

} // namespace
