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
    // The View menu's "&Contents", "&Forward Blocking List" and "&Exit Blocking List": each
    // opens a table of those units in a window of its own.
    static constexpr int actionContents = 114;
    static constexpr int actionForwardBlocking = 115;
    static constexpr int actionExitBlocking = 250;

    // An action of the station's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The stations' dialogs from now on.
    static void install();
};
