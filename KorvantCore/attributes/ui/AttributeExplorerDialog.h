// An attribute explorer's side of its window: the dialog made for the explorer, its pages and
// its attribute viewer handed to the explorer for every action, and "Show Attributes", which
// runs the viewer modally while the explorer keeps it as its open viewer.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class AttrExplViewerDlg;
class CVantrixDialog;
class NwObj;

class KORVANT_CORE_API AttributeExplorerDialog {
public:
    // An action of the explorer's window; the window is null while none is open.
    static void onDialogEvent(NwObj& object, int code, CVantrixDialog* dialog);
    // The viewer the explorer runs, or null.
    static AttrExplViewerDlg* openViewer();

    // The explorers' windows from now on.
    static void install();
};
