// The "Statistics" page of a worker pool's dialog: whether the pool collects statistics, its
// paused and unplanned shares while it does, and the average distance its workers travelled.
// The core writes every value; the page shows or hides the shares.
#pragma once

#include "KorvantUI/objectdialogs/FieldPage.h"

class KORVANT_UI_API CNwWorkerPoolStatistics : public FieldPage {
public:
    static constexpr int templateId = 1395;
    enum Id {
        statisticsId = 1599,
        pausedId = 1803,
        unplannedId = 2861,
        averageTraveledDistanceId = 3911,
    };

    CNwWorkerPoolStatistics();
    void SetStatValuesVisible(bool visible);
};
