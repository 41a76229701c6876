#include "AutoResetEvent.h"

#include <chrono>

namespace Metriva {

void AutoResetEvent::signal() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        signalled_ = true;
    }
    changed_.notify_one();
}

bool AutoResetEvent::wait(int milliseconds) {
    std::unique_lock<std::mutex> lock(mutex_);
    const auto isSignalled = [this] { return signalled_; };
    if (milliseconds < 0)
        changed_.wait(lock, isSignalled);
    else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isSignalled))
        return false;
    signalled_ = false;
    return true;
}

} // namespace Metriva
