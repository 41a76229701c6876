// The "Attributes" page of a tank's dialog: its outflow rate, volume and shift calendar, what it
// holds and how fast it fills and empties now, and the button to its level sensors.
#pragma once

#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwTankAttr : public FieldPage {
public:
    static constexpr int templateId = 3809;
    static constexpr int outflowRateId = 3783;
    static constexpr int outflowRateUnitId = 1711;
    static constexpr int volumeId = 3810;
    static constexpr int volumeUnitId = 1085;
    static constexpr int shiftCalendarId = 2859;
    static constexpr int currentMaterialId = 3849;
    static constexpr int currentFillLevelId = 3847;
    static constexpr int currentAmountId = 3821;
    static constexpr int currentInflowRateId = 3845;
    static constexpr int currentOutflowRateId = 3846;
    static constexpr int sensorsId = 3871;
    // "Sensors" asks for the sensors as the Controls page's button does.
    static constexpr int actionSensors = CControls::actionSensors;

    CNwTankAttr();

protected:
    bool OnInitDialog() override;
};
