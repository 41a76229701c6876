// A two-lane track's side of its dialog: the station's pages as every station's with lane A's
// controls on the first Controls page, lane B's settings on the second and on the Attributes
// page, the track's own settings there, each lane's backward rows, and the lists of lane B.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API TwoLaneTrackDialog final {
public:
    static void onDialogEvent(NwObj& track, int code, CVantrixDialog* dialog);
    // The two-lane tracks' dialogs from now on.
    static void install();
};
