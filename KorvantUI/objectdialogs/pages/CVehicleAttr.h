// The "Attributes" page of a transporter's dialog: its size with the booking points, its speeds,
// acceleration, direction, whether it pulls a train and its start delay, each with its inherit
// state, and the speed it drives at now. The core fills and reads the rows.
#pragma once

#include "KorvantUI/framework/UnitSizeIds.h"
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
    // The size rows as every moving unit has them.
    using enum UnitSizeIds::Id;

    CVehicleAttr();
    // The acceleration rows take input while acceleration is on.
    void OnToggleAcceleration();

protected:
    bool OnInitDialog() override;
};
