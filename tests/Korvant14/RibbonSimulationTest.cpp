// The simulation started, stopped, stepped and reset from the ribbon of the main window: the
// generic commands go through the core's mapping to the event controller of the sample model.
#include "Korvant14/AppCommandMap.h"
#include "Korvant14/CMainFrame.h"
#include "Korvant14/CRibbonBar.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/SimulationPump.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QAction>
#include <QMdiArea>

namespace {

using RibbonSimulationTest = MainWindowFixture;

void pumpUntilIdle() {
    for (int pass = 0; pass < 100000 && ExecuteSimulation(); ++pass) {
    }
}

TEST_F(RibbonSimulationTest, WithoutModelTheGenericCommandsMapToNothing) {
    unsigned command = 1;
    QWidget* target = frame.get();
    EXPECT_FALSE(VantrixAPI::MapRibbonCommandIDs(33202, command, target, false));
    EXPECT_EQ(command, 0u);
    EXPECT_EQ(target, nullptr);
    EXPECT_FALSE(VantrixAPI::MapRibbonCommandIDs(33199, command, target, false));
    frame->updateCommandStates();
    EXPECT_FALSE(frame->command(33202)->isEnabled());
    // Outside the generic range a tool tip is its command's own.
    unsigned textId = 0;
    bool own = true;
    EXPECT_TRUE(VantrixAPI::MapRibbonToolTipIDs(33076, textId, own));
    EXPECT_EQ(textId, 33076u);
    EXPECT_FALSE(own);
}

TEST_F(RibbonSimulationTest, WithoutControllerNothingRunsAndTheSpeedIsFull) {
    // A closed model's controllers are gone.
    ASSERT_EQ(EventCtl::lastActivated(), nullptr);
    EXPECT_FALSE(VantrixAPI::Vantrix()->OnObjectEventCtlCommand(nullptr, 34218, false));
    EXPECT_EQ(VantrixAPI::Vantrix()->GetEventCtlSimSpeed(nullptr), 100);
    EXPECT_FALSE(VantrixAPI::Vantrix()->IsEventCtlRealTime(nullptr));
    EXPECT_EQ(VantrixAPI::Vantrix()->GetEventCtlRealTimeScale(nullptr), 0);
}

TEST_F(RibbonSimulationTest, HomeStartsStepsAndResetsTheSampleModel) {
    openSample();
    EventCtl* controller = objectAt(".Models.Frame")->getEventCtl();
    ASSERT_NE(controller, nullptr);

    unsigned command = 0;
    QWidget* target = nullptr;
    ASSERT_TRUE(VantrixAPI::MapRibbonCommandIDs(33202, command, target, false));
    EXPECT_EQ(command, 34218u);
    EXPECT_EQ(target, frame.get());
    ASSERT_TRUE(VantrixAPI::MapRibbonCommandIDs(33204, command, target, false));
    EXPECT_EQ(command, 1728u);
    unsigned textId = 0;
    bool own = false;
    ASSERT_TRUE(VantrixAPI::MapRibbonToolTipIDs(33204, textId, own));
    EXPECT_EQ(textId, 33204u);
    EXPECT_TRUE(own);
    EXPECT_FALSE(VantrixAPI::MapRibbonCommandIDs(33210, command, target, false));

    // The sample's controller made the active one: a step of it through its own link.
    ObjLink* link = VantrixAPI::Vantrix()->GetObjLink(controller);
    ASSERT_TRUE(VantrixAPI::Vantrix()->OnObjectEventCtlCommand(link, 1728, false));
    VantrixAPI::Vantrix()->ForgetObjLink(link);
    pumpUntilIdle();
    ASSERT_EQ(EventCtl::lastActivated(), controller);

    // "Reset" clears the count of events; "Step" then makes one.
    frame->updateCommandStates();
    frame->command(33201)->trigger();
    pumpUntilIdle();
    EXPECT_EQ(controller->processedEvents(), 0u);
    QAction& step = *frame->command(33204);
    ASSERT_TRUE(step.isEnabled());
    step.trigger();
    pumpUntilIdle();
    EXPECT_EQ(controller->processedEvents(), 1u);
    EXPECT_FALSE(controller->isRunning());

    // "Start/Stop": checked while the controller runs animated.
    const bool animated = VantrixAPI::IsMUAnimation();
    if (!animated)
        VantrixAPI::ToggleMUAnimation();
    QAction& startStop = *frame->command(33202);
    frame->updateCommandStates();
    EXPECT_FALSE(startStop.isChecked());
    // Paced, each event waits its share of wall time: the sample's day then takes over a
    // second, however fast the machine, and cannot end within the passes that move its clock.
    const std::int32_t speed = controller->speedPosition();
    controller->setSpeed(90);
    startStop.trigger();
    for (int pass = 0; pass < 100000 && controller->absoluteTime() == 0 && ExecuteSimulation();
         ++pass) {
    }
    ASSERT_TRUE(controller->isRunning());
    frame->updateCommandStates();
    EXPECT_TRUE(startStop.isChecked());
    startStop.trigger();
    pumpUntilIdle();
    EXPECT_FALSE(controller->isRunning());
    frame->updateCommandStates();
    EXPECT_FALSE(startStop.isChecked());
    if (!animated)
        VantrixAPI::ToggleMUAnimation();
    controller->setSpeed(speed);
    EXPECT_GT(controller->absoluteTime(), 0);

    // "Reset": the time back to 0.
    frame->command(33201)->trigger();
    pumpUntilIdle();
    EXPECT_EQ(controller->now(), 0);
    EXPECT_EQ(controller->timeBase(), 0);
}

TEST_F(RibbonSimulationTest, AFrameWindowHasItsColumnAndTheControllerStaysTheMainWindows) {
    openSample();
    ASSERT_TRUE(VantrixAPI::Vantrix()->ObjOpen(nullptr, ".Models.Frame", false, 0));
    auto* window = dynamic_cast<CNetworkFrame*>(frame->mdiArea()->activeSubWindow());
    ASSERT_NE(window, nullptr);
    struct Case {
        unsigned generic;
        bool selection;
        bool maps;
        unsigned command;
        bool toFrameWindow;
    };
    const Case cases[] = {
        {33202, false, true, 34218, false}, {33204, false, true, 1728, false},
        {33211, false, true, 34153, true},  {33211, true, true, 34159, true},
        {33213, false, false, 0, false},    {33229, false, true, 34150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.generic);
        unsigned command = 0;
        QWidget* target = nullptr;
        EXPECT_EQ(VantrixAPI::MapRibbonCommandIDs(c.generic, command, target, c.selection), c.maps);
        EXPECT_EQ(command, c.command);
        if (c.maps) {
            EXPECT_EQ(target, c.toFrameWindow ? static_cast<QWidget*>(window) : frame.get());
        }
    }
    // Home's event-controller commands stay enabled over the frame window, and the
    // application answers what the frame window does not: "MUs" runs 33016.
    AppCommandMap commands;
    commands.attach(*frame);
    commands.update();
    EXPECT_TRUE(frame->command(33202)->isEnabled());
    ASSERT_TRUE(frame->command(33237)->isEnabled());
    const bool animated = VantrixAPI::IsMUAnimation();
    frame->command(33237)->trigger();
    EXPECT_NE(VantrixAPI::IsMUAnimation(), animated);
    frame->command(33237)->trigger();
    EXPECT_EQ(VantrixAPI::IsMUAnimation(), animated);
}

TEST_F(RibbonSimulationTest, RealTimeIsTheControllersSwitch) {
    openSample();
    EventCtl* controller = objectAt(".Models.Frame")->getEventCtl();
    ObjLink* link = VantrixAPI::Vantrix()->GetObjLink(controller);
    VantrixAPI* core = VantrixAPI::Vantrix();
    core->OnObjectEventCtlCommand(link, 1728, false);
    pumpUntilIdle();
    EXPECT_FALSE(core->IsEventCtlRealTime(link));
    core->SetEventCtlRealTimeScale(link, 4);
    EXPECT_EQ(core->GetEventCtlRealTimeScale(nullptr), 4);
    // "Real-Time" of Home switches it and shows it checked.
    frame->updateCommandStates();
    QAction& realTime = *frame->command(33206);
    EXPECT_FALSE(realTime.isChecked());
    realTime.trigger();
    EXPECT_TRUE(controller->realtime());
    frame->updateCommandStates();
    EXPECT_TRUE(realTime.isChecked());
    core->ToggleEventCtlRealTime(link);
    EXPECT_FALSE(core->IsEventCtlRealTime(nullptr));
    core->ForgetObjLink(link);
}

TEST_F(RibbonSimulationTest, TheSpeedSliderSetsTheControllersSpeed) {
    openSample();
    EventCtl* controller = objectAt(".Models.Frame")->getEventCtl();
    ObjLink* link = VantrixAPI::Vantrix()->GetObjLink(controller);
    VantrixAPI::Vantrix()->OnObjectEventCtlCommand(link, 1728, false);
    VantrixAPI::Vantrix()->ForgetObjLink(link);
    pumpUntilIdle();
    frame->updateCommandStates();
    frame->ribbonBar()->SetSpeedSliderPos(30);
    frame->command(33208)->trigger();
    EXPECT_EQ(controller->speedPosition(), 30);
    EXPECT_EQ(VantrixAPI::Vantrix()->GetEventCtlSimSpeed(nullptr), 30);
}

} // namespace
