// The facade's 3D windows and cameras: windows opened, found, placed and closed in the main
// window's MDI area, the current view's camera moved, marks taken and scenes drawn off-screen.
#include "Korvant3D/dialogs/CameraMarks.h"
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/scene/CameraAttachment.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "tests/Korvant3D/scene/StatedCoreObject.h"
#include "tests/Korvant3D/shell/RibbonRecorder.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Drives the 3D facade against a shown main window that holds a QMdiArea, and reads the outcome
// from the frames, their views and the stored camera records. SetUp hands the main window to the
// recording shell, and windows opened through the facade then appear in the area, where
// activeFrame() picks the one in front. The view list, the frame list, the current root and the
// camera marks are reached through statics or globals, so they outlive a single fixture object.
// TearDown therefore removes windows and marks before the base fixture takes its own part down.
class Engine3dFacadeWindowsTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        main = std::make_unique<QWidget>();
        area = new QMdiArea(main.get());
        // No layout manages the area, so it keeps this size when the main window is shown.
        area->resize(1208, 708);
        shell.main = main.get();
        main->show();
    }
    // The order matters: the frames go while the area still exists, then main deletes the area as
    // its child, after which the area pointer must not be used. Marks are cleared so that an
    // "Entrance" from one test cannot be found by the next.
    void TearDown() override {
        qDeleteAll(area->subWindowList());
        main.reset();
        CameraMarks::engine().clear();
        ViewWindowTest::TearDown();
    }

    // Null when no window is active or the active one is not a CVx3dFrm, so tests assert on it
    // before relying on the frame.
    CVx3dFrm* activeFrame() const { return dynamic_cast<CVx3dFrm*>(area->activeSubWindow()); }
    // Red before green and blue: the box, lit from aside, is darker than its colour.
    static bool isRedPixel(std::uint32_t colour) {
        // Red sits in the lowest byte and blue in the third, so 0x0000FF is pure red here.
        const std::uint32_t red = colour & 0xFF;
        const std::uint32_t green = (colour >> 8) & 0xFF;
        const std::uint32_t blue = (colour >> 16) & 0xFF;
        // The floor of 40 keeps out nearly black pixels, which could pass the ratios alone: red 3
        // with no green or blue would. With red 41, a green of 13 passes (39) and 14 does not
        // (42).
        return red > 40 && red > 3 * green && red > 3 * blue;
    }

    Vantrix3dAPI& engine = *GetVantrix3dAPI();
    RibbonRecorder shell;
    std::unique_ptr<QWidget> main;
    // Owned by main through Qt's parent link, not by the fixture.
    QMdiArea* area = nullptr;
};

// Fills the list up to 31 directly, so that the one window opened through the engine is the last
// that fits.
TEST_F(Engine3dFacadeWindowsTest, TheThirtySecondViewCanOpenAndThenNoMore) {
    EXPECT_FALSE(engine.hasOpenWindow());
    while (OptViewList::count() < 31)
        OptViewList::createView(rc_, frame);
    // No window was opened through the engine yet, so bare entries in the view list are enough for
    // a true answer.
    EXPECT_TRUE(engine.hasOpenWindow());
    ASSERT_TRUE(engine.canOpenNewWindow());
    engine.openObjectInNewWindow(station);
    EXPECT_EQ(OptViewList::count(), 32);
    EXPECT_FALSE(engine.canOpenNewWindow());
}

// The frame's window is opened in between so that the station's has to come back to the front, and
// minimising it shows that being found also restores it. A third subwindow would mean the search
// had failed.
TEST_F(Engine3dFacadeWindowsTest, AnObjectShownAlreadyComesToTheFrontInsteadOfASecondWindow) {
    engine.openObjectInNewWindow(station);
    CVx3dFrm* ofStation = activeFrame();
    ASSERT_NE(ofStation, nullptr);
    engine.openObjectInNewWindow(frame);
    ASSERT_NE(activeFrame(), ofStation);
    ofStation->showMinimized();
    engine.openObjectInNewWindow(station);
    EXPECT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(activeFrame(), ofStation);
    EXPECT_FALSE(ofStation->isMinimized());
}

