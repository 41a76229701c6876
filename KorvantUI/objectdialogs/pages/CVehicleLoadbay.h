// The "Load Bay" page of a transporter's dialog: the type of its loading bay and, for a line
// as loading bay, its length, capacity, sensors and controls; an accumulating line also its
// motion. The core fills and reads the rows; the buttons open further windows.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CVehicleLoadbay : public FieldPage {
public:
    static constexpr int templateId = 1302;
    // The line's sensors, and the controls window of the loading bay.
    static constexpr int actionSensors = 240;
    static constexpr int actionControls = 244;
    enum Id {
        typeId = 1721,
        lengthId,
        capacityId,
        sensorsId,
        controlsId,
        accumulatingId,
        backwardsId,
        accelerationOnId,
        currentSpeedId,
        accelerationId,
        decelerationId,
        speedId,
    };

    CVehicleLoadbay();
    // The rows of the type chosen: none for the matrix, the line's for a line, and the motion
    // rows as well for an accumulating line (type 2).
    void OnToggleMatrixLoadBay(int type);
    // The acceleration rows take input while acceleration is on.
    void OnToggleAcceleration();

protected:
    bool OnInitDialog() override;
};
