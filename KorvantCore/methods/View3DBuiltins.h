// The built-ins through which a method steers the 3D view: camera marks, camera flights, the
// camera riding with an object, the view set up around a point, and video recordings. Each
// hands its work to the 3D engine; without the engine they do nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <span>

class KORVANT_CORE_API View3DBuiltins {
public:
    static const std::span<const BuiltinRow<0>> rows0;
    static const std::span<const BuiltinRow<1>> rows1;
    static const std::span<const BuiltinRow<2>> rows2;
    static const std::span<const BuiltinVarRow> rowsVar;
};
