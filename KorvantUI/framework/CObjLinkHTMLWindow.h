// A browser window whose links reach the model: "opendialog:" and a path opens that object's
// dialog, "showobject:" and a path shows the object, "callmethod:" and a path, with "|" and an
// argument text or without, calls the method. Such a link stays on the page; every other link
// goes on to the window's further callbacks.
#pragma once

#include "KorvantUI/framework/CBrowserWindow.h"

#include <string_view>

class KORVANT_UI_API CObjLinkHTMLWindow : public CBrowserWindow {
public:
    static constexpr std::u16string_view s_szUrlSchemeOpen = u"opendialog:";
    static constexpr std::u16string_view s_szUrlSchemeShow = u"showobject:";
    static constexpr std::u16string_view s_szUrlSchemeCall = u"callmethod:";

    CObjLinkHTMLWindow(const std::u16string& title, const QRect& rect, const QIcon& icon = QIcon(),
                       CloseCallback closed = nullptr);

    // The link handler: whether the address was a link into the model, handed to the core.
    static bool beforeNavigateCB(const std::u16string& address);
    // From now on the windows that show HTML for methods and reports are object-link windows,
    // and closing such a window by its title closes any browser window of that title.
    static void installAsHtmlWindows();
};
