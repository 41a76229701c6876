// The dialog of a check box: the pages "Attributes" and "User-defined", filled and applied by
// the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwCheckboxData;

class KORVANT_UI_API CNwCheckboxDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3506;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwCheckboxDialog(ObjLink* link);

    int CreateDlg() override;
    CNwCheckboxData* GetCheckboxDataPage() const;
};
