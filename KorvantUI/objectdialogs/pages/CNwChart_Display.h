// The display page of a chart's dialog: the category with its accumulated and step-curve
// switches (one of the two shows, as fits the category) and whether the chart shows in the
// frame, each with its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

class QCheckBox;

class KORVANT_UI_API CNwChart_Display : public CBasePropertyPage {
public:
    static constexpr int templateId = 1363;
    static constexpr int categoryId = 2901;
    static constexpr int accumulatedId = 2146;
    static constexpr int stepCurveId = 3116;
    static constexpr int displayInFrameId = 2338;

    CNwChart_Display();

    // Entries filled by the core.
    ComboChCtrl category;
    CheckChCtrl displayInFrame;
    QCheckBox* accumulated() const;
    QCheckBox* stepCurve() const;

protected:
    bool OnInitDialog() override;
};
