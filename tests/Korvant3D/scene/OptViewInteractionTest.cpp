/*
 * Checks how the modes of a view begin, nest and end. A view keeps a stack of interactions with a
 * plain one at the bottom for normal mode; the tests push picks, connections and drawings onto it
 * and check what escape, cancelInteraction, finishViewDirection and leavePathCreation take off,
 * reset or leave. The object to place is held twice, as the toolbox choice in the engine's state
 * and as the view's own placement object, and the tests follow both. The last test feeds window
 * messages to trackNavigation, where each step builds on the state the one before left.
 */
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/InteractionStack.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"

#include <gtest/gtest.h>

namespace {

TEST(InteractionStack, KeepsItsPlainBottomAndTakesOffOnlyATopOfTheClassAsked) {
    InteractionStack stack;
    ASSERT_EQ(stack.size(), 1);
    EXPECT_TRUE(stack.top().isMemberOf(InteractionBase::myClass));
    // The bottom never leaves, whatever is asked.
    EXPECT_FALSE(stack.popIf(InteractionBase::myClass, false));
    EXPECT_FALSE(stack.popIf(InteractionBase::myClass, true));
    // Pushing null is ignored, so the stack gets no entry without an object behind it.
    stack.push(nullptr);
    EXPECT_EQ(stack.size(), 1);

    // The pick lies under the connection, so the cases can first try classes that do not fit the
    // top and reach the pick only once the connection has been taken off.
    stack.push(std::make_unique<InteractionViewDirection>(nullptr));
    stack.push(std::make_unique<InteractionConnect>(nullptr));
    // orDerived is the second argument of popIf: false asks for exactly the class of the record,
    // true also accepts a class derived from it.
    struct Case {
        const XQHRuntimeClass* record;
        bool orDerived;
        bool popped;
    };
    // A connect interaction on top is one exactly, and a kind of the plain one.
    const Case cases[] = {
        {&InteractionViewDirection::myClass, true, false},
        {&InteractionBase::myClass, false, false},
        {&InteractionBase::myClass, true, true},
        {&InteractionConnect::myClass, false, false},
        {&InteractionViewDirection::myClass, false, true},
    };
    // The cases run in order on the same stack, so the size goes 3, 3, 2, 2, 1: the third case
    // takes off the connection, as a kind of the plain interaction, and the fifth the pick, by its
    // exact class.
    int size = stack.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record->name);
        EXPECT_EQ(stack.popIf(*c.record, c.orDerived), c.popped);
        size -= c.popped ? 1 : 0;
        EXPECT_EQ(stack.size(), size);
    }
    EXPECT_EQ(stack.size(), 1);
}

class ViewInteractions : public CameraViewModel {
protected:
    void SetUp() override {
        CameraViewModel::SetUp();
        view = openView(200, 100);
    }
    // The path holds just the object's own scene node, without the nodes above it; the selection
    // takes it in this short form.
    KvPath pathTo(GraphObject* object) {
        KvPath path;
        path.append(JtRef<JtNode>(object->sceneNode()));
        return path;
    }

    // Of the test's own: the process's state comes back after it.
    OwnEngineState engineState;
    OptView* view = nullptr;
};

TEST_F(ViewInteractions, EscapeInNormalModeClearsTheSelectionAndTheToolboxChoice) {
    StationaryObject* press = stationWithBox(hall, "Press", {0, 0, 0}, {1, 1, 1});
    StationaryObject* drill = stationWithBox(hall, "Drill", {2, 0, 0}, {3, 1, 1});
    // The add must succeed, or the selection would be empty before Escape and the check after it
    // would prove nothing.
    ASSERT_TRUE(view->selection().add(pathTo(press)));
    engineState.currentToolboxObject = drill;
    view->setPlacementObject(drill);
    // The preparations may have asked for a redraw themselves. With those requests cleared, the
    // one found below can come only from Escape.
    view->clearRedrawRequests();

    view->escape();
    EXPECT_TRUE(view->selection().empty());
    EXPECT_EQ(engineState.currentToolboxObject, nullptr);
    EXPECT_EQ(view->placementObject(), nullptr);
    EXPECT_TRUE(view->redrawRequested());
    EXPECT_EQ(view->interactions().size(), 1);
}

