// The dialog of a button: the pages "Attributes" and "User-defined", filled and applied by
// the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwButtonData;

class KORVANT_UI_API CNwButtonDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3594;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwButtonDialog(ObjLink* link);

    int CreateDlg() override;
    CNwButtonData* GetButtonDataPage() const;
};
