// The facade's video recordings and camera flights: the active view recorded frame by frame,
// paused and resumed into the same file, finished without a message; the main window recorded
// instead; the title card naming the shown frame; the recording ended when its view closes;
// the refusals that record nothing; a failed write and a full file ending the recording with
// their messages; and a frame's camera animation played in its animation
// context from the time it was started.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "Korvant3D/shell/ViewSimulationCommands.h"
#include "Korvant3D/shell/ZYQ_AVIWindowCapture.h"
#include "KorvantCore/api/VideoFrameClock.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/AviFileReader.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The console and a main window of the test's own.
class ShellWithMainWindow : public ConsoleRecorder {
public:
    QWidget* mainWindow() override { return &main; }
    QWidget main;
};

class Engine3dFacadeVideoTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        shell = std::make_unique<ShellWithMainWindow>();
        shell->main.resize(101, 40);
        ZYQ_AVIWindowCapture& capture = recorder();
        capture.ensureDefaultOutputFile();
        keptFile = capture.outputFile;
        capture.outputFile = file().u16string();
        capture.clientAreaOnly = true;
        capture.stopTime = 0;
        capture.playbackRate = 25;
        capture.recordingInterval = 0.04;
        capture.compression = {};
    }
    void TearDown() override {
        engine.finishVideo();
        recorder().outputFile = keptFile;
        recorder().compression = {};
        recorder().clientAreaOnly = true;
        windows.clear();
        shell.reset();
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }
    static ZYQ_AVIWindowCapture& recorder() { return ZYQ_AVIWindowCapture::application(); }
    std::filesystem::path file() const { return folder / "run.avi"; }
    // The view drawn, then recorded at the time.
    void captureAt(CSrcView& window, double time) {
        painted(window);
        engine.captureVideoFrame(nullptr, time);
    }
    static bool isRedPixel(std::uint32_t colour) {
        const std::uint32_t red = (colour >> 16) & 0xFF;
        const std::uint32_t green = (colour >> 8) & 0xFF;
        const std::uint32_t blue = colour & 0xFF;
        return red > 40 && red > 3 * green && red > 3 * blue;
    }
    // The view's camera stands where the path puts it the seconds into it.
    static void expectCameraAt(const OptView& view, AnimationData& path, double seconds) {
        Matrix4d expected;
        path.placeAtTime(expected, seconds, AnimationScaling{});
        const Matrix4d camera = view.getCameraMatrix();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(camera(3, axis), expected(3, axis), 1e-9) << seconds << " s, axis " << axis;
    }
    AttrIndexedAnimations& cameraPaths() {
        return *AnimationPathRow::pathListOf(*frame, AnimationPathRow::cameraPaths);
    }

    Vantrix3dAPI& engine = *GetVantrix3dAPI();
    TempFolder folder;
    std::unique_ptr<ShellWithMainWindow> shell;
    // The engine's recorder is the process's: its file as the other tests know it.
    std::u16string keptFile;
};

TEST_F(Engine3dFacadeVideoTest, TheActiveViewIsRecordedPausedResumedAndFinished) {
    CSrcView& window = openWindow(station);
    engine.recordVideo(nullptr);
    ASSERT_EQ(recorder().state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_TRUE(VideoFrameClock::running());
    EXPECT_DOUBLE_EQ(VideoFrameClock::interval(), 0.04);
    EXPECT_EQ(recorder().frameIndex(), 0) << "a station is no frame: no title card";
    captureAt(window, 1);
    EXPECT_EQ(recorder().frameIndex(), 1);

    engine.pauseVideo();
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::paused);
    EXPECT_FALSE(VideoFrameClock::running());
    captureAt(window, 2);
    EXPECT_EQ(recorder().frameIndex(), 1) << "paused: nothing written";

    engine.recordVideo(nullptr);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_TRUE(VideoFrameClock::running());
    captureAt(window, 3);
    EXPECT_EQ(recorder().frameIndex(), 2);

    engine.finishVideo();
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_EQ(shell->output.find("has been saved"), std::string::npos) << "finished quietly";
    const AviFileReader read(file());
    ASSERT_TRUE(read.parsed);
    ASSERT_EQ(read.frames.size(), 2u);
    EXPECT_EQ(read.u32(read.bitmapHeader + 4), static_cast<std::uint32_t>(side));
    EXPECT_EQ(read.u32(read.bitmapHeader + 8), static_cast<std::uint32_t>(side));
    for (std::size_t frame = 0; frame < 2; ++frame) {
        EXPECT_TRUE(isRedPixel(read.pixel(frame, side / 2, side / 2))) << frame;
        EXPECT_FALSE(isRedPixel(read.pixel(frame, 1, 1))) << frame;
    }
}

