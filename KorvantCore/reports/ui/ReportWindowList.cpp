#include "KorvantCore/reports/ui/ReportWindowList.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/reports/ui/ReportWindow.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/FileDialogWindow.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>

namespace {

constexpr std::uint32_t saveFilterText = 8794;
constexpr std::string_view modelExtension = ".tolv";

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The icon the core gives the report's object; none without one.
QIcon iconOf(NwHtmlReportEX& report) {
    ObjLink* link = report.getObjLink();
    const ImageFile::Picture picture = VantrixAPI::Vantrix()->GetIcon(link);
    VantrixAPI::Vantrix()->ForgetObjLink(link);
    if (picture.argb.empty())
        return QIcon();
    return QIcon(QPixmap::fromImage(ImageFile::toImage(picture)));
}

} // namespace

ReportWindowList& ReportWindowList::instance() {
    static ReportWindowList list;
    return list;
}

void ReportWindowList::install() {
    ReportWindows::install(&instance());
}

ReportWindow* ReportWindowList::windowOf(const NwHtmlReportEX& report) const {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.report == &report; });
    return found == entries_.end() ? nullptr : found->window.data();
}

void ReportWindowList::forget(const NwHtmlReportEX& report) {
    std::erase_if(entries_, [&](const Entry& entry) { return entry.report == &report; });
}

bool ReportWindowList::show(NwHtmlReportEX& report, std::string_view title, std::string_view page) {
    ReportWindow* window = windowOf(report);
    if (!window) {
        forget(report);
        if (!UiApplication::ensure())
            return false;
        NwHtmlReportEX* shown = &report;
        window = new ReportWindow(
            QRect(0, 0, report.windowWidth(), report.windowHeight()), iconOf(report),
            [this, shown](const std::string& button) { onReportFormPost(*shown, button); },
            [this, shown](int width, int height) {
                // A report that is gone took its entry with it.
                if (!windowOf(*shown))
                    return;
                forget(*shown);
                shown->takeClosedWindowSize(width, height);
            });
        window->setOnNavigateErrorCB(&ReportWindowList::onReportNavigateError);
        entries_.push_back({&report, window});
    }
    window->setPage(qText(title), std::string(page), true);
    return true;
}

void ReportWindowList::refresh(NwHtmlReportEX& report, std::string_view title,
                               std::string_view page) {
    if (ReportWindow* window = windowOf(report))
        window->setPage(qText(title), std::string(page), false);
}

bool ReportWindowList::close(NwHtmlReportEX& report) {
    ReportWindow* window = windowOf(report);
    forget(report);
    if (!window)
        return false;
    window->Close();
    return true;
}

bool ReportWindowList::hasWindow(const NwHtmlReportEX& report) const {
    return windowOf(report) != nullptr;
}

std::optional<std::string> ReportWindowList::shownPage(const NwHtmlReportEX& report) const {
    if (ReportWindow* window = windowOf(report))
        return window->page();
    return std::nullopt;
}

bool ReportWindowList::onReportNavigateError(const std::u16string&, const std::u16string& reason) {
    showMessageUtf8(BaseDLL::toUtf8String(reason).c_str(), buttonsOk, iconError);
    return false;
}

void ReportWindowList::onReportFormPost(NwHtmlReportEX& report, const std::string& button) {
    if (!windowOf(report))
        return;
    if (button == "refresh")
        report.refresh();
    else if (button == "save")
        saveFromWindow(report);
}

std::string ReportWindowList::proposedFileName(const NwHtmlReportEX& report) {
    std::string name;
    if (ModelState::hasPath() && !ModelState::path().empty()) {
        name = ModelState::path().string();
        if (name.ends_with(modelExtension))
            name.resize(name.size() - modelExtension.size());
        name.append("-");
    }
    if (const char16_t* label = report.label(); label && *label)
        name.append(BaseDLL::toUtf8String(label));
    else
        name.append(report.getName() ? report.getName() : "");
    return name;
}

void ReportWindowList::saveFromWindow(NwHtmlReportEX& report) {
    const std::u16string filter = BaseDLL::toUnicodeString(loadResourceStringUtf8(saveFilterText));
    const std::u16string proposal = BaseDLL::toUnicodeString(proposedFileName(report).c_str());
    FileDialogWindow::Request request;
    request.open = false;
    request.filter = filter;
    request.proposal = proposal;
    request.defaultExtension = u"html";
    const std::optional<FileDialogWindow::Choice> choice = FileDialogWindow::show(request);
    if (!choice)
        return;
    const std::optional<std::string> page = shownPage(report);
    const std::uint32_t code = ReportPage::save(report, page ? &*page : nullptr,
                                                BaseDLL::toUnicodeString(choice->path.c_str()));
    if (code != 0)
        showMessageUtf8(ReportPage::errorCodeText(code).c_str(), buttonsOk, iconError);
}
