// The Controls page of an optimisation's dialog: the paths of the evaluation, the change of
// generations, the termination and the error-handling methods, each with its inherit state.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class KORVANT_UI_API GaOptControls : public CBasePropertyPage {
public:
    static constexpr int templateId = 1404;
    static constexpr int evaluationId = 2457;
    static constexpr int generationChangeId = 2458;
    static constexpr int terminationId = 2459;
    static constexpr int errorHandlingId = 2460;

    GaOptControls();

    EditPushChCtrl evaluation;
    EditPushChCtrl generationChange;
    EditPushChCtrl termination;
    EditPushChCtrl errorHandling;

    // The browse of a method path: the selection of a method object from the optimisation's
    // object, written into the field.
    void openObjSelectionBox(EditPushChCtrl& field);

protected:
    bool OnInitDialog() override;
};
