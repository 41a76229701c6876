// A sorter's side of its dialog: the station's pages as every station has them, and the
// sorter's Attributes page, which the sorter fills and applies itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;
class Sorter;

class KORVANT_CORE_API SorterDialog {
public:
    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);
    // The page's criterion or property group changed: its property controls follow the group.
    static void onPropertyGroupChanged(Sorter& sorter);

    // The sorters' dialogs from now on.
    static void install();
};
