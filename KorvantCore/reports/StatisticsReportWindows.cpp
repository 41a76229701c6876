#include "KorvantCore/reports/StatisticsReportWindows.h"

namespace {

StatisticsReportWindows*& installedWindows() {
    static StatisticsReportWindows* windows = nullptr;
    return windows;
}

} // namespace

StatisticsReportWindows::~StatisticsReportWindows() = default;

StatisticsReportWindows* StatisticsReportWindows::installed() {
    return installedWindows();
}

void StatisticsReportWindows::install(StatisticsReportWindows* windows) {
    installedWindows() = windows;
}
