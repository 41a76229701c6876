/*
 * Checks the symbols and small containers that the method language is compiled with. Hand-made
 * builtin rows are wrapped in FuncSymbol to check signature texts and argument checks, while the
 * lookup tests also use the real table from FuncSymbolTable::builtins(). Tests of SymbolTest start
 * the object model first; the plain TEST cases run without that step. The later tests cover
 * declaration tables, loop counters, the pointer vector and the error texts, where exact memory
 * sizes and slot numbers are part of what is checked.
 */
#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/BuiltinCall.h"
#include "KorvantCore/script/ConstSymbol.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/HeadCounters.h"
#include "KorvantCore/script/InlinePtrVector.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/StringTable.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace BuiltinRows;
using T = TransientObject;

// Reads arguments[0] without looking at its kind or at the count, so it relies on the caller
// having checked both against the row. callChecked does that before it gets here.
void sine(T& result, BuiltinArguments arguments) {
    result.setNumber(T::kindReal, std::sin(arguments[0].numericValue()));
}

void nothing(T&, BuiltinArguments) {}

// Each kind list must end with endOfKinds, since the array carries no length into the row. Where a
// row takes more arguments than the list names, the last kind stands for the rest.
constexpr std::uint8_t stringThenIntegers[] = {kString, kInteger, endOfKinds};
constexpr std::uint8_t strings[] = {kString, endOfKinds};
constexpr std::uint8_t stringTwoIntegers[] = {kString, kInteger, kInteger, endOfKinds};
constexpr std::uint8_t objectStringAny[] = {kObject, kString, kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArguments[] = {
    builtin(nothing, "exitApplication", both, kVoid),
};
constinit const BuiltinRow<1> oneArgument[] = {
    builtin(sine, "sin", both, kReal, {kReal}, foldConstant),
    builtin(sine, "Sinus", german, kindNumericResult, {kReal}),
};
// The two numbers are the least and the most arguments a call may pass. Both rows named "f" share
// one kind list and differ in the upper bound alone, which is what separates "[,integer]" from
// "[,integer,...]" in their texts.
constinit const BuiltinVarRow variadic[] = {
    builtinVar(nothing, "f", both, kVoid, 1, 2, stringThenIntegers),
    builtinVar(nothing, "f", both, kVoid, 1, noLimit, stringThenIntegers),
    builtinVar(nothing, "prompt", both, kString, 0, noLimit, strings),
    builtinVar(nothing, "messageBox", both, kInteger, 1, 3, stringTwoIntegers),
    builtinVar(nothing, "callEvery", both, kVoid, 2, noLimit, objectStringAny),
};
// clang-format on

class SymbolTest : public ::testing::Test {
protected:
    // The core table and interned names are used by the tests of this fixture, so the object model
    // is started before each of them.
    void SetUp() override { startObjectModel(); }
};

} // namespace

TEST(FuncSymbol, SignatureTexts) {
    struct Case {
        FuncSymbol symbol;
        const char* text;
    };
    // Arguments past the least count stand in brackets, and noLimit adds "...". messageBox with 1
    // to 3 gives "string[,integer,integer]"; prompt with a least count of 0 opens its bracket
    // before the first kind. A kVoid result leaves out the arrow.
    const Case cases[] = {
        {FuncSymbol(noArguments[0], 0), "exitApplication"},
        {FuncSymbol(oneArgument[0], 1), "sin(real) -> real"},
        {FuncSymbol(oneArgument[1], 1), "Sinus(real) -> real"},
        {FuncSymbol(variadic[0], FuncSymbol::variadic), "f(string[,integer])"},
        {FuncSymbol(variadic[1], FuncSymbol::variadic), "f(string[,integer,...])"},
        {FuncSymbol(variadic[2], FuncSymbol::variadic), "prompt([string,...]) -> string"},
        {FuncSymbol(variadic[3], FuncSymbol::variadic),
         "messageBox(string[,integer,integer]) -> integer"},
        {FuncSymbol(variadic[4], FuncSymbol::variadic), "callEvery(object,string[,any,...])"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.symbol.description(), c.text);
        EXPECT_TRUE(c.symbol.isFunction());
    }
    // cases[1] is "sin": 16 bytes plus 4, which matches three letters and a terminator.
    EXPECT_EQ(cases[1].symbol.memUsage(), 16u + 4u);
}

