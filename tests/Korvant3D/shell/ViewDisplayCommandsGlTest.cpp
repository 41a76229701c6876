// The view, camera and display-option commands of a 3D view window.
#include "Korvant3D/dialogs/DlgAddToCameraPath.h"
#include "Korvant3D/dialogs/DlgFlyPath.h"
#include "Korvant3D/dialogs/DlgGridOrientation.h"
#include "Korvant3D/dialogs/SceneList.h"
#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/PointCloudConfigurationData.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/shell/FrameViewOptions.h"
#include "Korvant3D/shell/ViewDisplayCommands.h"
#include "KorvantCore/api/GridConfigurationData.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/RecordingFacade.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using ViewDisplayCommandsTest = ViewWindowTest;
using Options = NetworkViewOptions;

TEST_F(ViewDisplayCommandsTest, ViewAllBringsTheSceneBackIntoTheView) {
    // The centre pixel tells whether the fixture's red shape is in view: not red with the eye far
    // off at (400, 400), red again once the command has fitted the scene.
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    view.setEye({400, 400, 15});
    view.applyCamera();
    ASSERT_FALSE(isRed(painted(window).pixelColor(side / 2, side / 2)));
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::viewAll, false));
    EXPECT_TRUE(isRed(painted(window).pixelColor(side / 2, side / 2)));
}

TEST_F(ViewDisplayCommandsTest, PreviousAndNextReturnToTheCameraLeftByACameraMove) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // Taken back at the end of the test, so that the view does not stay current for later ones.
    view.setCurrent(true);
    view.setEye({400, 400, 15});
    view.applyCamera();
    // Moving the eye directly leaves no entry in the history. The first entry comes from viewAll
    // below, which stores the camera it is about to leave.
    EXPECT_FALSE(window.commandState(SceneList::previousCommand).enabled);
    EXPECT_FALSE(window.commandState(SceneHistory::firstCommand).enabled);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::viewAll, false));
    const DCoordinate3d fitted = view.eye();
    // If the fit had not moved the camera, going back and forth would prove nothing.
    ASSERT_NE(fitted, (DCoordinate3d{400, 400, 15}));
    EXPECT_TRUE(window.commandState(SceneHistory::firstCommand).enabled);
    ASSERT_TRUE(window.onCommand(SceneList::previousCommand, false));
    EXPECT_NEAR(view.eye().x, 400, 1e-9);
    EXPECT_NEAR(view.eye().y, 400, 1e-9);
    // The history held one earlier camera, so after one step back there is nothing before it.
    EXPECT_FALSE(window.commandState(SceneList::previousCommand).enabled);
    // Leads to the fitted camera again, which shows that stepping back did not discard it.
    ASSERT_TRUE(window.onCommand(SceneList::nextCommand, false));
    EXPECT_NEAR(view.eye().x, fitted.x, 1e-9);
    EXPECT_NEAR(view.eye().y, fitted.y, 1e-9);
    view.setCurrent(false);
}

TEST_F(ViewDisplayCommandsTest, ZoomToObjectsFitsTheSelection) {
    auto* far = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
    far->setName("Far");
    frame->addIndexedChild(far, true);
    // The box spans 40 to 42 in x and y and -1 to 1 in z, so its middle is (41, 41, 0), well away
    // from the fixture's own shape. Fitting the whole scene instead of the selection would not
    // bring that point to the centre.
    getDefaultGraphicGroup(*far->sceneNode())->appendChild(boxShape({40, 40, -1}, {42, 42, 1}));
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::zoomToObjects).enabled);
    view.selectObject(far);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::zoomToObjects, false));
    // Normalized view coordinates have the middle of the picture at 0.5, so both values must be
    // close to that.
    const std::array<double, 2> at = view.worldToNormalized({41, 41, 0});
    EXPECT_NEAR(at[0], 0.5, 0.05) << "the far box lies in the middle";
    EXPECT_NEAR(at[1], 0.5, 0.05);
}

TEST_F(ViewDisplayCommandsTest, TheTopViewLooksStraightDown) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // Starts from a tilted and turned camera, so that the command cannot pass by leaving the
    // angles as they are.
    view.setAngles({0.3, 0, 0.7});
    view.applyCamera();
    // 35144 is the standard view with index 2, see the test of their order below.
    ASSERT_TRUE(window.onCommand(35144, false));
    EXPECT_NE(view.angles(), (DCoordinate3d{0.3, 0, 0.7}));
    EXPECT_TRUE(isRed(painted(window).pixelColor(side / 2, side / 2)));
}

