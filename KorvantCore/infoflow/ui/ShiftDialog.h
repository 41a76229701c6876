// A shift calendar's side of its dialog: the plan, the availability calendar and the controlled
// objects filled into their grids (-3) and applied back (-2), the inherit boxes (1, 2) and the
// checks of an edited row (3, 5, 6), which colour the faulty cells at once, and the tables'
// text files (364 to 367), and the controlled objects shown (368).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API ShiftDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    // The plan and the calendar written to and read from a text file the user chooses.
    enum FileAction : int {
        exportPlan = 364,
        importPlan = 365,
        exportCalendar = 366,
        importCalendar = 367,
    };
    // The controlled objects shown in their frames.
    static constexpr int showObjects = 368;
    // The file to export to or import from; empty when the user cancelled.
    using FileChooser = std::u16string (*)(bool forExport);
    // Null restores the file dialog.
    static void setFileChooser(FileChooser chooser);

    // An action of the calendar's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The calendars' dialogs from now on.
    static void install();
};
