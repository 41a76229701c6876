/*
 * Binds a fixed table of command numbers to the main window's actions and keeps their enabled and
 * checked states current. Attaching connects each action's trigger to its table entry's function
 * and remembers the pair; updating walks those pairs and asks each entry's rules. The table's
 * functions capture nothing and reach the core through its single instance, so the only state
 * outside the map is the flag for hidden dialogs. Updating does nothing before attaching or after
 * detaching, as the pairs and the frame are then empty.
 */
#include "Korvant14/AppCommandMap.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/CMainFrame.h"
#include "Korvant14/CTolvaneApp.h"
#include "Korvant14/DocumentCommandRouter.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

// A command: its number, what it does, and its rules (null: always enabled, never checked).
struct AppCommandMap::Command {
    // The number under which the frame finds or makes the action.
    int id;
    // A plain function pointer, so the table's lambdas must not capture; what they need they fetch
    // when they run.
    void (*run)();
    // Asked again on each update, so it should be cheap and free of side effects.
    bool (*enabled)();
    // Its presence also makes the action checkable. Some entries negate the core's answer, so
    // their mark means that the stop is switched off.
    bool (*checked)();
};

namespace {

// Dereferences the instance without a test, so the core must exist before a command or rule that
// uses it runs.
VantrixAPI& core() {
    return *VantrixAPI::Vantrix();
}

bool loaded() {
    return core().IsModelLoaded();
}

bool notLoaded() {
    return !loaded();
}

void say(AppStrings::Number text) {
    // The UTF-8 buffer is a temporary that lives until the end of this statement, long enough for
    // the call to read it.
    showMessageUtf8(AppStrings::text(text).toUtf8().constData(), buttonsOk, iconInformation);
}

// The installed help opens through the desktop's handler of its page.
void openHelp() {
    // An empty path is tested first, so the desktop is asked only for a real page; an empty path
    // and a failed opening both end in the same message.
    const std::u16string page = core().GetHelpFilePath();
    if (page.empty() ||
        !QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdU16String(page))))
        say(AppStrings::noHelpInstalled);
}

// Whether dialogs are hidden by "Hide Dialogs".
bool dialogsHidden = false;

// Flips the flag first and hands the new value to the core. If hiding reports false, the flag goes
// back to false, so the command stays unchecked and the next click tries to hide again. When
// showing, the flag stays false whatever the core answers.
void toggleHideDialogs() {
    dialogsHidden = !dialogsHidden;
    // With no dialog open there is nothing hidden.
    if (!VantrixAPI::HideAllDialogs(dialogsHidden) && dialogsHidden)
        dialogsHidden = false;
}

