// The mouse and the keys of a view: clicks select, drags draw a rubber band, move the selection
// or navigate, the wheel zooms, the arrows move and turn the selection, letters walk the camera.
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/objects/Button.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/model/DisplayFacade.h"
#include "tests/Korvant3D/scene/PickScene.h"

#include <array>
#include <cmath>
#include <numbers>

namespace {

// These flags are combined with | as in a mouse message. They name what is held after the event,
// so a press includes its own button and a release does not.
constexpr std::uint32_t left = WindowMessage::leftButtonFlag;
constexpr std::uint32_t right = WindowMessage::rightButtonFlag;
constexpr std::uint32_t middle = WindowMessage::middleButtonFlag;
constexpr std::uint32_t shift = WindowMessage::shiftFlag;
constexpr std::uint32_t control = WindowMessage::controlFlag;

using Pixel = std::array<int, 2>;

class MouseInAView : public PickScene {
protected:
    // The property keys are set up before the base builds its scene. The view is then made the
    // current one, because any other view ignores a moving mouse.
    void SetUp() override {
        initPropertyKeys();
        PickScene::SetUp();
        view->setCurrent(true);
    }

    // The window pixel (y from the top) above the point.
    static Pixel above(double x, double y, double height) {
        // pixelAbove counts y from the bottom of the view, which is 100 pixels high, while mouse
        // messages count from the top: 40 from the bottom becomes 60.
        const auto pixel = pixelAbove(x, y, height);
        return {pixel[0], 100 - pixel[1]};
    }
    // The height is part of each point, since in perspective a point at height 1 appears further
    // from the middle of the view than the same point at height 0.
    Pixel onConveyor() const { return above(-1.75, 0, 1); }
    Pixel onFrame() const { return above(0, 0, 1); }
    Pixel onBoard() const { return above(3, 0, 0); }
    Pixel onNothing() const { return above(0, -3.2, 1); }
    // Positive dy goes down the screen, as y counts from the top.
    static Pixel shifted(Pixel pixel, int dx, int dy) { return {pixel[0] + dx, pixel[1] + dy}; }

