// The dialog of a Gantt link: name and label, the "Show Chart" button, and the pages "Data" and
// the user-defined attributes, which the core fills and reads back through the accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

class CNwGanttData;

class KORVANT_UI_API CNwGanttDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1437;
    static constexpr int acceleratorId = 1745;
    static constexpr int showChartId = 2632;
    static constexpr int actionShowChart = 13;

    // Takes over one user of the link.
    explicit CNwGanttDialog(ObjLink* link);

    int CreateDlg() override;
    bool OnCommand(int command) override;
    CNwGanttData* GetNwGanttDataPage() const;
};