TEST(FuncSymbol, CallCheckedRefusesTheFirstUnfitArgument) {
    FuncSymbol symbol(oneArgument[0], 1);
    T argument;
    // An integer is passed where the row asks for a real. It is accepted, and the result is still
    // of kind real: sin(0) gives 0.0.
    argument.setInteger(0);
    T* arguments[] = {&argument};
    T result;
    symbol.callChecked(result, {arguments, 1});
    EXPECT_EQ(result.getKind(), T::kindReal);
    EXPECT_EQ(result.getNumber(), 0.0);

    // The same result object is used again, so the error has to replace the real left by the call
    // before. A text does not convert, even though an integer did.
    argument.setString("x");
    symbol.callChecked(result, {arguments, 1});
    EXPECT_EQ(result.getErrorNumber(), 8044u);
    EXPECT_STREQ(result.getErrorText(), "Incompatible types in sin, argument 1: real expected.");
}

TEST_F(SymbolTest, NamesAreFoundIgnoringCase) {
    FuncSymbolTable table;
    FuncSymbol sin(oneArgument[0], 1);
    FuncSymbol sinAgain(oneArgument[0], 1);
    table.insert(&sin);
    table.insert(&sinAgain);
    for (const char* name : {"sin", "SIN", "Sin"})
        EXPECT_EQ(table.find(name), &sin) << "the first entry wins";
    // A name has to match in full: "sin" is in the table, but a longer name beginning with it is
    // not found.
    EXPECT_EQ(table.find("sinus"), nullptr);

    BuiltinRowHead umlaut{nothing, "öffneConsole", german, kVoid, foldNever, nullptr};
    FuncSymbol open(umlaut, 0);
    table.insert(&open);
    // Lookup goes through the bucket, so the hash must fold the umlaut just as the comparison
    // does. If Ö and ö fell into different buckets, find would search the wrong one and miss the
    // entry.
    EXPECT_EQ(FuncSymbolTable::bucketOf("ÖFFNECONSOLE"), FuncSymbolTable::bucketOf("öffneconsole"));
    EXPECT_EQ(table.find("ÖFFNECONSOLE"), &open);
    // The empty name must have a defined bucket as well, and it is the first.
    EXPECT_EQ(FuncSymbolTable::bucketOf(""), 0u);
}

TEST_F(SymbolTest, TheCoreTableHoldsTheRowsThenTheConstants) {
    const FuncSymbolTable& table = FuncSymbolTable::builtins();
    ASSERT_TRUE(table.built());
    const auto& symbols = table.symbols();
    // Guards the subtractions below: size() is unsigned, so with fewer than three symbols the
    // indexes would wrap round to huge values.
    ASSERT_GE(symbols.size(), 3u);
    EXPECT_EQ(symbols[symbols.size() - 3], &MethodLanguageStatics::piSymbol);
    EXPECT_EQ(symbols[symbols.size() - 2], &MethodLanguageStatics::trueSymbol);
    EXPECT_EQ(symbols[symbols.size() - 1], &MethodLanguageStatics::falseSymbol);
    // Written as i + 3 < size() so that nothing is subtracted from an unsigned size. It visits
    // everything before the three constants, and those must be functions.
    for (std::size_t i = 0; i + 3 < symbols.size(); ++i)
        EXPECT_TRUE(symbols[i]->isFunction());

    const auto* pi = dynamic_cast<const ConstSymbol*>(table.find("PI"));
    ASSERT_NE(pi, nullptr);
    EXPECT_EQ(pi->value()->getNumber(), 3.141592653589793);
    // The value is marked as constant storage, which tells it apart from values taken with
    // allocate() and given back with recycle().
    EXPECT_EQ(pi->value()->storage(), T::storageConstant);
    EXPECT_EQ(pi->description(), "pi");
    EXPECT_EQ(table.find("true"), &MethodLanguageStatics::trueSymbol);

    const auto* uniform = dynamic_cast<const FuncSymbol*>(table.find("Z_UNIFORM"));
    ASSERT_NE(uniform, nullptr);
    EXPECT_EQ(uniform->description(), "z_uniform(integer,real,real) -> real");
    // The text shows the name of the row that was found, not the current name of the function:
    // z_gleich describes itself as z_gleich, although currentName() answers z_uniform for it.
    EXPECT_EQ(table.find("z_gleich")->description(), "z_gleich(integer,real,real) -> real");
    EXPECT_EQ(table.find("z_poisson")->description(), "z_poisson(integer,real) -> real");
    EXPECT_EQ(table.find("z_hypgeom")->description(),
              "z_hypgeom(integer,integer,integer,real) -> real");
}

