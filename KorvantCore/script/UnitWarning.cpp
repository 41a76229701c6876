/*
 * Decides whether a unit message stops the running code or only shows on the console. A report
 * raises an error in a method of the current syntax and otherwise falls back to the console,
 * whereas a warning never raises one and is dropped for methods of the old syntax. Console lines
 * name the method and line, or a fixed formula label where the frame is not a method's.
 */
#include "KorvantCore/script/UnitWarning.h"

#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

constexpr std::uint32_t warningInMethod = 8527;
constexpr std::uint32_t warningInFormula = 8528;
constexpr const char* formulaName = "<FORMULA>";

} // namespace

void UnitWarning::report(CallFrame& frame, std::uint32_t message) {
    MethodCore& core = frame.method();
    bool method = frame.kind() == CallFrame::kindMethod;
    // A formula is never failed here, whatever its core says about syntax.
    if (method && !core.isOldSyntax()) {
        frame.raiseError(message);
        return;
    }
    writeToConsole(frame, message);
}

void UnitWarning::warn(CallFrame& frame, std::uint32_t message) {
    if (frame.kind() == CallFrame::kindMethod && frame.method().isOldSyntax())
        return;
    writeToConsole(frame, message);
}

void UnitWarning::writeToConsole(CallFrame& frame, std::uint32_t message) {
    // Tested first, so that no message text is loaded while the console is hidden.
    if (!isConsoleVisible())
        return;
    MethodCore& core = frame.method();
    bool method = frame.kind() == CallFrame::kindMethod;
    ResMessage text = ResMessage::loadUtf8(message);
    if (method) {
        // The instruction that warns has been read: its cell lies before the program counter.
        const ByteCode* code = core.code();
        // With the program counter at cells() + 8 the line is looked up for cell 7.
        std::int32_t line = code->lineOfCell(frame.pc() - 1 - code->cells());
        std::string path = core.owner().getPath().value_or("");
        consoleWriteLine(
            ResMessage::loadUtf8With3(warningInMethod, MsgArg::fromString(path.c_str()),
                                      MsgArg::fromInt(line), MsgArg::fromString(text.formatUtf8()))
                .formatUtf8(),
            consoleInfo);
    } else {
        consoleWriteLine(ResMessage::loadUtf8With2(warningInFormula,
                                                   MsgArg::fromString(formulaName),
                                                   MsgArg::fromString(text.formatUtf8()))
                             .formatUtf8(),
                         consoleInfo);
    }
}
