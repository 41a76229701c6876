// The definition dialog of a dialog with elements: the pages "Elements", "Position" and
// "Methods", filled and applied by the core through the page accessors, and the button that
// shows the dialog's window.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CUserDialogElements;
class CUserDialogMethods;
class CUserDialogPosition;
class QPushButton;

class KORVANT_UI_API CUserDialogDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1350;
    static constexpr int acceleratorId = 1745;
    static constexpr int showDialogId = 2227;

    // Takes over one user of the link.
    explicit CUserDialogDialog(ObjLink* link);

    int CreateDlg() override;
    CUserDialogElements* GetUserDialogElementsPage() const;
    CUserDialogPosition* GetUserDialogPositionPage() const;
    CUserDialogMethods* GetUserDialogMethodsPage() const;
    QPushButton* showDialogButton() const;

protected:
    void OnInitDialog() override;
};
