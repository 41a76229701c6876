// The shell services that the main program hands to the libraries: its output window, and in
// time its model tree, status bar and caption bar. The main program installs its
// implementation at start-up; while none is installed (a batch host, a unit test) the libraries
// have no window to write to.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class QWidget;

class KORVANT_CORE_API IFrameWindowViewers {
public:
    virtual ~IFrameWindowViewers();

    // Appends a UTF-8 text to the output window, with a line end when asked.
    virtual void WriteToOutputA(const char* text, bool lineEnd) = 0;
    // Appends a UTF-16 text; texts from other threads are passed to the user-interface thread.
    virtual void WriteToOutput(const char16_t* text, bool lineEnd) = 0;

    // The status bar: the simulation time, the run's progress toward its end (0 to 256), and
    // the progress shown or hidden (-1). Hosts without a status bar ignore them.
    virtual void SetStatusTimeText(const char* text);
    virtual void SetSimulationProgress(int progress);
    virtual void ShowProgress(int progress);
    // Asks the main window to close, as its close button would; hosts without one ignore it.
    virtual void RequestClose();
    // The main window, parent of the libraries' modeless dialogs and owner of their modal ones;
    // null for hosts without one.
    virtual QWidget* mainWindow();

    // The installed services, or null.
    static IFrameWindowViewers* installed();
    // The caller keeps the services alive while they are installed; null removes them.
    static void install(IFrameWindowViewers* services);
};
