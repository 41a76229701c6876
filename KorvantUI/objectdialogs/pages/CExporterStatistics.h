// The "Statistics" page of an exporter's dialog: whether the exporter collects statistics, the
// shares of its services' and its own states, and its free and mediated capacities. The core
// writes every value; the page shows or hides them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <span>

class QLabel;

class KORVANT_UI_API CExporterStatistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 1269;
    static constexpr int statisticsId = 1667;
    static constexpr std::uint32_t statisticsText = 1008;
    static constexpr int servicesTitleId = 1580;
    static constexpr int exporterTitleId = 1581;

    // The value labels, each beside its caption.
    enum Value {
        servicesWorking = 2870,
        servicesSettingUp = 2874,
        servicesRepairing = 2871,
        servicesWaiting = 2872,
        servicesFailed = 2818,
        operational = 2873,
        paused = 2934,
        unplanned = 2866,
        failed = 2869,
        freeCapacity = 1976,
        mediatedCapacity = 3837,
        freeCapacitySum = 1977,
        mediatedCapacitySum = 3838,
        minimumFreeCapacity = 1960,
        maximumFreeCapacity = 1961,
        minimumMediatedCapacity = 1962,
        maximumMediatedCapacity = 1963,
    };
    struct Row {
        int captionId;
        Value value;
        const char16_t* caption;
        const char16_t* placeholder;
    };
    static std::span<const Row> rows();

    CExporterStatistics();
    std::optional<QColor> getTabColor() const override;

    // The captions, values and section titles.
    void SetStatValuesVisible(bool visible);
    QLabel* value(Value id) const;
    bool isShown(int id) const;

    CheckChCtrl statistics;

protected:
    bool OnInitDialog() override;
};