TEST_F(Engine3dFacadeVideoTest, AGivenPathBecomesTheFileAndTheMainWindowCanBeRecorded) {
    openWindow(frame);
    recorder().clientAreaOnly = false;
    const std::filesystem::path other = folder / "main.avi";
    engine.recordVideo(other.u16string().c_str());
    ASSERT_EQ(recorder().state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_EQ(recorder().recordedWindow(), &shell->main);
    engine.captureVideoFrame(nullptr, 1);
    engine.finishVideo();
    const AviFileReader read(other);
    ASSERT_TRUE(read.parsed);
    EXPECT_EQ(read.frames.size(), 1u);
    EXPECT_EQ(read.u32(read.bitmapHeader + 4), 102u);
    EXPECT_EQ(read.u32(read.bitmapHeader + 8), 40u);
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(Engine3dFacadeVideoTest, ANewRecordingOfAFrameBoundToTheCoreStartsWithItsTitleCard) {
    StatedCoreObject core(0);
    core.setName("Line", 0);
    frame->linkCoreObject(&core, false);
    openWindow(frame);
    engine.recordVideo(nullptr);
    EXPECT_EQ(recorder().frameIndex(), 49);
    engine.pauseVideo();
    engine.recordVideo(nullptr);
    EXPECT_EQ(recorder().frameIndex(), 49) << "resumed: no second card";
    engine.finishVideo();
    frame->unlinkCoreObject();
    EXPECT_EQ(AviFileReader(file()).frames.size(), 49u);
}

TEST_F(Engine3dFacadeVideoTest, AClosedViewEndsItsRecordingWithTheSavedMessage) {
    CSrcView& window = openWindow(station);
    engine.recordVideo(nullptr);
    captureAt(window, 1);
    windows.clear();
    engine.captureVideoFrame(nullptr, 2);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_NE(shell->output.find("The AVI file " + file().string() + " has been saved."),
              std::string::npos)
        << shell->output;
    EXPECT_EQ(AviFileReader(file()).frames.size(), 1u);
}

TEST_F(Engine3dFacadeVideoTest, AFailedWriteEndsTheRecordingWithItsMessage) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // Every write to this device fails as on a full disk.
    std::filesystem::create_symlink("/dev/full", file());
    CSrcView& window = openWindow(station);
    engine.recordVideo(nullptr);
    ASSERT_EQ(recorder().state(), ZYQ_AVIWindowCapture::recording);
    captureAt(window, 1);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_NE(shell->output.find("The video file " + file().string() + " could not be written"),
              std::string::npos)
        << shell->output;
}

TEST_F(Engine3dFacadeVideoTest, AFullFileIsToldWithItsName) {
    CSrcView& window = openWindow(station);
    engine.recordVideo(nullptr);
    captureAt(window, 1);
    recorder().finish(ZYQ_AVIWindowCapture::fileFull);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_NE(
        shell->output.find("The video file " + file().string() + " has reached the largest size"),
        std::string::npos)
        << shell->output;
    EXPECT_EQ(AviFileReader(file()).frames.size(), 1u);
}

TEST_F(Engine3dFacadeVideoTest, WhatCannotBeRecordedRecordsNothing) {
    // No active view to follow.
    engine.recordVideo(nullptr);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());

    openWindow(station);
    recorder().compression.handler = ZYQ_AVIWindowCapture::xvidHandler;
    engine.recordVideo(nullptr);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_NE(shell->output.find("video compressor cannot be used"), std::string::npos)
        << shell->output;
    EXPECT_FALSE(std::filesystem::exists(file()));

    recorder().compression = {};
    const std::filesystem::path unwritable = folder / "missing" / "run.avi";
    engine.recordVideo(unwritable.u16string().c_str());
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_NE(shell->output.find("The video file " + unwritable.string() + " cannot be created."),
              std::string::npos)
        << shell->output;
}

