// A check box's side of its dialog: its value and control written into the attributes page
// with their own states (-3) and read back (-2), inherited ones taken from the origin, after
// which the derived boxes follow.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwCheckboxDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the check box's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The check boxes' dialogs from now on.
    static void install();
};
