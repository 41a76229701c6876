#include "KorvantCore/methods/ComBuiltins.h"

#include "KorvantCore/script/Interpreter.h"

namespace {
namespace com {

using T = TransientObject;

constexpr std::uint32_t notSupportedMessage = 8785;
// "Invalid handle."
constexpr std::uint32_t invalidHandleMessage = 8068;

void callCreateObject(T& result, BuiltinArguments) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    result.setErrorId(notSupportedMessage);
}

// The callback may be a method object or void; any other value is refused before anything
// would start.
void callCreateRemoteInstance(T& result, BuiltinArguments a) {
    if (Interpreter::refuseComputerAccessForBuiltin(result))
        return;
    if (a.count > 1 && a[1].getKind() != T::kindObject && a[1].getKind() != T::kindVoid) {
        result.setArgTypeError(Interpreter::currentFunctionName(), 2, "object");
        return;
    }
    result.setErrorId(notSupportedMessage);
}

void callUseHandle(T& result, BuiltinArguments) {
    result.setErrorId(invalidHandleMessage);
}

// With no instance in the table, closing them all has nothing to do.
void callTerminateAll(T& result, BuiltinArguments) {
    result.setBoolean(true);
}

using namespace BuiltinRows;

constexpr std::uint8_t kComObject = T::kindComObject;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callTerminateAll, "TerminateAllRemoteVantrixs", both, kBoolean).describe("Closes every remote instance of the application."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callUseHandle, "getInterfaceOfRemoteVantrix", both, kComObject, {kInteger}).describe("The automation interface of a remote instance of the application."),
    builtin(callUseHandle, "closeRemoteVantrix", both, kVoid, {kInteger}).describe("Tells a remote instance of the application to quit."),
};
constinit const BuiltinRow<2> twoArgumentRows[] = {
    builtin(callCreateObject, "createCOMObjectFromFile", unlisted, kComObject, {kString, kString}).describe("An automation object made by a server library; not supported on this system."),
};
constexpr std::uint8_t createObjectKinds[] = {kString, kString, endOfKinds};
constexpr std::uint8_t remoteInstanceKinds[] = {kString, kAny, kString, kString, kBoolean, endOfKinds};
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callCreateObject, "createCOMObject", both, kComObject, 1, 2, createObjectKinds).describe("An automation object of a class, on this or another computer; not supported on this system."),
    builtinVar(callCreateRemoteInstance, "createRemoteVantrix", both, kInteger, 1, 5, remoteInstanceKinds).describe("Starts a remote instance of the application; not supported on this system."),
};
// clang-format on

} // namespace com
} // namespace

constinit const std::span<const BuiltinRow<0>> ComBuiltins::rows0{com::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> ComBuiltins::rows1{com::oneArgumentRows};
constinit const std::span<const BuiltinRow<2>> ComBuiltins::rows2{com::twoArgumentRows};
constinit const std::span<const BuiltinVarRow> ComBuiltins::rowsVar{com::varArgumentRows};
