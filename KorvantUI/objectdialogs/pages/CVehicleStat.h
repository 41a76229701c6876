// The "Statistics" page of a transporter's dialog: whether it collects driving statistics and,
// while it does, the shares of its states, the distance travelled and its loading bay's
// figures. The core writes every value; the page shows or hides them.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

#include <span>

class KORVANT_UI_API CVehicleStat : public FieldPage {
public:
    static constexpr int templateId = 1306;
    enum Id {
        statisticsId = 1771,
        orderOccupiedId,
        orderEmptyId,
        homeDrivingId,
        readyId,
        failedId,
        pausedId,
        unplannedId,
        relativeEmptyId,
        relativeOccupationId,
        traveledDistanceId,
        contentsId,
        minimumContentsId,
        maximumContentsId,
        entriesId,
        exitsId,
    };
    // The ids of the figures, in their order on the page.
    static std::span<const int> valueIds();

    CVehicleStat();
    void SetStatValuesVisible(bool visible);
};
