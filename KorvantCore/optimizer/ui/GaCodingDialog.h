// A coding's side of its dialog: its parameters written into the attribute and operator pages
// (-3) and read back (-2); a text that is no number, or an initial rate outside 0 to 100, keeps
// the value it replaced, and a field left as it was stays inherited. The pages' button (1) opens
// the sequence's mutation plan or the set allocation's default set.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API GaCodingDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionOpenTable = 1;

    // An action of the coding's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The four codings' dialogs from now on.
    static void install();
};
