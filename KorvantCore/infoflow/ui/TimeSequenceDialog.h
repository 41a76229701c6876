// A time-sequence object's side of its dialog: the start values and the recording settings
// written into their pages (-3) and applied back (-2), a derived object keeping its origin's
// settings in the fields whose inherit state it left off, and the contents page's "Set Value"
// and "Sort" done on the recorded table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API TimeSequenceDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The time-sequence objects' dialogs from now on.
    static void install();
};
