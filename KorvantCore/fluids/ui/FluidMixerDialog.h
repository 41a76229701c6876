// A mixer's side of its dialog: its outflow rate, volume, product, batch amount, materials
// table, processing and recovery time, ingredient control and shift calendar with their
// inherit states, what it holds and its rates now, its throughput, with the fluid objects'
// header, set-up time, Failures and Statistics parts. A refused value says why and leaves the
// mixer as it was.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidMixerDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The mixers' dialogs from now on.
    static void install();
};
