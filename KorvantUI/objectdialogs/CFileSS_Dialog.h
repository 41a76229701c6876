// The dialog of a text-file interface: its name and label over the "Attributes" page, which the
// core fills and reads back through the page's accessor.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CFileSS_Attr;

class KORVANT_UI_API CFileSS_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1330;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CFileSS_Dialog(ObjLink* link);

    int CreateDlg() override;
    CFileSS_Attr* GetFileSSPage() const;
};
