// A pipe's side of its dialog: whether it is open and its outflow rate with their inherit
// states, the rate field usable only where the pipe's own rate counts, the material and rate
// that flow now, its set-up time, and the shares of its three states. A refused rate says why
// and changes nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidPipeDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The pipes' dialogs from now on.
    static void install();
};
