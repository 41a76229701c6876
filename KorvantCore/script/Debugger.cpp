#include "KorvantCore/script/Debugger.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/DebuggerHooks.h"
#include "KorvantCore/script/DebuggerWindows.h"
#include "KorvantCore/script/HaltPoints.h"
#include "KorvantCore/script/HaltedBelowRun.h"
#include "KorvantCore/script/HaltsAside.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/StatementMove.h"
#include "KorvantCore/script/WatchExpressions.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/SecretText.h"
#include "platform/ui/UiApplication.h"

#include <optional>
#include <utility>

namespace {

constexpr std::uint32_t terminateQuestion = 8211;
constexpr std::uint32_t terminateAndStopQuestion = 8212;
constexpr std::uint32_t returnFromChainQuestion = 8581;
constexpr std::uint32_t restartQuestion = 8820;
constexpr std::uint32_t deleteExpressionsQuestion = 8941;

// Modal debuggers open, the innermost last.
int modalDepth = 0;
MethodCore* shownCore = nullptr;
// The deciphered text of the shown core, once its password was given: shown in the window only,
// while the core stays encrypted (a save writes it enciphered as ever).
std::optional<SecretText> revealedText;
// The core whose password the debugger asks for when it goes to it next.
MethodCore* decryptRequested = nullptr;
CallFrame* shown = nullptr;
std::int32_t watchState = Debugger::watchClosedByUser;

DebuggerWindows* windows() {
    return DebuggerWindows::installed();
}

bool watchWindowShown() {
    return windows() && windows()->watchWindowOpen();
}

bool halted() {
    return Interpreter::halt() != Interpreter::Halt::none && Interpreter::currentFrame();
}

// The halted method goes on. The window stays while it runs, so that a step that halts again
// shows its next place in the same window; it closes when the run does not halt again. A modal
// window closes at once: the run it holds goes on when its loop has ended. A method halted at
// its error ends its chain instead.
void continueRun() {
    if (Debugger::runsModally()) {
        Interpreter::haltExecution(Interpreter::Halt::none);
        shown = nullptr;
        Debugger::closeDebugger();
        return;
    }
    if (halted() && Interpreter::currentFrame()->failed())
        Interpreter::endHaltedExecution();
    Interpreter::haltExecution(Interpreter::Halt::none);
    shown = nullptr;
    Interpreter::runPending();
    if (Interpreter::halt() == Interpreter::Halt::none)
        Debugger::closeDebugger();
}

// The halted method stands aside while a call queued on its level runs.
bool standsAside() {
    return !halted() && HaltsAside::last() && !Interpreter::inProtectedExecution() &&
           !Debugger::runsModally();
}

// The window closes and the call above the method set aside runs on at once, unless it stands
// inside its statement (in a message box of its own): then it goes on after that. The method
// halts again where it stood when its chain's turn comes back; from a halt at its error its chain
// ends then.
void continueAside() {
    HaltsAside::goOn();
    Debugger::closeDebugger();
    if (!Interpreter::currentFrame())
        Interpreter::runPending();
}

// A chain run at once above the halted method waits (in a message box of its own).
bool haltedBelowRun() {
    return !halted() && HaltedBelowRun::nearest() && !Debugger::runsModally();
}

// The window closes now; once the run above it has ended the halted method halts again where
// it stood, or, from a halt at its error, ends its chain.
void continueAfterRun() {
    HaltedBelowRun::nearest()->goOn();
    Debugger::closeDebugger();
}

// Continue, and closing the window, while the halted method waits below other work: false when
// it does not.
bool continueBelowOtherWork() {
    if (standsAside())
        continueAside();
    else if (haltedBelowRun())
        continueAfterRun();
    else
        return false;
    return true;
}

// The halted frame may be stepped from when it is the one shown, has no error and its source
// can be shown.
bool canStep() {
    CallFrame* frame = Interpreter::currentFrame();
    return halted() && frame == shown && !frame->failed() && Debugger::shownSource(frame->method());
}

void step(std::int32_t command) {
    if (!canStep()) {
        UiApplication::beep();
        return;
    }
    CallFrame& frame = *Interpreter::currentFrame();
    switch (command) {
    case Debugger::commandStepOver:
        HaltPoints::add(frame);
        break;
    case Debugger::commandStepInto:
        HaltPoints::stepInto(*frame.chainRoot());
        break;
    default:
        HaltPoints::passToNext(frame);
        break;
    }
    continueRun();
}

// The next statement is chosen in the window's text of the halted method.
bool canSetNextStatement() {
    return canStep() && Interpreter::currentFrame()->kind() == CallFrame::kindMethod &&
           Debugger::isDebuggerOpen();
}

// The halted method goes on at the statement of the line.
void setNextStatementTo(std::int32_t line) {
    if (StatementMove::moveToLine(*Interpreter::currentFrame(), line))
        continueRun();
}

// The line selected in the window.
void setNextStatement() {
    if (!canSetNextStatement()) {
        UiApplication::beep();
        return;
    }
    setNextStatementTo(windows()->caretLine());
}

// Ends the halted chain; what it interrupted, and what waits, goes on.
void returnFromChain() {
    if (!halted() || Interpreter::currentFrame() != shown) {
        UiApplication::beep();
        return;
    }
    if (!ResMessage::loadUtf8(returnFromChainQuestion).askYesNoUtf8())
        return;
    Interpreter::endHaltedExecution();
    if (!Debugger::runsModally())
        Interpreter::runPending();
}

// Every chain ends and the simulation starts again from its reset: the controller stops,
// resets its methods and itself, and starts.
void restartSimulation() {
    EventCtl* controller = EventCtl::active() ? EventCtl::active() : EventCtl::lastActivated();
    if (!controller || !Interpreter::currentFrame() || Interpreter::inProtectedExecution()) {
        UiApplication::beep();
        return;
    }
    if (!ResMessage::loadUtf8(restartQuestion).askYesNoUtf8())
        return;
    Debugger::closeDebugger();
    Interpreter::terminateAll();
    Interpreter::haltExecution(Interpreter::Halt::none);
    Interpreter::runPending();
    for (int code : {commandStop, commandResetMethods, commandResetController, commandResetFinished,
                     commandStart})
        queueCommand(*controller, code);
}

void terminateAllAsk() {
    if (!Interpreter::currentFrame()) {
        UiApplication::beep();
        return;
    }
    if (!ResMessage::loadUtf8(EventCtl::active() ? terminateAndStopQuestion : terminateQuestion)
             .askYesNoUtf8())
        return;
    Debugger::terminateAll(true);
}

} // namespace

