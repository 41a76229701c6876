// A footpath's side of its dialog: its length and width filled into the Attributes page and
// applied from it, a refusal in an error box, and the walkers on it shown in a table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FootPathDialog final {
public:
    // The menu's "Contents": the workers walking on the footpath.
    static constexpr int actionContents = 114;

    static void onDialogEvent(NwObj& footpath, int code, CVantrixDialog* dialog);
    // The footpaths' dialogs from now on.
    static void install();
};
