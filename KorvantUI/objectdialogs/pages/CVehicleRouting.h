// The "Routing" page of a transporter's dialog: whether it finds its routes itself, the track
// attribute that weights them, and its destination as a path field, each with its inherit state.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CVehicleRouting : public FieldPage {
public:
    static constexpr int templateId = 1303;
    enum Id {
        automaticRoutingId = 1741,
        weightingAttributeId,
        destinationId,
    };

    CVehicleRouting();
    // The weighting attribute counts only while automatic routing is on.
    void OnToggleAutomaticRouting();

protected:
    bool OnInitDialog() override;
};
