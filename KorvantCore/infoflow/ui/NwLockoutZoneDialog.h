// A lockout zone's side of its dialog: Active, the stop and resume controls, the stop mode and
// the member list written with their own states and the statistics shown (-3), all read back
// (-2) with inherited ones taken from the origin, the members shown in their frames (500), the
// list shown as the inherit box says (501), and a typed path checked (502).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwLockoutZoneDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the zone's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The lockout zones' dialogs from now on.
    static void install();
};
