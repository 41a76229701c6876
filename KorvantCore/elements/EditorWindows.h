// The window of an editor of one kind as the kernel reaches it. The windows, once installed at
// start-up, show an editor, follow its changes and close with it; while none is installed (a
// batch host, a model test) an editor keeps its contents unshown. Each kind's windows header
// names the kind; its source file instantiates the slot (EditorWindowsSlot.h).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

template <class Editor> class KORVANT_CORE_API EditorWindows {
public:
    virtual ~EditorWindows() = default;

    // Shows the editor's window, made when it has none, in front.
    virtual void show(Editor& editor) = 0;
    // What the editor shows was filled anew.
    virtual void changed(Editor& editor) = 0;
    // The editor goes: its window closes without calling it again.
    virtual void closing(Editor& editor) = 0;

    // The installed windows, or null.
    static EditorWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(EditorWindows* windows);
};