TEST_F(ViewDisplayCommandsTest, ObstaclesShowOnlyForAFrame) {
    CSrcView& window = openWindow(frame);
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::showObstacles).checked);
    // The command is a toggle, and its checked state is read back from the view: off, on after the
    // first run, off after the second.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showObstacles, false));
    EXPECT_TRUE(window.view()->obstaclesShown());
    EXPECT_TRUE(window.commandState(ViewDisplayCommands::showObstacles).checked);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showObstacles, false));
    EXPECT_FALSE(window.view()->obstaclesShown());
    // The station lies in the frame, but a window showing it has no obstacles to offer.
    CSrcView& ofStation = openWindow(station);
    EXPECT_FALSE(ofStation.commandState(ViewDisplayCommands::showObstacles).enabled);
}

TEST_F(ViewDisplayCommandsTest, ThePlanningViewDisablesTheCameraCommands) {
    CSrcView& window = openWindow(station);
    // The six standard views and configureView, which all turn or place the camera.
    const unsigned cameraCommands[] = {
        35239, 35238, 35144, 35146, 35145, 35179, ViewDisplayCommands::configureView};
    // The baseline: these commands are enabled before the switch, so the planning view is what
    // disables them.
    for (unsigned command : cameraCommands)
        EXPECT_TRUE(window.commandState(command).enabled) << command;
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::planningView, false));
    EXPECT_EQ(window.view()->projection(), OptView::planning);
    EXPECT_TRUE(window.commandState(ViewDisplayCommands::planningView).checked);
    for (unsigned command : cameraCommands) {
        EXPECT_FALSE(window.commandState(command).enabled) << command;
        // A disabled command also refuses to run when it is called directly, and says so by
        // returning false.
        EXPECT_FALSE(window.onCommand(command, false)) << command;
    }
    // planningView can still be run in the planning view, and a second run leads back to
    // perspective.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::planningView, false));
    EXPECT_EQ(window.view()->projection(), OptView::perspective);
}

// The dialogs of a frame's camera paths and of the view's grid open from their commands.
TEST_F(ViewDisplayCommandsTest, TheCameraPathAndGridDialogsOpenForTheView) {
    // The dialogs open under the main window.
    RecordingFacade facade;
    facade.installInLibrary();
    CSrcView& window = openWindow(frame);
    using Commands = ViewDisplayCommands;
    EXPECT_FALSE(window.commandState(Commands::addToCameraPath).enabled) << "no camera path yet";
    // One path with two stops, set on the frame itself, is enough to enable both camera path
    // commands at once; the window need not be reopened.
    AnimationPathRow::cameraPathsOf(frame)->set(
        {{"Tour", {{0, 0, 5, 0, 0, 0, -1, -99.99}, {10, 0, 5, 0, 0, 0, -1, 2}}}});
    EXPECT_TRUE(window.commandState(Commands::addToCameraPath).enabled);
    EXPECT_TRUE(window.commandState(Commands::animateCamera).enabled);
    EXPECT_TRUE(window.commandState(Commands::gridOrientation).enabled);

    ASSERT_TRUE(window.onCommand(Commands::addToCameraPath, false));
    ASSERT_TRUE(window.onCommand(Commands::animateCamera, false));
    ASSERT_TRUE(window.onCommand(Commands::gridOrientation, false));
    // Run twice on purpose: the count of grid dialogs below must still be one.
    ASSERT_TRUE(window.onCommand(Commands::gridOrientation, false));
    int adding = 0, flying = 0, grids = 0;
    // Each match adds one to its counter. In the first two lines the object is compared just for a
    // dialog of the right class, since && stops at a failed cast.
    for (DlgBase* dialog : DlgBase::openDialogs()) {
        adding += dynamic_cast<DlgAddToCameraPath*>(dialog) && dialog->GetGraphObject() == frame;
        flying += dynamic_cast<DlgFlyPath*>(dialog) && dialog->GetGraphObject() == frame;
        grids += dynamic_cast<DlgGridOrientation*>(dialog) != nullptr;
    }
    EXPECT_EQ(adding, 1);
    EXPECT_EQ(flying, 1);
    EXPECT_EQ(grids, 1) << "one grid dialog per view";
    EXPECT_NE(DlgGridOrientation::findFor(*window.view()), nullptr);

    // The camera paths still exist, so it is the planning view that now disables both commands.
    ASSERT_TRUE(window.onCommand(Commands::planningView, false));
    for (unsigned command : {Commands::addToCameraPath, Commands::animateCamera})
        EXPECT_FALSE(window.commandState(command).enabled) << command;
    // The facade is local and ends with this test, so the dialogs are closed here and not left to
    // the fixture. The copy of the list protects the loop from changes made by cancelling.
    for (DlgBase* dialog : std::vector<DlgBase*>(DlgBase::openDialogs()))
        dialog->OnCancel();
    // Carries out the postponed deletions now, while the view and the facade the dialogs may still
    // refer to are alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ViewDisplayCommandsTest, TheStandardViewsAreTheSixKindsInTheirOrder) {
    // The place in this array is the expected kind: 35239 gives 0, 35144 gives 2 and 35179 gives
    // 5. The numbers do not rise with the kinds, so a kind cannot be had by subtracting a base
    // number.
    const unsigned commands[] = {35239, 35238, 35144, 35146, 35145, 35179};
    for (int kind = 0; kind < 6; ++kind)
        EXPECT_EQ(ViewDisplayCommands::standardViewOf(commands[kind]), kind);
    // A command that is no standard view gives -1, which callers can tell from kind 0.
    EXPECT_EQ(ViewDisplayCommands::standardViewOf(ViewDisplayCommands::viewAll), -1);
}

