// The "Attributes" page of a portioner's dialog: the class of the units it makes, the amount of
// one portion and the predecessor whose fluid it takes, and the portion in the making.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwPortionerAttr : public FieldPage {
public:
    static constexpr int templateId = 3825;
    static constexpr int muId = 1661;
    static constexpr int amountPerMUId = 3842;
    static constexpr int amountUnitId = 1085;
    static constexpr int predecessorId = 3841;
    static constexpr int currentAmountId = 3821;
    static constexpr int currentInflowRateId = 3845;
    static constexpr int currentMaterialId = 3849;
    static constexpr int currentFillingTimeId = 3848;

    CNwPortionerAttr();

protected:
    bool OnInitDialog() override;
};
