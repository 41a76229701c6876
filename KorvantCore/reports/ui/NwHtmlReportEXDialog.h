// An extended HTML report's side of its dialog: the content written into the Content page with
// whether it is own (-3), taken back or inherited from the origin (-2), after which derived
// reports follow and an open report window shows it; "Show Report" (390).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwHtmlReportEXDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionShow = 390;

    // An action of the report's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The extended reports' dialogs from now on.
    static void install();
};
