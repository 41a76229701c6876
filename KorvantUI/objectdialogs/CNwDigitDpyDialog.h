// The dialog of a digital display: the pages "Data" and "Display", filled and applied by the
// core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CDigitDpy_Data;
class CDigitDpy_Display;

class KORVANT_UI_API CNwDigitDpyDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1276;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwDigitDpyDialog(ObjLink* link);

    int CreateDlg() override;
    CDigitDpy_Data* GetDataPage() const;
    CDigitDpy_Display* GetDisplayPage() const;
};
