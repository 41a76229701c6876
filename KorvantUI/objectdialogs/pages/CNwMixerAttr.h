// The "Attributes" page of a mixer's dialog: its outflow rate, volume, product, batch amount
// and materials table, and what it holds and how fast it fills and empties now.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwMixerAttr : public FieldPage {
public:
    static constexpr int templateId = 3819;
    static constexpr int outflowRateId = 3783;
    static constexpr int outflowRateUnitId = 1711;
    static constexpr int volumeId = 3810;
    static constexpr int volumeUnitId = 1085;
    static constexpr int productId = 3840;
    static constexpr int productAmountId = 3820;
    static constexpr int productAmountUnitId = 1115;
    static constexpr int materialsTableId = 3780;
    static constexpr int currentFillLevelId = 3847;
    static constexpr int currentAmountId = 3821;
    static constexpr int currentInflowRateId = 3845;
    static constexpr int currentOutflowRateId = 3846;

    CNwMixerAttr();

protected:
    bool OnInitDialog() override;
};
