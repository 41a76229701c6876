#include "KorvantCore/objects/LibraryManagerWindow.h"

namespace {

LibraryManagerWindow* window = nullptr;

} // namespace

void LibraryManagerWindow::install(LibraryManagerWindow* installed) {
    window = installed;
}

LibraryManagerWindow* LibraryManagerWindow::installed() {
    return window;
}
