/*
 * Keeps foreground users and a single background reader apart with one mutex, a count and a flag;
 * releases wake the waiters, which then test their own condition again.
 */
#include "KorvantCore/startup/KeywordTextUse.h"

#include <condition_variable>
#include <mutex>

namespace {

std::mutex mutex;
std::condition_variable changed;
int foregroundUsers = 0;
bool backgroundReaderActive = false;

} // namespace

void KeywordTextUse::claimForeground() {
    std::unique_lock lock(mutex);
    // Counted before the wait, so no new background reader gets in while this caller waits for the
    // running one.
    ++foregroundUsers;
    changed.wait(lock, [] { return !backgroundReaderActive; });
}

void KeywordTextUse::releaseForeground() {
    {
        std::lock_guard lock(mutex);
        --foregroundUsers;
    }
    changed.notify_all();
}

void KeywordTextUse::claimBackground() {
    std::unique_lock lock(mutex);
    changed.wait(lock, [] { return foregroundUsers == 0 && !backgroundReaderActive; });
    backgroundReaderActive = true;
}

void KeywordTextUse::releaseBackground() {
    {
        std::lock_guard lock(mutex);
        backgroundReaderActive = false;
    }
    changed.notify_all();
}
