// A button's side of its dialog: its settings written into the attributes page with their own
// states (-3) and read back (-2), the size in the length unit in effect, inherited settings
// taken from the origin, after which the derived buttons follow.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CNwButtonData;
class CVantrixDialog;
class NwButton;
class NwObj;

class KORVANT_CORE_API NwButtonDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // The button's settings into the page, and back; the selection list fills and reads its
    // own beside them.
    static void fill(NwButton& button, CNwButtonData& page);
    static void apply(NwButton& button, CNwButtonData& page);

    // An action of the button's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The buttons' dialogs from now on.
    static void install();
};
