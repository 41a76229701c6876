// The handlers that call built-in functions: without arguments, with the row's fixed number
// (checked against its parameter kinds) or with a counted number, which the compiler checked.
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"

namespace {

using T = TransientObject;

// Pops the arguments and pushes the result, a void temporary the function fills; an error
// value it leaves stops the frame with its text.
template <bool checked>
void callBuiltin(CallFrame& frame, const FuncSymbol& function, std::uint32_t count) {
    ValueStack& values = frame.values();
    values.cutTo(values.count() - count);
    // The popped entries stay readable until the result is pushed over them.
    BuiltinArguments arguments{&values[values.count()], static_cast<std::int32_t>(count)};
    T* result = T::allocate();
    Interpreter::setCurrentFunctionName(function.name());
    if constexpr (checked)
        function.callChecked(*result, arguments);
    else
        function.row().function(*result, arguments);
    Interpreter::setCurrentFunctionName(nullptr);
    frame.pushTemporary(result);
    if (result->getKind() == T::kindError)
        frame.fail(result->getErrorText());
}

const FuncSymbol& functionOf(CallFrame& frame) {
    return *ByteCode::pointerOf<const FuncSymbol>(frame.nextCell());
}

void callWithoutArguments(CallFrame& frame) {
    callBuiltin<false>(frame, functionOf(frame), 0);
}

void callFixed(CallFrame& frame) {
    const FuncSymbol& function = functionOf(frame);
    callBuiltin<true>(frame, function, static_cast<std::uint32_t>(function.arity()));
}

void callVariable(CallFrame& frame) {
    const FuncSymbol& function = functionOf(frame);
    callBuiltin<false>(frame, function,
                       static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell())));
}

} // namespace

void installBuiltinHandlers(OpcodeTable& table) {
    table.set(Opcode::CallBuiltin, &callWithoutArguments);
    table.set(Opcode::CallBuiltinFixed, &callFixed);
    table.set(Opcode::CallBuiltinVariable, &callVariable);
}
