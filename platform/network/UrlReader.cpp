#include "platform/network/UrlReader.h"

#include "platform/network/WebAddress.h"
#include "platform/ui/UiApplication.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <algorithm>

namespace {

constexpr const char* agentName = "Quandrel Korvant";

// Takes what the reply has, as far as the buffer allows; false once the buffer is full.
bool takeAvailable(QNetworkReply& reply, std::string& content) {
    std::size_t room = UrlReader::maximumBytes - content.size();
    QByteArray bytes = reply.read(static_cast<qint64>(room));
    content.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return content.size() < UrlReader::maximumBytes;
}

QNetworkRequest requestFor(const QUrl& url) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(agentName));
    request.setRawHeader("Pragma", "no-cache");
    request.setRawHeader("Cache-Control", "no-cache");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::AuthenticationReuseAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(UrlReader::silenceMilliseconds);
    return request;
}

} // namespace

UrlReader::Outcome UrlReader::read(std::string_view address) {
    Outcome outcome;
    if (!WebAddress::isWebAddress(address)) {
        outcome.failure = "The address " + std::string(address) + " is not a web address.";
        return outcome;
    }
    QUrl url(QString::fromUtf8(address.data(), static_cast<qsizetype>(address.size())),
             QUrl::StrictMode);
    // The replies' signals need the application's event dispatching.
    UiApplication::ensure();

    QNetworkAccessManager manager;
    QList<QNetworkProxy> proxies =
        QNetworkProxyFactory::systemProxyForQuery(QNetworkProxyQuery(url));
    if (!proxies.isEmpty())
        manager.setProxy(proxies.front());
    QNetworkReply* reply = manager.get(requestFor(url));
    QEventLoop loop;
    bool full = false;
    QObject::connect(reply, &QNetworkReply::readyRead, &loop, [&] {
        if (!full && !takeAvailable(*reply, outcome.content)) {
            full = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!full && reply->isOpen())
        takeAvailable(*reply, outcome.content);
    if (!full && reply->error() != QNetworkReply::NoError) {
        outcome.content.clear();
        outcome.failure = std::string(address) + ": " + reply->errorString().toStdString();
    }
    delete reply;
    outcome.content.resize(std::min(outcome.content.find('\0'), outcome.content.size()));
    return outcome;
}
