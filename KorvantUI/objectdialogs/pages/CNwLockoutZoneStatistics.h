// The "Statistics" page of a lockout zone's dialog: the share of the time the zone was stopped,
// the stopped time and the number of stops, and the mean and deviation of the stops' durations
// and of the intervals between them. The core writes every value.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class QLabel;

class KORVANT_UI_API CNwLockoutZoneStatistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 3518;
    enum Value {
        portion = 3544,
        totalTime = 3527,
        count = 3521,
        intervalMean = 3540,
        intervalDeviation = 3542,
        durationMean = 3529,
        durationDeviation = 3531,
    };

    CNwLockoutZoneStatistics();
    std::optional<QColor> getTabColor() const override;

    QLabel* value(Value id) const;
};
