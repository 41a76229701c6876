// The library's door to the core: the facade handed over at start, through whose virtual
// operations every window of the library asks the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class VantrixAPI;

class KORVANT_UI_API DialogIF {
public:
    static void Initialize(VantrixAPI* facade);
    // Null until the core has started.
    static VantrixAPI* facade();
};
