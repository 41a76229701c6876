// A flow control's side of its window: the window made for the flow control, and each of its
// actions handed to the flow control with the window's strategy pages.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FlowCtrlDialog {
public:
    // An action of the flow control's window; the window is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The flow controls' windows from now on.
    static void install();
};
