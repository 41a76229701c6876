#include "KorvantCore/api/VantrixAPI.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/Profiler.h"
#include "KorvantCore/startup/HiddenMessageWindow.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

#include <chrono>
#include <thread>

namespace {

constexpr std::uint32_t removeAllBreakpointsQuestion = 9267;

DebuggerSwitches& switches() {
    return Interpreter::debuggerSwitches();
}

void toggle(std::int32_t command) {
    Interpreter::executeDebuggerCommand(command);
}

} // namespace

VantrixAPI* VantrixAPI::Vantrix() {
    static VantrixAPI instance;
    return &instance;
}

void VantrixAPI::Start(IFrameWindowViewers* frame, int argc, const char* const* argv) {
    Vantrix()->frame_ = frame;
    IFrameWindowViewers::install(frame);
    HiddenMessageWindow::create(argc, argv);
}

bool VantrixAPI::IsEventCtlRunning(const EventCtl* controller) {
    return controller && controller == EventCtl::active();
}

bool VantrixAPI::IsSimulationStarted() {
    return EventCtl::lastActivated() != nullptr;
}

EventCtl* VantrixAPI::getActiveEventCtl() {
    return EventCtl::active();
}

void VantrixAPI::OpenEventCtl(NwObj* object) {
    EventCtl* controller = object ? object->getEventCtl() : EventCtl::lastActivated();
    if (!controller)
        return;
    if (IntActList* controls = controller->controls())
        controls->callOpenControl(controller->location(), controller, false);
}

bool VantrixAPI::IsMUAnimation() {
    return Palete::unitAnimation();
}

bool VantrixAPI::IsIconAnimation() {
    return Palete::iconAnimation();
}

bool VantrixAPI::IsAnyAnimation() {
    return Palete::anyAnimation();
}

void VantrixAPI::ToggleMUAnimation() {
    Palete::setAnimationSwitches(!Palete::unitAnimation(), Palete::iconAnimation());
}

void VantrixAPI::ToggleIconAnimation() {
    Palete::setAnimationSwitches(Palete::unitAnimation(), !Palete::iconAnimation());
}

bool VantrixAPI::IsEventControllerRunning() {
    return EventCtl::active() != nullptr;
}

bool VantrixAPI::IsMUAnimationOn() {
    return IsMUAnimation();
}

bool VantrixAPI::IsStartStopChecked() {
    return EventCtl::active() && Palete::unitAnimation();
}

bool VantrixAPI::IsFastForwardChecked() {
    return EventCtl::active() && !Palete::unitAnimation();
}

bool VantrixAPI::InExecution() {
    return SimulationPump::methodsExecuting();
}

bool VantrixAPI::IsProtectedExecution() {
    return Interpreter::inProtectedExecution();
}

void VantrixAPI::ToggleStopOnBreakpnt() {
    toggle(DebuggerSwitches::commandIgnoreBreakpoints);
}

void VantrixAPI::ToggleStopOnError() {
    toggle(DebuggerSwitches::commandStopOnError);
}

void VantrixAPI::ToggleStopOnFormulaError() {
    toggle(DebuggerSwitches::commandStopOnFormulaError);
}

void VantrixAPI::ToggleStopOnControl() {
    toggle(DebuggerSwitches::commandStopOnControl);
}

void VantrixAPI::ToggleStopOnFormula() {
    toggle(DebuggerSwitches::commandStopOnFormula);
}

void VantrixAPI::ToggleStopOnErrorHandler() {
    toggle(DebuggerSwitches::commandStopOnErrorHandler);
}

void VantrixAPI::ToggleStopOnWakeup() {
    toggle(DebuggerSwitches::commandStopOnWakeup);
}

bool VantrixAPI::IsStopOnBreakpnt() {
    return !switches().ignoreBreakpoints;
}

bool VantrixAPI::IsStopOnError() {
    return switches().stopOnError;
}

bool VantrixAPI::IsStopOnFormulaError() {
    return switches().stopOnFormulaError;
}

bool VantrixAPI::IsStopOnControl() {
    return switches().stopOnControl;
}

bool VantrixAPI::IsStopOnFormula() {
    return switches().stopOnFormula;
}

bool VantrixAPI::IsStopOnErrorHandler() {
    return switches().stopOnErrorHandler;
}

bool VantrixAPI::IsStopOnWakeup() {
    return switches().stopOnWakeup;
}

bool VantrixAPI::HasSuspended() {
    return Interpreter::suspendedCount() + Interpreter::sleepingCount() > 0;
}

void VantrixAPI::RemoveAllBreakpoints(bool) {
    if (!ResMessage::loadUtf8(removeAllBreakpointsQuestion).askYesNoUtf8())
        return;
    if (NwObjFolder* root = NwObjFolder::rootFolder())
        MethodCore::forEachMethodCore(*root, [](MethodCore& core) { core.clearAllBreakpoints(); });
}

void VantrixAPI::activateProfiler(bool on) {
    if (Profiler::isActive() == on)
        return;
    // Without animation the pump runs flat out: measuring starts after a short pause, once the
    // pass under way has ended.
    if (on && !Palete::anyAnimation())
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    Profiler::setActive(on);
}

bool VantrixAPI::isProfilerActive() {
    return Profiler::isActive();
}

void VantrixAPI::resetProfile() {
    Profiler::reset();
}

int VantrixAPI::GetUILanguageV() {
    return Preferences::GetUILanguage();
}

std::u16string VantrixAPI::GetTemplateDirectory() {
    return Preferences::templateDirectory();
}

const char16_t* VantrixAPI::GetLanguageString(int index) {
    return Preferences::GetLanguageString(index);
}

std::uint32_t VantrixAPI::GetConsoleFilter() {
    return getConsoleFilter();
}

void VantrixAPI::SetConsoleFilter(std::uint32_t categories) {
    setConsoleFilter(categories);
}