TEST_F(SymbolTest, RandomBuiltinsDrawOrAnswerTheirErrors) {
    const auto* poisson =
        static_cast<const FuncSymbol*>(FuncSymbolTable::builtins().find("z_poisson"));
    T stream;
    // The stream is given as the real 1.0 although the parameter is an integer; the checked call
    // accepts it. The drawn number is random, so the test can ask only for its kind and sign.
    stream.setNumber(T::kindReal, 1.0);
    T lambda;
    lambda.setNumber(T::kindReal, 4.0);
    T* arguments[] = {&stream, &lambda};
    T result;
    poisson->callChecked(result, {arguments, 2});
    EXPECT_EQ(result.getKind(), T::kindReal);
    EXPECT_GE(result.getNumber(), 0.0);

    // Stream 0 has a fitting kind, so it is the function itself, not the argument check, that
    // answers with error 8092.
    stream.setInteger(0);
    poisson->callChecked(result, {arguments, 2});
    EXPECT_EQ(result.getErrorNumber(), 8092u);
}

TEST_F(SymbolTest, CurrentAndNextNames) {
    const auto* german =
        static_cast<const FuncSymbol*>(FuncSymbolTable::builtins().find("z_gleich"));
    EXPECT_STREQ(german->currentName(), "z_uniform") << "the first row of the function";

    // The walk yields the rows of the code in table order, arity 0 first; for 30 every row
    // that is offered in name lists.
    auto rowsOf = [](std::int32_t code) {
        std::vector<std::string> names;
        // Builds the expected list straight from the tables, in table order, so that the walk is
        // checked against the rows and not against a second copy of the names.
        for (int t = 0; t < BuiltinTables::tableCount; ++t)
            for (std::size_t i = 0; i < BuiltinTables::rowCount(t); ++i) {
                const BuiltinRowHead& row = BuiltinTables::rowAt(t, i);
                bool listed = row.language != builtinUnlisted && row.language != builtinOutdated;
                // builtinBoth is the special code: it takes rows of any language except unlisted
                // and outdated ones. Other codes take the rows whose language equals the code.
                if (code == builtinBoth ? listed : row.language == code)
                    names.push_back(row.name);
            }
        return names;
    };
    auto walk = [](std::int32_t code) {
        std::vector<std::string> names;
        // nextBuiltinName keeps its place between calls and answers null once at the end, after
        // which the next call begins again. A caller that stops early leaves the walk in the
        // middle.
        while (const char* name = nextBuiltinName(code))
            names.push_back(name);
        return names;
    };
    std::vector<std::string> germanNames = walk(builtinGerman);
    EXPECT_EQ(germanNames, rowsOf(builtinGerman));
    ASSERT_FALSE(germanNames.empty());
    EXPECT_EQ(germanNames.front(), "beendeTolvane");
    EXPECT_STREQ(nextBuiltinName(builtinGerman), germanNames[0].c_str()) << "the walk starts again";
    // The check above took one name and left the walk part way through. Running it to its null
    // puts it back at the start before another code is walked.
    while (nextBuiltinName(builtinGerman))
        ;
    EXPECT_EQ(walk(builtinBoth), rowsOf(builtinBoth));
}

