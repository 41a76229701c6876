#include "Thread.h"

#include "MetrivaLog.h"

#include <chrono>
#include <system_error>
#include <thread>

namespace Metriva {

Thread::Thread() = default;

Thread::~Thread() {
    logTrace("Inside thread destructor");
    if (references_.load() != 0)
        logError("Thread reference count should be zero, not %d", references_.load());
}

bool Thread::start() {
    logTrace("Starting thread");
    ++references_;
    running_ = true;
    try {
        // Detached: the worker may outlive its creator's reference and deletes itself then.
        std::thread(&Thread::entry, this).detach();
    } catch (const std::system_error&) {
        logError("*Failed to create thread");
        --references_;
        running_ = false;
        return false;
    }
    logTrace("Thread started");
    return true;
}

void Thread::release() {
    if (--references_ < 1)
        delete this;
}

Thread::WaitResult Thread::waitThread(int milliseconds) {
    std::unique_lock<std::mutex> lock(endMutex_);
    const auto hasEnded = [this] { return ended_; };
    if (milliseconds < 0)
        endChanged_.wait(lock, hasEnded);
    else if (!endChanged_.wait_for(lock, std::chrono::milliseconds(milliseconds), hasEnded))
        return WaitResult::TimedOut;
    return WaitResult::Ended;
}

void Thread::entry() {
    logTrace("Inside thread entry");
    try {
        run();
    } catch (...) {
        logError("Exception in thread caught");
    }
    running_ = false;
    // The thread's reference goes together with the end it reports, so whoever sees the end
    // sees the count without it; past the lock the thread touches nothing of the object.
    int remaining = 0;
    {
        std::lock_guard<std::mutex> guard(endMutex_);
        ended_ = true;
        remaining = --references_;
        endChanged_.notify_all();
    }
    if (remaining < 1)
        delete this;
}

} // namespace Metriva