// A null object stands for the model's root. The default angles are 45 and -15 degrees, compared
// here in radians as pi/4 and -pi/12.
TEST_F(Engine3dFacadeWindowsTest, ANewWindowLooksAtTheWholeSceneFromTheDefaultAnglesNullAtTheRoot) {
    engine.openObjectInNewWindow(nullptr);
    ASSERT_NE(activeFrame(), nullptr);
    const OptView& view = *activeFrame()->optView();
    EXPECT_EQ(view.object(), root);
    EXPECT_NEAR(view.angles().x, M_PI / 4, 1e-12);
    EXPECT_EQ(view.angles().y, 0);
    EXPECT_NEAR(view.angles().z, -M_PI / 12, 1e-12);
}

TEST_F(Engine3dFacadeWindowsTest,
       BesideAMaximisedWindowANewOneOpensMaximisedAndRestoresToTheDefault) {
    engine.openObjectInNewWindow(frame);
    activeFrame()->showMaximized();
    engine.openObjectInNewWindow(station);
    CVx3dFrm* opened = activeFrame();
    ASSERT_EQ(opened->optView()->object(), station);
    EXPECT_TRUE(opened->isMaximized());
    // The normal rectangle has to be set even though the window opens maximised, or restoring it
    // would give some other size.
    opened->showNormal();
    EXPECT_EQ(opened->geometry(), CVx3dFrm::defaultRestoredRect);
}

TEST_F(Engine3dFacadeWindowsTest, ListedObjectsAreSelectedInTheFoundOrANewWindow) {
    engine.openObjectInNewWindow(frame, {station}, false);
    ASSERT_EQ(area->subWindowList().size(), 1);
    CVx3dFrm* ofFrame = activeFrame();
    EXPECT_EQ(ofFrame->optView()->object(), frame);
    EXPECT_TRUE(ofFrame->optView()->isObjectSelected(station));
    engine.openObjectInNewWindow(station);
    // Without this the selection made by the first call would still be there, and the check after
    // the second call would prove nothing.
    ofFrame->optView()->clearSelection();
    engine.openObjectInNewWindow(frame, {station}, true);
    EXPECT_EQ(area->subWindowList().size(), 2) << "the frame's window is found";
    EXPECT_EQ(activeFrame(), ofFrame);
    EXPECT_TRUE(ofFrame->optView()->isObjectSelected(station));
    ofFrame->optView()->clearSelection();
}

// Records hold edges as top, left, bottom, right, while QRect takes x, y, width, height: 30, 40,
// 330, 440 becomes {40, 30, 400, 300}. A position past the right or bottom edge wraps by the
// area's size less 8, so 3000 % 1200 gives 600 and 1500 % 700 gives 100. Too far left, the window
// moves until half its width shows: -505 / 2 is -252. A top of -12 is still kept, but -13 becomes
// 0. Width and height never change in these cases.
TEST_F(Engine3dFacadeWindowsTest, AStoredRectangleIsMovedIntoTheClientArea) {
    struct Case {
        const char* what;
        std::int32_t top, left, bottom, right;
        QRect placed;
    };
    const Case cases[] = {
        {"none stored", 0, 0, 0, 0, CVx3dFrm::defaultRestoredRect},
        {"right of the area", 20, 3000, 420, 3600, {600, 20, 600, 400}},
        {"inside the area", 30, 40, 330, 440, {40, 30, 400, 300}},
        {"left of the area", 30, -500, 330, 5, {-252, 30, 505, 300}},
        {"above the area", -13, 40, 287, 440, {40, 0, 400, 300}},
        {"just above the area", -12, 40, 288, 440, {40, -12, 400, 300}},
        {"below the area", 1500, 40, 1800, 440, {40, 1500 % 700, 400, 300}},
    };
    for (const Case& c : cases) {
        CameraData record;
        record.windowTop = c.top;
        record.windowLeft = c.left;
        record.windowBottom = c.bottom;
        record.windowRight = c.right;
        EXPECT_EQ(CVx3dFrm::storedPlacement(record, {1208, 708}), c.placed) << c.what;
    }
    // Less 8, this area leaves 0 in both directions, which cannot serve as a divisor, so the
    // stored position must come through unchanged.
    CameraData record;
    record.windowTop = 20;
    record.windowLeft = 3000;
    record.windowBottom = 420;
    record.windowRight = 3600;
    EXPECT_EQ(CVx3dFrm::storedPlacement(record, {8, 8}), QRect(3000, 20, 600, 400))
        << "an area without room moves nothing";
}

