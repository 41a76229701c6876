// A comment's side of its dialog: its name, shown text, content and look written into the pages
// with their own states (-3) and read back (-2), inherited ones taken from the origin, after
// which the derived comments follow.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API CommentDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    // An action of the comment's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The comments' dialogs from now on.
    static void install();
};
