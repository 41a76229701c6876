// A line's dialog: the station's pages as every station has them, and the line's share of the
// Attributes and Controls pages, which the line fills and applies itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/elements/PE_Line.h"

class CControls;
class CVantrixDialog;
class EditChCtrl;
class NwObj;

class KORVANT_CORE_API LineDialog {
public:
    static constexpr int actionShowSensorCount = PE_Line::dialogSensorCount;

    static void onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog);
    // The line of the station fills and applies its rows of the Controls page and the length
    // field, when the dialog has one; nothing for a station without a line.
    static void onLineEvent(NwObj& station, int code, CControls& controls, EditChCtrl* length);

    // The lines' dialogs and the sensor lists' windows from now on.
    static void install();
};
