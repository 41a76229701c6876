/*
 * Loads pages from text, disk or web into a text browser while keeping two things beside it: the
 * address to read again and the HTML source. Text and web pages set the source directly; for a
 * file it is caught in loadResource while Qt loads it. Links and refresh both end in showAddress,
 * so they share its failure handling. An empty address marks a page given as text.
 */
#include "platform/ui/HtmlBrowser.h"

#include "platform/network/UrlReader.h"
#include "platform/network/WebAddress.h"

#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStringDecoder>
#include <QUrl>

namespace {

// An address that yields no local path is taken as a path itself.
QString localFileOf(std::string_view address) {
    const std::string path = WebAddress::localPathOf(address);
    const std::string_view file = path.empty() ? address : std::string_view(path);
    return QString::fromUtf8(file.data(), qsizetype(file.size()));
}

} // namespace

HtmlBrowser::HtmlBrowser(QWidget* parent) : QTextBrowser(parent) {
    // Going back or forward loads a file of the history: Refresh reads that one again.
    QObject::connect(this, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        if (url.isLocalFile())
            address_ = url.toLocalFile().toStdString();
    });
}

void HtmlBrowser::showHtml(const QString& html) {
    // Without an address, refresh lays out page_ again instead of reading anything.
    address_.clear();
    page_ = html;
    setHtml(html);
}

void HtmlBrowser::showAddress(std::string_view address) {
    if (WebAddress::isWebAddress(address)) {
        // The browser loads local resources only; a web page is read for it.
        UrlReader::Outcome outcome = UrlReader::read(address);
        if (!outcome.failure.empty()) {
            showFailure(address, QString::fromStdString(outcome.failure));
            return;
        }
        address_ = address;
        page_ = QString::fromUtf8(outcome.content);
        setHtml(page_);
        return;
    }
    const QString fileName = localFileOf(address);
    // Opened only to learn whether it can be read. This comes before any member changes, so after
    // a failure the former page and address can stay.
    if (QFile page(fileName); !page.open(QIODevice::ReadOnly)) {
        showFailure(address, fileName + QStringLiteral(": ") + page.errorString());
        return;
    }
    address_ = address;
    // Cleared before the load, because loadResource fills it during setSource or reload; clearing
    // it afterwards would lose the source.
    page_.clear();
    const QUrl url = QUrl::fromLocalFile(fileName);
    // The same source again would only scroll; a new address loads.
    if (url == source())
        reload();
    else
        setSource(url);
}

// By default the reason is shown in place of the page.
bool HtmlBrowser::navigateFailed(std::string_view, const QString&) {
    return false;
}

// When navigateFailed returns true, address_ and page_ keep their values and refresh still reads
// the former page.
void HtmlBrowser::showFailure(std::string_view address, const QString& reason) {
    if (navigateFailed(address, reason))
        return;
    // Refresh tries the address again.
    address_ = address;
    page_.clear();
    setPlainText(reason);
}

void HtmlBrowser::followLink(const QUrl& link) {
    // A bare "#part" scrolls within the page and loads nothing.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        scrollToAnchor(link.fragment());
        return;
    }
    QUrl target = link;
    // On the page "/docs/index.htm" the link "next.htm" leads to "/docs/next.htm"; on a page
    // without an address it becomes "about:next.htm".
    if (link.isRelative())
        target = address_.empty() ? QUrl(QStringLiteral("about:") + link.toString())
                                  : pageUrl().resolved(link);
    showAddress((target.isLocalFile() ? target.toLocalFile() : target.toString()).toStdString());
}

QUrl HtmlBrowser::pageUrl() const {
    if (WebAddress::isWebAddress(address_))
        return QUrl(QString::fromStdString(address_));
    return QUrl::fromLocalFile(localFileOf(address_));
}

void HtmlBrowser::refresh() {
    if (address_.empty()) {
        setHtml(page_);
        return;
    }
    // A copy, because showAddress takes a view and assigns address_ while still using it.
    const std::string address = address_;
    showAddress(address);
}

void HtmlBrowser::printPreview() {
    auto* preview = new QPrintPreviewDialog(window());
    preview->setAttribute(Qt::WA_DeleteOnClose);
    // Bound to this browser, so the connection ends with it; the preview may ask for the pages
    // repeatedly.
    QObject::connect(preview, &QPrintPreviewDialog::paintRequested, this,
                     [this](QPrinter* printer) { print(printer); });
    // Window-modal and not waited for: the simulation's loop goes on meanwhile.
    preview->open();
}

QVariant HtmlBrowser::loadResource(int type, const QUrl& name) {
    QVariant resource = QTextBrowser::loadResource(type, name);
    // The one HTML resource of a page is the page itself; pictures and style sheets are others.
    if (type == QTextDocument::HtmlResource) {
        // Raw bytes are decoded by the character set the HTML declares, or as UTF-8 when Qt has no
        // decoder for it. The resource itself is returned unchanged; page_ is just a copy of its
        // text.
        if (resource.typeId() == QMetaType::QByteArray) {
            const QByteArray bytes = resource.toByteArray();
            QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
            page_ = decoder.isValid() ? QString(decoder(bytes)) : QString::fromUtf8(bytes);
        } else {
            page_ = resource.toString();
        }
    }
    return resource;
}
