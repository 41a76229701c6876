// The "Statistics" page of a broker's dialog: whether the broker collects statistics, its
// waiting and satisfied requests and its open and mediated capacity, each now and summed, and
// the button that opens the statistics of its services. The core writes every value; the page
// shows or hides them.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"

#include <cstdint>
#include <span>

class QLabel;

class KORVANT_UI_API CBrokerStatistics : public CBasePropertyPage {
public:
    static constexpr int templateId = 1272;
    static constexpr int statisticsId = 1698;
    static constexpr std::uint32_t statisticsText = 1009;
    static constexpr int separatorId = 2271;
    static constexpr int serviceStatisticsId = 3277;
    static constexpr int actionServiceStatistics = 3;

    // The value labels, each beside its caption.
    enum Value {
        openRequests = 1944,
        satisfiedRequests = 1945,
        openCapacity = 1952,
        mediatedCapacity = 1953,
        openRequestsSum = 1946,
        satisfiedRequestsSum = 1947,
        openCapacitySum = 1954,
        mediatedCapacitySum = 1955,
    };
    struct Row {
        int captionId;
        Value value;
        const char16_t* caption;
    };
    static std::span<const Row> rows();

    CBrokerStatistics();
    std::optional<QColor> getTabColor() const override;

    // The captions, the values, the separator and "Service Statistics".
    void SetStatValuesVisible(bool visible);
    QLabel* value(Value id) const;
    bool isShown(int id) const;

    CheckChCtrl statistics;

protected:
    bool OnInitDialog() override;
};
