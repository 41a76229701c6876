// What happens to a call chain whose frame failed: the chain is searched, from the failed frame
// towards its root, for a method whose object (or the frame holding a plain method) carries an
// "ErrorHandler" attribute; the handler runs with the error text by reference, the method's path
// and the line, and decides by emptying the text or not whether the error is handled. An error
// no handler took is written to the console and handed to the model's error-handler method set
// with setErrorHandler. The frames the error ends are released. An error that would halt in a
// method whose source is encrypted first asks the user whether to end all chains and the
// simulation, to open the debugger after decrypting the method, or to let the chain end.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class CallFrame;
class Method;
class NwObj;
class TransientObject;

class KORVANT_CORE_API RuntimeErrorReport {
public:
    enum class Outcome {
        goOn,       // the current frame goes on: a handler took the error, or it ends at once
        chainEnded, // every frame of the chain is released
        halted,     // the failed frame stands halted for the debugger; its chain ends afterwards
    };

    static constexpr std::uint32_t methodErrorMessage = 8797;
    static constexpr std::uint32_t formulaErrorMessage = 8300;
    static constexpr std::uint32_t encryptedErrorMessage = 9655;
    static constexpr std::uint32_t namedTextCompileMessage = 9948;
    static constexpr std::uint32_t namedTextErrorMessage = 9949;

    // The interpreter loop's handling of a failed frame, the current one. For an ended chain
    // `result` gets what a synchronous caller receives from a handler (null for none).
    static Outcome handle(CallFrame& failed, TransientObject*& result);

    // Releases every frame of the current chain (after a halt at its error).
    static void endChain();

    // The line of the frame's statement, 0 outside its method's code.
    static std::int32_t lineOf(const CallFrame& frame);

    // The model's error-handler method: the previous one (null when none or gone) is answered and
    // the method, when it is one, takes its place.
    static Method* setErrorHandler(NwObj* method);
    static Method* errorHandler();
    // Whether a handler runs now: an error inside it is reported, not handled again.
    static bool handlerRunning();
    // The frame of the running handler, or null.
    static const CallFrame* handlerFrame();

    // While one lives, an error of the frame (a text run at once that came from a file) names
    // the file and the line instead of the formula's caller.
    class NamedText {
    public:
        NamedText(const CallFrame& frame, const char* source);
        ~NamedText();
        NamedText(const NamedText&) = delete;
        NamedText& operator=(const NamedText&) = delete;
    };

    // While one lives (the debugger evaluates a watch), an error just ends its chain: no handler
    // runs and nothing is reported; the native caller shows the text itself.
    class Silence {
    public:
        Silence();
        ~Silence();
        Silence(const Silence&) = delete;
        Silence& operator=(const Silence&) = delete;
    };
};
