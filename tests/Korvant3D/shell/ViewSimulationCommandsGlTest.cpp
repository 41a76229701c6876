// The simulation commands of a 3D view window run the event controller of the shown frame's
// core frame.
#include "Korvant3D/shell/ViewSimulationCommands.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <gtest/gtest.h>

namespace {

// The 3D frame shows a core frame that holds an event controller.
class ViewSimulationCommandsTest : public ViewWindowTest {
protected:
    // The core frame is made without a parent and gets its controller before the 3D frame is
    // linked to it, so the link already leads to a controller.
    void SetUp() override {
        ViewWindowTest::SetUp();
        coreFrame = new Network(nullptr, NwObj::modeDerive);
        controller = new EventCtl(0);
        ASSERT_TRUE(coreFrame->insertChild(controller, false));
        frame->linkCoreObject(coreFrame, false);
    }
    // The 3D frame lets go of the core frame before that is deleted, and the base class comes last
    // because it drops the model holding the 3D frame.
    void TearDown() override {
        frame->unlinkCoreObject();
        coreFrame->deleteObject();
        ViewWindowTest::TearDown();
    }

    Network* coreFrame = nullptr;
    // Inserted as a child of coreFrame, so TearDown does not delete it separately.
    EventCtl* controller = nullptr;
};

TEST_F(ViewSimulationCommandsTest, TheShownFramesControllerIsTheTarget) {
    EXPECT_EQ(ViewSimulationCommands::controllerFor(coreFrame), controller);
    EXPECT_EQ(ViewSimulationCommands::controllerFor(nullptr), nullptr);
}

TEST_F(ViewSimulationCommandsTest, RealTimeSwitchesTheControllersRealTime) {
    CSrcView& window = openWindow(frame);
    // The tests compare with the value found at the start, so they do not depend on the
    // controller's default.
    const bool before = controller->realtime();
    EXPECT_EQ(window.commandState(ViewSimulationCommands::realTime),
              (CSrcView::CommandState{true, before}));
    ASSERT_TRUE(window.onCommand(ViewSimulationCommands::realTime, false));
    EXPECT_NE(controller->realtime(), before);
    EXPECT_EQ(window.commandState(ViewSimulationCommands::realTime).checked, !before);
}

// The window shows the station, so the command has to look outwards to the frame around it to find
// a controller.
TEST_F(ViewSimulationCommandsTest, AnObjectInsideTheFrameRunsTheFramesController) {
    CSrcView& window = openWindow(station);
    const bool before = controller->realtime();
    ASSERT_TRUE(window.onCommand(ViewSimulationCommands::realTime, false));
    EXPECT_NE(controller->realtime(), before) << "the station has no core object of its own";
}

TEST_F(ViewSimulationCommandsTest, OnlyTheControllersCodesAreRun) {
    // Of the codes tried here only 6 is accepted, and it switches real time. Without a core frame
    // even 6 is refused.
    for (int code : {5, 7, 8, -1})
        EXPECT_FALSE(ViewSimulationCommands::simControl(coreFrame, code)) << code;
    EXPECT_FALSE(ViewSimulationCommands::simControl(nullptr, 6));
    const bool before = controller->realtime();
    EXPECT_TRUE(ViewSimulationCommands::simControl(coreFrame, 6));
    EXPECT_NE(controller->realtime(), before);
}

TEST_F(ViewSimulationCommandsTest, WithoutAnOpenViewTheCommandsAreDisabled) {
    // No view is set, so there is no shown object to lead to a controller.
    CSrcView window;
    EXPECT_FALSE(window.commandState(ViewSimulationCommands::startStop).enabled);
    EXPECT_FALSE(window.commandState(ViewSimulationCommands::reset).enabled);
}

} // namespace
