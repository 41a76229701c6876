// A Gantt link's side of its dialog: the inherit buttons of its two tables filled (-3) and
// applied (-2), the tables opened in the table editor (778, 779), an inherit button released
// while its table is open (11, 12), and "Show Chart" (13).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwGanttDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionShowChart = 13;

    // An action of the link's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The Gantt links' dialogs from now on.
    static void install();
};
