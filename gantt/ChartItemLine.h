// One item line of a chart: tab-separated resource, order number, start and end (a date and a
// time each), operation, part number, layer and an optional lot size. With the no-part-number
// option the order-number column is absent and the part-number column carries the order
// number.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gantt {

struct ChartItemLine {
    std::string resource;
    std::string orderNumber;
    std::optional<std::string> partNumber;
    std::string startDate, startTime;
    std::string endDate, endTime;
    std::string operation;
    // 1 when it does not read.
    int layer = 1;
    // 0 when missing or unreadable.
    double lotSize = 0;

    // None when a required tab or word is missing.
    static std::optional<ChartItemLine> parse(std::string_view line, bool noPartNumber);
};

} // namespace gantt
