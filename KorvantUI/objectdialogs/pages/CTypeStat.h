// The "Type Statistics" page of a drain's dialog: whether the drain keeps statistics by unit
// name, and of all units it deleted the shares of their states, their number, mean life span,
// mean exit interval and throughput. The core writes every value; the page shows or hides its
// rows and hands the table button to the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

class QLabel;

class KORVANT_UI_API CTypeStat : public CBasePropertyPage {
public:
    static constexpr int templateId = 1397;
    static constexpr int typeStatisticsId = 3092;
    static constexpr std::uint32_t typeStatisticsText = 1178;
    static constexpr int detailedTableId = 3090;
    static constexpr int separatorId = 2970;
    // The detailed table by unit name, in a window of its own.
    static constexpr int actionDetailedTable = 124;

    // The value statics, each beside its label.
    enum Value {
        working = 3100,
        settingUp = 2984,
        waiting = 3101,
        stopped = 2551,
        failed = 3103,
        paused = 3104,
        unplanned = 3105,
        averageLifespan = 3109,
        averageExitInterval = 3115,
        totalThroughput = 3107,
        throughputPerMinute = 3945,
        throughputPerHour = 3111,
        throughputPerDay = 3113,
    };

    CTypeStat();
    std::optional<QColor> getTabColor() const override;

    // Every row and the separator; "Unplanned:" stays hidden either way.
    void SetStatValuesVisible(bool visible);
    QLabel* value(Value id) const;
    bool isShown(int id) const;

    CheckChCtrl typeStatistics;

protected:
    bool OnInitDialog() override;
};
