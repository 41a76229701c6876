// The values page of a trigger's dialog: the button that opens the value table, and whether a
// combination computes it, with the formula and the combination table (its button and inherit
// button), which show only while the combination is on.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ChangeCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CTriggerValues : public CBasePropertyPage {
public:
    static constexpr int templateId = 1542;
    static constexpr int valueTableId = 5421;
    static constexpr int combinationId = 5422;
    static constexpr int formulaLabelId = 5423;
    static constexpr int formulaId = 5424;
    static constexpr int combinationTableId = 5425;
    static constexpr int combinationInheritId = 5426;
    // The actions of the two buttons.
    static constexpr int openValueTable = 401;
    static constexpr int openCombinationTable = 402;

    CTriggerValues();

    // The formula and the combination table's controls, while the combination is on.
    void showCombination(bool on);
    bool OnCommand(int command) override;

    // Entry 0 off, entry 1 on.
    ComboChCtrl combination;
    EditChCtrl formula;
    // Own: the combination table is the trigger's.
    ChangeCtrl combinationTable;

protected:
    bool OnInitDialog() override;
};
