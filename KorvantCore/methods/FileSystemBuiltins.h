// The built-ins that test, date, list and copy files, let the user choose one or a folder, read and
// set the current folder and find the system's special folders. Copies, and paths outside the
// model's folder, pass the computer-access check.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API FileSystemBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
