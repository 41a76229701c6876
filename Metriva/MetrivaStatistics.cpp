#include "MetrivaStatistics.h"

#include <algorithm>

void MetrivaStatistics::countRecordHandedOver(std::int32_t length) {
    bytesSent += length;
    if (smallestRecord == 0 || length < smallestRecord)
        smallestRecord = length;
    largestRecord = std::max(largestRecord, length);
}

void MetrivaStatistics::countSuccessfulSend(double seconds) {
    if (fastestSend == 0 || seconds < fastestSend)
        fastestSend = seconds;
    slowestSend = std::max(slowestSend, seconds);
    totalSendTime += seconds;
}

namespace Metriva {
MetrivaStatistics& statistics() {
    static MetrivaStatistics record;
    return record;
}
} // namespace Metriva
