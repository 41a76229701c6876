#pragma once

#include "AutoResetEvent.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace Metriva {

// Base of the library's background workers: one thread, a lock, a wake and a done event, and
// a reference count shared by the creator and the running thread.
class Thread {
public:
    enum class WaitResult { Ended, TimedOut };

    Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    bool start();
    // Drops one reference; the last one deletes the worker.
    void release();

    void lock() { mutex_.lock(); }
    void unlock() { mutex_.unlock(); }
    void signalWake() { wake_.signal(); }
    bool waitWake(int milliseconds) { return wake_.wait(milliseconds); }
    void signalDone() { done_.signal(); }
    void waitDone() { done_.wait(-1); }
    WaitResult waitThread(int milliseconds);
    bool isRunning() const { return running_.load(); }
    int referenceCount() const { return references_.load(); }

protected:
    virtual ~Thread();
    virtual void run() = 0;

private:
    void entry();

    std::mutex mutex_;
    AutoResetEvent wake_;
    AutoResetEvent done_;
    std::mutex endMutex_;
    std::condition_variable endChanged_;
    bool ended_ = false;
    std::atomic<int> references_{1};
    std::atomic<bool> running_{false};
};

} // namespace Metriva
