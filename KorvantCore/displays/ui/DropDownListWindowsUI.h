// The drop-down lists' choices in the frame windows: a box opened in the frame's view window over
// the list's place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/displays/DropDownListWindows.h"

class KORVANT_CORE_API DropDownListWindowsUI : public DropDownListWindows {
public:
    // Nothing opens in a view that is no frame window's.
    void open(NwDropDownList& list, FrameView& view, const NwObj::Rect& place) override;

    // The choices from now on.
    static void install();
};
