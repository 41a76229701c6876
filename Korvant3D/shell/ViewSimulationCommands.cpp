/*
 * Maps the command ids of a 3D view window to simulation control, primitive dialogs and video
 * recording. The table at the end of the anonymous namespace pairs each id or id range with a
 * handler and a state function. A simulation command is turned into a control code, the window's
 * shown object into a simulation target, and simControl passes the matching user command to that
 * target's event controller. Recording commands go to the one application-wide recorder, whose
 * state decides which of them are enabled.
 */
#include "Korvant3D/shell/ViewSimulationCommands.h"

#include "Korvant3D/dialogs/DlgAVIRecordSettings.h"
#include "Korvant3D/dialogs/DlgPrimBox.h"
#include "Korvant3D/dialogs/DlgPrimCube.h"
#include "Korvant3D/dialogs/DlgPrimCylinder.h"
#include "Korvant3D/dialogs/DlgPrimExclusionArea.h"
#include "Korvant3D/dialogs/DlgPrimFactoryWalls.h"
#include "Korvant3D/dialogs/DlgPrimFence.h"
#include "Korvant3D/dialogs/DlgPrimFrustum.h"
#include "Korvant3D/dialogs/DlgPrimPlate.h"
#include "Korvant3D/dialogs/DlgPrimRack.h"
#include "Korvant3D/dialogs/DlgPrimSphere.h"
#include "Korvant3D/dialogs/DlgPrimStairs.h"
#include "Korvant3D/dialogs/DlgPrimText.h"
#include "Korvant3D/dialogs/DlgPrimTextureBox.h"
#include "Korvant3D/shell/VideoRecording.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwObj.h"
#include "platform/ui/DesktopBrowser.h"
#include "platform/ui/KeyboardState.h"

#include <QUrl>

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <system_error>

