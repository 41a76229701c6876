// The dialog of a cycle: its "Attributes" and "User-defined" pages.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwCycleAttributes;

class KORVANT_UI_API CNwCycleDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1280;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwCycleDialog(ObjLink* link);

    int CreateDlg() override;
    CNwCycleAttributes* GetNwCycleAttributePage() const;
};
