// The instruction that runs a text as method code: "executeCode" compiles the text given at run
// time and calls it from the running frame, where names resolve as in the calling method.
#include "KorvantCore/methods/AnonymousMethod.h"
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

void executeCode(CallFrame& frame) {
    auto count = static_cast<std::uint32_t>(ByteCode::lowOf(frame.nextCell()));
    InlinePtrVector& arguments = CallArguments::pop(frame, count);
    const T& text = *frame.values().pop();
    if (text.getKind() != T::kindString) {
        frame.fail(ResMessage::loadUtf8With3(textNotString, MsgArg::fromString("executeCode"),
                                             MsgArg::fromInt(1), MsgArg::fromString("string"))
                       .formatUtf8());
        return;
    }
    MethodCore* own = nullptr;
    MethodCore& core = AnonymousMethod::compileText(text.getString(), own);
    // A core of its own goes with the statement's values, after the call has ended.
    if (own) {
        T* holder = T::allocate();
        holder->setCore(own);
        frame.temporaries().push(holder);
    }
    if (CallFrame* callee = Interpreter::enterCall(frame, core, arguments.items(), count))
        callee->setLocation(frame.location());
}

} // namespace

void installTextHandlers(OpcodeTable& table) {
    table.set(Opcode::ExecuteCode, &executeCode);
}