namespace {

using State = CSrcView::CommandState;

// Ties a menu command to its control code and to the user command the event controller
// understands. The window's handler searches by command, simControl by code.
struct ControlCode {
    unsigned command;
    int code;
    int userCommand;
};

// Command 35171, for example, gives code 2, which simControl turns into
// userStartStopWithoutAnimation. Codes 5 and 7 have no row, so simControl answers false for them.
constexpr ControlCode controlCodes[] = {
    {ViewSimulationCommands::reset, 0, EventCtl::userReset},
    {ViewSimulationCommands::startStop, 1, EventCtl::userStartStop},
    {ViewSimulationCommands::startWithoutAnimation, 2, EventCtl::userStartStopWithoutAnimation},
    {ViewSimulationCommands::singleEvent, 3, EventCtl::userStep},
    {ViewSimulationCommands::singleEventDebugger, 4, EventCtl::userStepIntoMethods},
    {ViewSimulationCommands::realTime, 6, EventCtl::userRealtime},
};

const ControlCode* byCommand(unsigned command) {
    for (const ControlCode& entry : controlCodes)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

// Null when the window shows nothing that leads to a target or no controller is found; callers
// must check.
EventCtl* controllerOf(const CSrcView& window) {
    return ViewSimulationCommands::controllerFor(
        View3DTerms::simulationTarget(window.shownObject()));
}

// The commands are enabled as soon as there is a model and a view, even if no controller is found;
// the handler then has no effect. Only three of them can carry a check mark.
State controlState(const CSrcView& window, unsigned command) {
    if (!View3DTerms::modelAndView())
        return {};
    VantrixAPI* core = VantrixAPI::Vantrix();
    bool checked = false;
    // Both start commands take their check mark from the core, while real time asks the controller
    // of the shown frame, so that mark can differ between windows.
    if (command == ViewSimulationCommands::startStop)
        checked = core && core->IsStartStopChecked();
    else if (command == ViewSimulationCommands::startWithoutAnimation)
        checked = core && core->IsFastForwardChecked();
    else if (command == ViewSimulationCommands::realTime)
        checked = controllerOf(window) && controllerOf(window)->realtime();
    return {true, checked};
}

// The result of simControl is dropped: a window without a controller ignores the command silently.
void control(CSrcView& window, unsigned command) {
    if (const ControlCode* entry = byCommand(command))
        ViewSimulationCommands::simControl(View3DTerms::simulationTarget(window.shownObject()),
                                           entry->code);
}

void openController(CSrcView& window, unsigned) {
    if (NwObj* target = View3DTerms::simulationTarget(window.shownObject()))
        VantrixAPI::OpenEventCtl(target);
}

// Enabled when the recorder is in one of the given states; the command never has a check mark.
State recorderIn(std::initializer_list<ZYQ_AVIWindowCapture::State> states) {
    const ZYQ_AVIWindowCapture::State now = ZYQ_AVIWindowCapture::application().state();
    return {std::find(states.begin(), states.end(), now) != states.end(), false};
}

State startRecordingState(const CSrcView&, unsigned) {
    // Paused is included because starting again resumes the same recording.
    return recorderIn({ZYQ_AVIWindowCapture::idle, ZYQ_AVIWindowCapture::paused});
}

State pauseRecordingState(const CSrcView&, unsigned) {
    return recorderIn({ZYQ_AVIWindowCapture::recording});
}

State endRecordingState(const CSrcView&, unsigned) {
    // A paused recording still has its file open, so it can be finished or cancelled as well.
    return recorderIn({ZYQ_AVIWindowCapture::recording, ZYQ_AVIWindowCapture::paused});
}

State playVideoState(const CSrcView&, unsigned) {
    // The overload with an error code does not throw; an unreachable path simply counts as no
    // file, which disables the command.
    std::error_code ignored;
    const std::filesystem::path& file = ZYQ_AVIWindowCapture::application().writtenFile();
    // The recorder keeps the path after the recording ends, so the file is looked up on disk each
    // time: it may have been moved or deleted since.
    return {!file.empty() && std::filesystem::is_regular_file(file, ignored), false};
}

// Shift held: no title card.
void startRecording(CSrcView&, unsigned) {
    VideoRecording::start(std::u16string(), !KeyboardState::shiftHeld());
}

void pauseRecording(CSrcView&, unsigned) {
    VideoRecording::pause();
}

void finishRecording(CSrcView&, unsigned) {
    VideoRecording::finish(true);
}

void cancelRecording(CSrcView&, unsigned) {
    VideoRecording::cancel();
}

void playVideo(CSrcView&, unsigned) {
    // The path is passed on as UTF-16, which keeps letters that a narrow code page could not hold.
    // The state function has already required an existing file.
    const std::filesystem::path& file = ZYQ_AVIWindowCapture::application().writtenFile();
    DesktopBrowser::open(
        QUrl::fromLocalFile(QString::fromStdU16String(file.u16string())).toString().toStdString());
}

void videoSettings(CSrcView&, unsigned) {
    // Must come before the dialog opens, so that an output file name is already set. The default
    // is set only once, so opening the settings again keeps the user's choice.
    ZYQ_AVIWindowCapture::application().ensureDefaultOutputFile();
    DlgAVIRecordSettings::openVideoSettings();
}

// The insert commands: the shown object must take new graphics.
State newGraphicsState(const CSrcView& window, unsigned) {
    return {View3DTerms::acceptsNewGraphics(window.shownObject()), false};
}

// Runs the dialog modally. Its result is not used here, so whatever it creates must be done by the
// dialog itself.
template <class Dialog> void createPrimitive(CSrcView&, unsigned) {
    Dialog dialog;
    dialog.DoModal();
}

// Builds a table row from the dialog type. A new primitive needs a default constructor, DoModal
// and a compile-time constant named command, since the table is constexpr.
template <class Dialog> constexpr View3DCommand primitiveCommand() {
    return {Dialog::command, Dialog::command, createPrimitive<Dialog>, newGraphicsState};
}

// The first two values are the first and last id of a range, equal for a single command. Rows with
// null functions reserve ids that have no operation. The simulation rows share one handler and
// tell their commands apart by the id passed in.
constexpr View3DCommand simulationCommands[] = {
    {ViewSimulationCommands::reset, ViewSimulationCommands::reset, control, controlState},
    {ViewSimulationCommands::startStop, ViewSimulationCommands::startStop, control, controlState},
    {ViewSimulationCommands::startWithoutAnimation, ViewSimulationCommands::startWithoutAnimation,
     control, controlState},
    {ViewSimulationCommands::singleEvent, ViewSimulationCommands::singleEvent, control,
     controlState},
    {ViewSimulationCommands::singleEventDebugger, ViewSimulationCommands::singleEventDebugger,
     control, controlState},
    {ViewSimulationCommands::realTime, ViewSimulationCommands::realTime, control, controlState},
    {ViewSimulationCommands::openEventController, ViewSimulationCommands::openEventController,
     openController, enabledWithModelAndView},
    // The event controller's commands 5 and 7, which it does not have.
    {35160, 35161, nullptr, nullptr},
    // The primitive graphics' dialogs.
    primitiveCommand<DlgPrimCylinder>(),
    primitiveCommand<DlgPrimSphere>(),
    primitiveCommand<DlgPrimFrustum>(),
    primitiveCommand<DlgPrimText>(),
    primitiveCommand<DlgPrimCube>(),
    primitiveCommand<DlgPrimStairs>(),
    primitiveCommand<DlgPrimExclusionArea>(),
    {35148, 35148, nullptr, nullptr},
    primitiveCommand<DlgPrimFactoryWalls>(),
    primitiveCommand<DlgPrimPlate>(),
    primitiveCommand<DlgPrimBox>(),
    primitiveCommand<DlgPrimFence>(),
    primitiveCommand<DlgPrimRack>(),
    primitiveCommand<DlgPrimTextureBox>(),
    // Importing graphics, exporting the scene as object file, graphic file and picture.
    {35138, 35140, nullptr, nullptr},
    {35427, 35427, nullptr, nullptr},
    {ViewSimulationCommands::playVideo, ViewSimulationCommands::playVideo, playVideo,
     playVideoState},
    {ViewSimulationCommands::pauseRecording, ViewSimulationCommands::pauseRecording, pauseRecording,
     pauseRecordingState},
    {ViewSimulationCommands::startRecording, ViewSimulationCommands::startRecording, startRecording,
     startRecordingState},
    {ViewSimulationCommands::finishRecording, ViewSimulationCommands::finishRecording,
     finishRecording, endRecordingState},
    {ViewSimulationCommands::cancelRecording, ViewSimulationCommands::cancelRecording,
     cancelRecording, endRecordingState},
    {ViewSimulationCommands::videoSettings, ViewSimulationCommands::videoSettings, videoSettings,
     alwaysEnabled},
    // The presentation link.
    {35116, 35121, nullptr, nullptr},
};

} // namespace

// Accepts null and returns null for it, so simControl and controllerOf can pass a target on
// unchecked.
EventCtl* ViewSimulationCommands::controllerFor(NwObj* target) {
    if (!target)
        return nullptr;
    // A frame's own controller first; the core looks from the frame's place outwards.
    if (EventCtl* own = target->getEventCtl())
        return own;
    return VantrixAPI::inqEventCtl(target);
}

bool ViewSimulationCommands::simControl(NwObj* target, int code) {
    EventCtl* controller = controllerFor(target);
    if (!controller)
        return false;
    // Searches by code, not by position: the codes have a gap, so code 6 is the sixth row, at
    // index 5.
    for (const ControlCode& entry : controlCodes) {
        if (entry.code != code)
            continue;
        controller->userCommand(entry.userCommand);
        // True means that the command was delivered; it says nothing about what the controller did
        // with it.
        return true;
    }
    return false;
}

std::span<const View3DCommand> ViewSimulationCommands::table() {
    return simulationCommands;
}
