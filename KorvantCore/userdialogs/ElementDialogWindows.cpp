#include "KorvantCore/userdialogs/ElementDialogWindows.h"

namespace {

ElementDialogWindows* elementWindows = nullptr;

} // namespace

ElementDialogWindows* ElementDialogWindows::installed() {
    return elementWindows;
}

void ElementDialogWindows::install(ElementDialogWindows* installed) {
    elementWindows = installed;
}
