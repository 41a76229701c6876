// A named stopwatch for profiling. It measures nothing and its total stays 0: no part of the
// system times itself with it.
#pragma once

#include "KorvantBase/KorvantBaseExport.h"

namespace BaseDLL {

class KORVANT_BASE_API ProfilingData {
public:
    explicit ProfilingData(const char* /*name*/) {}

    void Start() {}
    void Stop() {}
    // Accumulated seconds.
    double GetTotalTime() const { return 0.0; }

    static void ResetTimes() {}
};

} // namespace BaseDLL
