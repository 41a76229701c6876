// The sample model as the user opens it from its file and runs it: its parts are drawn on the
// station by their class's vector graphics, and seen moving on in the frame's window.
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "platform/ui/DeviceContext.h"
#include "tests/Korvant14/MainWindowFixture.h"
#include "tests/KorvantCore/frames/RecordingWindows.h"

namespace {

using SampleDrawingTest = MainWindowFixture;

constexpr DeviceContext::Color paper = 0xFFFFFF;
constexpr DeviceContext::Color partFill = 0x328EBE;
constexpr DeviceContext::Color stationGrey = 0xD0D0D0;
constexpr DeviceContext::Color sourceGreen = 0x60C060;

// 30 pixels right of and below the station's position (220, 100).
DeviceContext::Color colourOnTheStation(Network& frame) {
    DeviceContext image(500, 300, paper);
    DrawRecord record;
    record.dc = &image;
    record.clip = {0, 0, 500, 300};
    record.frame = &frame;
    record.viewFlags = 0;
    frame.paintContents(record);
    return image.pixel(250, 130);
}

TEST_F(SampleDrawingTest, APartOnTheStationShowsItsClasssFillColour) {
    openSample();
    auto* frame = dynamic_cast<Network*>(objectAt(".Models.Frame"));
    ASSERT_NE(frame, nullptr);
    EventCtl* controller = frame->getEventCtl();
    ASSERT_NE(controller, nullptr);
    runTo(*controller, 100);
    ASSERT_EQ(controller->absoluteTime(), 100);
    EXPECT_EQ(colourOnTheStation(*frame), partFill) << "the part from 60 s to 110 s";
    runTo(*controller, 115);
    EXPECT_EQ(colourOnTheStation(*frame), stationGrey) << "the station's picture again";
}

// The frame's window shows only what the pump's passes repaint: with the station's time set to
// 70 s, as a user sets it, a part waits on the source until the station is free and then moves
// on, and the source shows its picture again.
TEST_F(SampleDrawingTest, APartIsSeenInTheFrameWindowOnTheSourceThenOnTheStation) {
    openSample();
    auto* frame = dynamic_cast<Network*>(objectAt(".Models.Frame"));
    auto* station = dynamic_cast<Node*>(objectAt(".Models.Frame.Station"));
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(station, nullptr);
    static_cast<SingleCarrier*>(station->getCarrier())->procTime().setConstant(70);
    EventCtl* controller = frame->getEventCtl();
    ASSERT_NE(controller, nullptr);
    FrameWindows* mainWindows = FrameWindows::installed();
    RecordingWindows windows;
    FrameWindows::install(&windows);
    ASSERT_TRUE(frame->openDialog(false));
    RecordingView& view = *windows.views.back();
    view.repaintNow(0, 0, 400, 300);
    // The part's point on the source is (100, 120), on the station (240, 120).
    const DeviceContext::Point onSource{110, 130};
    const DeviceContext::Point onStation{250, 130};
    ASSERT_EQ(view.pixels.pixel(onSource.x, onSource.y), sourceGreen);
    ASSERT_EQ(view.pixels.pixel(onStation.x, onStation.y), stationGrey);
    struct Step {
        double time;
        DeviceContext::Color source;
        DeviceContext::Color station;
    };
    // Parts come at 60 and 120 s; the second waits on the source while the station holds the
    // first, and is on the station by 160 s.
    const Step steps[] = {
        {100, sourceGreen, partFill}, {125, partFill, partFill}, {160, sourceGreen, partFill}};
    for (const Step& step : steps) {
        runTo(*controller, step.time);
        ASSERT_EQ(controller->absoluteTime(), step.time);
        EXPECT_EQ(view.pixels.pixel(onSource.x, onSource.y), step.source) << step.time;
        EXPECT_EQ(view.pixels.pixel(onStation.x, onStation.y), step.station) << step.time;
    }
    frame->closeDialog();
    FrameWindows::install(mainWindows);
}

} // namespace