void Debugger::terminateAll(bool runPending) {
    EventCtl* controller = EventCtl::active();
    closeDebugger();
    Interpreter::terminateAll();
    Interpreter::haltExecution(Interpreter::Halt::none);
    if (runPending && !runsModally())
        Interpreter::runPending();
    if (controller)
        controller->stop();
}

void Debugger::haltInDebugger() {
    shown = Interpreter::currentFrame();
    if (!shown)
        return;
    HaltPoints::haltedAt(*shown);
    debuggerGoTo(shown->method());
}

void Debugger::showFrame(CallFrame& frame) {
    shown = &frame;
    debuggerGoTo(frame.method());
}

void Debugger::haltInDebuggerModal() {
    CallFrame* frame = Interpreter::currentFrame();
    if (!frame)
        return;
    // A modal debugger already open (work started from its own event loop halted) comes back
    // after this one; a modeless one goes.
    const bool outerModal = runsModally();
    MethodCore* outerCore = shownCore;
    std::optional<SecretText> outerText = std::move(revealedText);
    CallFrame* outerShown = shown;
    if (!outerModal) {
        // A password asked for along with this halt is still to be asked.
        MethodCore* pending = std::exchange(decryptRequested, nullptr);
        closeDebugger();
        decryptRequested = pending;
    }
    if (!windows() || !UiApplication::ensure()) {
        Interpreter::haltExecution(Interpreter::Halt::none);
        return;
    }
    ++modalDepth;
    windows()->runModal([frame] {
        shown = frame;
        HaltPoints::haltedAt(*frame);
        debuggerGoTo(frame->method());
    });
    --modalDepth;
    shownCore = outerModal ? outerCore : nullptr;
    revealedText = outerModal ? std::move(outerText) : std::nullopt;
    shown = outerModal ? outerShown : nullptr;
}

bool Debugger::runsModally() {
    return modalDepth > 0;
}

void Debugger::debuggerGoTo(MethodCore& core) {
    if (!isDebuggerOpen() || shownCore != &core)
        openDebugger(core);
    refreshDebugger();
    if (decryptRequested == &core) {
        decryptRequested = nullptr;
        decryptMethod(core);
    }
}

