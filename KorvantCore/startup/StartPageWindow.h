// The start page as the core's model handling reaches it: opened at start-up without a model
// and after a model was closed, closed when a model was loaded or made. The start-up's windows
// install it at the core's start-up; while none is installed there is no start page.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API StartPageWindow {
public:
    virtual ~StartPageWindow();

    // Shows the start page filling the main window; nothing without one.
    virtual void open() = 0;
    virtual void close() = 0;

    // Opens the installed page while no model is loaded or one is being closed.
    static void openWithoutModel();
    // Closes the installed page, when there is one.
    static void closeForModel();

    // The installed page, or null.
    static StartPageWindow* installed();
    // The caller keeps the page alive while it is installed; null removes it.
    static void install(StartPageWindow* page);
};
