// The editor's windows as the dialog object reaches them: the modal dialog of one item and
// the item tree of an open definition dialog. Installed at start-up; while none is installed
// (a batch run, a model test) no item dialog runs and no tree is shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class DialogItem;
class NwDialog;

class KORVANT_CORE_API NwDialogEditorWindows {
public:
    virtual ~NwDialogEditorWindows() = default;

    // Runs the item's dialog of its type modally; true when it ended with OK.
    virtual bool runItemDialog(DialogItem& item) = 0;
    // Whether an item dialog runs; it is brought forward then.
    virtual bool raiseItemDialog() = 0;
    // A running item dialog of an item of the dialog ends as if cancelled.
    virtual void endItemDialog(NwDialog& dialog) = 0;
    // The tree of the dialog's open definition dialog shows its items anew, keeping the
    // expanded entries and the selection.
    virtual void refreshTree(NwDialog& dialog) = 0;

    // The installed windows, or null.
    static NwDialogEditorWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(NwDialogEditorWindows* windows);
};
