#include "KorvantCore/userdialogs/UserDialogWindows.h"

namespace {

UserDialogWindows* windows = nullptr;

} // namespace

UserDialogWindows* UserDialogWindows::installed() {
    return windows;
}

void UserDialogWindows::install(UserDialogWindows* installed) {
    windows = installed;
}
