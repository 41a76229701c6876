/*
 * Opens HTML windows and finds them again by title. Each new window comes from a replaceable
 * maker, is searched for its browser and is then listed; the page is loaded into it last. The list
 * holds guarded pointers and does not own the windows. Closing and reading by title go through
 * this list, except that an installed closer takes over the closing.
 */
#include "platform/ui/HtmlWindow.h"

#include "platform/ui/HtmlBrowser.h"
#include "platform/ui/UiApplication.h"

#include <QPointer>

#include <algorithm>
#include <vector>

namespace {

// The open windows; a pointer turns null once its window is gone, and a closed window waits
// for its deletion out of sight.
std::vector<QPointer<QWidget>>& windows() {
    static std::vector<QPointer<QWidget>> open;
    // Runs at every access, so callers may use the listed pointers without a null check. A window
    // must be visible to stay listed.
    std::erase_if(open, [](const QPointer<QWidget>& window) {
        return window.isNull() || !window->isVisible();
    });
    return open;
}

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* plainWindow(std::string_view title, HtmlWindow::Placement placement) {
    auto* window = new HtmlBrowser;
    // Nobody holds the window as owner; closing it deletes it.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setOpenExternalLinks(true);
    window->setWindowTitle(qText(title));
    window->setGeometry(placement.left, placement.top, placement.width, placement.height);
    window->show();
    return window;
}

HtmlWindow::FrameMaker& frameMaker() {
    // A local static, so the default is in place at the first call, whenever that comes.
    static HtmlWindow::FrameMaker maker = &plainWindow;
    return maker;
}

HtmlWindow::TitleCloser& titleCloser() {
    static HtmlWindow::TitleCloser closer = nullptr;
    return closer;
}

HtmlBrowser* browserOf(QWidget& window) {
    if (auto* browser = dynamic_cast<HtmlBrowser*>(&window))
        return browser;
    // A maker may return a frame around the browser. HtmlBrowser has no Q_OBJECT of its own, so
    // the children are searched as QTextBrowser and the dynamic_cast picks the right ones.
    for (QTextBrowser* child : window.findChildren<QTextBrowser*>())
        if (auto* browser = dynamic_cast<HtmlBrowser*>(child))
            return browser;
    return nullptr;
}

// The browser of a new window, which is listed from now on; null when none can be shown.
HtmlBrowser* newWindow(std::string_view title, HtmlWindow::Placement placement) {
    if (!UiApplication::ensure())
        return nullptr;
    QWidget* window = frameMaker()(title, placement);
    HtmlBrowser* browser = window ? browserOf(*window) : nullptr;
    // Listed only with a browser inside. The maker has to return the window already shown, or the
    // next access drops it from the list.
    if (browser)
        windows().emplace_back(window);
    return browser;
}

QWidget* windowTitled(std::string_view title) {
    const QString wanted = qText(title);
    auto& open = windows();
    // Titles must match exactly; among equal ones the window opened first is found.
    auto found = std::find_if(open.begin(), open.end(), [&wanted](const auto& window) {
        return window->windowTitle() == wanted;
    });
    return found == open.end() ? nullptr : found->data();
}

} // namespace

void HtmlWindow::setFrameMaker(FrameMaker maker, TitleCloser closer) {
    frameMaker() = maker ? maker : &plainWindow;
    // The closer belongs to the maker: a null maker brings the plain window back and drops the
    // closer, even if one was passed.
    titleCloser() = maker ? closer : nullptr;
}

bool HtmlWindow::showText(std::string_view title, Placement placement, std::string_view html) {
    HtmlBrowser* window = newWindow(title, placement);
    if (!window)
        return false;
    window->showHtml(qText(html));
    return true;
}

bool HtmlWindow::showPage(std::string_view title, Placement placement, std::string_view address) {
    HtmlBrowser* window = newWindow(title, placement);
    if (!window)
        return false;
    // True tells that a window opened, not that the page could be read; a failure is handled
    // inside the browser.
    window->showAddress(address);
    return true;
}

bool HtmlWindow::closeByTitle(std::string_view title) {
    // An installed closer decides alone, without a look at the list.
    if (TitleCloser closer = titleCloser())
        return closer(title);
    QWidget* window = windowTitled(title);
    // False when no window has the title or the window refuses to close.
    return window && window->close();
}

std::string HtmlWindow::shownText(std::string_view title) {
    QWidget* window = windowTitled(title);
    HtmlBrowser* browser = window ? browserOf(*window) : nullptr;
    // An empty result can mean no such window or a page without text.
    return browser ? browser->toPlainText().toStdString() : std::string();
}
