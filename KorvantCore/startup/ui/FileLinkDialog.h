// A file link's side of its dialog: the Attributes page filled from the link (-3) and applied
// back to it (-2), the icon then following the file's type.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FileLinkDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the link's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The file links' dialogs from now on.
    static void install();
};
