// The built-in that reads a value of the settings store, which has the registry's shape: a
// root name, a key path and a value name. It passes the computer-access check.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API RegistryBuiltins {
public:
    static const std::span<const BuiltinRow<2>> rows2;
};
