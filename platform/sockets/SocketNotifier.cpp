#include "platform/sockets/SocketNotifier.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <utility>

namespace {

// The notifier may be the one whose signal is being handled: it stops at once and goes later.
void retire(QSocketNotifier* notifier) {
    if (!notifier)
        return;
    notifier->setEnabled(false);
    notifier->deleteLater();
}

} // namespace

SocketNotifier::~SocketNotifier() {
    retire(notifier_);
}

bool SocketNotifier::watch(int socket, std::function<void()> ready) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    retire(notifier_);
    notifier_ = new QSocketNotifier(socket, QSocketNotifier::Read, application);
    QObject::connect(notifier_, &QSocketNotifier::activated,
                     [ready = std::move(ready)] { ready(); });
    return true;
}
