// The "Position" page of a user dialog's definition dialog: where the dialog window opens on
// the screen, in pixels, each coordinate with its inherit state; -1 centres it. Filled and
// read by the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"

class KORVANT_UI_API CUserDialogPosition : public CBasePropertyPage {
public:
    static constexpr int templateId = 1353;
    static constexpr int xId = 2247;
    static constexpr int yId = 2246;

    CUserDialogPosition();

    EditChCtrl x;
    EditChCtrl y;

protected:
    bool OnInitDialog() override;
};
