// The dialog of an XML interface: its name and label over the "Attributes" page, which the core
// fills and reads back through the page's accessor.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CXMLAttr;

class KORVANT_UI_API CXMLDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 6900;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CXMLDialog(ObjLink* link);

    int CreateDlg() override;
    CXMLAttr* GetXMLAttrPage() const;
};
