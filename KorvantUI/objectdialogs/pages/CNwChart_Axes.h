// The axes page of a chart's dialog: grid lines and logarithmic scales of both axes, the y
// range ("*" while automatic), the x range with its step or a plotter's window with its feed
// rate, and the plotter's number of values, each with its inherit state. Making the y axis
// logarithmic replaces a lower bound of 0, automatic or negative by 0.1.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CNwChart_Axes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1364;
    static constexpr int yGridId = 2345;
    static constexpr int xGridId = 2346;
    static constexpr int yLogId = 2348;
    static constexpr int xLogId = 2349;
    static constexpr int yFromId = 2357;
    static constexpr int yToId = 2358;
    static constexpr int yRangeInheritId = 2389;
    static constexpr int yGridIntervalId = 2073;
    static constexpr int xGridCountId = 2350;
    static constexpr int xFromId = 2388;
    static constexpr int xToId = 2355;
    static constexpr int xToLabelId = 2925;
    static constexpr int stepSizeId = 2353;
    static constexpr int stepSizeLabelId = 2354;
    static constexpr int xRangeInheritId = 2356;
    static constexpr int viewIntervalId = 2924;
    static constexpr int feedRateId = 2926;
    static constexpr int feedRateLabelId = 2927;
    static constexpr int windowInheritId = 2928;
    static constexpr int numValuesId = 2922;
    static constexpr int scrollBarId = 2923;
    static constexpr int valuesInheritId = 2929;

    CNwChart_Axes();

    CheckChCtrl yGrid;
    CheckChCtrl xGrid;
    CheckChCtrl yLog;
    CheckChCtrl xLog;
    // Pressed while the group is the origin's.
    CInheritButton yRangeInherit;
    CInheritButton xRangeInherit;
    CInheritButton windowInherit;
    CInheritButton valuesInherit;
    QLineEdit* yFrom() const;
    QLineEdit* yTo() const;
    QLineEdit* edit(int id) const;
    QCheckBox* scrollBar() const;
    // A plotter shows its window where the others show their x range.
    void showPlotterWindow(bool shown);

protected:
    bool OnInitDialog() override;

private:
    void onYLogClicked();
};