TEST_F(ViewDisplayCommandsTest, TheCameraAsMethodTextInEitherLanguage) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // The camera is not applied here; the text is made from the eye and angles as they are set.
    view.setEye({0, 0, 0});
    view.setAngles({0, 0, 0});
    const std::string path = frame->getPath();
    EXPECT_EQ(ViewDisplayCommands::configureViewText(view, false),
              "F3DconfigureView(makeArray(0.000, 0.000, 0.000), 0.000, 0.000, " + path + ");");
    // The flag changes the method name and nothing else: the numbers, their format and the
    // object's path stay the same.
    EXPECT_EQ(ViewDisplayCommands::configureViewText(view, true),
              "F3DkonfiguriereAnsicht(makeArray(0.000, 0.000, 0.000), 0.000, 0.000, " + path +
                  ");");
    view.setEye({10, -5.25, 3});
    // Angles are held in radians and written in degrees: 0.7853981633974483 becomes 45.000 and
    // -0.2617993877991494 becomes -15.000. The middle angle, 1, must not show up in the text. All
    // numbers get three decimals, so -5.25 reads -5.250.
    view.setAngles({0.7853981633974483, 1, -0.2617993877991494});
    EXPECT_EQ(ViewDisplayCommands::configureViewText(view, false),
              "F3DconfigureView(makeArray(10.000, -5.250, 3.000), 45.000, -15.000, " + path + ");");
}

TEST_F(ViewDisplayCommandsTest, AShownFramesOptionsAreBitsOfItsViewOptions) {
    CSrcView& window = openWindow(frame);
    // Pairs a command with the bit it must flip in the options stored on the frame.
    struct Case {
        unsigned command;
        Options::Bit bit;
    };
    const Case cases[] = {
        {ViewDisplayCommands::showConnections, Options::connectionsVisible},
        {ViewDisplayCommands::showShadows, Options::shadowsVisible},
        {ViewDisplayCommands::showNames, Options::namesVisible},
        {ViewDisplayCommands::showLabels, Options::labelsVisible},
        {ViewDisplayCommands::showGrid, Options::gridVisible},
        {ViewDisplayCommands::showExternalGraphics, Options::externalGraphicsVisible},
    };
    for (const Case& entry : cases) {
        // Adds the command number to a failure message, since the checks in the loop are the same
        // for all entries.
        SCOPED_TRACE(entry.command);
        // Read anew for each entry and compared by change, so the test does not depend on which
        // options a new frame has switched on.
        const bool before = FrameViewOptions::has(frame, entry.bit);
        ASSERT_TRUE(window.onCommand(entry.command, false));
        EXPECT_NE(FrameViewOptions::has(frame, entry.bit), before);
    }
}

