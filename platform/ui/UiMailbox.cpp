/*
 * Queues callables as Qt meta-call events on the application object, so they run in the thread
 * that owns it; quit travels through the same queue and leaves its code in a variable that
 * takeExitCode empties.
 */
#include "platform/ui/UiMailbox.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <utility>

namespace {

std::optional<int> requestedExit;

} // namespace

bool UiMailbox::post(std::function<void()> work) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application)
        return false;
    return QMetaObject::invokeMethod(application, std::move(work), Qt::QueuedConnection);
}

void UiMailbox::drain() {
    // Only meta-call events are delivered; window input and timers keep waiting.
    if (QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

void UiMailbox::dispatchWindowMessages() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void UiMailbox::quit(int exitCode) {
    post([exitCode] {
        requestedExit = exitCode;
        QCoreApplication::exit(exitCode);
    });
}

std::optional<int> UiMailbox::takeExitCode() {
    return std::exchange(requestedExit, std::nullopt);
}
