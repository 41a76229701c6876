/*
 * Keeps one unowned pointer to the editor's windows, null until install sets it.
 */
#include "KorvantCore/userdialogs/NwDialogEditorWindows.h"

namespace {

NwDialogEditorWindows* windows = nullptr;

} // namespace

NwDialogEditorWindows* NwDialogEditorWindows::installed() {
    return windows;
}

void NwDialogEditorWindows::install(NwDialogEditorWindows* installed) {
    windows = installed;
}
