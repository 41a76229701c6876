#include "KorvantCore/script/ui/WatchListClicks.h"

#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/ui/DebuggerPages.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/framework/WatchPage.h"

#include <QApplication>

#include <vector>

namespace {

constexpr std::uint32_t conditionMetMessage = 8131;

// The frame last taken out of its wait by a click, and where it waits.
CallFrame* openedFrame = nullptr;
const ByteCode::Cell* openedPosition = nullptr;

// The lists stand still only while a method is halted; at other times the frames shown could
// end while the debugger shows them.
bool listsStandStill() {
    return Interpreter::halt() != Interpreter::Halt::none && Interpreter::currentFrame() &&
           !Interpreter::inProtectedExecution();
}

// The frame opened by an earlier click stands halted where it waits, not gone on since.
bool openedStillWaits() {
    return openedFrame && openedFrame == Interpreter::currentFrame() && listsStandStill() &&
           openedFrame->pc() == openedPosition;
}

} // namespace

void WatchListClicks::click(WatchPageKind page, std::size_t row) {
    switch (page) {
    case WatchPageKind::callStack:
        showCallStackRow(row);
        break;
    case WatchPageKind::scheduled:
        showScheduledRow(row);
        break;
    case WatchPageKind::suspended:
        openSuspendedRow(row);
        break;
    default:
        break;
    }
}

void WatchListClicks::showCallStackRow(std::size_t row) {
    CallFrame* shown = Debugger::shownFrame();
    CallFrame* frame =
        shown && listsStandStill() ? DebuggerPages::callStackFrame(*shown, row) : nullptr;
    if (!frame) {
        QApplication::beep();
        return;
    }
    Debugger::showFrame(*frame);
}

void WatchListClicks::showScheduledRow(std::size_t row) {
    std::vector<CallFrame*> roots = DebuggerPages::scheduledChains();
    if (!listsStandStill() || row >= roots.size()) {
        QApplication::beep();
        return;
    }
    Debugger::showFrame(*roots[row]->innermost());
}

void WatchListClicks::openSuspendedRow(std::size_t row) {
    std::vector<DebuggerPages::Parked> parked = DebuggerPages::parkedEntries();
    if (Interpreter::inProtectedExecution() || row >= parked.size()) {
        QApplication::beep();
        return;
    }
    IntpBufferListEntry& entry = *parked[row].entry;
    if (!parked[row].suspended) {
        if (listsStandStill())
            Debugger::showFrame(*entry.frame);
        else
            QApplication::beep();
        return;
    }
    // Woken frames wait in the queues to check their condition; there is no wait to halt in.
    if (!entry.frame->watches()) {
        ResMessage::loadUtf8(conditionMetMessage).showBoxUtf8(buttonsOk, iconInformation);
        return;
    }
    if (openedStillWaits())
        Interpreter::wakeHaltedFrame();
    // The entry goes back to its free list as the frame leaves its wait.
    openedFrame = entry.frame;
    openedPosition = openedFrame->pc();
    Interpreter::resumeHalted(entry);
    Debugger::haltInDebugger();
}
