// The "Statistics" page of a station's dialog: whether the station collects statistics, its
// resource type, the shares of its operating states, its occupation and its unit counts. The
// core writes every value; the page shows or hides groups of rows and hands its buttons'
// clicks to the core.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"

#include <span>

class QLabel;

class KORVANT_UI_API CResStat : public CBasePropertyPage {
public:
    static constexpr int templateId = 1227;
    static constexpr int statisticsId = 1599;
    static constexpr int resourceTypeId = 1607;
    static constexpr int energyStatisticsId = 3733;
    static constexpr int waitingTimesId = 2210;
    static constexpr int creationTableId = 2064;
    static constexpr int openCreationTableId = 2063;
    // The actions of the buttons.
    static constexpr int actionEnergyStatistics = 248;
    static constexpr int actionWaitingTimes = 3;
    static constexpr int actionOpenCreationTable = 1;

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
        relOccupation = 1805,
        relEmpty = 1804,
        relFull = 1026,
        contents = 1806,
        minContents = 1807,
        maxContents = 1808,
        entries = 1809,
        exits = 1810,
        waitingResources = 2208,
        waitingParts = 2209,
        rotationEmpty = 3145,
        rotationLoaded = 3146,
    };

    struct Row {
        int labelId;
        Value value;
        const char16_t* label;
        const char16_t* placeholder;
    };
    // The rows that SetStatValuesVisible shows and hides.
    static std::span<const Row> statisticsRows();

    CResStat();
    std::optional<QColor> getTabColor() const override;
    bool OnCommand(int id) override;

    // The operating-state, occupation and count rows with the separators; "Rel. full:" is
    // hidden either way, and the optional rows and buttons are left as they are.
    void SetStatValuesVisible(bool visible);
    void SetEnergyButtonVisible(bool visible);
    // The sources' "Creation table" with its "Open".
    void showCreationTable();
    // Shows or hides a row with its label.
    void setRowVisible(Value value, bool visible);
    void setRowLabel(Value value, const QString& label);

    QLabel* value(Value id) const;

    CheckChCtrl statistics;
    ComboChCtrl resourceType;
    CheckChCtrl creationTable;

protected:
    bool OnInitDialog() override;

private:
    void enableOpenCreationTable();
};
