// A track's dialog: the station's pages as every station has them, the passive line's length
// and backward rows as a line has them, and the track's own width and destination lists,
// each with its inherit state.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API TrackDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The tracks' dialogs from now on.
    static void install();
};
