// An angular converter's dialog: the station's pages as every station has them and the corner
// element's lengths, speeds, width, changing time and automatic stop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API CornerDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The angular converters' dialogs from now on.
    static void install();
};
