// The event controller's dialog and its event debugger as the kernel reaches them. The subsystem's
// windows install it at the core's start-up; while none is installed (a batch host, a model test) a
// controller has no dialog.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventCtl;

class KORVANT_CORE_API EventCtlWindows {
public:
    virtual ~EventCtlWindows();

    // Opens the controller's dialog, or brings the open one forward; false when it cannot show.
    virtual bool openDialog(EventCtl& controller) = 0;
    // The controller's event debugger, opened or brought forward; false when it cannot show.
    virtual bool openEventDebugger(EventCtl& controller) = 0;
    // Nothing when the controller has none open.
    virtual void closeEventDebugger(EventCtl& controller) = 0;
    virtual bool hasEventDebugger(const EventCtl& controller) const = 0;

    // The installed windows, or null.
    static EventCtlWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(EventCtlWindows* windows);
};
