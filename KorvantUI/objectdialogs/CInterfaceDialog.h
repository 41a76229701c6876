// The dialog of a frame's entrance or exit: its Attributes page, its Exit page when the owner
// kind has an exit strategy of its own (the constructor's flag), and its User-defined page.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class KORVANT_UI_API CInterfaceDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1249;
    static constexpr int acceleratorId = 1238;

    // Takes over one user of the link.
    CInterfaceDialog(ObjLink* link, bool withExit);

    int CreateDlg() override;
    bool hasExitPage() const { return withExit_; }

private:
    bool withExit_;
};
