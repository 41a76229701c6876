// The built-ins that reach the web: reading the text behind an address, opening it in the
// user's browser, and windows of the application showing a page or HTML text.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API WebBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinVarRow> rowsVar;
};
