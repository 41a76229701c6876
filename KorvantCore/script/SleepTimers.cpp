/*
 * Maps each sleeping entry's address to its running timer. Firing and cancelling both go through
 * retire, which stops the timer and moves it to a second list that the next start empties.
 */
#include "KorvantCore/script/SleepTimers.h"

#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "platform/ui/UiTimer.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

std::unordered_map<const IntpBufferListEntry*, std::unique_ptr<UiTimer>>& timers() {
    static std::unordered_map<const IntpBufferListEntry*, std::unique_ptr<UiTimer>> running;
    return running;
}

// A timer whose work runs is freed later, not from within its own work.
std::vector<std::unique_ptr<UiTimer>>& spent() {
    static std::vector<std::unique_ptr<UiTimer>> timers;
    return timers;
}

void retire(const IntpBufferListEntry& entry) {
    auto found = timers().find(&entry);
    if (found == timers().end())
        return;
    found->second->stop();
    spent().push_back(std::move(found->second));
    timers().erase(found);
}

} // namespace

bool SleepTimers::start(IntpBufferListEntry& entry, int milliseconds) {
    spent().clear();
    // The callback holds the entry by reference, so the entry must stay alive until its timer
    // fires or is cancelled.
    auto timer = std::make_unique<UiTimer>("sleepTimer", [&entry] {
        // The entry leaves the map before it is resumed, so count no longer includes it by then.
        retire(entry);
        Interpreter::resumeSleeping(&entry);
    });
    // A timer that fails to start was never put in the map and is destroyed on return.
    if (!timer->start(milliseconds))
        return false;
    timers()[&entry] = std::move(timer);
    return true;
}

void SleepTimers::cancel(const IntpBufferListEntry& entry) {
    retire(entry);
}

std::size_t SleepTimers::count() {
    return timers().size();
}
