// The 3D view window: what its view drew shows in its painting, its input reaches the view,
// and its commands are wired, each also as the action of its number.
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "Korvant3D/shell/ViewEditCommands.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantUI/framework/ZYQ_ToolTipWnd.h"
#include "platform/ui/PrintSurface.h"
#include "platform/ui/PrinterSurface.h"
#include "platform/ui/WindowMessage.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using CSrcViewTest = ViewWindowTest;

// Red at the middle and not at two opposite corners: a blank painting fails the first check, and
// one filled with red fails the other two. The middle pixel serves again further down to tell
// whether the station is drawn in a window.
TEST_F(CSrcViewTest, ThePaintingShowsWhatTheViewDrew) {
    CSrcView& window = openWindow(frame);
    const QImage image = painted(window);
    EXPECT_TRUE(isRed(image.pixelColor(side / 2, side / 2)));
    EXPECT_FALSE(isRed(image.pixelColor(0, 0)));
    EXPECT_FALSE(isRed(image.pixelColor(side - 1, side - 1)));
}

// The window is built directly and not through openWindow, so no view stands behind it. Painting
// then falls back to a plain background, and messages and commands are answered with false instead
// of reaching for a view.
TEST_F(CSrcViewTest, AWindowWithoutViewPaintsItsBackgroundAndTakesNoInput) {
    CSrcView window;
    window.resize(side, side);
    EXPECT_EQ(painted(window).pixelColor(side / 2, side / 2), QColor(180, 182, 184));
    // The wheel's turn sits in the high half of the second member, so 120u << 16 is one notch
    // forward with no key or button in the low half. The position is left at 0.
    const WindowMessage wheel{WindowMessage::mouseWheel, 120u << 16, 0};
    EXPECT_FALSE(window.handleMessage(wheel));
    EXPECT_FALSE(window.onCommand(ViewDisplayCommands::viewAll, false));
    // The whole state is compared with a default one, so a window without a view may not report
    // the command as enabled or checked.
    EXPECT_EQ(window.commandState(ViewDisplayCommands::viewAll), CSrcView::CommandState{});
}

// The capital is sent while the statistics are on, so a window that took both letters alike would
// switch them off and fail the second check. The last small 'f' shows that the key toggles and
// does not merely switch on.
TEST_F(CSrcViewTest, TheSmallFSwitchesTheStatisticsAndTheCapitalDoesNot) {
    CSrcView& window = openWindow(frame);
    const OptView& view = *window.view();
    QTest::keyClick(&window, 'f');
    EXPECT_TRUE(view.statisticsShown());
    QTest::keyClick(&window, 'F', Qt::ShiftModifier);
    EXPECT_TRUE(view.statisticsShown()) << "'F' leaves them";
    QTest::keyClick(&window, 'f');
    EXPECT_FALSE(view.statisticsShown());
}

// The eye's z stands for the distance to the scene here: the cursor is at the middle of the
// window, and a turn forward has to leave the eye with a smaller z than before.
TEST_F(CSrcViewTest, TheWheelZoomsTheViewAboutTheCursor) {
    CSrcView& window = openWindow(frame);
    const double before = window.view()->eye().z;
    // An angle delta of 120 is one notch of a common wheel, turned away from the user. The pixel
    // delta stays empty, as for a mouse that reports notches alone.
    QWheelEvent forward(QPointF(side / 2, side / 2), QPointF(side / 2, side / 2), QPoint(),
                        QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&window, &forward);
    EXPECT_TRUE(forward.isAccepted());
    EXPECT_LT(window.view()->eye().z, before) << "forward comes closer";
}

