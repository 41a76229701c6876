/*
 * Places the cameras of a view by fitting, moving, orbiting, matrices and attachment, and checks
 * where the view then looks from and in which direction. Perspective and planning projection have
 * a camera each, and a call such as fitBox works on the one in use, so tests choose the projection
 * and the angles before they fit. Scene boxes built under the hall give the fits known sizes to
 * work on. An attached camera overrides the view's own eye, which goes on changing underneath and
 * shows again after detaching.
 */
#include "Korvant3D/scene/CameraAttachment.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/OptView.h"
#include "platform/jt/JtDrawStyle.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/VisMetaDataNode.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double cameraTolerance = 1e-5;
// The distance at which a half extent of 1 just fills half the field of view, about 4.01 for 14
// degrees. A face 10 across therefore needs 5 * 4.01, or about 20.05, between itself and the eye.
const double reach = 1 / std::tan(CameraGeometry::halfFieldOfView);

using ViewCameras = CameraViewModel;

// Every corner of the box lies in the view; a box flat across the viewing direction also spans
// the view from edge to edge on one axis and lies in its middle on the other.
void expectFilledBy(const OptView& view, const JtBBox& box, bool flat = true) {
    // Start values beyond any coordinate expected, so that the first corner replaces both.
    double low[2] = {1e300, 1e300};
    double high[2] = {-1e300, -1e300};
    for (int corner = 0; corner < 8; ++corner) {
        // Normalized coordinates run from 0 to 1 across the view on both axes, whatever its size
        // in pixels.
        const std::array<double, 2> at =
            view.worldToNormalized(CameraGeometry::boxCorner(box, corner));
        for (int axis = 0; axis < 2; ++axis) {
            EXPECT_GE(at[axis], -cameraTolerance) << "corner " << corner;
            EXPECT_LE(at[axis], 1 + cameraTolerance) << "corner " << corner;
            low[axis] = std::min(low[axis], at[axis]);
            high[axis] = std::max(high[axis], at[axis]);
        }
    }
    // For a box seen at a slant the projected corners need not touch the edges or lie evenly about
    // the middle, so being inside is all that can be asked.
    if (!flat)
        return;
    const bool acrossX =
        std::abs(low[0]) < cameraTolerance && std::abs(high[0] - 1) < cameraTolerance;
    const bool acrossY =
        std::abs(low[1]) < cameraTolerance && std::abs(high[1] - 1) < cameraTolerance;
    // Which axis fills depends on the shapes of box and view. A box 4 by 1 in a view of 200 by 100
    // fills x and leaves y from 0.25 to 0.75; a box 1 by 3 fills y instead.
    EXPECT_TRUE(acrossX || acrossY) << low[0] << " " << high[0] << " " << low[1] << " " << high[1];
    // Centred on the other axis.
    EXPECT_NEAR(low[0] + high[0], 1, cameraTolerance);
    // The two ends add up to 1 exactly when their middle is 0.5, as with 0.25 and 0.75. The axis
    // that is filled passes as well, with 0 and 1.
    EXPECT_NEAR(low[1] + high[1], 1, cameraTolerance);
}

TEST_F(ViewCameras, ANewViewLooksStraightDownOnTheWholeScene) {
    stationWithBox(hall, "Press", {-1, -1, -1}, {1, 1, 1});
    // Even a view without pixels, and so without a usable aspect ratio, must place its camera.
    OptView* view = openView(0, 0);
    EXPECT_EQ(view->angles(), DCoordinate3d{});
    // A frame's scene reaches at least 10 across: its near face fills the 28 degrees of view.
    expectNear(view->eye(), {0, 0, 5 * reach + 1}, cameraTolerance);
    expectNear(lookFrom(*view), view->eye(), cameraTolerance);
    expectNear(looking(*view), {0, 0, -1}, cameraTolerance);
    EXPECT_FLOAT_EQ(view->perspectiveCamera()->fieldOfView(0), 28.0f);
}

