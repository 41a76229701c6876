// A COM client's side of its dialog: Active, the class name, the callback method and the
// display place written with their own states (-3) and read back (-2), inherited ones taken
// from the origin; the overview of the registered controls (2) and the type information (114)
// opened as tables.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwOleDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionOverview = 2;
    static constexpr int actionTypeInfo = 114;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The COM clients' dialogs from now on.
    static void install();
};