// Navigating and orbiting are told apart by the cursor. In the view's first projection the middle
// button does both and shows the closed hand; in the planning projection it still navigates, yet
// the arrow stays. The press is repeated at the same point, so the projection alone makes the
// difference.
TEST_F(CSrcViewTest, TheMiddleButtonNavigatesWithItsCursorUntilNoButtonIsHeld) {
    CSrcView& window = openWindow(frame);
    QTest::mousePress(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(window.view()->navigated());
    EXPECT_EQ(window.cursor().shape(), Qt::ClosedHandCursor) << "the middle button orbits";
    QTest::mouseRelease(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(12, 10));
    EXPECT_FALSE(window.view()->navigated());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the resting cursor again";
    window.view()->setProjection(OptView::planning);
    QTest::mousePress(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_TRUE(window.view()->navigated());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor) << "the planning view does not orbit";
    QTest::mouseRelease(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(10, 10));
}

TEST_F(CSrcViewTest, TheViewTakesTheWindowsSize) {
    CSrcView& window = openWindow(frame);
    // A hidden widget hears of its size only when it shows.
    window.show();
    // Width and height differ, so a view that took them in the wrong order would show 30 x 40 and
    // fail.
    window.resize(40, 30);
    EXPECT_EQ(window.view()->width(), 40);
    EXPECT_EQ(window.view()->height(), 30);
}

// The view must ride on the station before the key is sent: without that first check, a null
// attachment at the end would prove nothing about Escape.
TEST_F(CSrcViewTest, EscapeEndsTheCameraRide) {
    CSrcView& window = openWindow(frame);
    window.view()->attachCamera(station);
    ASSERT_NE(window.view()->cameraAttachment(), nullptr);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.view()->cameraAttachment(), nullptr);
}

// The window opened last holds the current view, so the focus has something to move: it goes from
// the second window back to the first.
TEST_F(CSrcViewTest, TheFocusMakesTheWindowsViewTheCurrentOne) {
    CSrcView& first = openWindow(frame);
    CSrcView& second = openWindow(frame);
    ASSERT_TRUE(second.view()->isCurrent());
    // The event is sent by hand, so the result does not depend on whether the window system would
    // really give this window the focus.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(&first, &focus);
    EXPECT_TRUE(first.view()->isCurrent());
    EXPECT_FALSE(second.view()->isCurrent());
    // The list's current view and the flags of the two views have to agree, since callers may ask
    // either.
    EXPECT_EQ(OptViewList::currentView(), first.view());
}

// Commands whose dialog or operation the engine does not have yet: carried, disabled, and not
// run.
TEST_F(CSrcViewTest, CommandsWithoutTheirTargetStayDisabled) {
    CSrcView& window = openWindow(frame);
    // A QAction starts out enabled, so the command states have to be carried over to the actions
    // before isEnabled is checked below.
    window.updateCommandActions();
    for (unsigned command :
         {35148u, 33227u, 35138u, 35116u, 35209u, 35421u, 35034u, 5701u, 35212u, 35161u}) {
        SCOPED_TRACE(command);
        EXPECT_TRUE(window.carriesCommand(command));
        EXPECT_FALSE(window.commandState(command).enabled);
        EXPECT_FALSE(window.onCommand(command, false));
        // An action's object name is its command's number in decimal, so command 35148 is found as
        // "35148". The later tests look up their actions the same way.
        const auto* action = window.findChild<QAction*>(QString::number(command));
        ASSERT_NE(action, nullptr);
        EXPECT_FALSE(action->isEnabled());
    }
    // Carried but disabled and not carried at all are different answers: the numbers above belong
    // to the window although they cannot run, and this one does not.
    EXPECT_FALSE(window.carriesCommand(35410)) << "no command of the window";
}

TEST_F(CSrcViewTest, TheActionOfACommandRunsItAndFollowsItsState) {
    CSrcView& window = openWindow(frame);
    window.updateCommandActions();
    auto* wireframe =
        window.findChild<QAction*>(QString::number(ViewDisplayCommands::drawWireframes));
    ASSERT_NE(wireframe, nullptr);
    ASSERT_TRUE(wireframe->isEnabled());
    EXPECT_FALSE(wireframe->isChecked());
    // No further updateCommandActions call follows in this test. After a trigger the check mark
    // must already agree with the view's wireframe state, first when it goes on and then when it
    // goes off.
    wireframe->trigger();
    EXPECT_TRUE(window.view()->isWireframe());
    EXPECT_TRUE(wireframe->isChecked());
    wireframe->trigger();
    EXPECT_FALSE(window.view()->isWireframe());
    EXPECT_FALSE(wireframe->isChecked());
}

