// A fluid source's side of its dialog: its outflow rate, material, materials table and shift
// calendar with their inherit states, the rate it delivers now and the amount delivered, with
// the fluid objects' header, Failures and Statistics parts. A refused rate says why and
// changes nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidSourceDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The fluid sources' dialogs from now on.
    static void install();
};
