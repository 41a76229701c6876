// A single-shot timer of the user interface's thread: its work runs once the time has passed,
// while the thread's event loop or a nested one (a box's) runs, unless the timer was stopped
// or has gone first. It is a named child of the application, so that a test can find it.
#pragma once

#include "platform/PlatformExport.h"

#include <functional>

class QTimer;

class KORVANT_PLATFORM_API UiTimer {
public:
    UiTimer(const char* name, std::function<void()> work);
    ~UiTimer();
    UiTimer(const UiTimer&) = delete;
    UiTimer& operator=(const UiTimer&) = delete;

    // False when no application exists whose loop could run the work.
    bool start(int milliseconds);
    void stop();

private:
    const char* name_;
    std::function<void()> work_;
    QTimer* timer_ = nullptr;
};
