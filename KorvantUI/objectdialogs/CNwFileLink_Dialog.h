// The dialog of a file link: its name and label over the "Attributes" page, which the core
// fills and reads back through the page's accessor.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CFileLinkAttr;

class KORVANT_UI_API CNwFileLink_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1615;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwFileLink_Dialog(ObjLink* link);

    int CreateDlg() override;
    CFileLinkAttr* GetFileLinkAttrPage() const;
};
