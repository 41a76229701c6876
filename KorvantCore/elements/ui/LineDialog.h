// A line's dialog: the station's pages as every station has them, and the line's share of the
// Attributes and Controls pages, which the line fills and applies itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/PE_Line.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API LineDialog {
public:
    static constexpr int actionShowSensorCount = PE_Line::dialogSensorCount;

    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);

    // The lines' dialogs and the sensor lists' windows from now on.
    static void install();
};
