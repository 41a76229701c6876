// The "Method" page of a user dialog's definition dialog: the callback method that the dialog
// calls with a text, and the texts it passes on opening, applying and closing, each with its
// inherit state. Filled and read by the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API CNwDialogMethod : public CBasePropertyPage {
public:
    static constexpr int templateId = 1510;
    static constexpr int callbackId = 2186;
    static constexpr int openArgumentId = 2967;
    static constexpr int applyArgumentId = 2968;
    static constexpr int closeArgumentId = 2969;
    static constexpr CObjectEdit::MethodType callbackMethodType = 16;

    CNwDialogMethod();

    EditPushChCtrl callbackMethod;
    EditChCtrl openArgument;
    EditChCtrl applyArgument;
    EditChCtrl closeArgument;

protected:
    bool OnInitDialog() override;
};
