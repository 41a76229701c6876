// The "Controls" page of a transporter's dialog: the methods it calls when driving, routing,
// at its destination, on a collision, at its distance and at its final speed, and the
// distance to the unit ahead, each with its inherit state.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CDriving : public FieldPage {
public:
    static constexpr int templateId = 1304;
    enum Id {
        drivingId = 1761,
        routingId,
        destinationId,
        collisionId,
        distanceControlId,
        speedId,
        distanceId,
    };

    CDriving();
};
