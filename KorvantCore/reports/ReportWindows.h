// The windows in which extended reports show their pages, one per report, as the reports reach
// them: the reports' windows install it at the core's start-up; while none is installed no
// report can be shown.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>
#include <string_view>

class NwHtmlReportEX;

class KORVANT_CORE_API ReportWindows {
public:
    virtual ~ReportWindows();

    // Shows the page in the report's window, made the first time at the report's window size,
    // else given the title and the page; false when no window can be shown.
    virtual bool show(NwHtmlReportEX& report, std::string_view title, std::string_view page) = 0;
    // Replaces the page of the report's open window.
    virtual void refresh(NwHtmlReportEX& report, std::string_view title, std::string_view page) = 0;
    // Closes the report's window; whether one was open.
    virtual bool close(NwHtmlReportEX& report) = 0;
    virtual bool hasWindow(const NwHtmlReportEX& report) const = 0;
    // The page the report's window shows; none without one.
    virtual std::optional<std::string> shownPage(const NwHtmlReportEX& report) const = 0;

    static ReportWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(ReportWindows* windows);
};
