/*
 * Shows HTML in a window that sits in the main MDI area when there is one and stands alone
 * otherwise. The constructor enters the window in a shared list, on which the title lookups and
 * CloseAll() work; leave() takes it out again, from closeEvent() or the destructor, whichever
 * comes first. A clicked link passes through navigate(), and the view follows it only when no
 * callback claims it.
 */
#include "KorvantUI/framework/CBrowserWindow.h"

#include "KorvantUI/framework/CViewChildFrame.h"
#include "KorvantUI/framework/HtmlRootText.h"
#include "KorvantUI/framework/MyHtmlView.h"
#include "platform/ui/QtText.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Built on first use, so it does not depend on the order of static initialisation. The pointers do
// not own the windows.
std::vector<CBrowserWindow*>& openWindows() {
    static std::vector<CBrowserWindow*> windows;
    return windows;
}

} // namespace

CBrowserWindow::CBrowserWindow(const std::u16string& title, const QRect& rect, const QIcon& icon)
    : browser_(new MyHtmlView) {
    // Closing deletes the window, so it must be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(toQString(title));
    setWindowIcon(icon.isNull() ? style()->standardIcon(QStyle::SP_FileDialogContentsView) : icon);
    if (QMdiArea* area = CViewChildFrame::mainMdiArea()) {
        // The area wraps this window in a child frame that becomes its parent; Close() and
        // showInFront() find the frame again through parentWidget().
        QMdiSubWindow* child = area->addSubWindow(this);
        child->setAttribute(Qt::WA_DeleteOnClose);
        child->setWindowIcon(windowIcon());
        child->setMinimumSize(minimumTrackSize);
        // The minimum set before limits this rectangle: one of 200 by 100 comes out as 330 by 170.
        // Its position counts from the MDI area, not the screen.
        child->setGeometry(rect);
        // The window may go by itself (CloseAll deletes it): its MDI child goes with it.
        QObject::connect(this, &QObject::destroyed, child, &QObject::deleteLater);
    } else {
        setMinimumSize(minimumTrackSize);
        setGeometry(rect);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links are ours to follow: the reports name objects and commands, not pages.
    browser_->setOpenLinks(false);
    // A link no callback takes leads where it leads in any browser.
    QObject::connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only the callbacks see the "about:" prefix; the view follows the link as the page wrote
        // it.
        if (navigate(fromQString(url.isRelative() ? QStringLiteral("about:") + url.toString()
                                                  : url.toString())))
            browser_->followLink(url);
    });
    openWindows().push_back(this);
}

CBrowserWindow::~CBrowserWindow() {
    // Covers a window deleted without a close event, as CloseAll() does.
    leave();
}

// Runs twice for a closed window, at the close and at the deletion. The second run finds nothing
// to erase, and the callback was emptied before it was called, so it cannot fire again.
void CBrowserWindow::leave() {
    std::erase(openWindows(), this);
    if (CloseCallback callback = std::exchange(closeCallback_, nullptr))
        callback();
}

// A closed window waits for its deletion; by then it must no longer be found.
void CBrowserWindow::closeEvent(QCloseEvent* event) {
    // The base class decides first; if the event is refused, the window stays listed and keeps its
    // callback.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        leave();
}

const std::vector<CBrowserWindow*>& CBrowserWindow::instances() {
    return openWindows();
}

CBrowserWindow* CBrowserWindow::GetInstanceByTitle(std::u16string_view title) {
    const QString wanted = toQString(title);
    const std::vector<CBrowserWindow*>& windows = openWindows();
    auto found = std::find_if(windows.begin(), windows.end(), [&wanted](CBrowserWindow* window) {
        return window->windowTitle() == wanted;
    });
    return found == windows.end() ? nullptr : *found;
}

bool CBrowserWindow::CloseByTitle(std::u16string_view title) {
    CBrowserWindow* window = GetInstanceByTitle(title);
    if (!window)
        return false;
    window->Close();
    return true;
}

void CBrowserWindow::CloseAll() {
    // A copy, because each deletion makes leave() erase from the shared list, which would upset a
    // walk over it.
    const std::vector<CBrowserWindow*> windows = openWindows();
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (!(*window)->isLeftOpenByCloseAll())
            delete *window;
}

void CBrowserWindow::SetCloseCB(CloseCallback callback) {
    // Replaces the earlier callback, while before-navigate callbacks add up.
    closeCallback_ = std::move(callback);
}

void CBrowserWindow::Close() {
    // Closing the MDI child closes the widget inside it in turn, so closeEvent() still runs.
    if (auto* child = qobject_cast<QMdiSubWindow*>(parentWidget()))
        child->close();
    else
        close();
}

void CBrowserWindow::showInFront() {
    auto* child = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!child) {
        show();
        raise();
        activateWindow();
        return;
    }
    // Both are shown, as showing the frame alone would not bring back content that was itself
    // hidden.
    show();
    child->show();
    if (QMdiArea* area = child->mdiArea())
        area->setActiveSubWindow(child);
}

void CBrowserWindow::SetText(const std::string& utf8Html, bool focus) {
    // The length is passed along, so a zero byte does not end the text early.
    browser_->showHtml(QString::fromUtf8(utf8Html.data(), static_cast<qsizetype>(utf8Html.size())));
    if (focus)
        browser_->setFocus();
}

void CBrowserWindow::SetText(std::u16string_view html, bool focus) {
    browser_->showHtml(toQString(html));
    if (focus)
        browser_->setFocus();
}

void CBrowserWindow::Navigate(std::string_view address) {
    browser_->showAddress(address);
}

std::u16string CBrowserWindow::GetText(std::u16string_view leftOutId) const {
    return HtmlRootText::of(fromQString(browser_->pageSource()), leftOutId);
}

void CBrowserWindow::Refresh() {
    browser_->refresh();
}

void CBrowserWindow::PrintPreview() {
    browser_->printPreview();
}

std::u16string CBrowserWindow::shownText() const {
    return fromQString(browser_->toPlainText());
}

void CBrowserWindow::AddOnBeforeNavigateCB(BeforeNavigate callback) {
    callbacks_.push_back(std::move(callback));
}

void CBrowserWindow::setOnNavigateErrorCB(NavigateError callback) {
    browser_->setOnNavigateErrorCB(std::move(callback));
}

bool CBrowserWindow::navigate(const std::u16string& address) {
    // Callbacks run in the order they were added and the first true ends the walk, so later ones
    // do not hear of that address. Without callbacks the navigation goes ahead.
    for (const BeforeNavigate& callback : callbacks_)
        if (callback(address))
            return false;
    return true;
}