    // Press and release fall on the same pixel with no move between them, so the view takes them
    // for a click and not for a drag.
    void click(Pixel at, std::uint32_t keys = 0) {
        view->onLeftButtonDown(left | keys, at[0], at[1]);
        view->onLeftButtonUp(keys, at[0], at[1]);
    }
    // The mouse goes to its target in two moves, one halfway and one at the end, so the view sees
    // the drag begin and then continue before the button is released.
    void leftDrag(Pixel from, Pixel to, std::uint32_t keys = 0) {
        view->onLeftButtonDown(left | keys, from[0], from[1]);
        view->onMouseMove(left | keys, (from[0] + to[0]) / 2, (from[1] + to[1]) / 2);
        view->onMouseMove(left | keys, to[0], to[1]);
        view->onLeftButtonUp(keys, to[0], to[1]);
    }
    void rightClick(Pixel at, std::uint32_t keys = 0) {
        view->onRightButtonDown(right | keys, at[0], at[1]);
        view->onRightButtonUp(keys, at[0], at[1]);
    }
    bool selected(GraphObject* object) const { return view->isObjectSelected(object); }
    // Reads the stored setting and not the scene node. During a drag the two differ: the node
    // moves at once, the setting only at the release.
    static DCoordinate3d positionOf(GraphObject* object) {
        return static_cast<Attribute_Coordinate*>(object->attribute(GraphObject::positionAttribute))
            ->value();
    }
    static AxisRotation rotationOf(GraphObject* object) {
        return static_cast<Attribute_Rotation*>(object->attribute(GraphObject::rotationAttribute))
            ->value();
    }
    // The model's grid: one level of the spacing, snapping to it as asked.
    void setGrid(double spacing, bool snap) {
        // Only the lines and the flags differ from the defaults. Both flag values contain 2, and
        // snapping adds 1. The grid belongs to the root, so it applies to the whole model and not
        // to one view.
        GridConfigurationData grid = GridConfigurationData::defaults();
        grid.lines = {{true, 0, spacing}};
        grid.flags = snap ? 3 : 2;
        static_cast<Attr<GridConfigurationData>*>(
            root->attribute(RootObject::gridConfigurationAttribute))
            ->set(grid);
    }
    // A traversal mask of 0 hides the group from every view; it changes what is drawn and leaves
    // the grid's settings alone.
    void showGrid(bool on) { view->gridGroup()->setTravMask(on ? JtNode::allViews : 0); }
    // The modifier keys travel in the message's third field here, after the code of the key, and
    // not in the flags a mouse message uses.
    static WindowMessage key(std::uint32_t code, std::uint32_t keys = 0) {
        return {WindowMessage::keyDown, code, static_cast<std::int64_t>(keys)};
    }
    // Turns degrees into radians: 45 × degree is about 0.785.
    static constexpr double degree = std::numbers::pi / 180;
};

TEST_F(MouseInAView, AClickSelectsWhatLiesUnderTheMouseAlone) {
    // The board is selected beforehand to show that a plain click replaces the selection, while
    // the later click with Shift adds to it.
    view->selectObject(board);
    click(onConveyor());
    EXPECT_TRUE(selected(conveyor));
    EXPECT_FALSE(selected(board));
    click(onFrame(), shift);
    EXPECT_TRUE(selected(conveyor));
    EXPECT_TRUE(selected(frame)) << "Shift adds";
}

TEST_F(MouseInAView, AClickOnASelectedObjectMakesItTheOnlyOneOrWithCtrlDeselectsIt) {
    // With two objects selected, a plain click on one of them keeps that one alone. It must not
    // count as a click without effect just because the object is selected already.
    view->selectObject(conveyor);
    view->selectObject(board);
    click(onConveyor());
    EXPECT_TRUE(selected(conveyor));
    EXPECT_FALSE(selected(board));
    // The board is selected again so that Ctrl has two objects to work on: only the one clicked
    // leaves the selection.
    view->selectObject(board);
    click(onConveyor(), control);
    EXPECT_FALSE(selected(conveyor));
    EXPECT_TRUE(selected(board));
}

TEST_F(MouseInAView, AClickOnEmptySpaceClearsTheSelectionUnlessShiftOrCtrlIsHeld) {
    // Each key is tried by itself. The last round leaves the conveyor selected, so the plain click
    // after the loop has something to clear.
    for (const std::uint32_t keys : {shift, control}) {
        SCOPED_TRACE(keys);
        view->selectObject(conveyor);
        click(onNothing(), keys);
        EXPECT_TRUE(selected(conveyor));
    }
    click(onNothing());
    EXPECT_TRUE(view->selection().empty());
}

TEST_F(MouseInAView, ADragOverEmptySpaceSelectsWhatTheRubberBandHolds) {
    view->selectObject(board);
    // From below the left of the conveyor to above the frame: the conveyor's and the frame's
    // box centres lie inside, the board's does not.
    leftDrag(above(-3.8, -2, 1), above(0.3, 1.5, 1));
    EXPECT_TRUE(selected(conveyor));
    EXPECT_TRUE(selected(frame));
    EXPECT_FALSE(selected(board)) << "the band replaces the selection";
    // The frame of the band is a highlight of the view and must be gone once the button is
    // released.
    EXPECT_TRUE(view->rectangleHighlights().empty());
}

TEST_F(MouseInAView, ARightClickSelectsAndARightDragPansWithoutSelecting) {
    rightClick(onConveyor());
    EXPECT_TRUE(selected(conveyor));
    // The conveyor stays selected from the click before, so this shows that Shift protects it and
    // the next click, without Shift, clears it.
    rightClick(onNothing(), shift);
    EXPECT_TRUE(selected(conveyor)) << "with Shift nothing is taken away";
    rightClick(onNothing());
    EXPECT_TRUE(view->selection().empty());

    const DCoordinate3d eye = view->eye();
    const Pixel from = onBoard();
    // A shift of 20 pixels to the left is enough to count as a drag.
    const Pixel to = shifted(from, -20, 0);
    // The drag is written out step by step, and not through a helper, because the navigation and
    // its cursor must be checked before the release ends them.
    view->onRightButtonDown(right, from[0], from[1]);
    view->onMouseMove(right, to[0], to[1]);
    EXPECT_TRUE(view->navigated());
    EXPECT_EQ(view->shownCursor(), OptView::panCursor);
    view->onRightButtonUp(0, to[0], to[1]);
    EXPECT_NE(view->eye().x, eye.x);
    // The drag began on the board, but its release ends a navigation and so does not count as a
    // right click on the board.
    EXPECT_FALSE(selected(board));
    EXPECT_FALSE(view->navigated());
}

TEST_F(MouseInAView, TheMiddleButtonAloneDoesNothingInThePlanningView) {
    view->setProjection(OptView::planning);
    const DCoordinate2d centre = view->planningCentre();
    const double distance = view->planningDistance();
    // The first move gives the view a position to start from, and the second, 30 pixels further
    // both ways, would pan or zoom if the middle button did either here.
    view->onMouseMove(middle, 10, 10);
    view->onMouseMove(middle, 40, 40);
    EXPECT_EQ(view->planningCentre().x, centre.x);
    EXPECT_EQ(view->planningCentre().y, centre.y);
    EXPECT_EQ(view->planningDistance(), distance);
    EXPECT_FALSE(view->navigated());
}

TEST_F(MouseInAView, CtrlTurnsTheWheelTenTimesSlowerAndShiftTenTimesFaster) {
    const DCoordinate3d start = view->eye();
    // Each measurement starts again from the same eye, so the three distances can be compared. The
    // view looks from above, so a smaller z means the camera came closer and the result is
    // positive.
    const auto travel = [&](std::uint32_t keys) {
        view->setEye(start);
        view->applyCamera();
        view->onMouseWheel(keys, WindowMessage::wheelDelta, 50, 50);
        return start.z - view->eye().z;
    };
    const double plain = travel(0);
    ASSERT_GT(plain, 0) << "forward comes closer";
    // The tolerance is a millionth of the plain distance, so it fits whatever length one notch of
    // the wheel has.
    EXPECT_NEAR(travel(control), plain / 10, plain * 1e-6);
    EXPECT_NEAR(travel(shift), plain * 10, plain * 1e-6);
}

TEST_F(MouseInAView, TheArrowsMoveTheSelectionByAStepOfTheGridAndCtrlTurnsIt) {
    // With a spacing of 2, a plain arrow moves by a tenth of it, 0.2, and Shift makes it the whole
    // 2. Ctrl with Up lifts the object along z.
    setGrid(2, true);
    view->selectObject(conveyor);
    struct Case {
        std::uint32_t key;
        std::uint32_t keys;
        DCoordinate3d moved;
    };
    const Case cases[] = {
        {WindowMessage::rightKey, 0, {0.2, 0, 0}},    {WindowMessage::leftKey, shift, {-2, 0, 0}},
        {WindowMessage::upKey, 0, {0, 0.2, 0}},       {WindowMessage::downKey, shift, {0, -2, 0}},
        {WindowMessage::upKey, control, {0, 0, 0.2}},
    };
    // The moves add up on the same object, so each case compares the position before and after its
    // key. Along x they come to 0.2 - 2 = -1.8, which the check after the loop expects of the
    // scene node.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const DCoordinate3d before = positionOf(conveyor);
        // True means the view used the key itself, so it goes no further.
        EXPECT_TRUE(view->preTranslateKey(key(c.key, c.keys)));
        const DCoordinate3d after = positionOf(conveyor);
        EXPECT_NEAR(after.x - before.x, c.moved.x, 1e-9);
        EXPECT_NEAR(after.y - before.y, c.moved.y, 1e-9);
        EXPECT_NEAR(after.z - before.z, c.moved.z, 1e-9);
    }
    // The move went into the settings: the node shows no pending change.
    EXPECT_NEAR(conveyor->sceneNode()->transformsProduct()(3, 0), -1.8, 1e-9);

