// The "Attributes" page of a two-lane track's dialog: the station's capacity, for each lane its
// length and its entrance and exit locks, the width, the pitch between the lanes, the traffic
// side and each lane's destination list, each with its inherit state, the length unit beside
// the numbers. The core fills and reads the controls and writes the units.
#pragma once

#include "KorvantUI/framework/CMatFlowPropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

class QLabel;

class KORVANT_UI_API CTwoLaneTrackAttr : public CMatFlowPropertyPage {
public:
    static constexpr int templateId = 1413;
    static constexpr int lengthAId = 3202;
    static constexpr int entranceLockedAId = 3200;
    static constexpr int exitLockedAId = 3201;
    static constexpr int lengthBId = 1737;
    static constexpr int entranceLockedBId = 3138;
    static constexpr int exitLockedBId = 3139;
    static constexpr int widthId = 3867;
    static constexpr int pitchId = 1834;
    static constexpr int destinationListAId = 3141;
    static constexpr int destinationListBId = 3142;
    static constexpr int trafficId = 1859;
    // The unit texts after lane A's and lane B's length, the width and the pitch.
    static constexpr int unitIds[] = {1711, 3042, 3129, 1827};

    CTwoLaneTrackAttr();
    std::optional<QColor> getTabColor() const override;
    QLabel* unit(int id) const;

    EditChCtrl lengthA;
    CheckChCtrl entranceLockedA;
    CheckChCtrl exitLockedA;
    EditChCtrl lengthB;
    CheckChCtrl entranceLockedB;
    CheckChCtrl exitLockedB;
    EditChCtrl width;
    EditChCtrl pitch;
    EditPushChCtrl destinationListA;
    EditPushChCtrl destinationListB;
    ComboChCtrl traffic;

protected:
    bool OnInitDialog() override;
};