// Two windows show the same frame, so hiding in one can be checked against the other, both in the
// node's mask and in the painted pixels.
TEST_F(CSrcViewTest, HideTakesTheSelectedObjectOutOfThisViewAndUnhideBringsItBack) {
    CSrcView& window = openWindow(frame);
    CSrcView& other = openWindow(frame);
    OptView& view = *window.view();
    EXPECT_FALSE(window.commandState(ViewEditCommands::hide).enabled) << "nothing selected";
    view.selectObject(station);
    ASSERT_TRUE(window.commandState(ViewEditCommands::hide).enabled);
    EXPECT_FALSE(window.commandState(ViewEditCommands::hide).checked);
    ASSERT_TRUE(window.onCommand(ViewEditCommands::hide, false));
    // A view owns a bit in the traversal mask of the scene nodes, and hiding clears the bit of
    // this view alone. Were the two bits 1 and 2, a mask of 3 would become 2: gone here, still
    // drawn in the other window.
    EXPECT_EQ(station->sceneNode()->travMask() & view.maskBit(), 0u);
    EXPECT_NE(station->sceneNode()->travMask() & other.view()->maskBit(), 0u);
    EXPECT_EQ(view.selection().size(), 0);
    EXPECT_FALSE(isRed(painted(window).pixelColor(side / 2, side / 2)));
    EXPECT_TRUE(isRed(painted(other).pixelColor(side / 2, side / 2)));

    // Hiding has dropped the selection, so the station is selected again to ask for its state. A
    // hidden object can still be selected through the view, and the command then appears checked.
    view.selectObject(station);
    EXPECT_TRUE(window.commandState(ViewEditCommands::hide).checked) << "hidden in this view";
    // Unhide needs no selection: it is cleared first, and the command still runs and sets the
    // view's bit in the mask again.
    view.clearSelection();
    ASSERT_TRUE(window.onCommand(ViewEditCommands::unhideObjects, false));
    EXPECT_NE(station->sceneNode()->travMask() & view.maskBit(), 0u);
    EXPECT_TRUE(isRed(painted(window).pixelColor(side / 2, side / 2)));
}

// Builds the message of a mouse move to the point in the window, with no button or key held, for
// handing to handleMessage without a Qt event.
WindowMessage mouseMove(int x, int y) {
    return {WindowMessage::mouseMove, 0, WindowMessage::pointParam(x, y)};
}

TEST_F(CSrcViewTest, TheTipNamesTheObjectUnderTheRestingMouseUntilTheMouseMovesOn) {
    CSrcView& window = openWindow(frame);
    // The move comes first because it tells the window where the mouse is; the tip is then made
    // for the object at that place.
    ASSERT_TRUE(window.handleMessage(mouseMove(side / 2, side / 2)));
    // Called directly, so the test need not wait for the mouse to rest.
    window.showHoverTip();
    const ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->lines().join(u'\n').toStdString(), station->getPath());
    EXPECT_EQ(window.view()->hoverPath().graphObject(), station);
    // The first move after the tip showed is its own; the next beyond 2 pixels takes it away.
    window.handleMessage(mouseMove(side / 2, side / 2));
    // One pixel across and one down from the middle is still within the 2 pixels, so the tip
    // stays. The next move lies 3 pixels across from the middle and closes it.
    window.handleMessage(mouseMove(side / 2 + 1, side / 2 + 1));
    EXPECT_NE(ZYQ_ToolTipWnd::current(), nullptr);
    window.handleMessage(mouseMove(side / 2 + 3, side / 2 + 1));
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
}

// A part of the model's frame that stands for no model object of its own tells where it lies
// in the frame and what the core says of the frame.
TEST_F(CSrcViewTest, TheTipOfAPartInAModelsFrameIsItsPathAndTheCoresTipOfTheFrame) {
    auto* coreFrame = new Network(nullptr, NwObj::modeDerive);
    coreFrame->setName("Cell", 4);
    frame->linkCoreObject(coreFrame, false);
    // The core is asked for its text beforehand and the text is checked for null, because it is
    // converted and joined into the expected tip on the next lines.
    const char16_t* frameTip = VantrixAPI::Vantrix()->getTooltip(coreFrame, true);
    ASSERT_NE(frameTip, nullptr);
    // Two lines are expected: "Press", the part's path inside the frame, and below it the core's
    // tip for the linked frame, converted from UTF-16 to UTF-8.
    const std::string expected = "Press\n" + BaseDLL::toUtf8String(frameTip);
    CSrcView& window = openWindow(frame);
    ASSERT_TRUE(window.handleMessage(mouseMove(side / 2, side / 2)));
    window.showHoverTip();
    const ZYQ_ToolTipWnd* tip = ZYQ_ToolTipWnd::current();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->lines().join(u'\n').toStdString(), expected);
    // The tip is closed and the link undone before the core's frame is deleted, so the 3D frame is
    // not left linked to an object that is gone.
    ZYQ_ToolTipWnd::closeToolTip();
    frame->unlinkCoreObject();
    coreFrame->deleteObject();
}

