// The attributes page of a check box's dialog: its value, "true" or "false", and the control
// method a change runs, each with its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CNwCheckboxData : public CBasePropertyPage {
public:
    static constexpr int templateId = 3507;
    static constexpr int valueId = 3508;
    static constexpr int controlId = 3509;
    static constexpr CObjectEdit::MethodType controlMethodType = 75;
    // The entries of "Value:".
    static constexpr long trueEntry = 0;
    static constexpr long falseEntry = 1;

    CNwCheckboxData();

    ComboChCtrl value;
    EditPushChCtrl controlMethod;

protected:
    bool OnInitDialog() override;
};
