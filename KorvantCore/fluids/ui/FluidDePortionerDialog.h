// A de-portioner's side of its dialog: the station's pages as every station has them, and its
// outflow rate, the source of a unit's material and amount with the settings of each source,
// its materials and mapping table with their inherit states, and the unit's fluid now, which
// the de-portioner fills and applies itself. A refused value says why and changes nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidDePortionerDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The de-portioners' dialogs from now on.
    static void install();
};
