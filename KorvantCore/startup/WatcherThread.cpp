#include "KorvantCore/startup/WatcherThread.h"

#include "platform/ui/UiMailbox.h"

#include <chrono>
#include <memory>

namespace {

std::atomic<WatcherThread::Nap> replacedNap{nullptr};

// How often the wait for the user interface's answer looks.
constexpr std::uint32_t answerLook = 10;

} // namespace

WatcherThread::~WatcherThread() {
    stop();
}

void WatcherThread::start(Body body) {
    std::lock_guard lock(mutex_);
    if (running_.load())
        return;
    // A thread that ended by itself is still to be joined.
    if (thread_.joinable())
        thread_.join();
    ending_ = false;
    running_.store(true);
    thread_ = std::thread([this, body] {
        body(*this);
        running_.store(false);
    });
}

void WatcherThread::stop() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

bool WatcherThread::nap(std::uint32_t milliseconds) {
    if (Nap replaced = replacedNap.load()) {
        replaced(milliseconds);
        std::lock_guard lock(mutex_);
        return !ending_;
    }
    std::unique_lock lock(mutex_);
    wake_.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return ending_; });
    return !ending_;
}

bool WatcherThread::userInterfaceAnswers(std::uint32_t milliseconds) {
    // The message may run long after the wait gave up; it keeps its flag alive.
    auto answered = std::make_shared<std::atomic<bool>>(false);
    if (!UiMailbox::post([answered] { answered->store(true); }))
        return false;
    for (std::uint32_t waited = 0; !answered->load(); waited += answerLook)
        if (waited >= milliseconds || !nap(answerLook))
            return false;
    return true;
}

void WatcherThread::replaceNaps(Nap nap) {
    replacedNap.store(nap);
}
