// A fluid drain's side of its dialog: its shift calendar with its inherit state, the rate it
// takes now, its highest inflow and its throughputs, and the table of the amounts drained per
// material in a window of its own, with the fluid objects' header, Failures and Statistics
// parts.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidDrainDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The fluid drains' dialogs from now on.
    static void install();
};
