// The dialog of a chart: the pages "Data", "Display", "Axes", "Labels", "Color", "Font" and
// "User-defined", the "Collect data" switch and the button that shows the chart window; filled
// and applied by the core through the page accessors.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class CNwChart_Axes;
class CNwChart_Color;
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
    static constexpr int metricPrefixCommand = 2953;
    static constexpr int resetValuesCommand = 3448;
    // The actions the "Show Chart" button and the menu commands ask of the chart.
    static constexpr int showChartAction = 13;
    static constexpr int resetValuesAction = 14;
    static constexpr int metricPrefixAction = 15;

    // Takes over one user of the link.
    explicit CNwChart_Dialog(ObjLink* link);

    int CreateDlg() override;
    CNwChart_Data* GetNwChartDataPage() const;
    CNwChart_Display* GetNwChartDisplayPage() const;
    CNwChart_Axes* GetNwChartAxesPage() const;
    CNwChart_Labeling* GetNwChartLabelingPage() const;
    CNwChart_Color* GetNwChartColorPage() const;
    CNwChart_Font* GetNwChartFontPage() const;
    QPushButton* showChartButton() const;

    CheckChCtrl collectData;
    // Whether the chart shows metric prefixes, as the core last wrote it; the menu checks
    // "Use Metric Prefix" by it.
    bool metricPrefix = false;

    bool OnCommand(int command) override;

protected:
    void OnInitDialog() override;
    void updateMenuItem(CTestCmdUI& probe) override;
};
