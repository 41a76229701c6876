// A Sankey diagram's side of its dialog: its width, colour and collecting written into the
// dialog with their inherit states (-3) and read back (-2), inherited ones taken from the
// origin, after which the derived diagrams follow; "Show Diagram" (3947) shows or hides it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwSankeyDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the diagram's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The Sankey diagrams' dialogs from now on.
    static void install();
};
