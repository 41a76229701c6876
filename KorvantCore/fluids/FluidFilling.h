// What the 3D view shows filled in a fluid object: a flowing pipe full in its colour, a tank's
// level in its material's colour, a mixer's ingredients stacked (or its content when it holds
// none). Levels below a millionth of the volume are left out.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/FillingInformation.h"

#include <vector>

class NwObj;

class KORVANT_CORE_API FluidFilling {
public:
    static constexpr double leastShown = 1e-6;

    // Exactly a pipe, a tank or a mixer.
    static bool canShow(const NwObj* object);
    // The portions of the object, in place of what `out` held; none for other objects.
    static void collect(const NwObj* object, std::vector<FillingInformation>& out);
};
