// A station's side of its dialog: the station's dialog made for its block, filled from the
// station's carrier (-3) and applied back to it (-2).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API MatCarrierDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the station's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The stations' dialogs from now on.
    static void install();
};
