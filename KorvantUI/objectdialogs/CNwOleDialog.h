// The dialog of a COM client, captioned "ActiveX": name, label and the "Active" switch over the
// pages "Attributes" and the user-defined attributes, which the core fills and reads back. Its
// menu opens the overview of the registered controls and the type information.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwOleAttribute;
class QAbstractButton;

class KORVANT_UI_API CNwOleDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1444;
    static constexpr int acceleratorId = 1238;
    static constexpr int activeId = 2648;

    // Takes over one user of the link.
    explicit CNwOleDialog(ObjLink* link);

    int CreateDlg() override;
    CNwOleAttribute* GetNwOleAttributePage() const;
    // "Active"; null until the dialog is created.
    QAbstractButton* activeBox() const;
};
