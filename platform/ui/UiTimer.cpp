/*
 * Wraps a QTimer that is made on the first start with an application present and reused by later
 * starts.
 */
#include "platform/ui/UiTimer.h"

#include <QCoreApplication>
#include <QTimer>

#include <utility>

UiTimer::UiTimer(const char* name, std::function<void()> work)
    : name_(name), work_(std::move(work)) {}

UiTimer::~UiTimer() {
    delete timer_;
}

bool UiTimer::start(int milliseconds) {
    if (!timer_) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return false;
        timer_ = new QTimer(application);
        timer_->setObjectName(QString::fromUtf8(name_));
        timer_->setSingleShot(true);
        QObject::connect(timer_, &QTimer::timeout, [this] { work_(); });
    }
    // Starting a running timer begins its time anew, so a burst of starts runs the work once.
    timer_->start(milliseconds);
    return true;
}

void UiTimer::stop() {
    if (timer_)
        timer_->stop();
}
