// A line's dialog: the station's pages as every station has them, the line's length on its
// Attributes page and its own rows on the Controls page, filled (-3) and applied (-2) with the
// rest, and the count of its sensors on "Sensors" (390), which opens its sensor list (240).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API LineDialog {
public:
    static constexpr int actionShowSensorCount = 390;

    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The lines' dialogs and the sensor lists' windows from now on.
    static void install();
};
