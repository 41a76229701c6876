// The dialog of a pipe: its Attributes, Times, Statistics and User-defined pages in one row of
// tabs, without locks. Of the times only the set-up time applies, and of the states only
// working, setting up and waiting.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwPipeAttr;
class CTimes;

class KORVANT_UI_API CNwPipeDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 3778;
    static constexpr int acceleratorId = 1238;

    // Takes over one user of the link.
    explicit CNwPipeDialog(ObjLink* link);

    int CreateDlg() override;
    CNwPipeAttr* GetPipeAttrPage() const;
    CTimes* GetTimesPage() const;

protected:
    void OnInitDialog() override;
};
