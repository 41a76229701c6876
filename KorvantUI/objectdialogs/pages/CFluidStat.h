// The "Statistics" page of the fluid objects' dialogs: the shares of the operating states at
// the left, and at the right the amounts, throughputs, flow rate and occupation that only some
// fluid objects have, hidden until the dialog shows them. The core writes every value; the
// buttons hand their clicks to it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"

class QLabel;

class KORVANT_UI_API CFluidStat : public CBasePropertyPage {
public:
    static constexpr int templateId = 3784;
    static constexpr int detailedTableId = 3805;
    static constexpr int energyStatisticsId = 3733;
    static constexpr int separatorId = 2271;
    // The actions of the buttons.
    static constexpr int actionDetailedTable = 124;
    static constexpr int actionEnergyStatistics = 248;

    // The value statics, each beside its label.
    enum Value {
        working = 1799,
        settingUp = 3194,
        waiting = 1800,
        blocked = 1801,
        poweringUpDown = 3682,
        failed = 1802,
        stopped = 3555,
        paused = 1803,
        unplanned = 2861,
        amount = 3799,
        throughput = 3802,
        throughputPerHour = 3803,
        throughputPerDay = 3804,
        maxFlowRate = 3801,
        relEmpty = 1804,
        relFull = 1026,
        relOccupation = 1805,
        waitingResources = 2208,
    };

    CFluidStat();
    std::optional<QColor> getTabColor() const override;

    QLabel* value(Value id) const;
    // The label of a row.
    QLabel* label(Value id) const;
    // A row with its label.
    void setRowVisible(Value id, bool visible);
    void setRowEnabled(Value id, bool enabled);
    bool isRowShown(Value id) const;
    // "Detailed Statistics Table" or "Energy Statistics".
    void setButtonVisible(int id, bool visible);

protected:
    bool OnInitDialog() override;
};
