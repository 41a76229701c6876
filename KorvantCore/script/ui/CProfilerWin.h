// The profiler's report in a window of its own; its refresh button writes the report anew, its
// methods' links open them.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"

class KORVANT_CORE_API CProfilerWin : public CObjLinkHTMLWindow {
public:
    // Writes the report (with the call-cycle table when asked) into a new window and shows it.
    static CProfilerWin* show(bool withCallCycles);

    bool withCallCycles() const { return withCallCycles_; }
    // Writes the report again into the window.
    void refresh();

private:
    explicit CProfilerWin(bool withCallCycles);

    bool withCallCycles_;
};
