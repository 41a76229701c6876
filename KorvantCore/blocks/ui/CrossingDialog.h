// A crossing's side of its dialog: the station pages as every station's, and the crossing's
// page with the lengths of its arms and centre, which the crossing and its carrier fill and
// apply.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API CrossingDialog final {
public:
    static void onDialogEvent(NwObj& crossing, int code, CVantrixDialog* dialog);
    // The crossings' dialogs from now on.
    static void install();
};
