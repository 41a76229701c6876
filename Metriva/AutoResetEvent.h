#pragma once

#include <condition_variable>
#include <mutex>

namespace Metriva {

// An event that lets one waiter through per signal and then closes again.
class AutoResetEvent {
public:
    void signal();
    // Waits at most the given milliseconds (negative: without limit); true when signalled.
    bool wait(int milliseconds);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool signalled_ = false;
};

} // namespace Metriva
