// An OPC UA client object's side of its dialog: the server name, the Active box and the
// statistics written into the pages (-3) and read back (-2), the items table opened by "Items"
// (444) and dropped when the dialog closes (-4), the import into that table ("Import Items...",
// 1) and the value view ("Show Item Values", 2).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwOPC_UADialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionItems = 444;
    static constexpr int actionShowValues = 2;
    static constexpr int actionImportItems = 1;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The OPC UA client objects' dialogs from now on.
    static void install();
};
