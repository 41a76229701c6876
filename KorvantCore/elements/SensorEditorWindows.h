// The sensor dialog's window as the kernel reaches it. The windows, once installed, show an
// editor's fields and write what the user typed back into them before they pass an action;
// while none is installed (a batch host, a model test) an editor keeps its fields unshown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class SensorEditor;

class KORVANT_CORE_API SensorEditorWindows {
public:
    virtual ~SensorEditorWindows();

    // Shows the editor's window, made when it has none, in front.
    virtual void show(SensorEditor& editor) = 0;
    // The editor's fields were filled anew.
    virtual void fieldsChanged(SensorEditor& editor) = 0;
    // The editor goes: its window closes without calling it again.
    virtual void closing(SensorEditor& editor) = 0;

    // The installed windows, or null.
    static SensorEditorWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(SensorEditorWindows* windows);
};
