/*
 * Turns a click on a model link in a browser window into a call on the core's facade. The
 * constructor puts the static link handler among the window's before-navigate callbacks, and the
 * handler picks the facade call by the prefix of the address. One installing call hands the two
 * free functions here to HtmlWindow as the maker and the closer of its windows.
 */
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/QtText.h"

#include <string>
#include <utility>

namespace {

std::string utf8(std::u16string_view text) {
    return toQString(text).toStdString();
}

std::u16string utf16(std::string_view text) {
    return fromQString(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

QWidget* newObjLinkWindow(std::string_view title, HtmlWindow::Placement placement) {
    auto* window = new CObjLinkHTMLWindow(
        utf16(title), QRect(placement.left, placement.top, placement.width, placement.height));
    window->showInFront();
    return window;
}

// A method closes any browser window by its title, not only those it opened.
bool closeBrowserWindow(std::string_view title) {
    return CBrowserWindow::CloseByTitle(utf16(title));
}

} // namespace

CObjLinkHTMLWindow::CObjLinkHTMLWindow(const std::u16string& title, const QRect& rect,
                                       const QIcon& icon, CloseCallback closed)
    : CBrowserWindow(title, rect, icon) {
    SetCloseCB(std::move(closed));
    AddOnBeforeNavigateCB(&CObjLinkHTMLWindow::beforeNavigateCB);
}

bool CObjLinkHTMLWindow::beforeNavigateCB(const std::u16string& address) {
    // The prefixes are compared exactly, so an address that starts with "OpenDialog:" is no model
    // link.
    const std::u16string_view link = address;
    VantrixAPI* facade = DialogIF::facade();
    if (link.starts_with(s_szUrlSchemeOpen)) {
        // The rest of the link is copied into a string because a view promises no terminating
        // null; the temporary lives until the call returns.
        if (facade)
            facade->DlgOpenNwObj(std::u16string(link.substr(s_szUrlSchemeOpen.size())).c_str(),
                                 false, false, nullptr);
        // The link counts as handled even without a facade, so the browser never tries to load it
        // as a page.
        return true;
    }
    if (link.starts_with(s_szUrlSchemeShow)) {
        if (facade)
            facade->ShowObject(std::u16string(link.substr(s_szUrlSchemeShow.size())).c_str());
        return true;
    }
    if (!link.starts_with(s_szUrlSchemeCall))
        return false;
    const std::u16string_view call = link.substr(s_szUrlSchemeCall.size());
    // Only the first bar splits: "callmethod:a|b|c" calls "a" with the argument text "b|c".
    // Without a bar, find gives npos and the path takes the whole rest.
    const std::size_t bar = call.find(u'|');
    if (facade) {
        const std::string path = utf8(call.substr(0, bar));
        const std::string arguments = bar == call.npos ? std::string() : utf8(call.substr(bar + 1));
        // A null argument means that the link had no bar; "callmethod:a|" passes an empty text
        // instead.
        facade->ExecuteMethod(path.c_str(), bar == call.npos ? nullptr : arguments.c_str());
    }
    return true;
}

void CObjLinkHTMLWindow::installAsHtmlWindows() {
    HtmlWindow::setFrameMaker(&newObjLinkWindow, &closeBrowserWindow);
}
