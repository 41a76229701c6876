// An HTML report's side of its dialog: the General page filled from the report (-3) and applied
// back to it (-2), each value with whether it is the report's own, and "Show Report" (389); the
// Structure page's tree of pages and grid of the current page's rows, filled and read back the
// same way, read-only while the tree is inherited, and the commands of its tree (select 380,
// new 379, cut 370, copy 371, paste 372, delete 373, rename 374, inherit 1) and of its grid (cut
// 383, copy 384, paste 385, delete 386, insert row 387, cut row 388).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API HtmlReportDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionShow = 389;

    // An action of the report's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The reports' dialogs from now on.
    static void install();
};