TEST_F(ViewDisplayCommandsTest, EveryViewOfTheFrameFollowsItsChangedOptions) {
    CSrcView& window = openWindow(frame);
    // Two windows on the same frame. Commands go to the first, and the second must follow because
    // both views read the frame's options.
    CSrcView& second = openWindow(frame);
    const bool grid = window.view()->gridVisible();
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showGrid, false));
    EXPECT_NE(window.view()->gridVisible(), grid);
    EXPECT_NE(second.view()->gridVisible(), grid);
    // The projection is shared between the views in the same way as the display options.
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::planningView, false));
    EXPECT_EQ(window.view()->projection(), OptView::planning);
    EXPECT_EQ(second.view()->projection(), OptView::planning);
    EXPECT_TRUE(second.commandState(ViewDisplayCommands::planningView).checked);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showNames, false));
    // One run of the toggle ends with the names off, so they had been on before it.
    EXPECT_FALSE(second.view()->showsNames());
}

TEST_F(ViewDisplayCommandsTest, PointCloudsAreOfferedWhereAFrameNamesOne) {
    CSrcView& ofFrame = openWindow(frame);
    CSrcView& ofStation = openWindow(station);
    EXPECT_FALSE(ofFrame.commandState(ViewDisplayCommands::showPointClouds).enabled);
    EXPECT_FALSE(ofStation.commandState(ViewDisplayCommands::showPointClouds).enabled);
    // Naming a cloud is enough to offer the command; the test creates no file of that name. Both
    // windows are already open and must notice the change.
    ObjectSetting<Attr<PointCloudConfigurationData>>(frame,
                                                     Network3D::pointCloudConfigurationAttribute)
        .change([](PointCloudConfigurationData& cloud) { cloud.path = u"hall.e57"; });
    EXPECT_TRUE(ofFrame.commandState(ViewDisplayCommands::showPointClouds).enabled);
    EXPECT_TRUE(ofStation.commandState(ViewDisplayCommands::showPointClouds).enabled)
        << "the station lies in the frame";
    const bool before = FrameViewOptions::has(frame, Options::pointCloudVisible);
    // The option is kept in the frame, next to its other view options.
    ASSERT_TRUE(ofFrame.onCommand(ViewDisplayCommands::showPointClouds, false));
    EXPECT_NE(FrameViewOptions::has(frame, Options::pointCloudVisible), before);
}

TEST_F(ViewDisplayCommandsTest, AFoldersNamesAndLabelsAreTheViewsOwn) {
    // The root is shown here as a folder. Names and labels are therefore read from the view and
    // not through FrameViewOptions.
    CSrcView& window = openWindow(root);
    const bool names = window.view()->showsNames();
    const bool labels = window.view()->showsLabels();
    ASSERT_TRUE(window.commandState(ViewDisplayCommands::showNames).enabled);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showNames, false));
    EXPECT_NE(window.view()->showsNames(), names);
    // Each command must leave the other setting alone, even though both are kept in the same view.
    EXPECT_EQ(window.view()->showsLabels(), labels);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showLabels, false));
    EXPECT_NE(window.view()->showsLabels(), labels);
    // Connections and shadows are a frame's.
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::showConnections).enabled);
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::showShadows).enabled);
}

TEST_F(ViewDisplayCommandsTest, AnObjectThatIsNoFrameGridIsTheViewsOwn) {
    CSrcView& window = openWindow(station);
    OptView& view = *window.view();
    // The grid may start on or off. The test checks that one run flips it, that the checked state
    // agrees, and that a second run restores it.
    const bool before = view.gridVisible();
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showGrid, false));
    EXPECT_NE(view.gridVisible(), before);
    EXPECT_EQ(window.commandState(ViewDisplayCommands::showGrid).checked, !before);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::showGrid, false));
    EXPECT_EQ(view.gridVisible(), before);
}

TEST_F(ViewDisplayCommandsTest, TheCameraRidesOnTheOneSelectedObjectUntilDetached) {
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    // Without a selected object there is nothing to ride on, and without an attachment nothing to
    // detach.
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::attachCamera).enabled);
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::detachCamera).enabled);
    view.selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::attachCamera, false));
    EXPECT_NE(view.cameraAttachment(), nullptr);
    // While the object carries the camera, a command that would move it by itself is not offered.
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::viewAll).enabled)
        << "the camera is carried";
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::detachCamera, false));
    EXPECT_EQ(view.cameraAttachment(), nullptr);
}

