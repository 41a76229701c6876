#include "platform/network/WebAddress.h"

#include <QString>
#include <QUrl>

namespace {

QUrl strictUrl(std::string_view address) {
    return QUrl(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
                QUrl::StrictMode);
}

} // namespace

bool WebAddress::isWebAddress(std::string_view address) {
    QUrl url = strictUrl(address);
    QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

std::string WebAddress::localPathOf(std::string_view fileAddress) {
    QUrl url = strictUrl(fileAddress);
    return url.isValid() && url.isLocalFile() ? url.toLocalFile().toStdString() : std::string();
}
