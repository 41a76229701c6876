// A connector's side of its dialog: the width and colour of its line on the "Drawing" page,
// each the connector's own or its class's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwArcDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The connectors' dialogs from now on.
    static void install();
};
