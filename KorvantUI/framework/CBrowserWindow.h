// A window that shows an HTML text the core wrote (reports). Links go to the window's
// before-navigate callbacks first; a relative link "x" arrives as "about:x". Each window lives
// until the user closes it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QTextBrowser;

class KORVANT_UI_API CBrowserWindow : public QWidget {
public:
    // Answers true to cancel the navigation to the address.
    using BeforeNavigate = std::function<bool(const std::u16string& address)>;

    CBrowserWindow(const std::u16string& title, const QRect& rect);
    ~CBrowserWindow() override;

    // The open windows, oldest first.
    static const std::vector<CBrowserWindow*>& instances();
    static void CloseAll();

    void SetText(const std::string& utf8Html);
    // The plain text the window shows.
    std::u16string shownText() const;
    void AddOnBeforeNavigateCB(BeforeNavigate callback);
    // The way a click on a link goes; false when a callback cancelled it.
    bool navigate(const std::u16string& address);

private:
    QTextBrowser* browser_;
    std::vector<BeforeNavigate> callbacks_;
};
