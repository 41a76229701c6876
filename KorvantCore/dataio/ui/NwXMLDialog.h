// An XML interface's side of its dialog: the file name, the context and the import method
// written into the Attributes page with their own states (-3) and read back (-2), after which
// the derived interfaces follow; "Delete File" (3) deletes the file after asking.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API NwXMLDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionDeleteFile = 3;

    // An action of the interface's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The XML interfaces' dialogs from now on.
    static void install();
};
