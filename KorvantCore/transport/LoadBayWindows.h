// The loading-bay controls window of a transporter as the kernel reaches it. The subsystem's
// windows install it at the core's start-up; while none is installed (a batch host, a model
// test) a transporter has no such window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class Vehicle;

class KORVANT_CORE_API LoadBayWindows {
public:
    virtual ~LoadBayWindows();

    // The transporter's loading bay is rebuilt: its open window closes without applying.
    virtual void closeUnapplied(const Vehicle& vehicle) = 0;

    // The installed windows, or null.
    static LoadBayWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(LoadBayWindows* windows);
};
