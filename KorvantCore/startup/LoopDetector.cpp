#include "KorvantCore/startup/LoopDetector.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/startup/WatcherThread.h"
#include "KorvantCore/util/StringTable.h"
#include "KorvantCore/util/WatchedValue.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The detector's own delays, which the stored time-out leaves out.
constexpr std::int32_t ownDelay = 3000;
constexpr std::uint32_t firstLook = 1000;
constexpr std::uint32_t longestNap = 10000;
constexpr std::uint32_t answerTime = 2000;
constexpr std::uint32_t noticeLook = 10;

WatchedValue<std::uint32_t> loopTimeout{0};
WatcherThread& detectorThread() {
    static WatcherThread watcher;
    return watcher;
}

void writeNotice(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
}

void noHide() {}

// The user interface's thread hangs and cannot end the run itself.
[[noreturn]] void endProcess(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

std::atomic<void (*)(const std::string&)> showNotice{&writeNotice};
std::atomic<void (*)()> hideNotice{&noHide};
std::atomic<void (*)(int)> endRun{&endProcess};

std::int32_t timeoutSeconds(std::uint32_t stored) {
    return stored ? static_cast<std::int32_t>(stored / 1000) + ownDelay / 1000 : 0;
}

// The notice's text; the table was read on the user interface's thread before the detector
// started.
std::string noticeText(std::uint32_t message, std::uint32_t stored) {
    const std::u16string* text = StringTable::find(message);
    std::string notice = text ? BaseDLL::toUtf8String(*text) : std::string();
    const std::string seconds = std::to_string(timeoutSeconds(stored));
    for (std::size_t at = notice.find('%'); at != std::string::npos;
         at = notice.find('%', at + seconds.size()))
        notice.replace(at, 1, seconds);
    return notice;
}

// Waits the time-out, which may change meanwhile; false when the thread is to end.
bool waitTimeout(WatcherThread& watcher) {
    std::uint32_t remaining = loopTimeout;
    while (remaining > longestNap) {
        if (!watcher.nap(longestNap))
            return false;
        remaining = std::min<std::uint32_t>(loopTimeout, remaining - longestNap);
    }
    return watcher.nap(remaining);
}

// A method holds the user interface's thread: it runs, has not been stopped, and the thread
// does not answer.
bool methodHangs(WatcherThread& watcher) {
    return Interpreter::dispatching() && Interpreter::halt() == Interpreter::Halt::none &&
           !watcher.userInterfaceAnswers(answerTime);
}

// The notice stays until the pump runs again. A break chosen meanwhile is asked for again
// while it waits: the dispatch loop may have been restarted before it saw the first request.
bool showUntilPumpRuns(WatcherThread& watcher, std::uint32_t passes) {
    showNotice.load()(noticeText(LoopDetector::noticeMessage, loopTimeout));
    bool goOn = true;
    while (SimulationPump::passCount() == passes && loopTimeout != 0) {
        if (DebuggerHooks::breakRequested())
            DebuggerHooks::requestBreak();
        if (!(goOn = watcher.nap(noticeLook)))
            break;
    }
    hideNotice.load()();
    return goOn;
}

void watchPump(WatcherThread& watcher) {
    for (;;) {
        std::uint32_t passes = SimulationPump::passCount();
        if (!watcher.nap(firstLook))
            return;
        if (SimulationPump::passCount() != passes && loopTimeout != 0)
            continue;
        if (!waitTimeout(watcher) || loopTimeout == 0)
            return;
        if (SimulationPump::passCount() != passes || !methodHangs(watcher))
            continue;
        if (CommandLineOptions::noMessageBox()) {
            showNotice.load()(noticeText(LoopDetector::endNoticeMessage, loopTimeout));
            endRun.load()(LoopDetector::endlessLoopExit);
            return;
        }
        if (!showUntilPumpRuns(watcher, passes))
            return;
    }
}

} // namespace

std::int32_t LoopDetector::setLoopTimeout(std::int32_t seconds) {
    std::uint32_t previous = loopTimeout;
    // A time-out too long for 32 bits stays at the longest one.
    std::int64_t stored = std::clamp<std::int64_t>(std::int64_t{seconds} * 1000 - ownDelay, 1,
                                                   std::numeric_limits<std::int32_t>::max());
    setStoredTimeout(seconds <= 0 ? 0 : static_cast<std::uint32_t>(stored));
    return timeoutSeconds(previous);
}

void LoopDetector::setStoredTimeout(std::uint32_t milliseconds) {
    if (milliseconds == loopTimeout)
        return;
    loopTimeout = milliseconds;
    if (milliseconds)
        start();
}

std::uint32_t LoopDetector::storedTimeout() {
    return loopTimeout;
}

void LoopDetector::start() {
    StringTable::find(noticeMessage);
    StringTable::find(endNoticeMessage);
    detectorThread().start(&watchPump);
}

bool LoopDetector::running() {
    return detectorThread().running();
}

void LoopDetector::stop() {
    loopTimeout = 0;
    detectorThread().stop();
}

void LoopDetector::debuggerChosen() {
    DebuggerHooks::requestBreak();
}

void LoopDetector::setNotice(const Notice& notice) {
    showNotice.store(notice.show ? notice.show : &writeNotice);
    hideNotice.store(notice.hide ? notice.hide : &noHide);
    endRun.store(notice.end ? notice.end : &endProcess);
}
