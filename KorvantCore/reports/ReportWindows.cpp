#include "KorvantCore/reports/ReportWindows.h"

namespace {
ReportWindows* installedWindows = nullptr;
} // namespace

ReportWindows::~ReportWindows() = default;

ReportWindows* ReportWindows::installed() {
    return installedWindows;
}

void ReportWindows::install(ReportWindows* windows) {
    installedWindows = windows;
}