TEST_F(CSrcViewTest, NothingUnderTheMouseShowsNoTip) {
    CSrcView& window = openWindow(frame);
    // The corner at (1, 1) shows background and no object. The window still takes the move, which
    // is why this is asserted true, and the absence of a tip comes from the empty spot alone.
    ASSERT_TRUE(window.handleMessage(mouseMove(1, 1)));
    window.showHoverTip();
    EXPECT_EQ(ZYQ_ToolTipWnd::current(), nullptr);
}

TEST_F(CSrcViewTest, ThePrintOfTheViewIsADocumentOfOnePage) {
    CSrcView& window = openWindow(frame);
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "view3d.pdf";
    // A file left by an earlier run would pass the size check below even if nothing were printed,
    // so it is removed first.
    std::filesystem::remove(file);
    std::unique_ptr<PrintSurface> surface = PrinterSurface::pdfFile(file.string());
    ASSERT_NE(surface, nullptr);
    ASSERT_TRUE(window.print(*surface, false));
    // The surface goes before the file is measured, so that the document is closed and its content
    // has reached the file.
    surface.reset();
    EXPECT_GT(std::filesystem::file_size(file), 0u);
    EXPECT_TRUE(window.view()->redrawRequested()) << "the view draws again after printing";
    std::filesystem::remove(file);
    CSrcView empty;
    // A window without a view has nothing to print and answers false. Its surface may have made a
    // file all the same, so the path is removed once more; removing a file that is not there does
    // no harm.
    EXPECT_FALSE(empty.print(*PrinterSurface::pdfFile(file.string()), false));
    std::filesystem::remove(file);
}

// Sends a gesture of two fingers at a point of the window and returns whether the window accepted
// it. The value carries the amount for zooming, in parts of the present size, and for turning, in
// degrees; panning uses the delta in pixels instead.
bool sendGesture(CSrcView& window, Qt::NativeGestureType type, QPointF at, double value,
                 QPointF delta = {}) {
    QNativeGestureEvent gesture(type, QPointingDevice::primaryPointingDevice(), 2, at, at,
                                window.mapToGlobal(at), value, delta);
    QApplication::sendEvent(&window, &gesture);
    return gesture.isAccepted();
}

TEST_F(CSrcViewTest, PinchingZoomsAndTwoFingersPan) {
    CSrcView& window = openWindow(frame);
    const QPointF middle(side / 2.0, side / 2.0);
    const DCoordinate3d start = window.view()->eye();
    ASSERT_TRUE(sendGesture(window, Qt::ZoomNativeGesture, middle, 0.5));
    EXPECT_LT(window.view()->eye().z, start.z) << "spreading the fingers comes closer";
    // The eye is read again after the zoom, so the pan is compared with the place it started from
    // and the zoom's own change of z does not count against it.
    const DCoordinate3d zoomed = window.view()->eye();
    ASSERT_TRUE(sendGesture(window, Qt::PanNativeGesture, middle, 0, {10, 0}));
    EXPECT_NE(window.view()->eye().x, zoomed.x);
    EXPECT_EQ(window.view()->eye().z, zoomed.z) << "panning keeps the distance";
}

// The same turn of 90 degrees is sent in both projections. It changes the angles in the first, and
// in the planning view it is left unaccepted, as is the double tap that would tilt the camera.
TEST_F(CSrcViewTest, TurningTheFingersOrbitsButNotInThePlanningView) {
    CSrcView& window = openWindow(frame);
    const QPointF middle(side / 2.0, side / 2.0);
    const DCoordinate3d angles = window.view()->angles();
    ASSERT_TRUE(sendGesture(window, Qt::RotateNativeGesture, middle, 90));
    EXPECT_NE(window.view()->angles(), angles);
    window.view()->setProjection(OptView::planning);
    EXPECT_FALSE(sendGesture(window, Qt::RotateNativeGesture, middle, 90));
    EXPECT_FALSE(sendGesture(window, Qt::SmartZoomNativeGesture, middle, 0));
}

TEST_F(CSrcViewTest, ATwoFingerDoubleTapTurnsTheCameraAStepByWhereItTapped) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.setAngles({0.5, 0, 0});
    view.applyCamera();
    ASSERT_TRUE(sendGesture(window, Qt::SmartZoomNativeGesture, {side / 2.0, side - 1.0}, 0));
    EXPECT_NEAR(view.angles().x, 0.4, 1e-9) << "below the middle";
    ASSERT_TRUE(sendGesture(window, Qt::SmartZoomNativeGesture, {side / 2.0, 1.0}, 0));
    EXPECT_NEAR(view.angles().x, 0.5, 1e-9) << "above it";
}