TEST_F(Engine3dFacadeWindowsTest, AStoredWindowOpensInItsShowStateWithItsCamera) {
    struct Case {
        std::int32_t mode;
        bool maximised, minimised;
    };
    // The low four bits carry the show state: 0x12 & 0xF is 2, maximised; 1 is minimised and 3
    // opens as a normal window.
    for (const Case& c : {Case{0x12, true, false}, Case{1, false, true}, Case{3, false, false}}) {
        CameraData record;
        record.windowMode = c.mode;
        record.position = {1, 2, 30};
        record.windowTop = 20;
        record.windowLeft = 3000;
        record.windowBottom = 420;
        record.windowRight = 3600;
        CVx3dFrm* opened = CVx3dFrm::openStored(station, record);
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->isMaximized(), c.maximised) << c.mode;
        EXPECT_EQ(opened->isMinimized(), c.minimised) << c.mode;
        EXPECT_EQ(opened->optView()->object(), station);
        // Only a normal window shows the stored rectangle as its geometry. The expected value is
        // computed from the viewport's size, which is what the frame must be placed by.
        if (!c.maximised && !c.minimised) {
            EXPECT_EQ(opened->geometry(),
                      CVx3dFrm::storedPlacement(record, area->viewport()->size()));
        }
        // Deleted at once, so each case starts without a window left by the one before.
        delete opened;
    }
}

// The first record lay on top when the model was saved; it comes to the top again.
TEST_F(Engine3dFacadeWindowsTest, TheModelsStoredWindowsOpenAgainInTheirStacking) {
    CameraData onStation;
    onStation.scenePath = "Line.Press";
    onStation.zOrder = 1;
    CameraData onFrame;
    onFrame.scenePath = "Line";
    onFrame.zOrder = 0;
    // The attribute is filled directly, as though the records had come with the model;
    // openModelViews() then finds the objects by their scene paths.
    static_cast<AttrCameraDataArray*>(root->attribute(RootObject::lastViewpointAttribute))
        ->setQuietly({onFrame, onStation});
    engine.openModelViews();
    ASSERT_EQ(area->subWindowList().size(), 2);
    EXPECT_EQ(activeFrame()->optView()->object(), frame);
    // subWindowList() goes by creation order unless told otherwise, so the station's window was
    // added last and yet the frame's is active. The stacking thus has to be set apart from the
    // order of opening.
    EXPECT_EQ(static_cast<CVx3dFrm*>(area->subWindowList().back())->optView()->object(), station);
}

