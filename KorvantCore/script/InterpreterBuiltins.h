// The method language's built-ins that steer the interpreter itself: the model's error-handler
// method, leaving the application, ending suspended methods, running a text as method code, and
// array literals.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API InterpreterBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
    // The function of "executeCode": the compiler makes its calls the instruction that runs the
    // text, so that the text runs as a call of the running method.
    static void executeCode(TransientObject& result, BuiltinArguments arguments);
    // The function of "execute", whose calls the compiler makes the instruction that runs the
    // text in the old syntax.
    static void execute(TransientObject& result, BuiltinArguments arguments);
};
