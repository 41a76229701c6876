// "Sensor-ID: " of a tank's level sensor: its position as a share of the tank's volume,
// whether a rising ("Exceeded") or a falling ("Underrun") level fires it, and its control. The
// core fills and reads the controls; the window sends the core the actions of the sensor's
// link.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CSensorWindowBase.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class OLObject;

class KORVANT_UI_API CFluidSensorDialog : public CSensorWindowBase {
public:
    static constexpr int templateId = 3874;
    static constexpr int positionId = 3875;
    static constexpr int controlId = 3876;
    static constexpr int exceededId = 3877;
    static constexpr int underrunId = 3878;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // The kind of method a level sensor's control is.
    static constexpr int controlMethodType = 53;

    // The core's level sensor.
    explicit CFluidSensorDialog(OLObject* sensor);

    int CreateDlg();

    EditChCtrl& position() { return position_; }
    CheckChCtrl& exceeded() { return exceeded_; }
    CheckChCtrl& underrun() { return underrun_; }
    EditPushChCtrl& controlField() { return control_; }
    using CSensorWindowBase::OnApply;

protected:
    void OnInitDialog() override;

private:
    EditChCtrl position_;
    CheckChCtrl exceeded_;
    CheckChCtrl underrun_;
    EditPushChCtrl control_;
};
