// The Controls page of the event controller's dialog: the run buttons, each handing its action
// to the core for the dialog's controller.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class KORVANT_UI_API CEventCtlControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1281;

    CEventCtlControls();

    bool OnCommand(int command) override;

protected:
    bool OnInitDialog() override;
};
