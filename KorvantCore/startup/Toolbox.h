// The toolbox's tabs: one for every shown toolbar of the model, in the order in which the class
// library holds them, so that a toolbar shown again takes its tab at its place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class NwToolbar;

class KORVANT_CORE_API Toolbox {
public:
    static std::vector<NwToolbar*> tabs();
};
