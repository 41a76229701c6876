/*
 * Holds the one installed page in a pointer it does not own and forwards opening and closing to
 * it, doing nothing while the pointer is null.
 */
#include "KorvantCore/startup/StartPageWindow.h"

#include "KorvantCore/objects/Palete.h"

namespace {

StartPageWindow* installedPage = nullptr;

} // namespace

StartPageWindow::~StartPageWindow() = default;

void StartPageWindow::openWithoutModel() {
    const int state = Palete::modelState();
    if (installedPage && (state == Palete::modelEmpty || state == Palete::modelUnloading))
        installedPage->open();
}

void StartPageWindow::closeForModel() {
    if (installedPage)
        installedPage->close();
}

StartPageWindow* StartPageWindow::installed() {
    return installedPage;
}

// Replaces the page installed before without closing it.
void StartPageWindow::install(StartPageWindow* page) {
    installedPage = page;
}