TEST_F(CSrcViewTest, WithoutAMakerTheWindowDrawsIntoAnOffScreenContextAsLargeAsTheScreen) {
    // A null maker leaves makeRenderContext to its own fallback. It is asked for side x side, yet
    // the context it returns must reach at least the primary screen's width and height.
    CSrcView::setRenderContextMaker(nullptr);
    const JtRef<JtRenderContext> made = CSrcView::makeRenderContext(side, side);
    ASSERT_TRUE(made);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    EXPECT_GE(made->width(), static_cast<std::uint32_t>(screen.width()));
    EXPECT_GE(made->height(), static_cast<std::uint32_t>(screen.height()));
}

// Both clicks beside the object go to the same point, the one with Shift first while the station
// is selected. The modifier alone therefore decides whether the selection stays or is cleared.
TEST_F(CSrcViewTest, AClickSelectsTheObjectUnderTheMouseAndOneBesideItClearsTheSelection) {
    CSrcView& window = openWindow(frame);
    const OptView& view = *window.view();
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(side / 2, side / 2));
    EXPECT_TRUE(view.isObjectSelected(station));
    QTest::mouseClick(&window, Qt::LeftButton, Qt::ShiftModifier, QPoint(1, 1));
    EXPECT_TRUE(view.isObjectSelected(station)) << "Shift keeps it";
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    EXPECT_TRUE(view.selection().empty());
}

