// The structure and inheritance windows as the kernel reaches them. The attributes subsystem's
// windows install them at the core's start-up; while none are installed (a batch host, a model
// test) asking for one opens nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;

class KORVANT_CORE_API HierarchyWindows {
public:
    // The kinds of tree.
    static constexpr int derivationTree = 0;
    static constexpr int structureTree = 1;

    virtual ~HierarchyWindows();

    // A new window with the tree of that kind for the object; false when none opens.
    virtual bool open(NwObj& object, int kind) = 0;

    // The installed windows, or null.
    static HierarchyWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(HierarchyWindows* windows);
    // Opens the window through the installed windows; false without them.
    static bool openFor(NwObj& object, int kind);
};