void Debugger::openDebugger(MethodCore& core) {
    if (!windows() || !UiApplication::ensure())
        return;
    // Halts while a native caller waits open the modal one (haltInDebuggerModal).
    windows()->openDebugger();
    if (watchState == watchClosedWithDebugger || watchState == watchSuspendedOnly)
        showWatchWindow(watchClosedByUser);
    if (shownCore != &core)
        revealedText.reset();
    shownCore = &core;
    showSourceOf(core);
}

void Debugger::showSourceOf(const MethodCore& core) {
    const char* text = shownSource(core);
    windows()->showMethod(
        BaseDLL::toUnicodeString(core.getPathName()),
        BaseDLL::toUnicodeString(
            text ? text : loadResourceStringUtf8(MethodCore::encryptedSourceMessage)));
}

void Debugger::sourceApplied(MethodCore& core) {
    if (!isDebuggerOpen() || shownCore != &core)
        return;
    showSourceOf(core);
    refreshDebugger();
}

void Debugger::refreshDebugger() {
    if (!isDebuggerOpen())
        return;
    if (shown)
        windows()->markFrame(*shown);
    refreshPages();
    windows()->updateCommands();
}

void Debugger::closeDebugger() {
    if (isDebuggerOpen()) {
        // A modal window ends its loop; the halt that opened it takes the window away.
        windows()->closeDebugger();
        showWatchWindow(-1);
    }
    shownCore = nullptr;
    revealedText.reset();
    shown = nullptr;
    decryptRequested = nullptr;
}

bool Debugger::decryptMethod(MethodCore& core) {
    // The caption is the command's text in the debugger's menu.
    std::string caption = isDebuggerOpen() ? windows()->decryptCaption() : std::string();
    std::optional<SecretText> text;
    while (!text) {
        std::optional<std::string> password =
            PasswordPrompt::ask(caption.c_str(), false, nullptr, MethodCore::protectionNote);
        if (!password)
            return false;
        text = core.plainSourceFor(password->c_str());
        SecretText::wipe(password->data());
        if (!text)
            ResMessage::load(PasswordPrompt::incorrectPasswordMessage)
                .showBox(buttonsOk, iconError);
    }
    if (isDebuggerOpen() && shownCore == &core) {
        revealedText = std::move(text);
        openDebugger(core);
        if (halted())
            executeCommand(commandSwitchToExecuted);
    }
    return true;
}

void Debugger::decryptWhenShown(MethodCore& core) {
    decryptRequested = &core;
}

const char* Debugger::shownSource(const MethodCore& core) {
    if (!core.isEncrypted())
        return core.source() ? core.source() : "";
    return &core == shownCore && revealedText ? revealedText->c_str() : nullptr;
}

bool Debugger::isDebuggerOpen() {
    return windows() && windows()->debuggerOpen();
}

CallFrame* Debugger::shownFrame() {
    return shown;
}

void Debugger::showWatchWindow(std::int32_t mode) {
    if (watchWindowShown() && (mode == watchOpen || mode == watchSuspendedOnly ||
                               (mode == watchClosedByUser && watchState == watchSuspendedOnly))) {
        windows()->closeWatchWindow();
        watchState = mode == watchOpen ? watchClosedByUser : watchClosedWithDebugger;
    }
    if ((mode != watchClosedByUser && mode != watchClosedWithDebugger) ||
        Interpreter::inProtectedExecution() || !windows() || !UiApplication::ensure())
        return;
    if (!watchWindowShown()) {
        bool suspendedOnly = mode == watchClosedWithDebugger;
        windows()->openWatchWindow(suspendedOnly);
        watchState = suspendedOnly ? watchSuspendedOnly : watchOpen;
    }
    windows()->showWatchWindow(shown);
}

std::int32_t Debugger::watchMode() {
    return watchState;
}

void Debugger::refreshPages() {
    if (windows())
        windows()->refreshPages(shown);
}

void Debugger::deleteAllExpressionsAsked() {
    if (!ResMessage::loadUtf8(deleteExpressionsQuestion).askYesNoUtf8())
        return;
    WatchExpressions::deleteAll();
    refreshPages();
}

bool Debugger::canSetNextStatementIn(const MethodCore& core) {
    return canSetNextStatement() && &Interpreter::currentFrame()->method() == &core;
}

void Debugger::setNextStatementAt(const MethodCore& core, std::int32_t line) {
    if (!canSetNextStatementIn(core)) {
        UiApplication::beep();
        return;
    }
    setNextStatementTo(line);
}

