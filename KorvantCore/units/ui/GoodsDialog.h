// A container's side of its dialog: the moving unit's pages, and the pages and commands of the
// places it carries units on as every station's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API GoodsDialog final {
public:
    static void onDialogEvent(NwObj& container, int code, CVantrixDialog* dialog);
    // The containers' dialogs from now on.
    static void install();
};
