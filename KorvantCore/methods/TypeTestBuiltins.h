// The built-ins that tell whether a value of the kind any is of a given kind: isInteger,
// isString, isList and the others. The argument is taken as it is; a path stays a path.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API TypeTestBuiltins {
public:
    static const std::span<const BuiltinRow<1>> rows1;
};
