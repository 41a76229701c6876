// Whether the current model's 3D side runs. The loaded engine is bound to the model from a
// successful start of its 3D side until that side closes, the start is refused or the model
// closes; every call of the core into the model's 3D side needs the binding.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Vantrix3dAPI;

class KORVANT_CORE_API View3DBinding {
public:
    // The engine while bound; null otherwise.
    static Vantrix3dAPI* bound();
    static void bind(Vantrix3dAPI* engine);
    // The 3D side closed or its start was refused: nothing is bound.
    static void unbind();
    // True after a close or a refused start, false while bound and before the first start.
    static bool closed();
};
