// Whether a method has hidden the main window, and whether an icon in the notification area
// stands for it meanwhile. The main program hides and shows the window; a double click on the
// icon shows it again and tells this state.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API MainWindowState {
public:
    // Hides or shows the main window; false when the icon asked for could not be added
    // (without a main program there is none to add).
    static bool hide(bool hidden, bool withIcon);
    static bool hidden();
    static bool iconShown();
    // The main program showed the window again on its own.
    static void shownAgain();
};
