// The labels page of a chart's dialog: title, subtitle and the labels of the three axes, each
// with its inherit state, and the button that opens the annotations.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QPushButton;

class KORVANT_UI_API CNwChart_Labeling : public CBasePropertyPage {
public:
    static constexpr int templateId = 1362;
    static constexpr int titleId = 2319;
    static constexpr int subtitleId = 2328;
    static constexpr int xLabelId = 2329;
    static constexpr int yLabelId = 2321;
    static constexpr int zLabelId = 3018;
    static constexpr int textCount = 5;
    static constexpr int annotationsId = 2326;
    static constexpr int annotationsInheritId = 2330;
    // The actions "Annotations" and its inherit button ask of the chart.
    static constexpr int annotationsAction = 1002;
    static constexpr int annotationsInheritAction = 11;

    CNwChart_Labeling();

    EditChCtrl title;
    EditChCtrl subtitle;
    EditChCtrl xLabel;
    EditChCtrl yLabel;
    EditChCtrl zLabel;
    // Title, subtitle, x, y and z label in this order.
    EditChCtrl* texts[textCount] = {&title, &subtitle, &xLabel, &yLabel, &zLabel};
    // Pressed while the annotations are the origin's.
    CInheritButton annotationsInherit;
    QPushButton* annotationsButton() const;

protected:
    bool OnInitDialog() override;
};
