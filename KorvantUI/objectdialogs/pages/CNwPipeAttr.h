// The "Attributes" page of a pipe's dialog: its outflow rate (-1: the rate of what feeds it),
// whether it is open, and the material and rate that flow through it now.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwPipeAttr : public FieldPage {
public:
    static constexpr int templateId = 3779;
    static constexpr int outflowRateId = 3884;
    static constexpr int outflowRateUnitId = 1711;
    static constexpr int openedId = 3782;
    static constexpr int currentMaterialId = 3849;
    static constexpr int currentFlowRateId = 3888;

    CNwPipeAttr();

protected:
    bool OnInitDialog() override;
};
