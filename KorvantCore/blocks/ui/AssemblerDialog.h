// An assembly station's side of its dialog: the station's pages as every station has them, its
// Attributes page, and the tables its dialog opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API AssemblerDialog {
public:
    // The dialog's own actions beyond the station's.
    static constexpr int actionPartsToBeDeleted = 1;
    static constexpr int actionWaitingTimes = 3;

    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The assembly stations' dialogs from now on.
    static void install();
};
