// The built-ins that test, date and list files, read and set the current folder and find the
// system's special folders. Paths outside the model's folder pass the computer-access check.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API FileSystemBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
};
