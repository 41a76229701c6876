// The library's door to the core: the facade and the main program's shell services handed over
// at start, through whose virtual operations every window of the library asks the core and
// reaches the main window.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

class IFrameWindowViewers;
class VantrixAPI;

class KORVANT_UI_API DialogIF {
public:
    static void Initialize(VantrixAPI* facade, IFrameWindowViewers* services = nullptr);
    // Null until the core has started.
    static VantrixAPI* facade();
    // Null until the core has started, and in a host without shell services.
    static IFrameWindowViewers* services();
};
