// The dialog of a connector: its "Drawing" and "User-defined" pages. Only the connector class
// offers its 3D properties; a connector in a frame takes them from its class.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CDrawAttr;

class KORVANT_UI_API CNwArcDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1243;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwArcDialog(ObjLink* link);

    int CreateDlg() override;
    CDrawAttr* GetDrawAttrPage() const;

protected:
    void OnInitDialog() override;
};
