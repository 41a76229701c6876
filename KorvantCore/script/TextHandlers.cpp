// The instructions of code compiled from texts that are no method's program: "executeCode"
// and "execute" compile the text given at run time, in the default and in the old syntax, and
// call it from the running frame, where names resolve as in the calling method; "xSelf" and "ySelf"
// of a list formula read the position of its cell.
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/ListFormula.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallArguments.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/InlinePtrVector.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/OpcodeTable.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

using T = TransientObject;

constexpr std::uint32_t textNotString = 8044;
constexpr std::uint32_t onlyInListFormulas = 8944;
constexpr std::int32_t columnOperand = 120;

// The text below the arguments runs as a call of the running frame, where names resolve as in
// the calling method.
void runText(CallFrame& frame, std::uint32_t count, bool oldSyntax) {
    InlinePtrVector& arguments = CallArguments::pop(frame, count);
    const T& text = *frame.values().pop();
    if (text.getKind() != T::kindString) {
        frame.fail(ResMessage::loadUtf8With3(
                       textNotString, MsgArg::fromString(oldSyntax ? "execute" : "executeCode"),
                       MsgArg::fromInt(1), MsgArg::fromString("string"))
                       .formatUtf8());
        return;
    }
    MethodCore* own = nullptr;
    MethodCore& core = oldSyntax ? *(own = AnonymousMethod::compileOldSyntaxText(text.getString()))
                                 : AnonymousMethod::compileText(text.getString(), own);
    // A core of its own goes with the statement's values, after the call has ended.
    if (own) {
        T* holder = T::allocate();
        holder->setCore(own);
        frame.temporaries().push(holder);
    }
    if (CallFrame* callee = Interpreter::enterCall(frame, core, arguments.items(), count))
        callee->setLocation(frame.location());
}

void executeCode(CallFrame& frame) {
    runText(frame, static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell())), false);
}

// The operand counts the text as well.
void execute(CallFrame& frame) {
    runText(frame, static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell())) - 1, true);
}

void pushFormulaCellIndex(CallFrame& frame) {
    std::int32_t which = ByteCode::lowOf(frame.nextCell());
    std::int32_t column = 0;
    std::int32_t row = 0;
    if (!ListFormula::runningCell(frame, column, row)) {
        frame.raiseError(onlyInListFormulas);
        return;
    }
    T* value = T::allocate();
    value->setInteger(which == columnOperand ? column : row);
    frame.pushTemporary(value);
}

} // namespace

void installTextHandlers(OpcodeTable& table) {
    table.set(Opcode::ExecuteCode, &executeCode);
    table.set(Opcode::Execute, &execute);
    table.set(Opcode::PushFormulaCellIndex, &pushFormulaCellIndex);
}
