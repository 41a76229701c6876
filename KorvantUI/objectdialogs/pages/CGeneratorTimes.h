// The times page of a generator's dialog: Active and the start, stop, interval and duration,
// each a distribution with its parameters and its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"

class KORVANT_UI_API CGeneratorTimes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1545;
    static constexpr int activeId = 5451;
    static constexpr int startId = 5452;
    static constexpr int stopId = 5453;
    static constexpr int intervalId = 5454;
    static constexpr int durationId = 5455;

    CGeneratorTimes();

    CheckChCtrl active;
    // In the order of the generator's times: start, stop, interval, duration.
    ComboEditChCtrl times[4];

protected:
    bool OnInitDialog() override;
};