TEST_F(Engine3dFacadeVideoTest, FinishingWithoutARecordingOnlyTellsTheCore) {
    VantrixAPI::setRecordingVideo(true, 0.5);
    ASSERT_TRUE(VideoFrameClock::running());
    engine.finishVideo();
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_EQ(VideoFrameClock::interval(), 0);
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_TRUE(shell->output.empty()) << shell->output;
}

TEST_F(Engine3dFacadeVideoTest, TheWindowsCommandsStartPauseFinishCancelAndOfferTheVideo) {
    using Commands = ViewSimulationCommands;
    CSrcView& window = openWindow(station);
    // Which of start, pause, finish, cancel and play are enabled.
    auto enabled = [&window] {
        std::vector<bool> states;
        for (unsigned command :
             {Commands::startRecording, Commands::pauseRecording, Commands::finishRecording,
              Commands::cancelRecording, Commands::playVideo})
            states.push_back(window.commandState(command).enabled);
        return states;
    };
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false}));
    ASSERT_TRUE(window.onCommand(Commands::startRecording, false));
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::recording);
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true, true, true}));
    captureAt(window, 1);
    ASSERT_TRUE(window.onCommand(Commands::pauseRecording, false));
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::paused);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, true, true, true}));
    ASSERT_TRUE(window.onCommand(Commands::finishRecording, false));
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_NE(shell->output.find("The AVI file " + file().string() + " has been saved."),
              std::string::npos)
        << shell->output;
    EXPECT_EQ(AviFileReader(file()).frames.size(), 1u);
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, true}));

    ASSERT_TRUE(window.onCommand(Commands::startRecording, false));
    ASSERT_TRUE(window.onCommand(Commands::cancelRecording, false));
    EXPECT_EQ(recorder().state(), ZYQ_AVIWindowCapture::idle);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_NE(shell->output.find("AVI recording has been canceled."), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(file()));
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Engine3dFacadeVideoTest, AFramesCameraAnimationPlaysFromItsStartTime) {
    cameraPaths().set({{"Tour",
                        {{0, 0, 0, 0, 0, 0, -1, -99.99},
                         {10, 0, 0, 0, 0, 0, -1, 2},
                         {10, 10, 0, 0, 0, 0, -1, 2}}}});
    AnimationData& tour = *cameraPaths().getAnimationData("Tour");
    ASSERT_GT(tour.totalTime(), 1);
    OptView& view = *openWindow(frame).view();
    AnimationContext& context = AnimationContexts::of(*frame);

    engine.animateCamera("Unknown", 5);
    EXPECT_TRUE(context.cameraAnimations().empty());
    engine.animateCamera("Tour", 5);
    ASSERT_EQ(context.cameraAnimations().count(), 1);
    const Matrix4d before = view.getCameraMatrix();
    context.stepTo(4);
    EXPECT_EQ(view.getCameraMatrix(), before) << "not started yet";
    context.stepTo(6);
    expectCameraAt(view, tour, 1);
    // Started again, it begins anew in place of the first.
    engine.animateCamera("Tour", 6);
    EXPECT_EQ(context.cameraAnimations().count(), 1);
    context.stepTo(6 + tour.totalTime() + 1);
    expectCameraAt(view, tour, tour.totalTime());
    EXPECT_TRUE(context.cameraAnimations().empty());
}

TEST_F(Engine3dFacadeVideoTest, OnlyAViewOfAFrameFliesItsCamera) {
    cameraPaths().set({{"Tour", {{0, 0, 0, 0, 0, 0, -1, -99.99}, {10, 0, 0, 0, 0, 0, -1, 2}}}});
    openWindow(station);
    engine.animateCamera("Tour", 0);
    engine.animateCamera(nullptr, 0);
    EXPECT_TRUE(AnimationContexts::of(*frame).cameraAnimations().empty());
    EXPECT_TRUE(AnimationContexts::of(*station).cameraAnimations().empty());
}

} // namespace
