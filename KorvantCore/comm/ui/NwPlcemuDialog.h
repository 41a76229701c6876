// A PLC emulator coupling's side of its dialog: the check box "Active" and the Attributes page
// filled from the object (-3) and applied to it (-2).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwPlcemuDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the coupling's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The couplings' dialogs from now on.
    static void install();
};
