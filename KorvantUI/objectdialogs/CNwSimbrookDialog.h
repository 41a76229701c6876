// The dialog of a process-simulation coupling: its name and label over the "Attributes" page,
// which the core fills and reads back through the page's accessor.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CSimbrookAttr;

class KORVANT_UI_API CNwSimbrookDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 6920;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwSimbrookDialog(ObjLink* link);

    int CreateDlg() override;
    CSimbrookAttr* GetAttrPage() const;
};
