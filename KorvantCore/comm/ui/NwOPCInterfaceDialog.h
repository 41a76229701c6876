// An OPC DA client object's side of its dialog: the server name and the Active box written into
// the attributes page (-3) and read back (-2), the item table opened for editing by "Items"
// (444) and dropped when the dialog closes (-4), and "Import Items..." (1), which imports a
// symbol list into that table and takes the configuration from it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwOPCInterfaceDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionImportItems = 1;
    static constexpr int actionItems = 444;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The OPC DA client objects' dialogs from now on.
    static void install();
};
