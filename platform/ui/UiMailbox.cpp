#include "platform/ui/UiMailbox.h"

#include <QCoreApplication>
#include <QMetaObject>

bool UiMailbox::post(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    return QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void UiMailbox::drain() {
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void UiMailbox::quit(int exitCode) {
    post([exitCode] { QCoreApplication::exit(exitCode); });
}
