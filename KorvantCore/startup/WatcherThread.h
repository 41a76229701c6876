// A thread that looks on from beside the user interface's thread while a method may hang there:
// it naps between looks, wakes at once when it is to end, and may ask whether the user
// interface's thread still answers. Tests replace the naps, so that time passes as they say.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

class KORVANT_CORE_API WatcherThread {
public:
    using Body = void (*)(WatcherThread&);
    using Nap = void (*)(std::uint32_t milliseconds);

    WatcherThread() = default;
    WatcherThread(const WatcherThread&) = delete;
    WatcherThread& operator=(const WatcherThread&) = delete;
    ~WatcherThread();

    // Runs the body on a thread of its own unless one runs; the thread ends when it returns.
    void start(Body body);
    bool running() const { return running_.load(); }
    // Asks the thread to end, wakes it from its nap and waits for it.
    void stop();

    // On the thread: waits the milliseconds; false when the thread is to end.
    bool nap(std::uint32_t milliseconds);
    // On the thread: whether the user interface's thread runs a message posted to it within the
    // milliseconds. Without an application nothing answers.
    bool userInterfaceAnswers(std::uint32_t milliseconds);

    // Tests: every nap calls this instead of waiting; null waits again.
    static void replaceNaps(Nap nap);

private:
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool ending_ = false;
    std::atomic<bool> running_{false};
};