TEST_F(CSrcViewTest, AMiddleDragOrbitsWithItsCursorAndSelectsNothing) {
    CSrcView& window = openWindow(frame);
    const OptView& view = *window.view();
    const DCoordinate3d angles = view.angles();
    // The drag begins on the station itself, so a middle button that selected as the left one does
    // would leave it in the selection checked below.
    QTest::mousePress(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(side / 2, side / 2));
    QTest::mouseMove(&window, QPoint(side / 2 + 20, side / 2));
    EXPECT_EQ(window.cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseRelease(&window, Qt::MiddleButton, Qt::NoModifier, QPoint(side / 2 + 20, side / 2));
    // The mouse moved 20 pixels to the right, and 20 x 0.01 makes 0.2 radians. The sign is
    // negative: dragging right lowers the z angle.
    EXPECT_NEAR(view.angles().z - angles.z, -0.2, 1e-9) << "0.01 radians a pixel";
    EXPECT_NE(view.angles().z, angles.z);
    EXPECT_TRUE(view.selection().empty());
    EXPECT_EQ(window.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(CSrcViewTest, TheArrowKeysMoveTheSelectedObjectAndTheWindowKeepsThem) {
    CSrcView& window = openWindow(frame);
    window.view()->selectObject(station);
    // An arrow key moves by a tenth of the grid spacing and Shift makes it ten times that, one
    // whole spacing. With a spacing of 10 the station would go to x = 1 and then to y = 10, both
    // counted from a start at 0.
    const double step = window.view()->gridSpacing() * 0.1;
    QTest::keyClick(&window, Qt::Key_Right);
    const auto* position =
        static_cast<Attribute_Coordinate*>(station->attribute(GraphObject::positionAttribute));
    EXPECT_NEAR(position->value().x, step, 1e-9);
    QTest::keyClick(&window, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_NEAR(position->value().y, 10 * step, 1e-9);
}

TEST_F(CSrcViewTest, AnObjectToPlaceFollowsTheMouseWithItsOriginOnTheSnappedGridPoint) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // The ghost is created without a parent, so it belongs to no frame while it is being placed,
    // and the test deletes it itself at the end.
    auto* ghost = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    // The ghost keeps its own placement inside the clipboard group.
    ASSERT_TRUE(setNodeTransform(*ghost->sceneNode(), makeTranslation({1, 2, 0})));
    view.setPlacementObject(ghost);
    ASSERT_EQ(view.clipboardGroup()->numChildren(), 1);
    for (const QPoint at : {QPoint(20, 40), QPoint(50, 10)}) {
        SCOPED_TRACE(at.x());
        // Requests from opening the window or from the round before are dropped, so the full
        // redraw checked below must come from this move.
        view.clearRedrawRequests();
        // A move without a held button, as the resting mouse's window gets it.
        QMouseEvent move(QEvent::MouseMove, at, window.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        DCoordinate3d expected;
        // The window counts y from its top and the view from its bottom, so the point (20, 40) is
        // looked up at x = 20 and y = side - 40. The point is then snapped to give the place
        // expected for the ghost's origin.
        ASSERT_TRUE(view.getGridPlanePoint(at.x(), side - at.y(), expected));
        view.snapPoint(expected, {});
        // The fourth row of the matrix holds the translation. The ghost lies at (1, 2) inside the
        // group, so the group has to stop short by that much: for an expected x of 5 it stands at
        // 4, and 4 + 1 puts the ghost's origin on the point.
        const Matrix4d placed = getNodeTransform(*view.clipboardGroup());
        EXPECT_NEAR(placed(3, 0) + 1, expected.x, 1e-9);
        EXPECT_NEAR(placed(3, 1) + 2, expected.y, 1e-9);
        EXPECT_NEAR(placed(3, 2), expected.z, 1e-9);
        EXPECT_TRUE(view.fullRedrawRequested());
        EXPECT_EQ(view.shownCursor(), OptView::moveCursor);
    }
    // The two places lie apart: the ghost moved with the mouse.
    EXPECT_GT(std::abs(getNodeTransform(*view.clipboardGroup())(3, 0)), 0.5);
    // The view lets go of the ghost before it is deleted, because its node hangs in the view's
    // clipboard group until then.
    view.setPlacementObject(nullptr);
    ghost->deleteObject();
}

} // namespace

namespace {

// Lists a menu's entries in order, with "-" for a separator, so that one comparison checks the
// texts, their order and the dividing lines together.
std::vector<std::string> itemTexts(const QMenu& menu) {
    std::vector<std::string> texts;
    for (const QAction* item : menu.actions())
        texts.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    return texts;
}

TEST_F(CSrcViewTest, TheMarkCameraButtonDropsDownTheMarksAndAppliesTheOneChosen) {
    CSrcView& window = openWindow(frame);
    auto* mark = window.findChild<QAction*>(QString::number(ViewDisplayCommands::markCamera));
    ASSERT_NE(mark, nullptr);
    QMenu* menu = mark->menu();
    ASSERT_NE(menu, nullptr);
    // The menu is filled when it is about to show. Emitting the signal by hand fills it without
    // opening a popup, which would wait for the user.
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(itemTexts(*menu),
              (std::vector<std::string>{"Generate Korscript Code and Copy to Clipboard"}));
    OptView& view = *window.view();
    ASSERT_TRUE(CameraMarks::engine().addMark("Entry"));
    const DCoordinate3d marked = view.eye();
    // The eye is moved 5 away from the marked place, so that applying the mark has a visible
    // effect. The menu is then filled a second time and must hold the new list alone, without the
    // entries of the first time.
    view.setEye({marked.x + 5, marked.y, marked.z});
    Q_EMIT menu->aboutToShow();
    EXPECT_EQ(itemTexts(*menu), (std::vector<std::string>{
                                    "Entry", "-", "Generate Korscript Code and Copy to Clipboard",
                                    "Camera Marks..."}));
    // The list just compared has "Entry" in first place, so the front action is the mark's.
    menu->actions().front()->trigger();
    EXPECT_NEAR(view.eye().x, marked.x, 1e-9) << "the mark's camera again";
    EXPECT_EQ(window.scenes().back().count(), 1) << "the scene left is recorded";
    // The marks belong to the engine and not to this window, so they are cleared lest a later test
    // find "Entry" in its menu.
    CameraMarks::engine().clear();
}

TEST_F(CSrcViewTest, PreviousDropsDownTheEarlierScenes) {
    CSrcView& window = openWindow(frame);
    auto* previous = window.findChild<QAction*>(QString::number(SceneList::previousCommand));
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(previous->menu(), nullptr);
    // Recording the present scene gives the back list one entry, whose name the menu must show as
    // its single item.
    window.scenes().recordScene(frame);
    Q_EMIT previous->menu()->aboutToShow();
    EXPECT_EQ(itemTexts(*previous->menu()),
              (std::vector<std::string>{window.scenes().back().newest().name}));
    // Nothing has been stepped back from yet, so there is no later scene and the menu of the next
    // command stays empty when it is filled.
    auto* next = window.findChild<QAction*>(QString::number(SceneList::nextCommand));
    Q_EMIT next->menu()->aboutToShow();
    EXPECT_TRUE(next->menu()->actions().isEmpty());
}

} // namespace