    EXPECT_TRUE(view->preTranslateKey(key(WindowMessage::leftKey, control | shift)));
    const AxisRotation turned = rotationOf(conveyor);
    // Absolute values are compared because one turn can be written in two ways: a positive angle
    // round z is the same as the negative angle round -z.
    EXPECT_NEAR(std::abs(turned.angle), 45 * degree, 1e-9);
    EXPECT_NEAR(std::abs(turned.axis.z), 1, 1e-9);
}

TEST_F(MouseInAView, UpAndDownNeverMoveTheSelectionWhileAPolyCurveIsDrawn) {
    view->selectObject(conveyor);
    // While a path is drawn, both keys come back as not used, and the conveyor stays where it was
    // although it is selected.
    view->startPathCreation(std::make_unique<InteractionBase>());
    for (const std::uint32_t code : {WindowMessage::upKey, WindowMessage::downKey})
        EXPECT_FALSE(view->preTranslateKey(key(code)));
    EXPECT_EQ(positionOf(conveyor).y, 0);
}

TEST_F(MouseInAView, TheWalkingKeysMoveThePerspectiveCameraOnlyAndNotInThePlanningView) {
    // The camera is tilted by 0.3 and turned by 0.5. Without the tilt, a forward step along the
    // line of sight could not be told from one that keeps the height.
    view->setAngles({0.3, 0, 0.5});
    view->applyCamera();
    const DCoordinate3d eye = view->eye();
    EXPECT_TRUE(view->onKeyDown(key('Z')));
    EXPECT_NEAR(view->eye().z, eye.z - 0.1, 1e-9);
    EXPECT_TRUE(view->onKeyDown(key('W')));
    EXPECT_NEAR(view->eye().z, eye.z - 0.1, 1e-9) << "forward keeps the height";
    // The height check alone would also pass if W did nothing, so the distance walked in x and y
    // is checked as well.
    EXPECT_GT(std::hypot(view->eye().x - eye.x, view->eye().y - eye.y), 0.01);
    const double heading = view->angles().z;
    EXPECT_TRUE(view->onKeyDown(key('A', shift)));
    EXPECT_NEAR(view->angles().z, heading + 2 * degree, 1e-9);

    view->setProjection(OptView::planning);
    const DCoordinate3d planningEye = view->eye();
    // In the planning view the same letters are reported as not used and leave the eye in place.
    for (const char letter : {'A', 'D', 'Q', 'E', 'W', 'S', 'Z'}) {
        SCOPED_TRACE(letter);
        EXPECT_FALSE(view->onKeyDown(key(static_cast<std::uint32_t>(letter))));
        EXPECT_EQ(view->eye().x, planningEye.x);
        EXPECT_EQ(view->eye().z, planningEye.z);
    }
}

