// The settings page of an XY plotter's dialog: grid, scroll bar and legend, the x scale and the
// sample interval (shown in sampler mode only), the history size and the sampling mode, each
// with its inherit state; and the button that shows or hides the plot window.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QPushButton;

class KORVANT_UI_API CXYPlot_Settings : public CBasePropertyPage {
public:
    static constexpr int templateId = 1691;
    static constexpr int gridId = 7721;
    static constexpr int scrollBarId = 7722;
    static constexpr int legendId = 7723;
    static constexpr int xScaleId = 7724;
    static constexpr int intervalLabelId = 7725;
    static constexpr int intervalId = 7726;
    static constexpr int histSizeId = 7727;
    static constexpr int modeId = 7728;
    static constexpr int showId = 7729;
    // The action the show/hide button asks of the plotter.
    static constexpr int toggleAction = 8;
    // The mode choice's entries (index + 1).
    static constexpr int samplerChoice = 1;
    static constexpr int plotterChoice = 2;

    CXYPlot_Settings();

    CheckChCtrl grid;
    CheckChCtrl scrollBar;
    CheckChCtrl legend;
    EditChCtrl xScale;
    EditChCtrl interval;
    EditChCtrl histSize;
    ComboChCtrl mode;
    void showInterval(bool shown);
    QPushButton* showButton() const;

protected:
    bool OnInitDialog() override;
};
