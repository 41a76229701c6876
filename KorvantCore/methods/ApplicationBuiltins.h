// The built-ins through which a method asks about the application around the model: its
// version, the model's file and state, saving the model, the categories of the console it
// writes to, the animation's refresh rate, and the messages it passes to an automation client.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API ApplicationBuiltins {
public:
    // major × 1000000 + minor × 1000 + update of this application.
    static constexpr std::int32_t applicationVersion = 14000002;

    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