TEST_F(MouseInAView, DraggingASelectedObjectMovesItOnTheGridAndCommitsAtTheRelease) {
    setGrid(1, true);
    showGrid(true);
    // The object must be selected before the drag: a press on a selected object moves it, and the
    // move is what this drag is about.
    click(onConveyor());
    ASSERT_TRUE(selected(conveyor));
    // The grabbed point goes 4 units to the right on the grid plane (z = 0): at the boxes' top
    // height of 1 that is 4 × 14 / 15 units seen from above.
    const Pixel from = onConveyor();
    // The eye is 14 units above the boxes' top and 15 above the grid plane, so a shift of 3.733 at
    // the top grows by 15 / 14 to 4 on the plane. That is a whole number of grid steps of 1, so
    // snapping leaves it as it is.
    const Pixel to = above(-1.75 + 4 * 14.0 / 15, 0, 1);
    view->onLeftButtonDown(left, from[0], from[1]);
    view->onMouseMove(left, (from[0] + to[0]) / 2, from[1]);
    view->onMouseMove(left, to[0], to[1]);
    EXPECT_EQ(view->shownCursor(), OptView::moveCursor);
    // While the button is held, the setting still says 0 and only the node stands at 4. The
    // release writes the 4 into the setting.
    EXPECT_EQ(positionOf(conveyor).x, 0) << "live: only the node moved";
    EXPECT_NEAR(conveyor->sceneNode()->transformsProduct()(3, 0), 4, 1e-9);
    view->onLeftButtonUp(0, to[0], to[1]);
    EXPECT_NEAR(positionOf(conveyor).x, 4, 1e-9);
    EXPECT_EQ(positionOf(conveyor).y, 0);
    EXPECT_TRUE(selected(conveyor)) << "a drag keeps the selection";
}

TEST_F(MouseInAView, EscapeUndoesTheLiveMoveOfADrag) {
    setGrid(1, true);
    click(onConveyor());
    const Pixel from = onConveyor();
    const Pixel to = shifted(from, 20, 0);
    view->onLeftButtonDown(left, from[0], from[1]);
    view->onMouseMove(left, from[0] + 10, from[1]);
    view->onMouseMove(left, to[0], to[1]);
    // The node has to have moved by now, or there would be nothing for Escape to undo.
    ASSERT_GT(conveyor->sceneNode()->transformsProduct()(3, 0), 0.5);
    // Escape takes the move back but is reported as not used, so others can still act on it.
    EXPECT_FALSE(view->preTranslateKey(key(WindowMessage::escapeKey))) << "Escape goes on";
    EXPECT_EQ(conveyor->sceneNode()->transformsProduct()(3, 0), 0);
    // The button is still down when Escape comes. Its later release must not commit the move that
    // was just undone.
    view->onLeftButtonUp(0, to[0], to[1]);
    EXPECT_EQ(positionOf(conveyor).x, 0);
}

