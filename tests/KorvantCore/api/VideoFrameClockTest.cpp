// The clock of a 3D video recording: switched on and off through the core's facade, each tick
// asking the installed engine for one frame, with no event controller at time 0; and the
// engine facade's video operations, which without an engine do nothing.
#include "KorvantCore/api/VideoFrameClock.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

class CapturingEngine : public Vantrix3dAPI {
public:
    void captureVideoFrame(EventCtl* controller, double time) override {
        captures.emplace_back(controller, time);
    }
    std::vector<std::pair<EventCtl*, double>> captures;
};

class VideoFrameClockTest : public testing::Test {
protected:
    void SetUp() override {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "VideoFrameClockTest";
            static char* argv[] = {name, nullptr};
            application = std::make_unique<QCoreApplication>(argc, argv);
        }
    }
    void TearDown() override {
        VantrixAPI::setRecordingVideo(false, 0);
        Vantrix3dAPI::install(nullptr);
    }
    std::unique_ptr<QCoreApplication> application;
};

TEST_F(VideoFrameClockTest, ARecordingRunsTheClockUntilItStops) {
    EXPECT_FALSE(VideoFrameClock::running());
    VantrixAPI::setRecordingVideo(true, 0.04);
    EXPECT_TRUE(VideoFrameClock::running());
    EXPECT_DOUBLE_EQ(VideoFrameClock::interval(), 0.04);
    // A new interval while it runs.
    VantrixAPI::setRecordingVideo(true, 0.5);
    EXPECT_TRUE(VideoFrameClock::running());
    EXPECT_DOUBLE_EQ(VideoFrameClock::interval(), 0.5);
    VantrixAPI::setRecordingVideo(false, 0);
    EXPECT_FALSE(VideoFrameClock::running());
    EXPECT_EQ(VideoFrameClock::interval(), 0);
}

TEST_F(VideoFrameClockTest, ATickAsksTheEngineForAFrameAtTimeZeroWithoutAController) {
    // Without an engine nobody is asked.
    VideoFrameClock::tick();
    CapturingEngine engine;
    Vantrix3dAPI::install(&engine);
    VideoFrameClock::tick();
    VideoFrameClock::tick();
    const std::vector<std::pair<EventCtl*, double>> expected(2, {nullptr, 0.0});
    EXPECT_EQ(engine.captures, expected);
}

TEST_F(VideoFrameClockTest, TheFacadesVideoOperationsDoNothingWithoutAnEngine) {
    // The core's own facade form records nothing and keeps the clock as it is.
    Vantrix3dAPI none;
    none.recordVideo(u"run.avi");
    EXPECT_FALSE(VideoFrameClock::running());
    VantrixAPI::setRecordingVideo(true, 0.04);
    none.pauseVideo();
    none.finishVideo();
    none.animateCamera("Tour", 0);
    EXPECT_TRUE(VideoFrameClock::running());
}

} // namespace
