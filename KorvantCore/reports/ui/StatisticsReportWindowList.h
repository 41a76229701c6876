// The statistics reports' windows: object-link browser windows, whose links open the dialogs of
// the objects in the tables, found again by their titles.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/StatisticsReportWindows.h"

class KORVANT_CORE_API StatisticsReportWindowList : public StatisticsReportWindows {
public:
    // At 10, 10 and 700 by 600; without a main window, a window of its own.
    bool open(std::string_view title, std::string_view page, std::function<void()> closed) override;
    bool replacePage(std::string_view title, std::string_view page) override;

    static StatisticsReportWindowList& instance();
    static void install();
};
