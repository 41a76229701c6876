#pragma once

#include <cstdint>

// What the session thread did while the library ran; counted where it happens, read and reset
// only by test programs.
struct MetrivaStatistics {
    std::int32_t suspends = 0;
    std::int32_t resumes = 0;
    std::int32_t earlySends = 0;
    std::int32_t flushExpiries = 0;
    std::int32_t memoryFullFlushes = 0;
    std::int32_t recordsSent = 0;
    std::int32_t connectionAttempts = 0;
    std::int32_t configLoadsStarted = 0;
    std::int32_t settingsUpdates = 0;
    std::int32_t urlSource = 0;
    std::int32_t expiredCacheFiles = 0;
    std::int32_t cacheErrors = 0;
    std::int32_t bytesSent = 0;
    std::int32_t connectionFailures = 0;
    std::int32_t smallestRecord = 0;
    std::int32_t largestRecord = 0;
    std::int32_t failedSends = 0;
    double fastestSend = 0;
    double slowestSend = 0;
    double totalSendTime = 0;

    void countRecordHandedOver(std::int32_t length);
    void countSuccessfulSend(double seconds);
    void reset() { *this = MetrivaStatistics(); }
};

namespace Metriva {
MetrivaStatistics& statistics();
}
