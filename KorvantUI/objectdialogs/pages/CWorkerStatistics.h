// The "Statistics" page of a worker's dialog: whether its exporter collects statistics, the
// shares of its working states and of its exporter's states, and the distance it walked. The
// core writes every value; the page shows or hides them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <span>

class QLabel;

class KORVANT_UI_API CWorkerStatistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 1558;
    static constexpr int statisticsId = 1667;
    static constexpr std::uint32_t statisticsText = 1008;
    static constexpr int servicesTitleId = 1580;
    static constexpr int exporterTitleId = 1581;
    static constexpr int workerTitleId = 2625;

    // The value labels, each beside its caption.
    enum Value {
        working = 2870,
        settingUp = 2874,
        repairing = 2871,
        transporting = 3196,
        enRouteToJob = 3198,
        waiting = 2872,
        servicesFailed = 2818,
        operational = 2873,
        paused = 2934,
        unplanned = 2866,
        failed = 2869,
        traveledDistance = 3160,
    };
    struct Row {
        int captionId;
        Value value;
        const char16_t* caption;
    };
    static std::span<const Row> rows();

    CWorkerStatistics();
    std::optional<QColor> getTabColor() const override;

    // Every row and the three headings.
    void SetStatValuesVisible(bool visible);
    QLabel* value(Value id) const;
    bool isShown(int id) const;

    CheckChCtrl statistics;

protected:
    bool OnInitDialog() override;
};
