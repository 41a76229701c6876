// A variable's side of its dialog: the value and statistics pages filled from its value record
// (-3) and applied back to it (-2), after which its observers and derived variables follow.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwDataDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the variable's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The variables' dialogs from now on.
    static void install();
};
