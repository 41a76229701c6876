// The browser of the windows that show HTML. It keeps the page as it was given or read, so that
// the page can be handed out as written and read again from its address. Pages read from files
// are kept in its history, to go back and forward.
#pragma once

#include "platform/PlatformExport.h"

#include <QTextBrowser>

#include <string>
#include <string_view>

class KORVANT_PLATFORM_API HtmlBrowser : public QTextBrowser {
public:
    explicit HtmlBrowser(QWidget* parent = nullptr);

    // The page is this HTML text; it has no address.
    void showHtml(const QString& html);
    // The page behind the address: a "file://" address or a path from the disk, or a web page
    // read first. A page that cannot be read shows why, unless navigateFailed keeps that away;
    // the page shown before then stays.
    void showAddress(std::string_view address);
    // Where a link of the page leads: a place on the page, or the page behind its address, taken
    // from the page's own address when it is relative (a page given as text has none).
    void followLink(const QUrl& link);
    // Reads the page again from its address; a page given as text is laid out again.
    void refresh();
    // The page's HTML as given or read; empty while nothing was loaded.
    const QString& pageSource() const { return page_; }
    // Opens the print preview of the page over the browser's window; it goes when closed.
    void printPreview();

protected:
    QVariant loadResource(int type, const QUrl& name) override;
    // Hears why the page behind the address cannot be shown; true keeps the error page away.
    virtual bool navigateFailed(std::string_view address, const QString& reason);

private:
    void showFailure(std::string_view address, const QString& reason);
    // The address of the page, which has one.
    QUrl pageUrl() const;

    std::string address_;
    QString page_;
};
