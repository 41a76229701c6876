// A process-simulation coupling's side of its dialog: the Attributes page filled (-3) and read
// back (-2) with the check box that connects, the item tables' commands, and the tables gone
// when the dialog closes (-4). With the Ctrl key held an event also prints the exchange's
// statistics.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwSimbrookDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;

    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The couplings' dialogs from now on.
    static void install();
};
