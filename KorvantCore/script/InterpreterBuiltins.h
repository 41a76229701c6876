// The method language's built-ins that steer the interpreter itself: the model's error-handler
// method, and leaving the application.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API InterpreterBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
};
