// The "Attributes" page of a transporter's dialog: its size with the booking points, its speeds,
// acceleration, direction, whether it pulls a train and its start delay, each with its inherit
// state, and the speed it drives at now. The core fills and reads the rows.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CVehicleAttr : public FieldPage {
public:
    static constexpr int templateId = 1301;
    enum Id {
        speedId = 1701,
        accelerationId,
        decelerationId,
        currentSpeedId,
        backwardsId,
        accelerationOnId,
        isTractorId,
        startDelayId,
    };
    // The size as every moving unit has it: each extent, its relative booking point and beside
    // it the booking point's distance from the unit's front.
    enum SizeId {
        lengthId = 3182,
        widthId = 3161,
        heightId = 3746,
        lengthBookingPointId = 1826,
        widthBookingPointId = 3163,
        heightBookingPointId = 3748,
        lengthBookingPointTextId = 1832,
        widthBookingPointTextId = 3164,
        heightBookingPointTextId = 3749,
    };

    CVehicleAttr();
    // The acceleration rows take input while acceleration is on.
    void OnToggleAcceleration();

protected:
    bool OnInitDialog() override;
};
