// "Sensor-ID: ": one sensor of a line or a track: how its positions are given, on which lanes
// it sits, its position on each lane and whether the front or the rear of a unit fires it,
// what activates it with the destination, the light-barrier mode and the control. The core
// fills and reads the controls; the window sends the core the actions of the sensor's link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CSensorWindowBase.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class OLObject;

class KORVANT_UI_API CSensorDialog : public CSensorWindowBase {
public:
    static constexpr int templateId = 1307;
    static constexpr int positionTypeId = 1936;
    static constexpr int lanesLabelId = 1939;
    static constexpr int lanesId = 1739;
    static constexpr int laneABoxId = 2272;
    static constexpr int laneBBoxId = 2271;
    static constexpr int laneALabelId = 1933;
    static constexpr int laneAPositionId = 3149;
    static constexpr int laneAUnitId = 1711;
    static constexpr int laneAFrontId = 3150;
    static constexpr int laneARearId = 3151;
    static constexpr int laneBLabelId = 1934;
    static constexpr int laneBPositionId = 3152;
    static constexpr int laneBUnitId = 3129;
    static constexpr int laneBFrontId = 3153;
    static constexpr int laneBRearId = 3154;
    static constexpr int activateLabelId = 1937;
    static constexpr int activateId = 1935;
    static constexpr int lightBarrierId = 3578;
    static constexpr int destinationLabelId = 3118;
    static constexpr int destinationId = 1931;
    static constexpr int controlId = 1932;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // The kind of method a sensor control is.
    static constexpr int controlMethodType = 52;
    static constexpr int actionPositionType = 11;
    static constexpr int actionLaneAEdited = 391;
    static constexpr int actionLaneBEdited = 392;

    // The core's sensor.
    explicit CSensorDialog(OLObject* sensor);

    int CreateDlg();

    ComboChCtrl& positionType() { return positionType_; }
    ComboChCtrl& lanes() { return lanes_; }
    EditChCtrl& position(bool laneB) { return laneB ? laneBPosition_ : laneAPosition_; }
    CheckChCtrl& front(bool laneB) { return laneB ? laneBFront_ : laneAFront_; }
    CheckChCtrl& rear(bool laneB) { return laneB ? laneBRear_ : laneARear_; }
    ComboChCtrl& activate() { return activate_; }
    CheckChCtrl& lightBarrier() { return lightBarrier_; }
    EditPushChCtrl& destinationField() { return destination_; }
    EditPushChCtrl& controlField() { return control_; }
    // The unit beside a lane's position.
    void setUnitLabel(bool laneB, const QString& text);
    // Off the dialog where the sensor's line has no such thing: lane B's controls, the
    // activation with its destination.
    void showLaneB(bool shown);
    void showActivation(bool shown);

    // Lane A's controls are enabled unless lane B alone is chosen, lane B's unless lane A alone
    // is; with both lanes lane B's position follows lane A's and has no inherit button.
    void OnDropDownWhichLane();
    // The destination is shown while an activation other than the first is chosen.
    void OnDropDownActivate();
    using CSensorWindowBase::OnApply;

protected:
    void OnInitDialog() override;

private:
    ComboChCtrl positionType_;
    ComboChCtrl lanes_;
    EditChCtrl laneAPosition_;
    CheckChCtrl laneAFront_;
    CheckChCtrl laneARear_;
    EditChCtrl laneBPosition_;
    CheckChCtrl laneBFront_;
    CheckChCtrl laneBRear_;
    ComboChCtrl activate_;
    CheckChCtrl lightBarrier_;
    EditPushChCtrl destination_;
    EditPushChCtrl control_;
    bool laneBShown_ = true;
    bool activationShown_ = true;
};
