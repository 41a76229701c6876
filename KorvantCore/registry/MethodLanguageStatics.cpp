/*
 * Defines the method language's name handles, its shared constant values and the tables for array
 * members and saved blocks. The handles are queued and get their entries when the core starts. The
 * values, symbols and tables are constinit, so they are ready before any dynamic initialiser runs,
 * in whatever order the source files are initialised. True and false are told apart by address,
 * which is what negate builds on, so code must pass pointers to these two objects and not to
 * copies.
 */
#include "KorvantCore/registry/MethodLanguageStatics.h"

#include "KorvantCore/registry/ArrayValueMembers.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberRows.h"

#include <cstdint>
#include <numbers>

// C++ leaves the order of dynamic initialisation between source files open. The queued constructor
// therefore puts the interning off until the core starts, instead of doing it here.
ZYQ_TableString MethodLanguageStatics::selfName(ZYQ_TableString::queued, "self");
ZYQ_TableString MethodLanguageStatics::callerName(ZYQ_TableString::queued, "?");
ZYQ_TableString MethodLanguageStatics::unitName(ZYQ_TableString::queued, "@");
ZYQ_TableString MethodLanguageStatics::currentName(ZYQ_TableString::queued, "current");
ZYQ_TableString MethodLanguageStatics::rootName(ZYQ_TableString::queued, "root");
ZYQ_TableString MethodLanguageStatics::rootFolderName(ZYQ_TableString::queued, "rootfolder");
ZYQ_TableString MethodLanguageStatics::absolutePathName(ZYQ_TableString::queued, ".");
ZYQ_TableString MethodLanguageStatics::upName(ZYQ_TableString::queued, "~");
ZYQ_TableString MethodLanguageStatics::unitPositionName(ZYQ_TableString::queued, ":");
// Names compare without regard to case through their entry, so "value" in a method matches this
// handle too.
ZYQ_TableString MethodLanguageStatics::valueName(ZYQ_TableString::queued, "Value");
// The array rows below also name "X", "Y" and "Z". Equal names share one interned entry, so a name
// that matches one of these handles also finds its row in arrayMembers.
ZYQ_TableString MethodLanguageStatics::xName(ZYQ_TableString::queued, "X");
ZYQ_TableString MethodLanguageStatics::yName(ZYQ_TableString::queued, "Y");
ZYQ_TableString MethodLanguageStatics::zName(ZYQ_TableString::queued, "Z");
ZYQ_TableString MethodLanguageStatics::resultName(ZYQ_TableString::queued, "result");
ZYQ_TableString MethodLanguageStatics::createName(ZYQ_TableString::queued, "create");
ZYQ_TableString MethodLanguageStatics::errorHandlerName(ZYQ_TableString::queued, "ErrorHandler");
// The English and the German word have separate entries. Code that compares by identity must test
// both handles, here and for the unshare pair.
ZYQ_TableString MethodLanguageStatics::locationName(ZYQ_TableString::queued, "Location");
ZYQ_TableString MethodLanguageStatics::standortName(ZYQ_TableString::queued, "Standort");
ZYQ_TableString MethodLanguageStatics::addRefName(ZYQ_TableString::queued, "_AddRef");
ZYQ_TableString MethodLanguageStatics::releaseName(ZYQ_TableString::queued, "_Release");
ZYQ_TableString MethodLanguageStatics::indexMemberName(ZYQ_TableString::queued, "PE");
ZYQ_TableString MethodLanguageStatics::basisName(ZYQ_TableString::queued, "basis");
ZYQ_TableString MethodLanguageStatics::unshareName(ZYQ_TableString::queued, "unshare");
ZYQ_TableString MethodLanguageStatics::unshareGermanName(ZYQ_TableString::queued,
                                                         "hebeGemeinsameVerwendungAuf");

// There is one object for each truth value, and its address is its identity: a second
// Boolean{true} elsewhere would not be equal by pointer and could not be negated.
constinit TransientObject MethodLanguageStatics::trueValue =
    TransientObject(TransientObject::Boolean{true});
constinit TransientObject MethodLanguageStatics::falseValue =
    TransientObject(TransientObject::Boolean{false});
constinit TransientObject MethodLanguageStatics::piValue =
    TransientObject(TransientObject::Real{std::numbers::pi});
// Every user of this object shares it, so a write through one pointer would change the value for
// all the others.
constinit TransientObject MethodLanguageStatics::voidValue =
    TransientObject(TransientObject::Void{});

// Each symbol is given the address of its static value, not a copy. For the two booleans this
// keeps the identity that negate needs.
constinit ConstSymbol MethodLanguageStatics::piSymbol("pi", &piValue);
constinit ConstSymbol MethodLanguageStatics::trueSymbol("true", &trueValue);
constinit ConstSymbol MethodLanguageStatics::falseSymbol("false", &falseValue);

namespace {

// Exclusive-or with this number turns either address into the other. With true at 0x1000 and false
// at 0x1010 it is 0x10: 0x1000 ^ 0x10 = 0x1010, and 0x1010 ^ 0x10 = 0x1000. The casts rule out a
// constant expression, so it is set during dynamic initialisation; until then it is 0 and negate
// would return its argument unchanged.
const std::uintptr_t trueFalseDifference =
    reinterpret_cast<std::uintptr_t>(&MethodLanguageStatics::trueValue) ^
    reinterpret_cast<std::uintptr_t>(&MethodLanguageStatics::falseValue);

} // namespace

// The argument must be &trueValue or &falseValue. Nothing checks this: for null or any other
// object the result is an address that belongs to no boolean.
const TransientObject* MethodLanguageStatics::negate(const TransientObject* boolean) {
    return reinterpret_cast<const TransientObject*>(reinterpret_cast<std::uintptr_t>(boolean) ^
                                                    trueFalseDifference);
}