TEST_F(ViewCameras, FittingABoxShowsItWholeInEveryShapeOfViewAndBothProjections) {
    // The flag tells expectFilledBy how much it may ask for: flat is true when the box has no
    // depth along the viewing direction. The slab qualifies because its camera looks along y,
    // where the box stays at 5.
    struct Case {
        const char* name;
        int width, height;
        DCoordinate3d angles;
        JtBBox box;
        bool flat;
    };
    const Case cases[] = {
        {"landscape, wide", 200, 100, {}, {{0, 0, 0}, {4, 1, 0}}, true},
        {"landscape, tall", 200, 100, {}, {{0, 0, 0}, {1, 3, 0}}, true},
        {"portrait, tall", 100, 200, {}, {{0, 0, 0}, {1, 3, 0}}, true},
        {"front view of a slab", 300, 150, {pi / 2, 0, 0}, {{-2, 5, -1}, {2, 5, 1}}, true},
        // Seen at a slant, the nearer face fills the view and the farther one lies inside.
        {"turned view of a block", 160, 120, {0.3, 0, 0.8}, {{1, 1, 0}, {3, 2, 1}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OptView* view = openView(c.width, c.height);
        // The angles go first, because the fit places the eye along the current viewing direction.
        view->setAngles(c.angles);
        view->fitBox(c.box);
        expectFilledBy(*view, c.box, c.flat);
        // The planning view keeps its own camera and fits flat boxes alike.
        if (c.angles == DCoordinate3d{}) {
            // The planning view looks straight down, so the turned cases have no counterpart in
            // it. The unturned boxes are flat in z, which suits the strict form of the check.
            view->setProjection(OptView::planning);
            view->fitBox(c.box);
            expectFilledBy(*view, c.box);
        }
        OptViewList::closeView(view);
    }
}

TEST_F(ViewCameras, ThePlanningViewFitsAboveTheBoxAndTheFirstSwitchFitsTheScene) {
    stationWithBox(hall, "Press", {0, 0, 0}, {4, 2, 3});
    OptView* view = openView(200, 100);
    // A distance of 0 means the planning camera has not been placed yet; the first switch to it
    // makes the fit.
    EXPECT_EQ(view->planningDistance(), 0);
    view->setProjection(OptView::planning);
    EXPECT_EQ(view->viewingPlatform(), view->planningCamera());
    EXPECT_EQ(view->planningCentre(), (DCoordinate2d{2, 1}));
    // The frame's scene reaches 10 on x and y about the box: twice that size above its top.
    EXPECT_DOUBLE_EQ(view->planningDistance(), 2 * 10 + 3);
    expectNear(lookFrom(*view), {2, 1, 23}, cameraTolerance);
    expectNear(looking(*view), {0, 0, -1}, cameraTolerance);
    // The visible height is half the distance, 23 / 2 = 11.5, and the aspect of 200 by 100 makes
    // the visible width 23.
    EXPECT_FLOAT_EQ(view->planningCamera()->height(0), 11.5f);
    EXPECT_FLOAT_EQ(view->planningCamera()->aspect(0), 2.0f);

    // Back and forth again: the planning view keeps its place.
    view->setProjection(OptView::perspective);
    EXPECT_EQ(view->viewingPlatform(), view->perspectiveCamera());
    // Sends the perspective camera far away. If the two projections shared a place, or if each
    // switch fitted anew, the planning centre and distance could be disturbed here.
    view->fitBox({{-50, -50, 0}, {50, 50, 0}});
    view->setProjection(OptView::planning);
    EXPECT_EQ(view->planningCentre(), (DCoordinate2d{2, 1}));
    EXPECT_DOUBLE_EQ(view->planningDistance(), 23);
}

TEST_F(ViewCameras,
       ThePlanningViewDrawsNeitherShadowsNorOutlinesAndBackInPerspectiveTheFramesShadowsReturn) {
    OptView* view = openView(200, 100);
    const JtLightSet* lights = nullptr;
    // The light set hangs among the root's attributes and is found by its class. Its first entry
    // is the light in use, which the loop below watches being exchanged.
    for (int i = 0; i < view->root()->numAttributes(); ++i)
        if (view->root()->attribute(i)->isA(JtLightSet::classType()))
            lights = static_cast<const JtLightSet*>(view->root()->attribute(i));
    ASSERT_NE(lights, nullptr);
    for (const bool frameShadows : {false, true}) {
        SCOPED_TRACE(frameShadows);
        hall->setViewOption(NetworkViewOptions::shadowsVisible, frameShadows);
        // Shadows are turned on by hand in both rounds, so finding them off in the planning view
        // shows that the switch did it. On the way back the frame's option decides and not the
        // earlier state of the light: with the option off they stay off.
        view->sunLight()->setShadowCaster(true);
        view->setWireframe(true);
        view->setProjection(OptView::planning);
        EXPECT_EQ(lights->light(0), view->planningLight());
        EXPECT_FALSE(view->sunLight()->isShadowCaster());
        EXPECT_FALSE(view->isWireframe());
        view->setProjection(OptView::perspective);
        EXPECT_EQ(lights->light(0), view->sunLight());
        EXPECT_EQ(view->sunLight()->isShadowCaster(), frameShadows);
    }
}

TEST_F(ViewCameras, ZoomingToPathsFitsWhatTheyLeadToAndEmptyBoxesLeaveTheCamera) {
    stationWithBox(hall, "Press", {-1, -1, 0}, {1, 1, 0});
    StationaryObject* drill = stationWithBox(hall, "Drill", {10, 20, 0}, {14, 22, 0});
    // The shift by 1 in x has to appear in the fitted box, 11 to 15 instead of 10 to 14, which
    // shows that the fit works in world coordinates.
    setPosition(drill, {1, 0, 0});
    OptView* view = openView(200, 100);

    KvPath toDrill;
    toDrill.append(JtRef<JtNode>(drill->sceneNode()));
    view->fitPaths({&toDrill});
    expectFilledBy(*view, {{11, 20, 0}, {15, 22, 0}});

    // A group without geometry has an empty box.
    auto empty = makeJtRef<JtGroup>();
    drill->sceneNode()->appendChild(empty);
    KvPath toNothing;
    // The path runs through the drill, which has geometry, but ends at the empty group. What
    // counts is the end of the path, so nothing is left to fit and the eye must stay exactly where
    // it was.
    toNothing.append(JtRef<JtNode>(drill->sceneNode()));
    toNothing.append(empty);
    const DCoordinate3d eye = view->eye();
    view->fitPaths({&toNothing});
    EXPECT_EQ(view->eye(), eye);

    // Without paths the whole scene, which reaches from -1 to 1 in height: its top fills the
    // view.
    view->fitPaths({});
    // The box spans both stations, 16 by 23. In a view twice as wide as high the 23 decide, so y
    // is filled and x is centred.
    expectFilledBy(*view, {{-1, -1, 1}, {15, 22, 1}});
}

TEST_F(ViewCameras, MovingTheEyeAndOrbitingAboutAPivotPlaceTheCamera) {
    OptView* view = openView(200, 100);
    // A quarter turn about x raises the downward look to the horizontal, along positive y. From
    // (0, -10, 0) the camera then faces the origin, the later pivot.
    view->setAngles({pi / 2, 0, 0});
    view->setEye({0, -10, 0});
    view->applyCamera();
    expectNear(looking(*view), {0, 1, 0}, cameraTolerance);

    // The shift is in world axes and not in those of the camera: (0, -10, 0) becomes (1, -8, 3)
    // although the camera looks along y. It takes effect without a further applyCamera.
    view->moveEye({1, 2, 3});
    expectNear(lookFrom(*view), {1, -8, 3}, cameraTolerance);
    // Back to the start, since the orbits below count on a distance of 10 from the pivot.
    view->moveEye({-1, -2, -3});

    // A zero turn changes nothing.
    view->orbit({}, {0, 0, 0});
    EXPECT_EQ(view->eye(), (DCoordinate3d{0, -10, 0}));

    // A quarter turn about z brings the camera from the front to the right, at the same
    // distance from the pivot however far its near plane lies.
    view->perspectiveCamera()->setClipDistances(8, 1000);
    view->orbit({0, 0, pi / 2}, {0, 0, 0});
    expectNear(view->angles(), {pi / 2, 0, pi / 2}, cameraTolerance);
    expectNear(view->eye(), {10, 0, 0}, 1e-5);
    expectNear(looking(*view), {-1, 0, 0}, cameraTolerance);
    // The tilt turns about the camera's own horizontal axis. A turn about the world's x axis would
    // leave an eye at (10, 0, 0) where it is, but here it has to rise to (0, 0, 10).
    view->orbit({-pi / 2, 0, 0}, {0, 0, 0});
    expectNear(view->eye(), {0, 0, 10}, 1e-5);
    expectNear(looking(*view), {0, 0, -1}, cameraTolerance);
}

TEST_F(ViewCameras, TheCameraMatrixLooksAlongItsXAxisAndPlacesTheCamera) {
    OptView* view = openView(200, 100);
    view->setEye({1, 2, 3});
    view->setAngles({0.5, 0.25, -1});
    view->applyCamera();
    const Matrix4d matrix = view->getCameraMatrix();
    // A point one unit along the matrix's x axis, less the eye, is the viewing direction.
    const DCoordinate3d ahead = transformed(matrix, {1, 0, 0});
    expectNear({ahead.x - 1, ahead.y - 2, ahead.z - 3}, looking(*view), cameraTolerance);

    // A camera path's matrix: standing at (5, 6, 7) looking along x with z up.
    Matrix4d path;
    // The translation sits in the last row, and the rest stays the identity.
    path(3, 0) = 5;
    path(3, 1) = 6;
    path(3, 2) = 7;
    view->setCameraMatrix(path);
    expectNear(view->eye(), {5, 6, 7}, cameraTolerance);
    expectNear(lookFrom(*view), {5, 6, 7}, cameraTolerance);
    expectNear(looking(*view), {1, 0, 0}, cameraTolerance);
    // The viewing direction alone leaves the roll about it open. Turning the camera's up axis by
    // the angles must give the world's z.
    expectNear(CameraGeometry::rotateByAngles({0, 1, 0}, view->angles()), {0, 0, 1},
               cameraTolerance);

    view->setCameraMatrix(matrix);
    expectNear(view->eye(), {1, 2, 3}, cameraTolerance);
    expectNear(view->getCameraMatrix(), matrix, cameraTolerance);
}

TEST_F(ViewCameras, AnAttachedCameraRidesOnItsObjectUntilItIsDetached) {
    StationaryObject* press = stationWithBox(hall, "Press", {-1, -1, 0}, {1, 1, 1});
    setPosition(press, {3, 4, 5});
    OptView* view = openView(200, 100);
    // Kept for the end of the test: the view's own eye lives on beneath the attachment.
    const DCoordinate3d eye = view->eye();
    view->attachCamera(press);
    ASSERT_NE(view->cameraAttachment(), nullptr);
    // The attachment hangs a child object of its own under the press, and the view looks from that
    // carrier along its x axis.
    GraphObject* carrier = view->cameraAttachment()->carrier();
    ASSERT_NE(carrier, nullptr);
    EXPECT_STREQ(carrier->getName(), "CameraObject");
    EXPECT_EQ(carrier->parent(), press);
    expectNear(lookFrom(*view), {3, 4, 5}, cameraTolerance);
    expectNear(looking(*view), {1, 0, 0}, cameraTolerance);

    // The camera's own moves wait, the object's are followed.
    view->moveEye({0, 0, 100});
    expectNear(lookFrom(*view), {3, 4, 5}, cameraTolerance);
    setPosition(press, {-3, 4, 5});
    // The explicit call follows the moved object without a render pass; further down,
    // renderIfNeeded has to do the same by itself.
    view->updateCameraFromAttachment();
    expectNear(lookFrom(*view), {-3, 4, 5}, cameraTolerance);
    // Every render pass follows the object first.
    setPosition(press, {-3, 8, 5});
    view->setFrameVisible(true);
    view->renderIfNeeded();
    expectNear(lookFrom(*view), {-3, 8, 5}, cameraTolerance);

    view->detachCamera();
    EXPECT_EQ(view->cameraAttachment(), nullptr);
    EXPECT_EQ(childNamed(press, "CameraObject"), nullptr);
    expectNear(lookFrom(*view), {eye.x, eye.y, eye.z + 100}, cameraTolerance);
}

TEST_F(ViewCameras, AnObjectDeletedWhileItCarriesTheCameraEndsTheAttachment) {
    StationaryObject* press = stationWithBox(hall, "Press", {-1, -1, 0}, {1, 1, 1});
    OptView* view = openView(200, 100);
    view->attachCamera(press);
    // Deleting the press takes the carrier with it. The attachment object remains with a null
    // carrier until the next update notices this, ends it and returns to the view's own eye.
    press->deleteObject();
    ASSERT_NE(view->cameraAttachment(), nullptr);
    EXPECT_EQ(view->cameraAttachment()->carrier(), nullptr);
    view->updateCameraFromAttachment();
    EXPECT_EQ(view->cameraAttachment(), nullptr);
    expectNear(lookFrom(*view), view->eye(), cameraTolerance);
}

TEST_F(ViewCameras, AttachingAgainMovesTheCarrierAndClosingTheViewTakesItAway) {
    StationaryObject* press = stationWithBox(hall, "Press", {-1, -1, 0}, {1, 1, 1});
    StationaryObject* drill = stationWithBox(hall, "Drill", {-1, -1, 0}, {1, 1, 1});
    OptView* view = openView(200, 100);
    view->attachCamera(press);
    // There is no detach in between: attaching again must remove the old carrier itself, or the
    // press would keep a stray child.
    view->attachCamera(drill);
    EXPECT_EQ(childNamed(press, "CameraObject"), nullptr);
    EXPECT_NE(childNamed(drill, "CameraObject"), nullptr);
    // The view is gone after this call, so the check that follows goes through the drill.
    OptViewList::closeView(view);
    EXPECT_EQ(childNamed(drill, "CameraObject"), nullptr);
}

} // namespace
