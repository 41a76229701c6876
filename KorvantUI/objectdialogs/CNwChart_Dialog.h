// The dialog of a chart: the pages "Data", "Display", "Axes", "Labels", "Font" and "User-defined",
// the "Collect data" switch and the button that shows the chart window; filled and applied by the
// core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class CNwChart_Axes;
class CNwChart_Data;
class CNwChart_Display;
class CNwChart_Font;
class CNwChart_Labeling;
class QPushButton;

class KORVANT_UI_API CNwChart_Dialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1360;
    static constexpr int acceleratorId = 1745;
    static constexpr int showChartId = 3087;
    static constexpr int collectDataId = 2383;
    // The action the "Show Chart" button asks of the chart.
    static constexpr int showChartAction = 13;

    // Takes over one user of the link.
    explicit CNwChart_Dialog(ObjLink* link);

    int CreateDlg() override;
    CNwChart_Data* GetNwChartDataPage() const;
    CNwChart_Display* GetNwChartDisplayPage() const;
    CNwChart_Axes* GetNwChartAxesPage() const;
    CNwChart_Labeling* GetNwChartLabelingPage() const;
    CNwChart_Font* GetNwChartFontPage() const;
    QPushButton* showChartButton() const;

    CheckChCtrl collectData;

protected:
    void OnInitDialog() override;
};
