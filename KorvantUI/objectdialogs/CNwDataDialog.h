// The dialog of a variable: its value on the "Value" page (name, data type, value, each with its
// inherit state; every type but "method") and the value's statistics on the "Statistics" page,
// both filled and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CCustAttrStats;
class CValue;

class KORVANT_UI_API CNwDataDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1308;
    static constexpr int acceleratorId = 1745;

    // Takes over one user of the link.
    explicit CNwDataDialog(ObjLink* link);

    int CreateDlg() override;
    CValue* GetValuePage() const;
    CCustAttrStats* GetStatisticsPage() const;
};
