#include "Korvant3D/shell/VideoRecording.h"

#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/MessageBox.h"

#include <filesystem>
#include <optional>
#include <span>
#include <system_error>
#include <utility>

namespace {

constexpr std::uint32_t compressorUnusableText = 6084;
constexpr std::uint32_t fileNotCreatedText = 6085;

// Whether the recording follows a view; decided when it starts.
bool followsView = false;

ZYQ_AVIWindowCapture& recorder() {
    return ZYQ_AVIWindowCapture::application();
}

QWidget* mainWindow() {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    return shell ? shell->mainWindow() : nullptr;
}

double startTime() {
    EventCtl* controller = VantrixAPI::getActiveEventCtl();
    return controller ? VantrixAPI::GetSimulationTime(controller) : AnimationContexts::realTime();
}

void tellFailure(const ZYQ_AVIWindowCapture& capture) {
    using Failure = ZYQ_AVIWindowCapture::Failure;
    if (capture.lastFailure() == Failure::compressorUnusable)
        DialogMessage::show(compressorUnusableText, {}, buttonsOk, iconError);
    else if (capture.lastFailure() == Failure::fileNotCreated)
        DialogMessage::show(fileNotCreatedText,
                            {BaseDLL::toUtf8String(capture.writtenFile().u16string()).c_str()},
                            buttonsOk, iconError);
}

// The path of the frame the view shows, for the title card; none for anything but a frame
// bound to a core object.
std::optional<std::u16string> titleOf(const OptView* view) {
    GraphObject* shown = view ? view->object() : nullptr;
    NwObj* core = shown && shown->isMemberOf(Network3D::myClass) ? shown->coreObject() : nullptr;
    const std::optional<std::string> path = core ? core->getPath() : std::nullopt;
    if (!path)
        return std::nullopt;
    return BaseDLL::toUnicodeString(path->c_str());
}

// The frame the view drew, as the recorder takes it: the view's rows come bottom-up already,
// red first.
bool readView(OptView& view, ZYQ_AVIWindowCapture& capture) {
    const std::span<std::uint8_t> bits = capture.frameBits();
    if (bits.empty() || !view.readFramePixels(bits.data(), capture.frameWidth(),
                                              capture.frameHeight(), capture.bitsPerPixel()))
        return false;
    const std::size_t step = static_cast<std::size_t>(capture.bitsPerPixel() / 8);
    for (std::size_t at = 0; at + 2 < bits.size(); at += step)
        std::swap(bits[at], bits[at + 2]);
    return true;
}

} // namespace

void VideoRecording::start(const std::u16string& path, bool withTitle) {
    ZYQ_AVIWindowCapture& capture = recorder();
    capture.ensureDefaultOutputFile();
    const bool follow = capture.clientAreaOnly;
    OptView* active = OptViewList::currentView();
    QWidget* window = follow ? (active ? CSrcView::windowOf(active) : nullptr) : mainWindow();
    if (!window)
        return;
    OptViewList::setFollowedView(active);
    const bool resumed = capture.state() == ZYQ_AVIWindowCapture::paused;
    if (capture.state() == ZYQ_AVIWindowCapture::idle) {
        capture.setRecordedWindow(window);
        followsView = follow;
    }
    capture.setFileName(path);
    // A screen copy of the whole main window is what composition would spoil.
    capture.compositionSwitch = !follow;
    if (!capture.start(startTime())) {
        tellFailure(capture);
        return;
    }
    VantrixAPI::setRecordingVideo(true, capture.recordingInterval);
    if (!withTitle || resumed)
        return;
    if (const std::optional<std::u16string> title = titleOf(active))
        capture.writeTitleFrames(&*title);
    // A full file or a failed write may have ended it.
    if (capture.state() == ZYQ_AVIWindowCapture::idle)
        tellCoreStopped();
}

void VideoRecording::pause() {
    ZYQ_AVIWindowCapture& capture = recorder();
    if (capture.state() != ZYQ_AVIWindowCapture::recording)
        return;
    capture.pause();
    tellCoreStopped();
}

void VideoRecording::finish(bool tellSaved) {
    OptViewList::setFollowedView(nullptr);
    using Notice = ZYQ_AVIWindowCapture::Notice;
    recorder().finish(tellSaved ? std::optional<Notice>(ZYQ_AVIWindowCapture::fileSaved)
                                : std::nullopt);
    tellCoreStopped();
}

void VideoRecording::cancel() {
    OptViewList::setFollowedView(nullptr);
    ZYQ_AVIWindowCapture& capture = recorder();
    if (capture.state() != ZYQ_AVIWindowCapture::idle) {
        capture.stop();
        capture.notify(ZYQ_AVIWindowCapture::recordingCanceled);
        std::error_code ignored;
        std::filesystem::remove(capture.writtenFile(), ignored);
    }
    tellCoreStopped();
}

bool VideoRecording::recording() {
    return recorder().state() == ZYQ_AVIWindowCapture::recording;
}

void VideoRecording::writeFrame(double time) {
    ZYQ_AVIWindowCapture& capture = recorder();
    if (capture.state() != ZYQ_AVIWindowCapture::recording)
        return;
    if (followsView) {
        OptView* view = OptViewList::followedView();
        if (!view) {
            capture.finish(ZYQ_AVIWindowCapture::fileSaved);
            tellCoreStopped();
            return;
        }
        // Written even when the view could not be read: a resized window or the duration limit
        // is handled before any frame is written.
        const bool read = readView(*view, capture);
        capture.writeFrame(time, read ? capture.frameBits() : std::span<std::uint8_t>());
    } else {
        capture.writeWindowFrame(time);
    }
    // The duration limit, a full file or a failed write may have ended it.
    if (capture.state() == ZYQ_AVIWindowCapture::idle)
        tellCoreStopped();
}

void VideoRecording::tellCoreStopped() {
    VantrixAPI::setRecordingVideo(false, 0);
}
