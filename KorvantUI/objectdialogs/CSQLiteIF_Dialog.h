// The dialog of an SQLite interface: its name and label over the single "Attributes" page,
// which the core fills and reads back through the page's accessor.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CSQLiteIF_Attr;

class KORVANT_UI_API CSQLiteIF_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1198;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CSQLiteIF_Dialog(ObjLink* link);

    int CreateDlg() override;
    CSQLiteIF_Attr* GetAttributesPage() const;
};