// A class frame with content and a frame derived from it.
class InheritedViewOptionsTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        // Created under the root with the fixture's frame as its origin, so both must exist before
        // this call. No option is changed here; the tests start with the instance still
        // inheriting.
        instance = Network3D::createNetworkObject(root, frame, 0);
    }
    // Set in SetUp and not deleted by this class.
    Network3D* instance = nullptr;
};

TEST_F(InheritedViewOptionsTest, AnInheritedOptionChangesInTheClassFrameWithContent) {
    ASSERT_TRUE(FrameViewOptions::isInherited(instance));
    // The toggle is asked of the instance, but while it inherits, the bit is written to the class
    // frame. Both then read true, and the instance must not have gained options of its own on the
    // way.
    FrameViewOptions::toggle(instance, Options::shadowsVisible);
    EXPECT_TRUE(FrameViewOptions::has(frame, Options::shadowsVisible));
    EXPECT_TRUE(FrameViewOptions::has(instance, Options::shadowsVisible));
    EXPECT_TRUE(FrameViewOptions::isInherited(instance));
}

TEST_F(InheritedViewOptionsTest, TheViewsOfAFrameFollowTheClassFramesOptionsItInherits) {
    CSrcView& ofInstance = openWindow(instance);
    CSrcView& ofClass = openWindow(frame);
    ASSERT_TRUE(ofClass.onCommand(ViewDisplayCommands::planningView, false));
    EXPECT_EQ(ofInstance.view()->projection(), OptView::planning);
    // Switched while both are in the planning view. The instance keeps that state as its own, so
    // when the class frame returns to perspective, the instance's view stays behind in planning.
    FrameViewOptions::switchInheritance(instance);
    ASSERT_TRUE(ofClass.onCommand(ViewDisplayCommands::planningView, false));
    EXPECT_EQ(ofClass.view()->projection(), OptView::perspective);
    EXPECT_EQ(ofInstance.view()->projection(), OptView::planning) << "its own options now";
}

TEST_F(InheritedViewOptionsTest, AnOwnOptionChangesOnlyInTheFrame) {
    // Separates the instance first; the same toggle then changes its own bit and leaves the class
    // frame's untouched.
    FrameViewOptions::switchInheritance(instance);
    ASSERT_FALSE(FrameViewOptions::isInherited(instance));
    FrameViewOptions::toggle(instance, Options::shadowsVisible);
    EXPECT_TRUE(FrameViewOptions::has(instance, Options::shadowsVisible));
    EXPECT_FALSE(FrameViewOptions::has(frame, Options::shadowsVisible));
    // Inheriting again brings the class frame's value back into effect: shadows read false,
    // although the instance had switched them on for itself.
    FrameViewOptions::switchInheritance(instance);
    EXPECT_TRUE(FrameViewOptions::isInherited(instance));
    EXPECT_FALSE(FrameViewOptions::has(instance, Options::shadowsVisible));
}

TEST_F(InheritedViewOptionsTest, InheritOptionsIsCheckedWhileTheFrameFollowsItsOrigin) {
    CSrcView& window = openWindow(instance);
    // The pair holds enabled and checked. The command stays enabled after inheritance is switched
    // off, so it can be switched on again.
    EXPECT_EQ(window.commandState(ViewDisplayCommands::inheritOptions),
              (CSrcView::CommandState{true, true}));
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::inheritOptions, false));
    EXPECT_EQ(window.commandState(ViewDisplayCommands::inheritOptions),
              (CSrcView::CommandState{true, false}));
    CSrcView& ofClass = openWindow(frame);
    EXPECT_FALSE(ofClass.commandState(ViewDisplayCommands::inheritOptions).enabled)
        << "no origin of its own";
}