// clang-format off
const AppCommandMap::Command commands[] = {
    // Model and file.
    {33073, [] { core().NewModel(); }, [] { return core().IsNewModelEnable(); }, nullptr},
    {33074, [] { core().OpenModel(u"", false); }, notLoaded, nullptr},
    {33075, [] { core().CloseModel(); }, loaded, nullptr},
    {33076, [] { VantrixAPI::SaveModel(false); }, loaded, nullptr},
    {33077, [] { VantrixAPI::SaveModel(true); }, loaded, nullptr},
    {33117, [] { core().SendModelAsEMail(); }, loaded, nullptr},
    {33048, [] { say(AppStrings::commandNotAvailable); }, loaded, nullptr},
    {33045, [] { VantrixAPI::OpenFilePropertiesDialog(); }, loaded, nullptr},
    {33116, [] { VantrixAPI::OpenModel2Compare(); }, loaded, nullptr},
    {33049, [] { VantrixAPI::EncryptModelFile(); }, loaded, [] { return VantrixAPI::HasModelPassword(); }},
    {33038, [] { core().OpenPredestDialog(true, false); }, loaded, nullptr},
    {33039, [] { core().OpenPredestDialog(false, false); }, nullptr, nullptr},
    // The product-data-management link.
    {33013, [] { core().DoDorhavenAction(VantrixAPI::dorvOpenModel); }, notLoaded, nullptr},
    {33040, [] { core().DoDorhavenAction(VantrixAPI::dorvAddModel); }, [] { return VantrixAPI::CanAddModelToDorhaven(); }, nullptr},
    {33118, [] { core().DoDorhavenAction(VantrixAPI::dorvCheckIn); }, [] { return VantrixAPI::GetDorhavenState() == 2; }, nullptr},
    {33119, [] { core().DoDorhavenAction(VantrixAPI::dorvCheckOut); }, [] { return VantrixAPI::GetDorhavenState() == 1; }, nullptr},
    {33120, [] { core().DoDorhavenAction(VantrixAPI::dorvCancelCheckOut); }, [] { return VantrixAPI::GetDorhavenState() == 2; }, nullptr},
    // Simulation, animation and views.
    {33018, [] { VantrixAPI::OpenEventCtl(nullptr); }, [] { return VantrixAPI::IsSimulationStarted(); }, nullptr},
    {33016, [] { VantrixAPI::ToggleMUAnimation(); }, nullptr, [] { return VantrixAPI::IsMUAnimation(); }},
    {33017, [] { VantrixAPI::ToggleIconAnimation(); }, nullptr, [] { return VantrixAPI::IsIconAnimation(); }},
    {33010, toggleHideDialogs, nullptr, [] { return dialogsHidden; }},
    {33031, [] { core().SendLibraryManagerMessage(VantrixAPI::libMgrOpen); }, loaded, nullptr},
    {33035, [] { VantrixAPI::OpenSeedValuesTable(); }, loaded, nullptr},
    {33047, [] { core().OpenStartPage(); }, nullptr, nullptr},
    // Debugger.
    {33020, [] { VantrixAPI::OpenDebugger(); }, [] { return core().IsDebuggerOpen(); }, nullptr},
    {33021, [] { VantrixAPI::ToggleStopOnControl(); }, nullptr, [] { return VantrixAPI::IsStopOnControl(); }},
    {33022, [] { VantrixAPI::ToggleStopOnFormula(); }, nullptr, [] { return VantrixAPI::IsStopOnFormula(); }},
    {33023, [] { VantrixAPI::ToggleStopOnErrorHandler(); }, nullptr, [] { return VantrixAPI::IsStopOnErrorHandler(); }},
    {33041, [] { VantrixAPI::ToggleStopOnWakeup(); }, nullptr, [] { return VantrixAPI::IsStopOnWakeup(); }},
    {33024, [] { VantrixAPI::ToggleStopOnBreakpnt(); }, nullptr, [] { return !VantrixAPI::IsStopOnBreakpnt(); }},
    {33025, [] { VantrixAPI::ToggleStopOnError(); }, nullptr, [] { return !VantrixAPI::IsStopOnError(); }},
    {33026, [] { VantrixAPI::ToggleStopOnFormulaError(); }, [] { return VantrixAPI::IsStopOnError(); }, [] { return !VantrixAPI::IsStopOnFormulaError(); }},
    {33027, [] { VantrixAPI::DelDebugExpressions(); }, loaded, nullptr},
    {33028, [] { core().ShowErrorMeth(); }, loaded, nullptr},
    {33015, [] { VantrixAPI::FindOutdatedFeatures(); }, loaded, nullptr},
    {33029, [] { VantrixAPI::ShowSuspended(); }, [] { return VantrixAPI::HasSuspended(); }, nullptr},
    {33030, [] { VantrixAPI::DiscardSuspended(); }, [] { return VantrixAPI::HasSuspended(); }, nullptr},
    {33082, [] { core().RemoveAllBreakpoints(true); }, loaded, nullptr},
    {33032, [] { VantrixAPI::activateProfiler(!VantrixAPI::isProfilerActive()); }, loaded, [] { return VantrixAPI::isProfilerActive(); }},
    {33033, [] { VantrixAPI::showProfile(!(QApplication::keyboardModifiers() & Qt::ControlModifier)); }, loaded, nullptr},
    {33034, [] { VantrixAPI::resetProfile(); }, loaded, nullptr},
    // Help and the program.
    {57664, [] { if (CTolvaneApp* app = CTolvaneApp::instance()) app->OnAppAbout(); }, nullptr, nullptr},
    {202, openHelp, nullptr, nullptr},
    {33043, openHelp, nullptr, nullptr},
    {57666, openHelp, nullptr, nullptr},
    {57665, [] { if (CTolvaneApp* app = CTolvaneApp::instance(); app && app->mainFrame()) app->mainFrame()->close(); }, nullptr, nullptr},
};
// clang-format on

} // namespace

// Detaches first, so that attaching again does not connect an action twice and run its command
// twice per click. The frame must outlive the attachment, since only its address is kept.
void AppCommandMap::attach(CMainFrame& frame) {
    detach();
    frame_ = &frame;
    for (const Command& command : commands) {
        QAction* action = frame.ensureCommand(command.id);
        // Marks the action for the document command router as one that this map serves.
        DocumentCommandRouter::markOwn(*action);
        // Actions start enabled; the rules take effect with the first update.
        action->setEnabled(true);
        // Must follow the table entry, because an action that is not checkable would ignore the
        // mark set in the update.
        action->setCheckable(command.checked != nullptr);
        // The action is its own context object, so the connection ends with it and detaching can
        // find it by receiver. Only the function pointer is captured, and the signal's checked
        // argument is dropped.
        QObject::connect(action, &QAction::triggered, action, [run = command.run] { run(); });
        // The address of the table entry stays valid, as the table is a constant that lives as
        // long as the program.
        actions_.emplace_back(action, &command);
    }
}

// Leaves the actions in the frame with their last states; only their link to the commands is cut.
// Calling it with nothing attached is harmless.
void AppCommandMap::detach() {
    // Removes the connections whose receiver is the action itself, which is how attaching made
    // them; a connection of the trigger to another receiver stays.
    for (const auto& [action, command] : actions_)
        QObject::disconnect(action, &QAction::triggered, action, nullptr);
    actions_.clear();
    frame_ = nullptr;
}

// Rules read the core's current state, so a change shows only after the next call. Setting a check
// mark emits no trigger, so this never runs a command.
void AppCommandMap::update() {
    for (const auto& [action, command] : actions_) {
        // A missing rule counts as enabled: for a null pointer the first operand is already true
        // and nothing is called.
        action->setEnabled(!command->enabled || command->enabled());
        // A click toggles a checkable action by itself; this puts the mark back to what the rule
        // says, for instance when hiding dialogs found none.
        if (command->checked)
            action->setChecked(command->checked());
    }
    // Runs after the loop, so the frame works with the states just set.
    if (frame_)
        frame_->updateCommandStates();
}
