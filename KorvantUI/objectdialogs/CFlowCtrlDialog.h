// The dialog of a flow control: its exit and entry strategy pages and its User-defined page, in
// the default look of tabs.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CFlowControlEntry;
class CFlowControlExit;

class KORVANT_UI_API CFlowCtrlDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1259;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CFlowCtrlDialog(ObjLink* link);

    int CreateDlg() override;
    CFlowControlEntry* GetFlowControlEntryPage() const;
    CFlowControlExit* GetFlowControlExitPage() const;
};