TEST_F(ViewDisplayCommandsTest, AlignToGridPutsTheSelectionOnTheGridOrWithCtrlOntoItsPlane) {
    GridConfigurationData grid = GridConfigurationData::defaults();
    // Two levels with steps of 0.2 and 2.0. Aligning uses the last one; with steps of 0.2, a
    // coordinate of 0.9 could not end at 0.
    grid.lines = {{true, 0, 0.2}, {true, 0, 2.0}};
    static_cast<Attr<GridConfigurationData>*>(
        root->attribute(RootObject::gridConfigurationAttribute))
        ->set(grid);
    // A reference to the live attribute, so the checks below read what the command has written.
    auto& position =
        *static_cast<Attribute_Coordinate*>(station->attribute(GraphObject::positionAttribute));
    position.set({0.9, 4.7, 0.12344});
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    EXPECT_FALSE(window.commandState(ViewDisplayCommands::alignToGrid).enabled);
    view.selectObject(station);
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::alignToGrid, false));
    // With steps of 2, 0.9 is less than half a step and goes to 0, and 4.7 is 2.35 steps and goes
    // to 4. The height is not moved to a step, just rounded to four decimals: 0.12344 becomes
    // 0.1234.
    EXPECT_EQ(position.value(), (DCoordinate3d{0, 4, 0.1234})) << "the last level's steps";
    // The first alignment has overwritten the position, so the start values are needed again for
    // the second.
    position.set({0.9, 4.7, 0.12344});
    // True stands for the Ctrl key: x and y stay unrounded at 0.9 and 4.7, and the height goes to
    // 0, the plane of the grid.
    view.alignSelectionToGrid(true);
    EXPECT_EQ(position.value(), (DCoordinate3d{0.9, 4.7, 0}));
}

} // namespace

namespace {

// A root that never had a grid of its own snaps as the defaults say; each command switches its
// one flag and makes the whole configuration in effect the root's own.
TEST_F(ViewDisplayCommandsTest, TheSnapCommandsSwitchTheirOwnFlagOfTheModelsGrid) {
    using State = CSrcView::CommandState;
    CSrcView& window = openWindow(frame);
    OptView& view = *window.view();
    auto& grid = *static_cast<Attr<GridConfigurationData>*>(
        root->attribute(RootObject::gridConfigurationAttribute));
    grid.set(defaultGridSettings());
    // The stored value counts as not set, so the two states below, both checked, can come from the
    // defaults alone.
    ASSERT_FALSE(grid.value().isSet());
    EXPECT_EQ(window.commandState(ViewDisplayCommands::snapToGrid), (State{true, true}));
    EXPECT_EQ(window.commandState(ViewDisplayCommands::snapToObjects), (State{true, true}));
    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::snapToGrid, false));
    EXPECT_EQ(window.commandState(ViewDisplayCommands::snapToGrid), (State{true, false}));
    EXPECT_EQ(window.commandState(ViewDisplayCommands::snapToObjects), (State{true, true}))
        << "the other flag stays";
    EXPECT_FALSE(view.gridSnapOn());
    // From here on the configuration belongs to the root itself, since a single switched flag
    // cannot be kept without one.
    EXPECT_TRUE(grid.hasFlag(Attribute::owned));
    // Built from the defaults with snapToObjects as the one flag left. Comparing the whole value
    // shows that lines and other settings were carried over, not left empty.
    GridConfigurationData expected = GridConfigurationData::defaults();
    expected.flags = GridConfigurationData::snapToObjects;
    EXPECT_EQ(grid.value(), expected) << "the grid in effect, with the one flag switched";

    ASSERT_TRUE(window.onCommand(ViewDisplayCommands::snapToObjects, false));
    // Both flags are now off. A zero here means switched off, not unset: the commands must not
    // fall back to the defaults, as the next check shows in a new window.
    EXPECT_EQ(grid.value().flags, 0u);
    // Opened on the station after the changes; it reads the same grid because that is kept at the
    // root.
    CSrcView& other = openWindow(station);
    EXPECT_EQ(other.commandState(ViewDisplayCommands::snapToObjects), (State{true, false}))
        << "every view of the model follows";
    // Switches grid snapping on again from the other window, and the first view must see it.
    ASSERT_TRUE(other.onCommand(ViewDisplayCommands::snapToGrid, false));
    EXPECT_TRUE(view.gridSnapOn());
    // After three switched flags the grid lines are still those of the defaults.
    EXPECT_EQ(grid.value().lines, GridConfigurationData::defaults().lines);
}

} // namespace
