// The sample model as the user opens it from its file and runs it: its parts are drawn on the
// station by their class's vector graphics.
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "platform/ui/DeviceContext.h"
#include "tests/Korvant14/MainWindowFixture.h"

namespace {

using SampleDrawingTest = MainWindowFixture;

constexpr DeviceContext::Color paper = 0xFFFFFF;
constexpr DeviceContext::Color partFill = 0x328EBE;
constexpr DeviceContext::Color stationGrey = 0xD0D0D0;

void runTo(EventCtl& controller, double end) {
    controller.setEnd(end);
    controller.requestStart(false);
    for (int pass = 0; pass < 100000 && ExecuteSimulation(); ++pass) {
    }
}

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

} // namespace
