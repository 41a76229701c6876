// An OPC DA client object's side of its dialog: host and server name and the Active box written
// into the attributes page and the traffic into the statistics page (-3), the names and the box
// read back (-2), the item table opened for editing by "Items" (444) and dropped when the dialog
// closes (-4), "Import Items..." (1), which imports a symbol list into that table and takes the
// configuration from it, "Show Item Values" (2), which opens the live value table, and "..."
// (3), which offers the servers found or says why none can be found.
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
    static constexpr int actionShowValues = 2;
    static constexpr int actionFindServers = 3;
    static constexpr int actionItems = 444;

    // An action of the object's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The OPC DA client objects' dialogs from now on.
    static void install();
};
