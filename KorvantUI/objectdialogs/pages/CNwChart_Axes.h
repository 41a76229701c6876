// The axes page of a chart's dialog: grid lines and logarithmic scales of both axes and the
// y range ("*" while automatic), each with its inherit state. Making the y axis logarithmic
// replaces a lower bound of 0, automatic or negative by 0.1.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CheckChCtrl.h"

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

    CNwChart_Axes();

    CheckChCtrl yGrid;
    CheckChCtrl xGrid;
    CheckChCtrl yLog;
    CheckChCtrl xLog;
    // Pressed while the y range is the origin's.
    CInheritButton yRangeInherit;
    QLineEdit* yFrom() const;
    QLineEdit* yTo() const;

protected:
    bool OnInitDialog() override;

private:
    void onYLogClicked();
};
