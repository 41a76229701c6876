#pragma once

#include "MetrivaLog.h"

#include <string>
#include <vector>

// Collects what the library logs from the message sink (the line without its time stamp).
class LogCapture {
public:
    explicit LogCapture(bool debugMode = true) {
        lines().clear();
        Metriva::installLogging(collect, nullptr, debugMode);
    }
    ~LogCapture() { Metriva::installLogging(nullptr, nullptr, false); }

    static std::vector<std::string>& lines() {
        static std::vector<std::string> collected;
        return collected;
    }

private:
    static void collect(const char* line) { lines().emplace_back(line); }
};