// Before the model is saved every open window is stored, and the next open brings it back.
TEST_F(Engine3dFacadeWindowsTest, TheOpenWindowsAreStoredForTheNextOpenAsTheyAre) {
    CameraData onStation;
    onStation.position = {1, 2, 30};
    onStation.windowTop = 20;
    onStation.windowLeft = 40;
    onStation.windowBottom = 320;
    onStation.windowRight = 440;
    CVx3dFrm* stationFrame = CVx3dFrm::openStored(station, onStation);
    ASSERT_NE(stationFrame, nullptr);
    const QRect stationRect = stationFrame->geometry();
    CameraData maximised;
    maximised.windowMode = 2;
    ASSERT_NE(CVx3dFrm::openStored(frame, maximised), nullptr);

    CVx3dFrm::storeOpenWindows(*root);
    const std::vector<CameraData> records =
        static_cast<AttrCameraDataArray*>(root->attribute(RootObject::lastViewpointAttribute))
            ->value();
    ASSERT_EQ(records.size(), 2u);
    // The order of the stored records is not assumed: the station's is found by its path and the
    // other is taken as the frame's, whose path is then checked.
    const CameraData& savedStation = records[0].scenePath == "Line.Press" ? records[0] : records[1];
    const CameraData& savedFrame = &savedStation == &records[0] ? records[1] : records[0];
    EXPECT_EQ(savedFrame.scenePath, "Line");
    EXPECT_EQ(savedFrame.windowMode & 0xF, 2) << "maximised";
    EXPECT_EQ(savedFrame.zOrder, 0) << "in front";
    EXPECT_EQ(savedStation.windowMode & 0xF, 0);
    // The station's window was opened first and so lies behind the frame's, which has 0.
    EXPECT_EQ(savedStation.zOrder, 1);
    // The stored right and bottom lie one past the last pixel, while QRect built from two points
    // includes both corners, hence the - 1.
    EXPECT_EQ(QRect(QPoint(savedStation.windowLeft, savedStation.windowTop),
                    QPoint(savedStation.windowRight - 1, savedStation.windowBottom - 1)),
              stationRect);

    // With the windows gone, whatever opens next can come only from the records just stored in the
    // root.
    qDeleteAll(area->subWindowList());
    engine.openModelViews();
    ASSERT_EQ(area->subWindowList().size(), 2);
    ASSERT_NE(activeFrame(), nullptr);
    EXPECT_EQ(activeFrame()->optView()->object(), frame);
    EXPECT_TRUE(activeFrame()->isMaximized());
}

TEST_F(Engine3dFacadeWindowsTest, ClosingAnObjectsWindowsLeavesTheOthersOpen) {
    StatedCoreObject core(0);
    station->linkCoreObject(&core, false);
    engine.openObjectInNewWindow(station);
    engine.openObjectInNewWindow(frame);
    // Opens a second window on the station without looking for the existing one, so closeWindow()
    // has two frames to close for one object.
    CVx3dFrm::openInMainWindow(station);
    ASSERT_EQ(CVx3dFrm::frames().size(), 3u);
    engine.closeWindow(&core);
    // Closed frames are deleted later by a posted event, and no event loop runs here, so the
    // deletion has to be carried out before counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(CVx3dFrm::frames().size(), 1u);
    EXPECT_EQ(CVx3dFrm::frames().front()->optView()->object(), frame);
    engine.closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(CVx3dFrm::frames().empty());
    EXPECT_FALSE(engine.hasOpenWindow());
    // The core object is local to the test, so the link must be undone before it goes out of
    // scope.
    station->unlinkCoreObject();
}

// The model's 3D side goes with the windows that show it, not before them.
TEST_F(Engine3dFacadeWindowsTest, Closing3DClosesTheWindowsBeforeTheObjectsTheyShowGo) {
    engine.openObjectInNewWindow(station);
    engine.openObjectInNewWindow(frame);
    ASSERT_EQ(CVx3dFrm::frames().size(), 2u);
    ASSERT_EQ(currentRoot, root);
    // No posted deletions are run after this call: the frames, views and subwindows must already
    // be gone when it returns.
    engine.close3D();
    EXPECT_EQ(currentRoot, nullptr);
    EXPECT_TRUE(CVx3dFrm::frames().empty());
    EXPECT_TRUE(OptViewList::views().empty());
    EXPECT_TRUE(area->subWindowList().empty());
}

