#pragma once

#include "MetrivaLog.h"
#include "TypedValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Metriva {

// What the application set before initialisation; -1 leaves a value to the server or default.
struct LibrarySettings {
    std::string gatewayUrl;
    std::int32_t sendIntervalSeconds = 300;
    std::int32_t cacheFiles = -1;
    std::int32_t cacheFileBytes = -1;
    std::int32_t maximumMemory = -1;
    std::int32_t recordSize = -1;
    std::int32_t maximumEventSize = 100000;
    std::int32_t sendThreshold = -1;
    std::int32_t flushTime = -1;
    std::int32_t pauseTime = -1;
    bool eventsOnly = false;
    bool developmentMode = false;
    bool debugMode = false;
    std::string versionSuffix;
    std::string configurationUrl;
    LogSink messageCallback = nullptr;
    LogSink logLineCallback = nullptr;
    std::unique_ptr<TypedValueMap> productInformation;
    std::unique_ptr<TypedValueMap> sessionEnvironment;

    // Back to the state of a fresh load, keeping debug mode, the development-address flag and
    // the message callback.
    void reset();
};

LibrarySettings& librarySettings();

} // namespace Metriva
