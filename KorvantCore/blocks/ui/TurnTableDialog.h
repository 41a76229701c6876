// A turntable's dialog: the station's pages as every station has them, the table's rotation,
// default position, rotation attribute and angle tables, its target control, its rotation
// shares on the Statistics page, and its element's speed, length and automatic stop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API TurnTableDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The turntables' dialogs from now on.
    static void install();
};