namespace ArrayValueMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(append, "append", english, dtVoid).method().args({dtAny}, 1).help("Value:any"),
    member(append, "anhängen", german, dtVoid).method().args({dtAny}, 1).help("Value:any"),
    member(insert, "insert", english, dtVoid).method().args({dtInteger, dtAny}, 2).help("Index:integer, Value:any"),
    member(insert, "einfügen", german, dtVoid).method().args({dtInteger, dtAny}, 2).help("Index:integer, Value:any"),
    member(dim, "Dim", both, dtInteger),
    member(dim, "XDim", unlisted, dtInteger),
    member(yDim, "YDim", both, dtInteger),
    member(remove, "delete", english, dtVoid).method().args({dtInteger}, -1).help("[Index:integer]"),
    member(remove, "löschen", german, dtVoid).method().args({dtInteger}, -1).help("[Index:integer]"),
    member(appendArray, "appendArray", english, dtVoid).method().args({dtArray}, 1).help("ArrayToAppend:any[ ]"),
    member(appendArray, "anhängeArray", german, dtVoid).method().args({dtArray}, 1).help("ArrayToAppend:any[ ]"),
    member(copyToTable, "copyToTable", english, dtVoid).method().args({dtTable, dtInteger, dtInteger}, -3, 1).help("TargetTable:table [, Column:integer, Row:integer]"),
    member(copyToTable, "kopiereInTabelle", german, dtVoid).method().args({dtTable, dtInteger, dtInteger}, -3, 1).help("TargetTable:table [, Column:integer, Row:integer]"),
    member(copyFromTable, "copyFromTable", english, dtVoid).method().args({dtRepeat, dtListRange, dtTable}, -2, 1).help("[SourceRange:listrange,] SourceTable:table"),
    member(copyFromTable, "kopiereAusTabelle", german, dtVoid).method().args({dtRepeat, dtListRange, dtTable}, -2, 1).help("[SourceRange:listrange,] SourceTable:table"),
    member(copyToTableColumn, "copyToTableColumn", english, dtVoid).method().args({dtTable, dtInteger}, 2).help("TargetTable:table, Column:integer"),
    member(copyToTableColumn, "kopiereInTabellenspalte", german, dtVoid).method().args({dtTable, dtInteger}, 2).help("TargetTable:table, Column:integer"),
    member(copyFromTableColumn, "copyFromTableColumn", english, dtVoid).method().args({dtTable, dtInteger}, 2).help("SourceTable:table, Column:integer"),
    member(copyFromTableColumn, "kopiereAusTabellenspalte", german, dtVoid).method().args({dtTable, dtInteger}, 2).help("SourceTable:table, Column:integer"),
    member(find, "find", english, dtInteger).args({dtAny, dtInteger}, -2, 1).help("Value:any [, StartIndex:integer]"),
    member(find, "finden", german, dtInteger).args({dtAny, dtInteger}, -2, 1).help("Value:any [, StartIndex:integer]"),
    member(deleteValue, "deleteValue", english, dtBoolean).method().args({dtAny}, 1).help("Value:any"),
    member(deleteValue, "löscheWert", german, dtBoolean).method().args({dtAny}, 1).help("Value:any"),
    member(x, "X", both, dtReal).writable(),
    member(y, "Y", both, dtReal).writable(),
    member(z, "Z", both, dtReal).writable(),
    member(min, "min", both, dtReal),
    member(max, "max", both, dtReal),
    member(sum, "sum", both, dtReal),
    member(sort, "sort", english, dtVoid).method(),
    member(sort, "sortieren", german, dtVoid).method(),
    member(find, "finde", outdated, dtInteger).args({dtAny, dtInteger}, -2, 1),
    endOfRows(MethodLanguageStatics::arrayMembers),
};
// clang-format on
} // namespace ArrayValueMember

// Table and rows refer to each other, the end row naming this record, which works at compile time
// because only addresses are needed. The English and German rows of a member share one id, so
// nameById can switch between them. "XDim" shares the id of "Dim" but is unlisted, so a request
// for the English or German name gets "Dim". The outdated "finde" keeps the id of find, which
// leads OutdatedNameIndex to the current "find" or "finden".
constinit MemberTable MethodLanguageStatics::arrayMembers("array values", ArrayValueMember::rows);

namespace {

// Each word is paired with its number, and the row with 0 and a null word stands last, so new
// words go before it.
constexpr KeywordRow interpreterRows[] = {
    {1, "-"},
    {2, "ExprForMethod"},
    {3, "Interpreter"},
    {4, "ContextStack"},
    {5, "Suspended"},
    {6, "Sleeping"},
    {7, "Interrupted"},
    {8, "Running"},
    {9, "ErrorFormulaStop"},
    {10, "Expressions"},
    {11, "Platform32"},
    {0, nullptr},
};

// "@" and "?" are also the texts of unitName and callerName, but here they are keywords of a frame
// block with numbers of their own.
constexpr KeywordRow frameRows[] = {
    {1, "Ptr"},           {2, "PC"},       {3, "Core"},
    {4, "FACore"},        {5, "@"},        {6, "?"},
    {7, "MType"},         {8, "Stack"},    {9, "D1"},
    {10, "Dn"},           {11, "Error"},   {12, "StringM2"},
    {13, "StringMethod"}, {14, "DelCore"}, {15, "DeletedC2"},
    {16, "DeletedCore"},  {0, nullptr},
};

} // namespace

// The rows have static storage duration, so a pointer to them stays valid as long as the table.
constinit KeywordTable MethodLanguageStatics::interpreterKeywords("Interpreter", interpreterRows);
constinit KeywordTable MethodLanguageStatics::frameKeywords("Intp", frameRows);
