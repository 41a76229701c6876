// A turnplate's dialog: the station's pages as every station has them, the plate's strategy
// with the fixed angle, the attribute list, its attribute type and the strategy method, its
// rotation share on the Statistics page, and its element's speed, length, width, rotation
// time and automatic stop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API TurnplateDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The turnplates' dialogs from now on.
    static void install();
};
