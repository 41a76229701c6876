// A portioner's side of its dialog: the station's pages as every station has them, and its
// unit class, portion amount and predecessor with their inherit states and the portion in the
// making, which the portioner fills and applies itself. A refused amount says why and changes
// nothing.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FluidPortionerDialog {
public:
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The portioners' dialogs from now on.
    static void install();
};
