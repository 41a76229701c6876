// A cycle's side of its dialog: whether it runs, its first and last station and its two
// switches on the "Attributes" page, each the cycle's own or its class's. A refused station or
// section is shown, and the page shows what the cycle kept.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwCycleDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The cycles' dialogs from now on.
    static void install();
};
