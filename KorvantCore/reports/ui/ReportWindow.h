// The window in which an extended report shows its page: the page in a browser and, above
// it, the buttons that refresh the page and save it as an HTML file. A click reaches the
// report through the list of report windows as the name of the button.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QWidget>

#include <functional>
#include <string>

class QTextBrowser;
class QToolButton;

class KORVANT_CORE_API ReportWindow : public QWidget {
public:
    using Post = std::function<void(const std::string& button)>;
    using Closed = std::function<void(int width, int height)>;

    ReportWindow(Post post, Closed closed);

    void setPage(const QString& title, const std::string& page, bool focus);
    // The page as it was set.
    const std::string& page() const { return page_; }
    QTextBrowser& browser() { return *browser_; }
    QToolButton& button(const char* name);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Post post_;
    Closed closed_;
    QTextBrowser* browser_ = nullptr;
    std::string page_;
};
