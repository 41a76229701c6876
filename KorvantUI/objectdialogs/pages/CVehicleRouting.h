// The "Routing" page of a transporter's dialog: whether it finds its routes itself, its
// destination as a path field (a station, frame, sensor destination or list) and the track
// attribute that weights the routes, each with its inherit state.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CVehicleRouting : public FieldPage {
public:
    static constexpr int templateId = 1303;
    enum Id {
        automaticRoutingId = 2136,
        destinationId = 3352,
        weightingAttributeId = 1924,
    };
    // The objects and the attributes the destination may name.
    static constexpr const char* destinationClasses =
        ":MatCarrier;Network;Interface;FlowCtrl;:SensorDestination;:Table";
    static constexpr const char* destinationAttributes = "?ProdElement TABLE LIST STACK QUEUE";

    CVehicleRouting();
    // The weighting attribute, with its caption, counts only while automatic routing is on.
    void OnToggleAutomaticRouting();

protected:
    bool OnInitDialog() override;
};
