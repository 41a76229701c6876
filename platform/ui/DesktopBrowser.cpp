#include "platform/ui/DesktopBrowser.h"

#include "platform/ui/UiApplication.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool DesktopBrowser::open(std::string_view address) {
    if (!UiApplication::ensure())
        return false;
    QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())));
    if (url.scheme().isEmpty())
        url = QUrl::fromLocalFile(url.toString());
    return QDesktopServices::openUrl(url);
}
