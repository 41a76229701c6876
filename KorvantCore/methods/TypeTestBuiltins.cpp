/*
 * Answers, for one value at a time, which kind it has. Plain kinds go through one template that
 * compares the value's kind tag, while lists and tables are first unwrapped from a list variable
 * and then judged by class and data type. Objects count more widely, since paths and list
 * variables pass as well. The functions share no state; each reads its first argument and writes a
 * boolean or a text into the result, and the row table ties them to their names in the language.
 */
#include "KorvantCore/methods/TypeTestBuiltins.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/List_1D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"

namespace {
namespace typeTests {

using T = TransientObject;

// The comparison is exact and converts nothing: an integer value gives true for isInteger and
// false for isReal.
template <std::uint8_t kind> void isKind(T& result, BuiltinArguments a) {
    result.setBoolean(a[0].getKind() == kind);
}

// An object, a list variable or a path, whether or not the path names an object.
void callIsObject(T& result, BuiltinArguments a) {
    const T& value = a[0];
    // The path is resolved from the location of the running frame, or from null when no frame
    // runs. The outcome is not looked at: a path that names nothing still gives true through its
    // kind below.
    if (const PathVar* path = value.getPathVar()) {
        CallFrame* frame = Interpreter::currentFrame();
        path->resolveObject(frame ? frame->location() : nullptr);
    }
    std::uint8_t kind = value.getKind();
    result.setBoolean(kind == T::kindObject || kind == T::kindListVar || kind == T::kindPathVar);
}

// The list of a list value or of a list variable that holds one.
const List* heldList(const T& value) {
    // The two kinds hold different things behind the same pointer: a list value points at the List
    // itself, a list variable at a ListVar that has to be asked for its list. Casting without
    // testing the kind first would misread the memory.
    if (value.getKind() == T::kindList)
        return static_cast<const List*>(value.getPointer());
    // A list variable may hold no pointer at all; it then counts as having no list, and the list
    // tests answer false instead of failing.
    if (value.getKind() == T::kindListVar)
        return value.getPointer() ? static_cast<const ListVar*>(value.getPointer())->list()
                                  : nullptr;
    return nullptr;
}

template <std::uint8_t listKind> void isOneColumnList(T& result, BuiltinArguments a) {
    const List* list = heldList(a[0]);
    // The order matters: the null test guards both calls, and a table fails the class test before
    // its data type is compared. For isQueue on a variable holding a stack, the list is found and
    // is one-column, but ldtStack differs from ldtQueue, so the answer is false.
    result.setBoolean(list && list->isKindOf(List_1D::Class()) && list->dataType() == listKind);
}

void callIsTable(T& result, BuiltinArguments a) {
    const List* list = heldList(a[0]);
    result.setBoolean(list && list->isKindOf(Table::Class()));
}

void callTypename(T& result, BuiltinArguments a) {
    std::uint8_t kind = a[0].getKind();
    result.setString(kind < T::kindCount ? T::kindTypeNames[kind] : "<none>");
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(isKind<T::kindBoolean>, "isBoolean", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a boolean."),
    builtin(isKind<T::kindInteger>, "isInteger", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is an integer."),
    builtin(isKind<T::kindReal>, "isReal", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a real."),
    builtin(isKind<T::kindString>, "isString", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a text."),
    builtin(callIsObject, "isObject", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is an object, a path or a list variable."),
    builtin(callIsTable, "isTable", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a table."),
    builtin(isOneColumnList<ldtStack>, "isStack", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a stack."),
    builtin(isOneColumnList<ldtQueue>, "isQueue", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a queue."),
    builtin(isOneColumnList<ldtList>, "isList", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a one-column list."),
    builtin(isKind<T::kindTime>, "isTime", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a time."),
    builtin(isKind<T::kindLength>, "isLength", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a length."),
    builtin(isKind<T::kindWeight>, "isWeight", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a weight."),
    builtin(isKind<T::kindSpeed>, "isSpeed", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a speed."),
    builtin(isKind<T::kindAcceleration>, "isAcceleration", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is an acceleration."),
    builtin(isKind<T::kindDate>, "isDate", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a date."),
    builtin(isKind<T::kindDateTime>, "isDatetime", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a date and time."),
    builtin(isKind<T::kindListRange>, "isListRange", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is a list range."),
    builtin(isKind<T::kindArray>, "isArray", both, kBoolean, {kAny}, foldConstant).describe("Whether a value is an array."),
    builtin(isKind<T::kindVoid>, "isVoid", outdated, kBoolean, {kAny}, foldReadsState).describe("Whether a value is void."),
    builtin(callTypename, "getKorscriptTypename", both, kString, {kAny}, foldConstant).describe("The type name of a value's kind."),
};
// clang-format on

} // namespace typeTests
} // namespace

// The span only views the array, which has static storage, and constinit has it filled before any
// dynamic initializer runs.
constinit const std::span<const BuiltinRow<1>> TypeTestBuiltins::rows1{typeTests::oneArgumentRows};
