// A converter's dialog: the station's pages as every station has them, the converter's exit
// strategy with the controls it uses and its moving shares, and the converter element's size,
// converting point, speed, moving time and automatic stop.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API ConverterDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The converters' dialogs from now on.
    static void install();
};
