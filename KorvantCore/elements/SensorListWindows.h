// The sensor list editor's window as the kernel reaches it. The subsystem's windows install it
// at the core's start-up; while none is installed (a batch host, a model test) an editor keeps
// its rows without showing them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class SensorListEditor;

class KORVANT_CORE_API SensorListWindows {
public:
    virtual ~SensorListWindows();

    // Shows the editor's window, made when it has none, in front.
    virtual void show(SensorListEditor& editor) = 0;
    // The editor's rows were filled anew.
    virtual void rowsChanged(SensorListEditor& editor) = 0;
    // The editor goes: its window closes without calling it again.
    virtual void closing(SensorListEditor& editor) = 0;

    // The installed windows, or null.
    static SensorListWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(SensorListWindows* windows);
};
