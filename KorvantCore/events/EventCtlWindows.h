// The event controller's dialog as the kernel reaches it. The subsystem's windows install it
// at the core's start-up; while none is installed (a batch host, a model test) a controller
// has no dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventCtl;

class KORVANT_CORE_API EventCtlWindows {
public:
    virtual ~EventCtlWindows();

    // Opens the controller's dialog, or brings the open one forward; false when it cannot show.
    virtual bool openDialog(EventCtl& controller) = 0;

    // The installed windows, or null.
    static EventCtlWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(EventCtlWindows* windows);
};
