/*
 * Puts the tiles window behind the core's start page and has a model's close shut the browser
 * windows.
 */
#include "KorvantCore/startup/ui/StartPageWindowUI.h"

#include "KorvantCore/startup/ModelClose.h"
#include "KorvantUI/framework/CBrowserWindow.h"
#include "KorvantUI/framework/CTilesStartWindow.h"

void StartPageWindowUI::open() {
    CTilesStartWindow::CreateInstance(true);
}

void StartPageWindowUI::close() {
    CTilesStartWindow::CloseInstance();
}

void StartPageWindowUI::install() {
    static StartPageWindowUI page;
    // A repeated call stops here, so CloseAll isn't registered twice.
    if (StartPageWindow::installed() == &page)
        return;
    StartPageWindow::install(&page);
    ModelClose::addCloseHandler(&CBrowserWindow::CloseAll);
}
