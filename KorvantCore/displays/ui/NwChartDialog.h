// A chart's side of its dialog: its settings written into the pages with their own states
// (-3) and read back (-2), inherited ones taken from the origin, after which the derived charts
// follow; "Show Chart" (13) brings up the chart window.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwChartDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // A y bound as the axes page shows it: "*" while automatic.
    static std::string boundText(double value, double automatic);
    // The bound a field's text gives: "*" the automatic value, a text that holds no number 0.
    static double boundOf(const std::string& text, double automatic);

    // An action of the chart's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The charts' dialogs from now on.
    static void install();
};
