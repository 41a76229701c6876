// The "Attributes" page of a fluid drain's dialog: its shift calendar and the rate it takes
// now.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwFluidDrainAttr : public FieldPage {
public:
    static constexpr int templateId = 3823;
    static constexpr int shiftCalendarId = 2859;
    static constexpr int currentInflowRateId = 3845;

    CNwFluidDrainAttr();

protected:
    bool OnInitDialog() override;
};
