// The windows in which statistics reports show their pages: the reports' windows install it at
// the core's start-up; while none is installed no report can be shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <functional>
#include <string_view>

class KORVANT_CORE_API StatisticsReportWindows {
public:
    virtual ~StatisticsReportWindows();

    // Opens a window of that title showing the page; `closed` hears once that it went. False
    // when no window can be shown (`closed` is then never called).
    virtual bool open(std::string_view title, std::string_view page,
                      std::function<void()> closed) = 0;
    // Gives the oldest open window of that title the page; false when none has the title.
    virtual bool replacePage(std::string_view title, std::string_view page) = 0;

    static StatisticsReportWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(StatisticsReportWindows* windows);
};
