// The choice a drop-down list opens in its frame's window, as the kernel reaches it. The windows'
// side installs it at the core's start-up; while none is installed (a batch host, a model test)
// a click on a list opens nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/NwObj.h"

class FrameView;
class NwDropDownList;

class KORVANT_CORE_API DropDownListWindows {
public:
    virtual ~DropDownListWindows();

    // Opens the list's choice over the place, in pixels of the view (left, top inclusive,
    // right, bottom exclusive).
    virtual void open(NwDropDownList& list, FrameView& view, const NwObj::Rect& place) = 0;

    // The installed windows, or null.
    static DropDownListWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(DropDownListWindows* windows);
};
