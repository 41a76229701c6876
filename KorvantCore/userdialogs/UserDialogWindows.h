// The user-dialog windows as the dialog object reaches them: once installed at start-up, they
// make the window of a dialog that opens; while none is installed (a batch run, a model test)
// no dialog window opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class NwDialog;
class UserDialogView;

class KORVANT_CORE_API UserDialogWindows {
public:
    virtual ~UserDialogWindows() = default;

    // A new, hidden window for the dialog, which it tells of its actions (NwDialog::action);
    // null when it cannot be made. A modal window keeps the user from the other windows
    // while it is open, without a loop of its own.
    virtual std::unique_ptr<UserDialogView> create(NwDialog& dialog, bool standardButtons,
                                                   bool modal) = 0;

    // The installed windows, or null.
    static UserDialogWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(UserDialogWindows* windows);
};