TEST_F(ViewInteractions, EscapeDuringAViewDirectionPickTakesOffOnlyThatPick) {
    StationaryObject* anchor = stationWithBox(hall, "Anchor", {0, 0, 0}, {1, 1, 1});
    view->interactions().push(std::make_unique<InteractionViewDirection>(anchor));
    // A pick consists of two things, the entry on the stack and the eye cursor, and Escape has to
    // undo both.
    view->setDefaultCursor(OptView::eyeCursor);
    view->escape();
    EXPECT_EQ(view->interactions().size(), 1);
    EXPECT_TRUE(view->interactions().top().isMemberOf(InteractionBase::myClass));
    EXPECT_EQ(view->defaultCursor(), OptView::arrowCursor);
    // Once more: the plain bottom stays.
    view->escape();
    EXPECT_EQ(view->interactions().size(), 1);
}

TEST_F(ViewInteractions, EscapeFirstFreesACarriedCameraAndLeavesAPendingPick) {
    StationaryObject* carrier = stationWithBox(hall, "Carrier", {0, 0, 0}, {1, 1, 1});
    view->attachCamera(carrier);
    ASSERT_NE(view->cameraAttachment(), nullptr);
    // With the camera attached and a pick pending, one Escape does one thing: it frees the camera.
    // The pick keeps its entry and its cursor and is left for the next Escape.
    view->interactions().push(std::make_unique<InteractionViewDirection>(carrier));
    view->setDefaultCursor(OptView::eyeCursor);
    view->escape();
    EXPECT_EQ(view->cameraAttachment(), nullptr);
    EXPECT_EQ(view->interactions().size(), 2);
    EXPECT_EQ(view->defaultCursor(), OptView::eyeCursor);
}

TEST_F(ViewInteractions, FinishingAViewDirectionPickTakesOffOnlyAPick) {
    // A connection on top is not a pick, so finishing leaves the stack at 2, yet the cursor goes
    // back to the arrow all the same.
    view->interactions().push(std::make_unique<InteractionConnect>(nullptr));
    view->setDefaultCursor(OptView::eyeCursor);
    view->finishViewDirection();
    EXPECT_EQ(view->interactions().size(), 2);
    EXPECT_EQ(view->defaultCursor(), OptView::arrowCursor);
    // With a pick on top of the connection the stack holds 3. Finishing takes off the pick and
    // uncovers the connection again.
    view->interactions().push(std::make_unique<InteractionViewDirection>(nullptr));
    view->finishViewDirection();
    EXPECT_EQ(view->interactions().size(), 2);
    EXPECT_TRUE(view->interactions().top().isMemberOf(InteractionConnect::myClass));
}

TEST_F(ViewInteractions, StartingToDrawTwiceStacksTwoDrawingsAndKeepsTheObjectToPlace) {
    StationaryObject* press = stationWithBox(hall, "Press", {0, 0, 0}, {1, 1, 1});
    StationaryObject* drill = stationWithBox(hall, "Drill", {2, 0, 0}, {3, 1, 1});
    engineState.currentToolboxObject = press;
    // The first start takes the toolbox choice as the object to place. The second finds a drawing
    // already under way and keeps that object, though the toolbox now holds the drill.
    view->startPathCreation(std::make_unique<InteractionBase>());
    EXPECT_TRUE(view->inPathCreation());
    EXPECT_EQ(view->placementObject(), press);
    engineState.currentToolboxObject = drill;
    view->startPathCreation(std::make_unique<InteractionBase>());
    // The plain bottom and the two drawings make 3.
    EXPECT_EQ(view->interactions().size(), 3);
    EXPECT_EQ(view->placementObject(), press);
    // Leaving takes the toolbox choice again, once.
    view->leavePathCreation();
    // One call ends the mode although drawing was started twice, and the toolbox choice of that
    // moment, the drill, becomes the object to place.
    EXPECT_FALSE(view->inPathCreation());
    EXPECT_EQ(view->placementObject(), drill);
    // Leaving again outside the mode must not read the toolbox: if it did, the empty choice would
    // replace the drill.
    engineState.currentToolboxObject = nullptr;
    view->leavePathCreation();
    EXPECT_EQ(view->placementObject(), drill);
    view->setPlacementObject(nullptr);
}

TEST_F(ViewInteractions, ConnectModeIsOnInEveryViewAtOnce) {
    OptView* other = openView(100, 100);
    // The mode is set on the class and not on a view, so it is shared by all views. Switching it
    // off below also keeps it from reaching into later tests.
    OptView::setConnectMode(true);
    EXPECT_TRUE(view->inConnectMode());
    EXPECT_TRUE(other->inConnectMode());
    OptView::setConnectMode(false);
    EXPECT_FALSE(view->inConnectMode());
    EXPECT_FALSE(other->inConnectMode());
}

