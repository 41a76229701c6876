// "Import Items..." of an OPC DA interface's dialog: the user picks a PLC symbol list and gives
// the item-ID prefix and the changed-value method, then the list goes into the item table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class List;

class KORVANT_CORE_API OPCItemListImportCommand {
public:
    static constexpr const char* fileFilter =
        "System Data Format (*.sdf)|*.sdf|All Files (*.*)|*.*||";

    // Whether the list was imported; a cancelled dialog or a missing file leaves the table as
    // it was.
    static bool run(List& items);
};
