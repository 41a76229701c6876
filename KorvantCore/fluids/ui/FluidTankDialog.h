// A tank's side of its dialog: its outflow rate, volume and shift calendar with their inherit
// states, what it holds and its rates now, its throughput and occupation, and its level
// sensors behind "Sensors", with the fluid objects' header, Times, Failures and Statistics
// parts. A refused value says why and leaves the tank as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidTankDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The tanks' dialogs from now on.
    static void install();
};
