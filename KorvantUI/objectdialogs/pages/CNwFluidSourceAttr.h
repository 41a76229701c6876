// The "Attributes" page of a fluid source's dialog: its outflow rate, the material it delivers,
// the materials table that defines it and its shift calendar, and the rate it delivers now.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwFluidSourceAttr : public FieldPage {
public:
    static constexpr int templateId = 3777;
    static constexpr int outflowRateId = 3783;
    static constexpr int outflowRateUnitId = 1711;
    static constexpr int materialId = 3781;
    static constexpr int materialsTableId = 3780;
    static constexpr int shiftCalendarId = 2859;
    static constexpr int currentOutflowRateId = 3846;

    CNwFluidSourceAttr();

protected:
    bool OnInitDialog() override;
};
