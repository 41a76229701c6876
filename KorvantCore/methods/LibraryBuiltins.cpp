#include "KorvantCore/methods/LibraryBuiltins.h"

#include "KorvantCore/methods/BuiltinArgument.h"
#include "KorvantCore/script/CInterfaceLibraries.h"
#include "KorvantCore/script/Interpreter.h"

namespace {
namespace libraries {

using T = TransientObject;

constexpr std::int32_t externalNumber = 1;
// callLibrary2's own arguments before the function's: number, name, flag, template.
constexpr std::int32_t plainLeadingArguments = 4;

CInterfaceLibraries& table() {
    return CInterfaceLibraries::instance();
}

void callLoadLibrary(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    std::int32_t number = table().takeNumber();
    result.setInteger(table().load(a[0].getString(), number));
}

void callFreeLibrary(T& result, BuiltinArguments a) {
    result.setBoolean(table().free(BuiltinArgument::integer(a[0])) == 0);
}

void callGetLoadedLibrary(T& result, BuiltinArguments a) {
    result.setString(table().modulePath(BuiltinArgument::integer(a[0])).c_str());
}

// Argument 1 a number, argument 2 a text; false with 8044 in the result otherwise.
bool checkNumberAndName(T& result, BuiltinArguments a) {
    const char* name = Interpreter::currentFunctionName();
    if (!BuiltinArgument::isInteger(a[0])) {
        result.setArgTypeError(name, 1, "integer");
        return false;
    }
    if (a[1].getKind() != T::kindString) {
        result.setArgTypeError(name, 2, "string");
        return false;
    }
    return true;
}

// The function sees the arguments after those that name it.
BuiltinArguments after(BuiltinArguments a, std::int32_t leading) {
    return {a.values + leading, a.count - leading};
}

void callCallLibrary(T& result, BuiltinArguments a) {
    if (!checkNumberAndName(result, a))
        return;
    table().callUFFunction(BuiltinArgument::integer(a[0]), a[1].getString(), result, after(a, 2));
}

void callCallLibrary2(T& result, BuiltinArguments a) {
    if (!checkNumberAndName(result, a))
        return;
    if (a[2].getKind() != T::kindBoolean) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 3, "boolean");
        return;
    }
    table().callPlainFunction(BuiltinArgument::integer(a[0]), a[1].getString(), result, a[3],
                              after(a, plainLeadingArguments), plainLeadingArguments + 1);
}

void callLoadExternal(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    result.setBoolean(table().loadExternal(a[0].getString()) == externalNumber);
}

void callUnloadExternal(T& result, BuiltinArguments) {
    result.setBoolean(table().free(externalNumber) == 0);
}

void callGetLoadedExternal(T& result, BuiltinArguments) {
    result.setString(table().modulePath(externalNumber).c_str());
}

void callExternCall(T& result, BuiltinArguments a) {
    if (a[0].getKind() != T::kindString) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 1, "string");
        return;
    }
    table().callUFFunction(externalNumber, a[0].getString(), result, after(a, 1));
}

using namespace BuiltinRows;

constexpr std::uint8_t anyKinds[] = {kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callUnloadExternal, "unloadExternal", outdated, kBoolean).describe("Frees the library of loadExternal."),
    builtin(callGetLoadedExternal, "getLoadedExternal", outdated, kString).describe("The file of the library of loadExternal."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callLoadLibrary, "loadLibrary", both, kInteger, {kString}).describe("Loads a user's library; answers its number, or -1."),
    builtin(callFreeLibrary, "freeLibrary", both, kBoolean, {kAny}).describe("Frees the user's library of a number."),
    builtin(callGetLoadedLibrary, "getLoadedLibrary", both, kString, {kAny}).describe("The file of the user's library of a number."),
    builtin(callLoadExternal, "loadExternal", outdated, kBoolean, {kString}).describe("Loads the one user's library of number 1."),
};
constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(callCallLibrary, "callLibrary", both, kAny, 2, noLimit, anyKinds).describe("Calls a function of a user's library with the values as records."),
    builtinVar(callCallLibrary2, "callLibrary2", unlisted, kAny, 4, 8, anyKinds).describe("Calls a function of a user's library with up to four integers, booleans and texts."),
    builtinVar(callExternCall, "externCall", outdated, kAny, 1, noLimit, anyKinds).describe("Calls a function of the library of loadExternal."),
};
// clang-format on

} // namespace libraries
} // namespace

constinit const std::span<const BuiltinRow<0>> LibraryBuiltins::rows0{libraries::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> LibraryBuiltins::rows1{libraries::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> LibraryBuiltins::rowsVar{libraries::variadicRows};