TEST_F(Engine3dFacadeWindowsTest, TheCurrentViewsCameraIsPlacedCarriedAndSetToAMark) {
    // There is no view yet, and no mark either; these three calls must simply come back without
    // effect.
    engine.configureView({1, 2, 3}, 45, -15, nullptr);
    engine.attachCameraInActiveView(station);
    engine.selectCameraMark("Entrance");
    engine.openObjectInNewWindow(frame);
    OptView& view = *activeFrame()->optView();
    // Angles are given in degrees and kept in radians: 90 becomes pi/2 and -30 becomes -pi/6. The
    // last argument also switches the view to the station.
    engine.configureView({1, 2, 30}, 90, -30, station);
    EXPECT_EQ(view.object(), station);
    EXPECT_EQ(view.eye(), (DCoordinate3d{1, 2, 30}));
    EXPECT_NEAR(view.angles().x, M_PI / 2, 1e-12);
    EXPECT_NEAR(view.angles().z, -M_PI / 6, 1e-12);

    // The mark takes the current view's camera, here at height 30. Moving to height 10 afterwards
    // lets the return to the mark be seen.
    ASSERT_TRUE(CameraMarks::engine().addMark("Entrance"));
    engine.configureView({50, 0, 10}, 0, 0, nullptr);
    engine.selectCameraMark("entrance");
    EXPECT_EQ(view.eye(), (DCoordinate3d{50, 0, 10})) << "names compare byte for byte";
    engine.selectCameraMark("Entrance");
    EXPECT_NEAR(view.eye().z, 30, 1e-9);

    engine.attachCameraInActiveView(station);
    ASSERT_NE(view.cameraAttachment(), nullptr);
    EXPECT_NE(view.cameraAttachment()->carrier(), nullptr);
    engine.detachCameraInActiveView();
    EXPECT_EQ(view.cameraAttachment(), nullptr);
}

TEST_F(Engine3dFacadeWindowsTest, ASceneIsDrawnOffScreenFromTheDefaultViewOrTheGivenOne) {
    OptView* current = openWindow(frame).view();
    const int views = OptViewList::count();
    // Rendering is switched off to show that the picture is drawn all the same and that the call
    // leaves the switch off.
    engine.disableRenderingIn3DViews();
    std::unique_ptr<IconBitmap> whole = engine.getSceneBitmap(frame, side, side, nullptr, nullptr);
    EXPECT_FALSE(OptViewList::renderingEnabled()) << "the switch is as it was";
    engine.reenableRenderingIn3DViews();
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->width(), side);
    EXPECT_EQ(whole->height(), side);
    EXPECT_TRUE(isRedPixel(whole->pixel(side / 2, side / 2))) << "the box in the middle";
    EXPECT_FALSE(isRedPixel(whole->pixel(1, 1)));
    EXPECT_EQ(OptViewList::count(), views) << "the picture's view is gone";
    EXPECT_EQ(OptViewList::currentView(), current);

    const DCoordinate3d above{0, 0, 15};
    const DCoordinate3d aside{40, 0, 15};
    // All angles zero look straight down, so from x 0 the box is in the middle of the picture,
    // while from x 40 the camera looks past it.
    const DCoordinate3d down{0, 0, 0};
    std::unique_ptr<IconBitmap> fromAbove = engine.getSceneBitmap(frame, side, side, &above, &down);
    ASSERT_NE(fromAbove, nullptr);
    EXPECT_TRUE(isRedPixel(fromAbove->pixel(side / 2, side / 2)));
    std::unique_ptr<IconBitmap> fromAside = engine.getSceneBitmap(frame, side, side, &aside, &down);
    ASSERT_NE(fromAside, nullptr);
    EXPECT_FALSE(isRedPixel(fromAside->pixel(side / 2, side / 2)));

    // No object, or a width of zero, gives no bitmap rather than an empty one.
    EXPECT_EQ(engine.getSceneBitmap(nullptr, side, side, nullptr, nullptr), nullptr);
    EXPECT_EQ(engine.getSceneBitmap(frame, 0, side, nullptr, nullptr), nullptr);
}

} // namespace
