// The open windows of the extended reports, one per report: made when a report is first shown,
// forgotten when the user closes them. Closing a window that was resized gives its report the
// new window size. The buttons refresh the page and save it to a file the user chooses; a page a
// window cannot show is told in a message box.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/reports/ReportWindows.h"

#include <QPointer>

#include <string>
#include <vector>

class ReportWindow;

class KORVANT_CORE_API ReportWindowList : public ReportWindows {
public:
    bool show(NwHtmlReportEX& report, std::string_view title, std::string_view page) override;
    void refresh(NwHtmlReportEX& report, std::string_view title, std::string_view page) override;
    bool close(NwHtmlReportEX& report) override;
    bool hasWindow(const NwHtmlReportEX& report) const override;
    std::optional<std::string> shownPage(const NwHtmlReportEX& report) const override;

    // Shows why the page behind the address cannot be shown; the error page shows as well.
    static bool onReportNavigateError(const std::u16string& address, const std::u16string& reason);
    // What a button of the report's window asks for.
    void onReportFormPost(NwHtmlReportEX& report, const std::string& button);
    ReportWindow* windowOf(const NwHtmlReportEX& report) const;
    // The file name the save button proposes: the model file's without ".tolv", "-" and the
    // report's label or name.
    static std::string proposedFileName(const NwHtmlReportEX& report);

    static ReportWindowList& instance();
    // The reports' windows from now on.
    static void install();

private:
    struct Entry {
        NwHtmlReportEX* report;
        QPointer<ReportWindow> window;
    };
    void forget(const NwHtmlReportEX& report);
    void saveFromWindow(NwHtmlReportEX& report);

    std::vector<Entry> entries_;
};
