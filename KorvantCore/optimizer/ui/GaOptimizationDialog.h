// An optimisation's side of its dialog: the settings written into the pages (-3) and read back,
// set here or followed from the origin (-2), the task table opened on the dialog's working copy
// (1) and again when its inherit button changes (8), and the recorded tables opened read-only
// (2 to 7).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API GaOptimizationDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the optimisation's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The optimisations' dialogs from now on.
    static void install();
};
