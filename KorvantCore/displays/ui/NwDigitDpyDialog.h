// A digital display's side of its dialog: its settings written into the pages with their own
// states (-3) and read back (-2), inherited ones taken from the origin, after which the derived
// displays follow; the reset button (11) forgets the smallest and largest value.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwDigitDpyDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionReset = 11;

    // An action of the display's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The digital displays' dialogs from now on.
    static void install();
};
