// The window in which an extended report shows its page: an object-link browser window whose
// links reach the model, with the buttons that refresh the page and save it as an HTML file
// above the page. A click reaches the report through the list of report windows as the name of
// the button.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantUI/framework/CObjLinkHTMLWindow.h"

#include <functional>
#include <string>

class QToolButton;

class KORVANT_CORE_API ReportWindow : public CObjLinkHTMLWindow {
public:
    using Post = std::function<void(const std::string& button)>;
    using Closed = std::function<void(int width, int height)>;

    ReportWindow(const QRect& rect, const QIcon& icon, Post post, Closed closed);

    void setPage(const QString& title, const std::string& page, bool focus);
    // The page as it was set.
    const std::string& page() const { return page_; }
    QToolButton& button(const char* name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Post post_;
    Closed closed_;
    std::string page_;
};
