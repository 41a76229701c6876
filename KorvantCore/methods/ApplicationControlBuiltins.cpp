#include "KorvantCore/methods/ApplicationControlBuiltins.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/PrintOptions.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DBinding.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/MainWindowState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantCore/startup/WinState.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
namespace control {

using T = TransientObject;

// "This operation is not supported by the object."
constexpr std::uint32_t notSupportedMessage = 8785;
constexpr double shortestPace = 10;       // ms
constexpr double slowestPaceRate = 0.001; // passes a second; below it no pace timer runs

// The objects' windows and dialogs, the list editors, the 3D views, the main program's windows;
// then, as an update of the user interface, the method lets the desktop close them before it goes
// on.
void callCloseAllWindows(T& result, BuiltinArguments) {
    result.setVoid();
    ListEditor::closeAll();
    WinState::closeAllObjectWindows();
    if (Vantrix3dAPI* engine = Vantrix3dAPI::installed())
        engine->closeAllWindows();
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->CloseAllWindows();
    Interpreter::endRunSlice();
}

void callHideBBL(T& result, BuiltinArguments a) {
    for (std::int32_t i = 0; i < a.count; ++i)
        if (a[i].getKind() != T::kindBoolean) {
            result.setArgTypeError(Interpreter::currentFunctionName(), i + 1, "boolean");
            return;
        }
    const bool withIcon = a.count < 2 || !a[1].getBoolean();
    result.setBoolean(MainWindowState::hide(a[0].getBoolean(), withIcon));
}

// The model's 3D side starts first when it does not run yet; there is no 3D view without an
// engine, and none while the engine refuses the model.
void callOpen3D(T& result, BuiltinArguments) {
    const bool started = View3DStarter::start(nullptr, false, false, true);
    if (!Vantrix3dAPI::installed()) {
        result.setErrorId(notSupportedMessage);
        return;
    }
    if (started)
        View3DBinding::bound()->openModelViews();
    result.setVoid();
}

void callResetInitBox(T& result, BuiltinArguments a) {
    result.setBoolean(EventCtl::resetTextShown());
    EventCtl::showResetText(a[0].getBoolean());
}

void callSetPrinterRecursivePrint(T& result, BuiltinArguments a) {
    result.setBoolean(PrintOptions::recursive());
    PrintOptions::setRecursive(a[0].getBoolean());
}

// A log file that is open starts anew; none is opened.
void callClearLogFile(T& result, BuiltinArguments) {
    if (isConsoleLogOpen())
        openConsoleLog(getConsoleLogPath());
    result.setVoid();
}

// This build has no OPC server to start.
void callStartItemhost(T& result, BuiltinArguments) {
    result.setErrorId(notSupportedMessage);
}

// A negative rate paces at twice the animation's refresh interval; a rate too slow to name an
// interval switches the pace timer off.
void callSimulationPaceMaker(T& result, BuiltinArguments a) {
    const double rate = a[0].numericValue();
    if (std::isnan(rate)) {
        result.setErrorId(CommonMessages::outOfRange);
        return;
    }
    double interval = 0;
    if (rate < 0)
        interval = 2.0 * PredestSettings::inEffect().animationInterval;
    else if (rate >= slowestPaceRate)
        interval = std::max(std::trunc(1000.0 / rate), shortestPace);
    SimulationPump::setPaceInterval(static_cast<std::uint32_t>(interval));
    result.setVoid();
}

using namespace BuiltinRows;

// clang-format off
constinit const BuiltinRow<0> noArgumentRows[] = {
    builtin(callOpen3D, "open3D", english, kVoid).describe("Opens the 3D view of the model."),
    builtin(callOpen3D, "starte3D", german, kVoid),
    builtin(callClearLogFile, "clearLogFile", both, kVoid).describe("Starts the open log file anew."),
    builtin(callStartItemhost, "startItemhost", both, kBoolean).describe("Starts the OPC server; whether it runs."),
};
constinit const BuiltinRow<1> oneArgumentRows[] = {
    builtin(callResetInitBox, "ResetInitBox", both, kBoolean, {kBoolean}).describe("Whether a reset shows its status text; sets it, answering the setting before."),
    builtin(callSetPrinterRecursivePrint, "setPrinterRecursivePrint", both, kBoolean, {kBoolean}).describe("Whether objects print with the objects inside them; sets it, answering the setting before."),
    builtin(callSimulationPaceMaker, "SimulationPaceMaker", unlisted, kVoid, {kReal}).describe("Sets the passes a second that keep a run going while a dialog waits; 0 none, negative the animation's pace."),
};
constexpr std::uint8_t ignoredKinds[] = {kAny, endOfKinds};
constexpr std::uint8_t hideKinds[] = {kAny, kAny, endOfKinds};
constinit const BuiltinVarRow varArgumentRows[] = {
    builtinVar(callCloseAllWindows, "closeAllWindows", english, kVoid, 0, 1, ignoredKinds).describe("Closes every window and dialog but the main window."),
    builtinVar(callCloseAllWindows, "schliesseAlleFenster", german, kVoid, 0, 1, ignoredKinds),
    builtinVar(callHideBBL, "hideBBL", both, kBoolean, 1, 2, hideKinds).describe("Hides the main window, with an icon to show it again unless argument 2 is true, or shows it."),
    builtinVar(callHideBBL, "hideLockBBL", outdated, kBoolean, 1, 2, hideKinds),
};
// clang-format on

} // namespace control
} // namespace

constinit const std::span<const BuiltinRow<0>> ApplicationControlBuiltins::rows0{
    control::noArgumentRows};
constinit const std::span<const BuiltinRow<1>> ApplicationControlBuiltins::rows1{
    control::oneArgumentRows};
constinit const std::span<const BuiltinVarRow> ApplicationControlBuiltins::rowsVar{
    control::varArgumentRows};