TEST_F(ViewInteractions, CancellingAConnectionDeletesTheUnfinishedConnectorAndIsSafeAfterwards) {
    Connector3D* connector = Connector3D::createConnector(hall, nullptr, 4);
    view->interactions().push(std::make_unique<InteractionConnect>(connector));
    // The count is taken with the connector already alive, so one less afterwards is the connector
    // itself.
    const int live = GraphObject::liveObjectCount();
    view->cancelInteraction();
    EXPECT_EQ(GraphObject::liveObjectCount(), live - 1);
    // Cancelling leaves the connection on the stack and clears only its connector, which is why
    // the top can still be cast to InteractionConnect. The cleared pointer is what keeps a second
    // cancel from deleting the connector twice.
    const auto& connect = static_cast<const InteractionConnect&>(view->interactions().top());
    EXPECT_EQ(connect.connector(), nullptr);
    // The connector is gone: cancelling again deletes nothing.
    view->cancelInteraction();
    EXPECT_EQ(GraphObject::liveObjectCount(), live - 1);
}

TEST_F(ViewInteractions, CancellingAPastePlacementDiscardsItAndHidesTheOutsideGraphicsItShowed) {
    // The graphics are off and then switched on, so cancelling has an earlier state to return to:
    // off.
    view->setShowExternalGraphics(false);
    view->setShowExternalGraphics(true);
    // The placement has no parent, and the test never deletes it. Cancelling does, so both
    // pointers to it, in the engine's state and in the view, must be null afterwards.
    auto* placement = new Clipboard(nullptr);
    engineState.currentToolboxObject = placement;
    view->setPlacementObject(placement);
    const int live = GraphObject::liveObjectCount();
    view->cancelInteraction();
    EXPECT_FALSE(view->showsExternalGraphics());
    EXPECT_EQ(engineState.currentToolboxObject, nullptr);
    EXPECT_EQ(view->placementObject(), nullptr);
    EXPECT_EQ(GraphObject::liveObjectCount(), live - 1);
}

TEST_F(ViewInteractions, CancellingInNormalModeLeavesOutsideGraphicsTheUserShows) {
    // Two calls with true mean that the graphics were on before the last call as well, unlike in
    // the paste test, and cancelling leaves them on.
    view->setShowExternalGraphics(true);
    view->setShowExternalGraphics(true);
    view->cancelInteraction();
    EXPECT_TRUE(view->showsExternalGraphics());
}

TEST_F(ViewInteractions, ANavigationRunsFromTheMiddleButtonToTheFirstMouseMessageWithoutButtons) {
    struct Step {
        std::uint32_t message;
        std::uint32_t flags;
        // during is what trackNavigation returns for the message, after is what navigated reports
        // once it is handled. They differ at both ends: the press that starts a navigation is not
        // yet part of it, and the release that ends it still is.
        bool during;
        bool after;
    };
    constexpr std::uint32_t middle = WindowMessage::middleButtonFlag;
    constexpr std::uint32_t right = WindowMessage::rightButtonFlag;
    const Step steps[] = {
        {WindowMessage::mouseMove, 0, false, false},
        {WindowMessage::middleButtonDown, middle, false, true},
        {WindowMessage::mouseMove, middle | right, true, true},
        // A key changes nothing; the release that ends the drag still counts as in it.
        {WindowMessage::keyDown, 0, true, true},
        {WindowMessage::middleButtonUp, right, true, true},
        {WindowMessage::rightButtonUp, 0, true, false},
        {WindowMessage::mouseMove, 0, false, false},
        // Other buttons going down start nothing by themselves.
        {WindowMessage::rightButtonDown, right, false, false},
    };
    // The steps share one view, so their order counts. The middle button's release still carries
    // the right button's flag and the navigation goes on; it ends when that button is released
    // too. The key's wParam of 0 must not be taken for a mouse without buttons.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.message);
        WindowMessage message;
        message.message = step.message;
        message.wParam = step.flags;
        message.lParam = WindowMessage::pointParam(10, 20);
        EXPECT_EQ(view->trackNavigation(message), step.during);
        EXPECT_EQ(view->navigated(), step.after);
    }
    // A drag past the threshold starts one too.
    view->setNavigated(true);
    WindowMessage release;
    release.message = WindowMessage::rightButtonUp;
    EXPECT_TRUE(view->trackNavigation(release));
    EXPECT_FALSE(view->navigated());
}

} // namespace
