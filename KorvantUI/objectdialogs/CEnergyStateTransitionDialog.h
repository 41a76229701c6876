// "Energy State Transition": the energy states in which one station's pauses and unplanned
// times begin and end, and whether it powers up early before they end, each with its inherit
// button; the core fills and reads them. OK and Cancel tell the core, which applies the
// choices or forgets them, and the dialog deletes itself.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CObjectActionDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

class NwObj;

class KORVANT_UI_API CEnergyStateTransitionDialog : public CObjectActionDialog {
public:
    static constexpr int templateId = 1003;
    static constexpr int pauseStartId = 1005;
    static constexpr int pauseEndId = 1006;
    static constexpr int pausePowerUpEarlyId = 1110;
    static constexpr int unplannedStartId = 1109;
    static constexpr int unplannedEndId = 1108;
    static constexpr int unplannedPowerUpEarlyId = 1111;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int actionOk = 247;
    static constexpr int actionCancel = 15;

    // Holds a link of its own to the object.
    explicit CEnergyStateTransitionDialog(NwObj* object);

    int CreateDlg();

    ComboChCtrl pauseStart;
    ComboChCtrl pauseEnd;
    CheckChCtrl pausePowerUpEarly;
    ComboChCtrl unplannedStart;
    ComboChCtrl unplannedEnd;
    CheckChCtrl unplannedPowerUpEarly;

protected:
    void OnInitDialog() override;
};
