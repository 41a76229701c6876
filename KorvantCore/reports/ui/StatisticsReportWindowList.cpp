#include "KorvantCore/reports/ui/StatisticsReportWindowList.h"

#include "KorvantUI/framework/CObjLinkHTMLWindow.h"
#include "platform/ui/QtText.h"

#include <string>

namespace {

const QRect placement(10, 10, 700, 600);

std::u16string utf16(std::string_view text) {
    return fromQString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace

StatisticsReportWindowList& StatisticsReportWindowList::instance() {
    static StatisticsReportWindowList list;
    return list;
}

void StatisticsReportWindowList::install() {
    StatisticsReportWindows::install(&instance());
}

bool StatisticsReportWindowList::open(std::string_view title, std::string_view page,
                                      std::function<void()> closed) {
    auto* window = new CObjLinkHTMLWindow(utf16(title), placement, QIcon(), std::move(closed));
    window->SetText(std::string(page), false);
    window->showInFront();
    return true;
}

bool StatisticsReportWindowList::replacePage(std::string_view title, std::string_view page) {
    CBrowserWindow* window = CBrowserWindow::GetInstanceByTitle(utf16(title));
    if (!window)
        return false;
    window->SetText(std::string(page), false);
    return true;
}