void Debugger::runToLine(MethodCore& core, std::int32_t line) {
    if (!canSetNextStatementIn(core) || runsModally()) {
        UiApplication::beep();
        return;
    }
    // A breakpoint of the core's own for the length of the run; one the user set stays.
    const bool added = core.findBreakpoint(line, true) < 0 && core.addBreakpoint(line, true);
    if (added)
        core.notifyBreakpointEditors();
    continueRun();
    if (added && core.deleteBreakpoint(line, true))
        core.notifyBreakpointEditors();
}

bool Debugger::executeCommand(std::int32_t command) {
    if (Interpreter::debuggerSwitches().toggle(command)) {
        DebuggerHooks::install();
        if (isDebuggerOpen())
            windows()->updateCommands();
        return true;
    }
    switch (command) {
    case commandClose:
        // A method set aside, or halted below a run at once, goes on as Continue lets it.
        // Otherwise, while a run at once waits, there is nothing to go on: the window stays.
        if (continueBelowOtherWork())
            return true;
        if (Interpreter::inProtectedExecution() && !runsModally())
            UiApplication::beep();
        else if (isDebuggerOpen())
            continueRun();
        return true;
    case commandStepOver:
    case commandStepInto:
    case commandStepOut:
        step(command);
        return true;
    case commandSetNextStatement:
        setNextStatement();
        return true;
    case commandContinue:
        if (halted())
            continueRun();
        else if (!continueBelowOtherWork())
            UiApplication::beep();
        return true;
    case commandReturnFromChain:
        returnFromChain();
        return true;
    case commandRestart:
        restartSimulation();
        return true;
    case commandWatchWindow:
        showWatchWindow(watchClosedByUser);
        return true;
    case commandSwitchToExecuted:
        if (!halted()) {
            UiApplication::beep();
            return true;
        }
        haltInDebugger();
        return true;
    case commandTerminate:
        terminateAllAsk();
        return true;
    case commandDeleteBreakpoints:
        if (shownCore)
            shownCore->clearAllBreakpoints();
        return true;
    case commandDecrypt:
        if (shownCore && !shownSource(*shownCore))
            decryptMethod(*shownCore);
        else
            UiApplication::beep();
        return true;
    case commandSwitchToDebugger:
        if (isDebuggerOpen())
            windows()->raiseDebugger();
        return true;
    default:
        return false;
    }
}

bool Debugger::commandState(std::int32_t command, bool& checked) {
    const DebuggerSwitches& switches = Interpreter::debuggerSwitches();
    checked = false;
    switch (command) {
    case DebuggerSwitches::commandStopOnWakeup:
        checked = switches.stopOnWakeup;
        return true;
    case DebuggerSwitches::commandStopOnControl:
        checked = switches.stopOnControl;
        return true;
    case DebuggerSwitches::commandStopOnErrorHandler:
        checked = switches.stopOnErrorHandler;
        return true;
    case DebuggerSwitches::commandStopOnFormula:
        checked = switches.stopOnFormula;
        return true;
    case DebuggerSwitches::commandIgnoreBreakpoints:
        checked = switches.ignoreBreakpoints;
        return true;
    // The menu offers these as "ignore" switches.
    case DebuggerSwitches::commandStopOnError:
        checked = !switches.stopOnError;
        return true;
    case DebuggerSwitches::commandStopOnFormulaError:
        checked = !switches.stopOnFormulaError;
        return true;
    case DebuggerSwitches::commandStepIntoOtherChains:
        checked = switches.stepIntoOtherChains;
        return true;
    case DebuggerSwitches::commandStepIntoFormulas:
        checked = switches.stepIntoFormulas;
        return true;
    case commandStepOver:
    case commandStepInto:
    case commandStepOut:
        return canStep();
    case commandSetNextStatement:
        return canSetNextStatement();
    case commandContinue:
        return halted() || standsAside() || haltedBelowRun();
    case commandSwitchToExecuted:
    case commandReturnFromChain:
        return halted();
    case commandRestart:
        return halted() && (EventCtl::active() || EventCtl::lastActivated());
    case commandTerminate:
        return Interpreter::currentFrame() != nullptr;
    case commandWatchWindow:
        return !Interpreter::inProtectedExecution();
    case commandDeleteBreakpoints:
        return shownCore != nullptr;
    case commandDecrypt:
        return shownCore && !shownSource(*shownCore);
    default:
        return false;
    }
}

void Debugger::reset() {
    HaltPoints::clear();
    closeDebugger();
    if (windows())
        windows()->forgetVariables();
    showWatchWindow(watchOpen);
    watchState = watchClosedByUser;
}
