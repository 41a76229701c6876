// An SQLite interface's side of its dialog: the file name written into the Attributes page
// with its own state (-3) and read back (-2), where an inherited name follows the origin again;
// "Statements" (2) opens the named statements in a table that the apply takes back, "Delete
// File" (3) deletes the file after asking, and closing the dialog (-4) drops that table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API SQLiteIFDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionStatements = 2;
    static constexpr int actionDeleteFile = 3;

    // An action of the interface's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The SQLite interfaces' dialogs from now on.
    static void install();
};
