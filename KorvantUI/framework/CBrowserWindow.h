// A window that shows an HTML text the core wrote (reports) or a page of the library's own.
// Links go to the window's before-navigate callbacks first; a relative link "x" arrives as
// "about:x". A link none of them takes leads on: to its place on the page, or to its page. The
// window is a child window of the main window's MDI area when there is one, at the rectangle given
// there, else a window of its own. Each window lives until it is closed; its close callback then
// hears of it, and from then on it is no longer among the open windows. Without an icon of its own
// it shows the library's page icon.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/MyHtmlView.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_UI_API CBrowserWindow : public QWidget {
public:
    // Answers true to cancel the navigation to the address.
    using BeforeNavigate = std::function<bool(const std::u16string& address)>;
    // Called once as the window goes.
    using CloseCallback = std::function<void()>;
    using NavigateError = MyHtmlView::NavigateError;

    // The smallest size the user can give the window.
    static constexpr QSize minimumTrackSize{330, 170};

    CBrowserWindow(const std::u16string& title, const QRect& rect, const QIcon& icon = QIcon());
    ~CBrowserWindow() override;

    // The open windows, oldest first.
    static const std::vector<CBrowserWindow*>& instances();
    // The oldest open window whose title is exactly that; null when none has it.
    static CBrowserWindow* GetInstanceByTitle(std::u16string_view title);
    // Closes the window GetInstanceByTitle finds; false when there is none.
    static bool CloseByTitle(std::u16string_view title);
    // Closes the windows, newest first, but those that ask to be left open.
    static void CloseAll();
    // Whether CloseAll leaves the window open.
    virtual bool isLeftOpenByCloseAll() const { return false; }
    void SetCloseCB(CloseCallback callback);
    // Shows the window (its MDI child when it has one) in front, active.
    void showInFront();
    // Closes the window as the user would, with its MDI child.
    void Close();

    // The page is the HTML text; with focus the page takes the keyboard focus.
    void SetText(const std::string& utf8Html, bool focus = false);
    void SetText(std::u16string_view html, bool focus = false);
    // The page behind the address: a "file://" address or a path from the disk, or a web page.
    void Navigate(std::string_view address);
    // The outer HTML of the page's root element; with an id, without the element of that id.
    std::u16string GetText(std::u16string_view leftOutId = {}) const;
    // Reads the page again from its address.
    void Refresh();
    // Opens the page's print preview over the window.
    void PrintPreview();
    // The view, for its zoom.
    MyHtmlView& view() const { return *browser_; }
    // The plain text the window shows.
    std::u16string shownText() const;
    void AddOnBeforeNavigateCB(BeforeNavigate callback);
    void setOnNavigateErrorCB(NavigateError callback);
    // The way a click on a link goes; false when a callback cancelled it.
    bool navigate(const std::u16string& address);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Tells the close callback and leaves the open windows, once.
    void leave();

    MyHtmlView* browser_;
    std::vector<BeforeNavigate> callbacks_;
    CloseCallback closeCallback_;
};
