// The definition dialog of a user-defined dialog: the pages "Elements" (the item tree),
// "Position", "Method" and "User-defined", filled and applied by the core through the page
// accessors, and the button that shows the dialog window.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwDialogItems;
class CNwDialogMethod;
class CUserDialogPosition;
class QPushButton;

class KORVANT_UI_API CNwDialogDefintionDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1507;
    static constexpr int acceleratorId = 1745;
    static constexpr int showDialogId = 2227;
    static constexpr int editDialogId = 1567;

    // Takes over one user of the link.
    explicit CNwDialogDefintionDialog(ObjLink* link);

    int CreateDlg() override;
    CNwDialogItems* GetNwDialogItemsPage() const;
    CUserDialogPosition* GetUserDialogPositionPage() const;
    CNwDialogMethod* GetNwDialogMethodPage() const;
    QPushButton* showDialogButton() const;
    QPushButton* editDialogButton() const;

protected:
    void OnInitDialog() override;
};
