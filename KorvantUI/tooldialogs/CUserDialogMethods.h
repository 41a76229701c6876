// The "Methods" page of a dialog with elements: the methods called back when the window opens,
// when the user applies and when he cancels, each a path with its inherit state beside a
// button that browses the model for a method. Filled and read by the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CUserDialogMethods : public CBasePropertyPage {
public:
    static constexpr int templateId = 1354;
    static constexpr int openButtonId = 3381;
    static constexpr int applyButtonId = 1568;
    static constexpr int cancelButtonId = 2;
    static constexpr int openFieldId = 2256;
    static constexpr int applyFieldId = 2257;
    static constexpr int cancelFieldId = 2258;

    CUserDialogMethods();

    EditChCtrl openMethod;
    EditChCtrl applyMethod;
    EditChCtrl cancelMethod;

    // The modal selection of a method, relative to the owner; its path goes into the field.
    void openObjSelectionBox(EditChCtrl& field);

protected:
    bool OnInitDialog() override;
};
