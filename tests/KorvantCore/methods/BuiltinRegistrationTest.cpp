// The built-in rows as the compiler and the user interface see them: found by name in any case
// and language, offered in name lists by language code, warned about when outdated, and folded
// only where their rows allow it.
#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CompileEntry.h"
#include "KorvantCore/script/CompileMessages.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/Opcode.h"
#include "KorvantCore/util/NameCompare.h"
#include "tests/KorvantCore/script/ScriptRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Gives null for an unknown name and also for a name whose symbol is not a function, so callers
// can treat both as not found. The result points into the shared table and is not theirs to free.
const FuncSymbol* function(const char* name) {
    const Symbol* symbol = FuncSymbolTable::builtins().find(name);
    return symbol && symbol->isFunction() ? static_cast<const FuncSymbol*>(symbol) : nullptr;
}

class BuiltinRegistration : public ScriptRunTest {};

TEST_F(BuiltinRegistration, EveryRowIsFoundByItsNameInAnyCase) {
    for (int t = 0; t < BuiltinTables::tableCount; ++t) {
        for (std::size_t i = 0; i < BuiltinTables::rowCount(t); ++i) {
            const BuiltinRowHead& row = BuiltinTables::rowAt(t, i);
            std::string upper = row.name;
            // The upper-casing writes into the string's own buffer, so this relies on the
            // upper-case form taking as many bytes as the name.
            toUpperUtf8InPlace(upper.data());
            for (const std::string& name : {std::string(row.name), upper}) {
                const FuncSymbol* found = function(name.c_str());
                ASSERT_NE(found, nullptr) << name;
                // Comparing addresses asks for this very row, not just one of the same name: if
                // two rows differed only in case, one lookup would end at the other row and fail
                // here.
                EXPECT_EQ(&found->row(), &row) << name << ": names are unique in any case";
            }
        }
    }
    // What is typed, how the row spells it and the row's language code. The long German name also
    // has an Ä that must match ä, which folding ASCII letters alone would miss.
    struct Case {
        const char* typed;
        const char* name;
        std::int32_t language;
    } const cases[] = {
        {"SIN", "sin", builtinBoth},
        {"Sin", "sin", builtinBoth},
        {"AKTIVIEREALLE", "aktiviereAlle", builtinGerman},
        {"callevery", "callEvery", builtinEnglish},
        {"SETZEZUFALLSZAHLENSTARTWERTZÄHLER", "setzeZufallszahlenStartwertZähler", builtinGerman},
        {"sprint", "sprint", builtinUnlisted},
        {"isvoid", "isVoid", builtinOutdated},
    };
    for (const Case& c : cases) {
        const FuncSymbol* found = function(c.typed);
        ASSERT_NE(found, nullptr) << c.typed;
        EXPECT_STREQ(found->name(), c.name);
        EXPECT_EQ(found->row().language, c.language) << c.typed;
    }
    // The two names have rows of their own, so the function pointers are compared, not the rows.
    EXPECT_EQ(function("aktiviereAlle")->row().function, function("callEvery")->row().function)
        << "a German name and its English one share the function";
}

TEST_F(BuiltinRegistration, NameListsOfferOnlyTheRowsOfTheirCode) {
    std::vector<std::string> listed;
    // The call is given no position, so it keeps its place between calls; running on to null ends
    // this listing before another code is asked for below.
    while (const char* name = nextBuiltinName(builtinBoth))
        listed.push_back(name);
    ASSERT_FALSE(listed.empty());
    for (const std::string& name : listed) {
        const FuncSymbol* found = function(name.c_str());
        ASSERT_NE(found, nullptr) << name;
        EXPECT_NE(found->row().language, builtinUnlisted) << name;
        EXPECT_NE(found->row().language, builtinOutdated) << name;
    }
    // Being absent from the list does not make a name unknown: sprint and isVoid are found by name
    // in the test above.
    for (const char* hidden : {"sprint", "isVoid", "z_exp", "getMaxNumberOfSamples"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), hidden), 0) << hidden;
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "to_str"), 1);
    while (const char* name = nextBuiltinName(builtinGerman))
        EXPECT_EQ(function(name)->row().language, builtinGerman) << name;
}

// An outdated function compiles with warning 9319.
TEST_F(BuiltinRegistration, AnOutdatedFunctionCompilesWithAWarning) {
    // The call stands in the second line of the source, which is the line the message must give.
    // The warning leaves the method without a syntax error.
    TestMethod* method = methodWithSource("m", "-> any\nreturn isVoid(1)\n");
    EXPECT_FALSE(method->core().hasSyntaxError());
    EXPECT_TRUE(method->core().hadWarning());
    EXPECT_STREQ(lastCompileErrorText(),
                 "Warning in line 2: The function 'isVoid' is no longer supported.");
}

// Tells whether any built-in call is left in the compiled code, which is how the folding test sees
// that the compiler did not evaluate it.
bool callsABuiltin(TestMethod& method) {
    const ByteCode& code = *method.core().code();
    // Stepping by instruction skips the operand cells, whose low byte could otherwise pass for one
    // of the call opcodes.
    for (std::size_t i = 0; i < code.cellCount(); i = code.nextInstruction(i)) {
        auto opcode = static_cast<Opcode>(code.cells()[i] & 0xFF);
        if (opcode == Opcode::CallBuiltin || opcode == Opcode::CallBuiltinFixed ||
            opcode == Opcode::CallBuiltinVariable)
            return true;
    }
    return false;
}

// A row of fold class 2 with constant arguments becomes its value; one that draws or reads the
// model stays a call.
TEST_F(BuiltinRegistration, OnlyRowsThatMayFoldAreEvaluatedByTheCompiler) {
    struct Case {
        const char* call;
        bool folded;
    } const cases[] = {
        {"min(2, 3)", true},
        {"z_uniform(1, 0, 1)", false},
        {"z_negexp(1, 5)", false},
        {"str_to_obj(\"a\")", false},
        {"to_str(1, 2, 3, 4)", true},
        {"to_str(1, 2, 3, 4, 5)", false}, // more than four constants are not folded
    };
    // Folded means that no call is left: min(2, 3) must leave none, while z_uniform(1, 0, 1) must
    // still be called at run time.
    for (const Case& c : cases) {
        TestMethod* method = methodWithSource("m", std::string("-> any\nreturn ") + c.call + "\n");
        ASSERT_FALSE(method->core().hasSyntaxError()) << c.call;
        EXPECT_EQ(callsABuiltin(*method), !c.folded) << c.call;
    }
    // A missing call does not prove the right value, so the folded method is run as well: min(2,
    // 3) must give the integer 2.
    TestMethod* folded = methodWithSource("m", "-> any\nreturn min(2, 3)\n");
    RunOutcome outcome = run(*folded);
    ASSERT_TRUE(outcome.result);
    EXPECT_EQ(outcome.result->getKind(), TransientObject::kindInteger);
    EXPECT_EQ(outcome.result->getInteger(), 2);
}

TEST_F(BuiltinRegistration, TheCurrentNameIsThatOfTheFunctionsFirstRow) {
    // The German names lead to the current English ones, while an outdated function has no current
    // name. EXPECT_STREQ takes null as equal to null alone, so an empty string would fail the last
    // line.
    EXPECT_STREQ(function("setzeMaxAnzWuerfe")->currentName(), "setMaxNumberOfSamples");
    EXPECT_STREQ(function("aktiviereAlle")->currentName(), "callEvery");
    EXPECT_STREQ(function("isVoid")->currentName(), nullptr);
}

} // namespace
