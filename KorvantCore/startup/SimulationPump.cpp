#include "KorvantCore/startup/SimulationPump.h"

#include "KorvantBase/TickSource.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Debugger.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/ModelClose.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/util/WatchedValue.h"

#include <algorithm>

namespace {

std::uint32_t pace = SimulationPump::defaultPaceInterval;

// Results of the units' loop.
enum PumpOutcome : int {
    sliceUsed = 0,
    realtimeWait = 1,
    idle = 2,
};

// The interpreter's queued calls, each run to its end as one unit. They wait while a method is
// halted with nothing queued to interrupt it, and while native code waits for a chain run at once
// (they would not run then).
SimulationPump::MethodCalls interpreterCalls() {
    return {&Interpreter::executionPending, &Interpreter::queuedWorkWaits,
            &Interpreter::runPending};
}

SimulationPump::MethodCalls methodCalls = interpreterCalls();
// The endless-loop detector looks at it from its thread.
WatchedValue<std::uint32_t> pumpPasses{0};
bool pumpBusy = false;
std::uint32_t lastSliceEnd = 0;
std::uint32_t statusDue = 0;
std::uint32_t lastAutosave = 0;
// The passes since the display panels last read their values.
std::int32_t panelPasses = 0;

bool stopRequested() {
    return methodCalls.stopRequested && methodCalls.stopRequested();
}

// Units of work until the slice is used up, nothing is left, or an event step says to wait.
int runUnits(std::uint32_t slice) {
    std::uint32_t start = BaseDLL::TickSource::now();
    for (;;) {
        if (SimulationPump::methodsExecuting()) {
            if (stopRequested())
                return idle;
            methodCalls.run();
        } else if (OpcUaStackBinding::handOverPending()) {
            OpcUaStackBinding::handOverBatch();
        } else if (!executeNextCommand()) {
            if (!EventCtl::active())
                return idle;
            if (int result = eventStep())
                return result;
        }
        // A single long unit extends the slice: the clock is read only between units.
        if (BaseDLL::TickSource::now() - start >= slice)
            return sliceUsed;
    }
}

std::uint32_t refreshInterval() {
    return static_cast<std::uint32_t>(std::max(PredestSettings::inEffect().animationInterval, 10));
}

// While an interactive edit is in progress the tick stays, so the copy is written on the first
// idle pass after the edit.
void autosaveIfDue() {
    std::int32_t interval = CommandLineOptions::values().autosaveInterval;
    std::uint32_t now = BaseDLL::TickSource::now();
    if (interval <= 0 || now - lastAutosave <= static_cast<std::uint32_t>(interval) ||
        EventCtl::interactiveEditing())
        return;
    if (Palete::modelState() == Palete::modelLoaded && ModelState::hasPath() && !ModelState::busy())
        ModelSave::writeCopy(SimulationPump::autosavePath(ModelState::path()));
    lastAutosave = now;
}

// Work for the passes that found nothing to do.
void idleHousekeeping() {
    autosaveIfDue();
    if (ModelClose::closePending())
        ModelClose::finishCloseModel();
}

} // namespace

bool SimulationPump::pass() {
    // A modal debugger's loop waits for the user inside a run, a mouse grab for the release of
    // the button, a drag of objects for their drop: nothing else runs meanwhile.
    if (pumpBusy || Debugger::runsModally() || MouseGrab::current() ||
        FrameEditorState::dragRunning())
        return false;
    ++pumpPasses;
    pumpBusy = true;
    bool animated = Palete::unitAnimation();
    std::uint32_t slice = animated ? refreshInterval() : fastSlice;
    int outcome = runUnits(slice);
    if (outcome == realtimeWait) {
        std::uint32_t now = BaseDLL::TickSource::now();
        if (now - lastSliceEnd < refreshInterval()) {
            pumpBusy = false;
            return true;
        }
        lastSliceEnd = now;
    }
    // While a run animates icons, every few passes the display panels read their values.
    if (EventCtl::active() && Palete::iconAnimation() &&
        ++panelPasses >= PredestSettings::inEffect().displayPanelDivider) {
        panelPasses = 0;
        Network::refreshOpenDisplayPanels();
    }
    // Each open frame window paints what changed since the last pass, once.
    Network::repaintOpenWindows();
    if (static_cast<std::int32_t>(statusDue - pumpPasses) <= 0) {
        statusDue = pumpPasses + 3;
        if (EventCtl* controller = EventCtl::active())
            controller->showProgress();
    }
    pumpBusy = false;
    if (outcome == idle)
        idleHousekeeping();
    return outcome != idle;
}

std::uint32_t SimulationPump::passCount() {
    return pumpPasses;
}

void SimulationPump::setMethodCalls(const MethodCalls& calls) {
    methodCalls = calls.run ? calls : interpreterCalls();
}

bool SimulationPump::methodsExecuting() {
    return methodCalls.executing && methodCalls.executing();
}

std::uint32_t SimulationPump::paceInterval() {
    return pace;
}

void SimulationPump::setPaceInterval(std::uint32_t milliseconds) {
    pace = milliseconds;
}

std::filesystem::path SimulationPump::autosavePath(const std::filesystem::path& model) {
    std::filesystem::path copy = model;
    // The extension of the file's own name: a dot in a folder's name is not one.
    return copy.replace_filename(model.stem().string() + "-AutoSave.tolv");
}

bool ExecuteSimulation() {
    // The loop calls the pump when no window message waits: what was posted to the core's
    // mailbox, as the start steps a model's opening posts, runs before the run goes on.
    if (HiddenMessageWindow::messagesPending())
        return true;
    return SimulationPump::pass();
}
