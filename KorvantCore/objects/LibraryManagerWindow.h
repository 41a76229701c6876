// The class-library manager's window as the kernel reaches it: a new model made by the user
// may open the manager instead, to choose its basic objects and libraries first. Null means no
// window, as in a batch run.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API LibraryManagerWindow {
public:
    virtual ~LibraryManagerWindow() = default;

    // Opens the manager for the model about to be made when the user asks for it (the
    // preference "NewModelDialog", or Ctrl or Shift held) and it is not open yet: true when it
    // opened, and the model is then made when the manager is applied.
    virtual bool offerForNewModel() = 0;
    // Opens the manager for the open model with its libraries page in front.
    virtual void openAtLibraries() = 0;

    static void install(LibraryManagerWindow* window);
    static LibraryManagerWindow* installed();
};