TEST(TypeSpecTable, AppendedTablesCarryTheEndMark) {
    TypeSpecTable parameters;
    EXPECT_EQ(parameters.memUsage(), 16u);
    // append gives zero or more fresh entries to fill in place; here both are filled through the
    // pointer to the first, so they lie next to each other.
    TypeSpec* first = parameters.append(2);
    first[0].kind = T::kindInteger;
    first[0].name = BaseDLL::FastStrDup1("Count");
    first[1].kind = T::kindString;
    first[1].byReference = 1;
    first[1].name = BaseDLL::FastStrDup1("Text");
    EXPECT_TRUE(parameters.hasEndMark());
    EXPECT_EQ(parameters.find("COUNT"), &parameters[0]);
    EXPECT_EQ(parameters.find("other"), nullptr);
    // 16 for the table, 2 for its extra part, then 32 for each entry plus its name with the
    // terminator: "Count" takes 6 and "Text" takes 5, 93 in all.
    EXPECT_EQ(parameters.memUsage(), 16u + 2 + (32 + 6) + (32 + 5));
    // The text shows name and type alone: this entry is by reference, and that does not appear.
    EXPECT_EQ(parameters[1].declarationText(), "Text : string");

    TypeSpecTable copy;
    copy.copyFrom(parameters);
    EXPECT_EQ(copy.count(), 2u);
    EXPECT_FALSE(copy.hasEndMark());
    // copyFrom duplicates the names: different pointers, equal text. Sharing them would tie the
    // copy to the lifetime of the source. The end mark is not carried over.
    EXPECT_NE(copy[0].name, parameters[0].name);
    EXPECT_STREQ(copy[0].name, "Count");

    // waitExpired: declared once, its slot behind the last local.
    TypeSpecTable locals;
    locals.append(1)->name = BaseDLL::FastStrDup1("x");
    std::int32_t slot = declareWaitExpired(parameters, locals, 7);
    EXPECT_EQ(slot, 4);
    EXPECT_EQ(declareWaitExpired(parameters, locals, 9), 4);
    EXPECT_EQ(locals.count(), 2u);
    EXPECT_EQ(locals[1].kind, T::kindBoolean);
    EXPECT_EQ(locals[1].line, 7);
    EXPECT_TRUE(locals.hasEndMark());

    locals.clear();
    EXPECT_EQ(locals.count(), 0u);
    EXPECT_EQ(locals.extra(), 0u);
}

TEST(TypeSpecTable, ArrayDeclarationsBindThroughTheirValueLayout) {
    TypeSpec declaration{};
    declaration.kind = T::kindArray;
    declaration.elementKind = T::kindInteger;
    declaration.payload.sizes[0] = 3;
    EXPECT_EQ(declaration.typeText(), "integer[3]");
    // The declaration is read as if it were a value, so payload.sizes must lie where a value keeps
    // its sizes. A shift in either layout would show up here as a wrong first size.
    T* array = T::newForType(declaration.asDeclaration());
    EXPECT_EQ(array->firstSize(), 3);
    EXPECT_EQ(array->elementKind(), T::kindInteger);
    T::recycle(array);
}

