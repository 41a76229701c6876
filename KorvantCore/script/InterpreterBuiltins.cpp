#include "KorvantCore/script/InterpreterBuiltins.h"

#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/RuntimeErrorReport.h"
#include "KorvantCore/startup/LoopDetector.h"
#include "KorvantCore/util/PathVar.h"

namespace {

using T = TransientObject;

constexpr std::uint32_t notCallableMessage = 8785;

// The previous handler as an object value, void when there was none; an argument that is, or
// names, a method becomes the handler, anything else leaves none.
void callSetErrorHandler(T& result, BuiltinArguments a) {
    const T& argument = a[0];
    NwObj* method = nullptr;
    if (argument.getKind() == T::kindPathVar && argument.getPathVar()) {
        CallFrame* frame = Interpreter::currentFrame();
        method = argument.getPathVar()->resolveObject(frame ? frame->location() : nullptr);
    } else {
        method = argument.getObjectIfObject();
    }
    result.setObject(RuntimeErrorReport::setErrorHandler(method));
}

// Ends the methods suspended by waituntil or stopuntil in every model.
void callDeleteSuspendedMethods(T& result, BuiltinArguments) {
    result.setVoid();
    Interpreter::discardSuspended(nullptr);
}

// The previous time-out in seconds; the detector starts when the new one is on.
void callSetLoopTimeout(T& result, BuiltinArguments a) {
    result.setInteger(LoopDetector::setLoopTimeout(a[0].getInteger()));
}

void callMakeArray(T& result, BuiltinArguments a) {
    result.makeArray(a.values, a.count);
}

void callExitApplication(T& result, BuiltinArguments) {
    result.setVoid();
    Interpreter::exitApplication();
}

using namespace BuiltinRows;

constexpr std::uint8_t anyKinds[] = {kAny, endOfKinds};

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callExitApplication, "exitApplication", both, kVoid).describe("Ends the application without asking to save the model."),
    builtin(callExitApplication, "exitTolvane", english, kVoid).describe("Ends the application."),
    builtin(callExitApplication, "beendeTolvane", german, kVoid),
    builtin(callDeleteSuspendedMethods, "deleteSuspendedMethods", both, kVoid).describe("Ends every method suspended by waituntil."),
};

constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callSetErrorHandler, "setErrorHandler", english, kObject, {kAny}).describe("Sets the method that handles run-time errors; answers the previous one."),
    builtin(callSetErrorHandler, "setzeFehlerbehandlungsmethode", german, kObject, {kAny}),
    builtin(callSetLoopTimeout, "setInfiniteLoopDetectionTimeout", both, kInteger, {kInteger}).describe("Sets the time-out of the endless-loop detector; answers the previous one."),
};

constinit const BuiltinVarRow variadicRows[] = {
    builtinVar(InterpreterBuiltins::executeCode, "executeCode", both, kAny, 1, noLimit, anyKinds).describe("Compiles a text as method code and calls it from the running method."),
    builtinVar(InterpreterBuiltins::execute, "execute", both, kAny, 1, noLimit, anyKinds).describe("Compiles a text in the old syntax and calls it from the running method."),
    builtinVar(callMakeArray, "makeArray", both, kArray, 0, noLimit, anyKinds, foldConstant).describe("An array of the values."),
};
// clang-format on

} // namespace

constinit const std::span<const BuiltinRow<0>> InterpreterBuiltins::rows0{noArgumentRows};
constinit const std::span<const BuiltinRow<1>> InterpreterBuiltins::rows1{oneArgumentRows};
constinit const std::span<const BuiltinVarRow> InterpreterBuiltins::rowsVar{variadicRows};

void InterpreterBuiltins::executeCode(T& result, BuiltinArguments) {
    // Only reached by a call that bypassed the compiler's instruction.
    result.setErrorId(notCallableMessage);
}

void InterpreterBuiltins::execute(T& result, BuiltinArguments arguments) {
    executeCode(result, arguments);
}
