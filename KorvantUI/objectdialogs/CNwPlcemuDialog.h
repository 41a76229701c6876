// The dialog of a PLC emulator coupling, captioned "Plcemu": the check box "Active" over the
// "Attributes" page, which the core fills and reads back.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CPlcemuAttribute;
class QAbstractButton;

class KORVANT_UI_API CNwPlcemuDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 6910;
    static constexpr int acceleratorId = 1745;
    static constexpr int activeId = 6915;

    // Takes over one user of the link.
    explicit CNwPlcemuDialog(ObjLink* link);

    int CreateDlg() override;
    CPlcemuAttribute* GetAttributePage() const;
    QAbstractButton* activeButton() const;
};
