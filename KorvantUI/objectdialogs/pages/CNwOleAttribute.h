// The "Attributes" page of a COM client's dialog: the class of the object, the callback method
// that hears its events, and whether the control is shown inside the network, each with its
// inherit state. The core fills and reads them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CNwOleAttribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 1445;
    static constexpr int classNameId = 2650;
    static constexpr int callbackId = 2653;
    static constexpr int displayInFrameId = 2654;
    static constexpr CObjectEdit::MethodType callbackMethodType = 62;

    CNwOleAttribute();

    EditChCtrl className;
    EditPushChCtrl callback;
    CheckChCtrl displayInFrame;

protected:
    bool OnInitDialog() override;
};