TEST(HeadCounters, LaterLoopsAreFoundFirst) {
    HeadCounters counters;
    TypeSpec* first = counters.declare("i", 3);
    TypeSpec* second = counters.declare("I", 8);
    // Counters get negative slots, distinct even for one name, so two loops over "i" do not share
    // a value.
    EXPECT_LT(first->slot, 0);
    EXPECT_LT(second->slot, 0);
    EXPECT_NE(first->slot, second->slot);
    EXPECT_EQ(counters.find("i")->line, 8);
    // Seven counters outgrow the inline room and move to the heap. The pointers first and second
    // are not used after this, since the entries they pointed at have moved.
    for (int i = 0; i < 5; ++i)
        counters.declare("j", 10 + i);
    EXPECT_TRUE(counters.onHeap());
    EXPECT_EQ(counters.find("i")->line, 8) << "moved whole";

    // Takes the index of the counter and the line where its loop ends. With both "i" loops closed,
    // find must skip them though they are still stored.
    counters.closeLoop(0, 5);
    counters.closeLoop(1, 12);
    EXPECT_EQ(counters.find("i"), nullptr) << "a closed loop's counter is out of reach";
    TypeSpecTable collected;
    counters.finish(&collected);
    EXPECT_EQ(counters.count(), 0u);
    // One entry a name: "i" and "I" merge with the later end line, the five "j" loops stay
    // open.
    ASSERT_EQ(collected.count(), 2u);
    EXPECT_STREQ(collected[0].name, "i");
    // In the collected table, slot holds the end line and line holds the negated line of the first
    // declaration: loops at 3 to 5 and 8 to 12 become slot 12 and line -3. An open loop has no end
    // line and gets debuggerSlot instead.
    EXPECT_EQ(collected[0].slot, 12);
    EXPECT_EQ(collected[0].line, -3);
    EXPECT_STREQ(collected[1].name, "j");
    EXPECT_EQ(collected[1].slot, TypeSpec::debuggerSlot);
    EXPECT_EQ(collected[1].line, -10);

    counters.declare("k", 1);
    // Without a table to collect into, finish still empties the counters.
    counters.finish(nullptr);
    EXPECT_EQ(counters.count(), 0u);
}

TEST(InlinePtrVector, InlineRoomThenDoublingHeap) {
    InlinePtrVector vector;
    EXPECT_EQ(vector.memUsage(), 144u);
    for (int i = 0; i < 16; ++i) {
        vector.append(T::allocate());
        vector[i]->setInteger(i);
    }
    EXPECT_TRUE(vector.isInline());
    // 16 values of 32 bytes on top of the 144 of the vector itself, which already include the
    // inline pointers.
    EXPECT_EQ(vector.memUsage(), 144u + 16 * 32);
    vector.append(T::allocate());
    EXPECT_FALSE(vector.isInline());
    EXPECT_EQ(vector.capacity(), 32u);
    EXPECT_EQ(vector[15]->getInteger(), 15);
    vector[16]->setString("abc");
    // The heap block adds 32 pointers of 8 bytes, the 17 values 32 bytes each, and the text "abc"
    // its 3 letters plus 33 more: 980 in all.
    EXPECT_EQ(vector.memUsage(), 144u + 8 * 32 + 17 * 32 + 3 + 33);
    vector.reserve(20);
    EXPECT_EQ(vector.capacity(), 32u) << "room enough";
    // An explicit reserve takes exactly the number asked for, 100, and not the next doubling, 128.
    // Only growth through append doubles.
    vector.reserve(100);
    EXPECT_EQ(vector.capacity(), 100u);
    vector.releaseValues();
    EXPECT_EQ(vector.count(), 0u);

    InlinePtrVector reserved;
    reserved.reserve(20);
    EXPECT_FALSE(reserved.isInline());
    EXPECT_EQ(reserved.capacity(), 20u);
}

TEST_F(SymbolTest, BuiltinCallErrorsNameTheMember) {
    ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::intern("setWidth");
    T result;
    T argument;
    // One value stands in for all three arguments, because these errors use the name, the position
    // and the count but not the values.
    T* arguments[] = {&argument, &argument, &argument};
    MemberAccess call;
    call.result = &result;
    call.arguments = arguments;
    call.argumentCount = 3;
    call.name = name;
    BuiltinCall::argTypeError(call, 2, dtInteger);
    EXPECT_STREQ(result.getErrorText(),
                 "Incompatible types in setWidth, argument 2: integer expected.");
    BuiltinCall::argEitherTypeError(call, 1, dtInteger, dtString);
    EXPECT_STREQ(result.getErrorText(),
                 "Incompatible types in setWidth, argument 1: expecting integer or string.");
    // A negative count reads as an upper bound: -2 gives "at most 2 expected". Argument positions
    // in the messages above count from 1.
    BuiltinCall::paramCountError(call, -2);
    EXPECT_STREQ(result.getErrorText(),
                 "Wrong number of parameters in setWidth: 3 passed, at most 2 expected.");
    // Gives back the reference taken by intern at the top.
    name->release();
}
