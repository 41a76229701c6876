// The "Attributes" page of a cycle's dialog: whether the cycle runs, its first and last station
// (single stations or assembly stations), whether a cycle may step while empty, and whether a
// part may enter only on a step of the cycle; each the cycle's own or its class's.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditPushChCtrl.h"

#include <cstdint>

class KORVANT_UI_API CNwCycleAttributes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1258;
    static constexpr int activeId = 3335;
    static constexpr std::uint32_t activeText = 1000;
    static constexpr int firstStationId = 2044;
    static constexpr int lastStationId = 1992;
    static constexpr int emptyCycleId = 3332;
    static constexpr int entryOnCycleId = 3807;
    static constexpr const char* stationFilter = "Place;NwAssembler";

    CNwCycleAttributes();

    CheckChCtrl active;
    EditPushChCtrl firstStation;
    EditPushChCtrl lastStation;
    CheckChCtrl emptyCycleAllowed;
    CheckChCtrl entryOnCycle;

protected:
    bool OnInitDialog() override;
};
