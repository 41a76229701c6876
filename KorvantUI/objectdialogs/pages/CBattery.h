// The "Battery" page of a transporter's dialog: whether it runs on a battery, the charge,
// capacity and reserve in ampere-hours, the currents in amperes and the charge control, each
// with its inherit state.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CBattery : public FieldPage {
public:
    static constexpr int templateId = 1305;
    enum Id {
        batteryUsedId = 1751,
        chargeId,
        capacityId,
        reserveId,
        basicConsumptionId,
        drivingConsumptionId,
        chargeCurrentId,
        chargeControlId,
    };

    CBattery();
};
