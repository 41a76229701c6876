// The "Attributes" page of a de-portioner's dialog: its outflow rate, where the material and
// amount of a unit come from (its own settings, a mapping table, or two attributes of the
// unit) with the rows of that choice, its materials table, and the unit's fluid now.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwDePortionerAttr : public FieldPage {
public:
    static constexpr int templateId = 3894;
    static constexpr int outflowRateId = 3783;
    static constexpr int outflowRateUnitId = 1711;
    static constexpr int fluidDependsOnId = 3895;
    static constexpr int materialId = 3781;
    static constexpr int materialAttributeId = 3903;
    static constexpr int amountPerMUId = 3907;
    static constexpr int amountUnitId = 1085;
    static constexpr int amountAttributeId = 3904;
    static constexpr int mappingTableId = 3898;
    static constexpr int materialsTableId = 3780;
    static constexpr int currentAmountId = 3821;
    static constexpr int currentOutflowRateId = 3846;
    static constexpr int currentEmptyingTimeId = 3908;
    // The entries of "Fluid depends on:".
    enum Source { ownSettings = 0, mappingTable = 1, unitAttributes = 2 };

    CNwDePortionerAttr();
    // The rows of the entry chosen; any other index changes nothing.
    void OnFluidDefinitionCtrl(int index);

protected:
    bool OnInitDialog() override;
};
