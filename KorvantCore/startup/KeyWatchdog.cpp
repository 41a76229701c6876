#include "KorvantCore/startup/KeyWatchdog.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/CrashHandler.h"
#include "KorvantCore/startup/WatcherThread.h"
#include "KorvantCore/util/StringTable.h"
#include "platform/ui/BreakKeys.h"
#include "platform/ui/UiMailbox.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t keyTick = 250;
// Ticks the keys must be held for the debugger to come forward, and for the exit.
constexpr std::uint32_t forwardTicks = 3;
constexpr std::uint32_t exitTicks = 14;

WatcherThread& watchdogThread() {
    static WatcherThread watcher;
    return watcher;
}

bool askOnStandardError(const std::string& question) {
    std::fprintf(stderr, "%s\n", question.c_str());
    return false;
}

std::atomic<KeyWatchdog::Ask> exitAsk{&askOnStandardError};

std::string exitQuestionText() {
    const std::u16string* text = StringTable::find(KeyWatchdog::exitQuestion);
    return text ? BaseDLL::toUtf8String(*text) : std::string();
}

// A method that still runs is stopped first; the next long press asks. Yes ends the process
// with the emergency copy at once, while the user interface's thread hangs.
void exitWithEmergencyCopy() {
    if (Palete::modelState() != Palete::modelLoaded)
        return;
    if (Interpreter::executionPending() && Interpreter::halt() == Interpreter::Halt::none &&
        !DebuggerHooks::breakRequested()) {
        DebuggerHooks::requestBreak();
        return;
    }
    if (!exitAsk.load()(exitQuestionText()))
        return;
    // No window may be shown from this thread: what the save has to say goes to the console.
    CommandLineOptions::setNoMessageBox(true);
    CrashHandler::writeEmergencyCopy();
    std::_Exit(KeyWatchdog::emergencyExitCode);
}

void watchKeys(WatcherThread& watcher) {
    // The tick count, the tick at which the keys were last seen free, and whether these keys
    // asked for the break that waits.
    std::uint32_t t = 0;
    std::uint32_t freeAt = 0;
    bool breakFromKeys = false;
    while (watcher.nap(keyTick)) {
        ++t;
        BreakKeys::State keys = BreakKeys::read();
        if (!keys.held) {
            // Keys let go before the method reached a statement no longer break into it.
            if (breakFromKeys && DebuggerHooks::breakRequested())
                DebuggerHooks::withdrawBreak();
            breakFromKeys = false;
            freeAt = t;
            continue;
        }
        if (keys.otherProgramInFront && !keys.rightControl)
            continue;
        if (!breakFromKeys || DebuggerHooks::breakRequested()) {
            DebuggerHooks::requestBreak();
            breakFromKeys = true;
        }
        if (t - freeAt == forwardTicks + 1)
            UiMailbox::post([] { Debugger::executeCommand(Debugger::commandSwitchToDebugger); });
        if (t - freeAt > exitTicks) {
            exitWithEmergencyCopy();
            freeAt = t;
        }
    }
}

} // namespace

void KeyWatchdog::start() {
    StringTable::find(exitQuestion);
    BreakKeys::followActiveWindow();
    watchdogThread().start(&watchKeys);
}

void KeyWatchdog::modelArrived() {
    if (CoreStartUp::ran())
        start();
}

void KeyWatchdog::stop() {
    watchdogThread().stop();
}

void KeyWatchdog::setAsk(Ask replacement) {
    exitAsk.store(replacement ? replacement : &askOnStandardError);
}
