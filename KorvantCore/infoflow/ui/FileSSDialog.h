// A text-file interface's side of its dialog: the file name and the encoding written into the
// page with their own states (-3) and read back (-2), inherited ones taken from the origin, and
// "Delete File" (3), which deletes the file once the user confirms.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API FileSSDialog {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionDeleteFile = 3;
    static constexpr std::uint32_t deleteQuestion = 8428;

    // An action of the interface's dialog; the dialog is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);

    // The text-file interfaces' dialogs from now on.
    static void install();
};