TEST_F(MouseInAView, ARightClickWithoutMovingEndsAPendingViewDirectionPick) {
    // The pick is pushed without an object; ending it needs only its place on the stack and the
    // cursor.
    view->interactions().push(std::make_unique<InteractionViewDirection>(nullptr));
    view->setDefaultCursor(OptView::eyeCursor);
    rightClick(onConveyor());
    EXPECT_EQ(view->interactions().size(), 1);
    EXPECT_EQ(view->defaultCursor(), OptView::arrowCursor);
    EXPECT_FALSE(selected(conveyor)) << "the click ended the pick and selected nothing";
}

TEST_F(MouseInAView, AViewThatIsNotTheCurrentOneIgnoresTheMovingMouse) {
    view->setCurrent(false);
    // The ignored move leaves the stored position at its start of (0, 0). The same move in the
    // current view is stored with y counted from the bottom: 100 - 40 = 60.
    view->onMouseMove(0, 30, 40);
    EXPECT_EQ(view->cursorPosition(), (std::array<int, 2>{0, 0}));
    view->setCurrent(true);
    view->onMouseMove(0, 30, 40);
    EXPECT_EQ(view->cursorPosition(), (std::array<int, 2>{30, 60}));
}

// A button of 3 × 1 lies below the conveyor and the frame, its top 0.2 high.
class ButtonInAView : public MouseInAView {
protected:
    // The facade gets its size before the button is created and its graphics are built. Placed at
    // (-1.5, -2.1), a button of 3 × 1 covers x from -1.5 to 1.5 and y from -2.1 down to -3.1, so
    // onButton aims at its middle, (0, -2.6), on its top.
    void SetUp() override {
        MouseInAView::SetUp();
        facade.data.width = 3;
        facade.data.height = 1;
        button = Button::createInstance(nullptr, nullptr, 4);
        line->addIndexedChild(button, true);
        button->sceneNode()->setUnbound(false);
        button->getDefaultGraphic()->setGraphicFlag(KvGraphic::visible, true);
        static_cast<Attribute_Coordinate*>(button->attribute(GraphObject::positionAttribute))
            ->set({-1.5, -2.1, 0});
        button->ensureDefaultGraphics();
    }
    Pixel onButton() const { return above(0, -2.6, 0.2); }

    // Gives the button its size and records its clicks, each with two corners of the button on the
    // screen.
    DisplayFacade facade;
    Button* button = nullptr;
};

TEST_F(ButtonInAView, APressAndAReleaseOnAButtonClickItOnceWithoutSelectingIt) {
    // The press only pushes the button in. The click is reported at the release, and only if the
    // mouse is still on the button.
    view->onLeftButtonDown(left, onButton()[0], onButton()[1]);
    EXPECT_TRUE(button->isPressed());
    EXPECT_TRUE(facade.clicks.empty());
    view->onLeftButtonUp(0, onButton()[0], onButton()[1]);
    EXPECT_FALSE(button->isPressed());
    ASSERT_EQ(facade.clicks.size(), 1u);
    EXPECT_LT(facade.clicks[0].first.x, facade.clicks[0].second.x)
        << "the corners of the button on the screen";
    EXPECT_FALSE(selected(button));
}

TEST_F(ButtonInAView, ADragFromAButtonReleasesItWithoutAClickAndShiftSelectsIt) {
    // The drag goes 30 pixels up the screen and off the button. The release must still let the
    // button spring back, or it would stay pressed without the mouse.
    leftDrag(onButton(), shifted(onButton(), 0, -30));
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(facade.clicks.empty());
    // With Shift the press goes to the selection, so the button is neither pressed nor clicked.
    click(onButton(), shift);
    EXPECT_FALSE(button->isPressed());
    EXPECT_TRUE(facade.clicks.empty()) << "with Shift the press selects";
    EXPECT_TRUE(selected(button));
}

} // namespace
