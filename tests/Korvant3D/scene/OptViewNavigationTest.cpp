/*
 * Checks how the camera of a view orbits, pans and zooms in the perspective and the planning
 * projection, and how controller input and the standard views drive it. The tests frame a box or a
 * scene, read the eye, the angles or the pixel size, make one move and compare the result with
 * their own arithmetic or with a second view moved by the matching call. Pixel sizes, spans and
 * points under the cursor must be read before the move, because the move changes them. Cursor
 * heights given to the zoom calls count from the bottom of the view, whereas worldToPixel and
 * cursorOnPlane count from the top, so two helpers convert between them.
 */
#include "Korvant3D/scene/InteractionBase.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>

namespace {

using namespace VectorArithmetic;

constexpr double pi = std::numbers::pi;
// For values read back through the camera or a projection. Results that follow from plain
// arithmetic are held to 1e-9 or closer.
constexpr double navigationTolerance = 1e-4;
// Flat on the ground, z = 0, which is also the plane the planning tests measure on.
const JtBBox plate{{0, 0, 0}, {4, 1, 0}};

std::int64_t nowTicks() {
    return std::chrono::steady_clock::now().time_since_epoch().count();
}

// Provides the two starting views and a pair of opposite conversions, from world point to pixel
// and from pixel to a point on a plane. Both use heights from the bottom, as the zoom calls do.
class ViewNavigation : public CameraViewModel {
protected:
    // A view of 200 by 100 pixels on a press, looking down at a slant.
    OptView* slantedView() {
        stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
        OptView* view = openView(200, 100);
        view->setAngles({0.6, 0, 0.4});
        view->applyCamera();
        view->fitBox(view->getSceneBox());
        return view;
    }
    OptView* planningView() {
        stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
        OptView* view = openView(200, 100);
        // The projection is switched before the fit, so that it is the planning camera that frames
        // the plate.
        view->setProjection(OptView::planning);
        view->fitBox(plate);
        return view;
    }
    // The pixel (y from the bottom) that a world point shows at.
    static std::array<int, 2> screenPoint(const OptView& view, const DCoordinate3d& point) {
        const std::array<std::int32_t, 2> pixel = view.worldToPixel(point);
        // In a view 100 high, a point 30 pixels from the top is returned at 70.
        return {pixel[0], view.height() - pixel[1]};
    }
    static DCoordinate3d underCursor(const OptView& view, int x, int y, const ViewPlane& plane) {
        DCoordinate3d point;
        // A miss fails the test but does not stop it; the caller then goes on with whatever the
        // point holds.
        EXPECT_TRUE(view.cursorOnPlane(x, view.height() - y, plane, point));
        return point;
    }
};

TEST_F(ViewNavigation, TheGroundReferencePlaneStandsUprightOnlyWhileTheCameraLooksAcross) {
    struct Case {
        DCoordinate3d angles;
        DCoordinate3d normal;
    };
    // Straight across is an x angle of pi / 2, about 1.571. 1.2 is 0.37 short of it and keeps the
    // flat ground, while 1.4 is only 0.17 short and stands the plane up. The normal does not flip
    // with the camera: looking along y and against it give the same (0, 1, 0).
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, -1}},
        {{1.2, 0, 0.3}, {0, 0, -1}},       // more than a quarter radian short of across
        {{pi / 2, 0, 0}, {0, 1, 0}},       // looking along y
        {{1.4, 0, 0}, {0, 1, 0}},          // within a quarter radian
        {{-pi / 2, 0, 0}, {0, 1, 0}},      // the other way round counts too
        {{3 * pi / 2, 0, 0}, {0, 1, 0}},   // and a turn and a half
        {{pi / 2, 0, pi / 2}, {-1, 0, 0}}, // looking along -x: the plane turns with z
        {{0, pi / 2, 0}, {-1, 0, 0}},      // about y
        {{0.1, 0, pi / 2}, {0, 0, -1}},    // z alone does not stand the plane up
    };
    OptView* view = openView(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angles.x << " " << c.angles.y << " " << c.angles.z);
        view->setAngles(c.angles);
        const ViewPlane plane = view->getGroundReferencePlane();
        expectNear(plane.normal, c.normal, navigationTolerance);
        EXPECT_EQ(plane.offset, 0);
    }
}

TEST_F(ViewNavigation, TheOrbitPointLiesOnTheGroundAndOnTheUprightPlaneWhenLookingAcross) {
    OptView* view = openView(200, 100);
    // From here the view runs parallel to the ground and would never meet it, so the upright plane
    // has to supply the point. The ray keeps the eye's x of 1 and z of 3.
    view->setEye({1, -20, 3});
    view->setAngles({pi / 2, 0, 0});
    view->applyCamera();
    // The middle of the view looks along y onto the plane y = 0.
    expectNear(view->getOrbitPoint(100, 50), {1, 0, 3}, navigationTolerance);
    // Straight down from a height of 20 the ground is met directly below the eye. The new eye and
    // angles are applied to the camera before the point is asked for.
    view->setEye({1, 2, 20});
    view->setAngles({});
    view->applyCamera();
    expectNear(view->getOrbitPoint(100, 50), {1, 2, 0}, navigationTolerance);
}

TEST_F(ViewNavigation, OrbitingTurnsAHundredthRadianPerUnitAboutThePivotAndKeepsItsDistance) {
    OptView* view = slantedView();
    const DCoordinate3d pivot{0.5, 0.5, 0};
    const DCoordinate3d angles = view->angles();
    const DCoordinate3d eye = view->eye();
    // A turn by nothing must leave the eye exactly as it was, hence the comparison without a
    // tolerance.
    view->orbitCamera(pivot, 0, 0);
    EXPECT_EQ(view->eye(), eye);
    // The first amount turns about z and the second, with its sign reversed, about x: 10 gives
    // +0.1 and 20 gives -0.2. The y angle is not touched.
    view->orbitCamera(pivot, 10, 20);
    expectNear(view->angles(), {angles.x - 0.2, angles.y, angles.z + 0.1}, 1e-12);
    EXPECT_NEAR(length(minus(view->eye(), pivot)), length(minus(eye, pivot)), navigationTolerance);
    // The test does not call applyCamera here: orbiting has to bring the scene's camera along
    // itself.
    expectNear(lookFrom(*view), view->eye(), navigationTolerance);
}

TEST_F(ViewNavigation, APerspectivePanMovesTheEyeAcrossTheViewByThePixelSize) {
    OptView* view = slantedView();
    const double pixel = view->perspectivePixelSizeAt();
    ASSERT_GT(pixel, 0);
    const DCoordinate3d eye = view->eye();
    // The move is 10 and -4 pixel sizes along the view's own right and up directions. Rotating it
    // by the camera angles gives the move in the world.
    view->panPerspective(10, -4);
    expectNear(
        view->eye(),
        plus(eye, CameraGeometry::rotateByAngles({10 * pixel, -4 * pixel, 0}, view->angles())),
        1e-9);
    expectNear(lookFrom(*view), view->eye(), navigationTolerance);
    // Too small a move is none.
    const DCoordinate3d panned = view->eye();
    // Dividing by the pixel size makes this a move of 1e-7 in world units, whatever the scale of
    // the view.
    view->panPerspective(1e-7 / pixel, 0);
    EXPECT_EQ(view->eye(), panned);
}

TEST_F(ViewNavigation, AWheelZoomKeepsThePointUnderTheCursorWhereItIs) {
    OptView* view = slantedView();
    struct Case {
        int x, y;
        double amount;
    };
    // A notch each way, with Shift, with Ctrl.
    const Case cases[] = {{150, 30, 120}, {40, 80, -120}, {20, 10, 12}, {100, 50, 1200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // Taken afresh for each case, because the zoom before it has moved the eye.
        const ViewPlane plane = view->getOrbitPlane();
        const DCoordinate3d point = underCursor(*view, c.x, c.y, plane);
        const double distance = length(minus(point, view->eye()));
        // A notch of 120 gives 15 times the root of the pixel size, 12 a tenth of that and 1200
        // ten times as much. It is worked out before the zoom, which changes the pixel size.
        const double step = std::sqrt(view->perspectivePixelSizeAt()) * 0.125 * c.amount;
        const DCoordinate3d eye = view->eye();
        view->zoomPerspective(c.x, c.y, c.amount);
        const std::array<int, 2> at = screenPoint(*view, point);
        // worldToPixel gives whole pixels, so a point that has stayed in place can still come out
        // one pixel off.
        EXPECT_NEAR(at[0], c.x, 1);
        EXPECT_NEAR(at[1], c.y, 1);
        // Ahead along the view direction by the step, the rest across it.
        EXPECT_NEAR(
            dot(minus(view->eye(), eye), CameraGeometry::viewDirectionFor(view->angles(), 1)), step,
            navigationTolerance);
        // A positive amount comes closer to the point and a negative one backs away from it.
        EXPECT_EQ(length(minus(point, view->eye())) < distance, c.amount > 0);
    }
    const DCoordinate3d eye = view->eye();
    view->zoomPerspective(100, 50, 0);
    EXPECT_EQ(view->eye(), eye);
}

TEST_F(ViewNavigation, ZoomingAndTurningRemeasureThePixelSizeAndPanningDoesNot) {
    OptView* view = slantedView();
    // The measured size is kept between calls. This test follows which moves measure it again and
    // which leave the kept value alone.
    const double before = view->perspectivePixelSizeAt();
    view->zoomPerspective(100, 50, 600);
    const double zoomed = view->perspectivePixelSizeAt();
    EXPECT_LT(zoomed, before);
    view->panPerspective(30, 0);
    EXPECT_EQ(view->perspectivePixelSizeAt(), zoomed);
    // Set back from outside, the size measured stays until a turn forgets it.
    view->setEye(plus(view->eye(), CameraGeometry::viewDirectionFor(view->angles(), -30)));
    view->applyCamera();
    EXPECT_EQ(view->perspectivePixelSizeAt(), zoomed);
    // The eye now stands 30 further back, so the size measured afresh is larger. The smallest turn
    // is enough to drop the kept value.
    view->orbitCamera(view->getOrbitPoint(100, 50), 1, 0);
    EXPECT_GT(view->perspectivePixelSizeAt(), zoomed);
}

TEST_F(ViewNavigation, ATouchZoomComesCloserByTheWidthOfAHundredPixelsAndKeepsTheCursorPoint) {
    stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
    OptView* view = openView(200, 100);
    view->fitBox(plate);
    const ViewPlane plane = view->getOrbitPlane();
    // The distance on the orbit plane between the points under pixels 50 and 150, that is, the
    // width of a hundred pixels.
    const double span =
        length(minus(underCursor(*view, 150, 50, plane), underCursor(*view, 50, 50, plane)));
    const DCoordinate3d point = underCursor(*view, 160, 70, plane);
    const double height = view->eye().z;
    // The step is five times the span times what the factor has above 1: 1.1 gives 5 * 0.1, half a
    // span. The cursor is off the middle, so the eye must also shift sideways to keep the point in
    // place.
    view->zoomPerspectiveByFactor(160, 70, 1.1);
    // Looking straight down, the eye comes down by five spans per tenth of the factor.
    EXPECT_NEAR(view->eye().z, height - span * 5 * 0.1, navigationTolerance);
    const std::array<int, 2> at = screenPoint(*view, point);
    EXPECT_NEAR(at[0], 160, 1);
    EXPECT_NEAR(at[1], 70, 1);
    const DCoordinate3d eye = view->eye();
    // A factor this close to 1 counts as no zoom and leaves the eye exactly where it was.
    view->zoomPerspectiveByFactor(160, 70, 1 + 1e-7);
    EXPECT_EQ(view->eye(), eye);
}

TEST_F(ViewNavigation, APlanningPanMovesTheCentreByThePixelSize) {
    OptView* view = planningView();
    const double pixel = view->planningPixelSizeAt();
    ASSERT_GT(pixel, 0);
    const DCoordinate2d centre = view->planningCentre();
    // The amounts are pixels: the centre moves by 20 pixel sizes in x and by -10 in y. The
    // distance to the plane stays, and with it the pixel size checked at the end.
    view->panPlanning(20, -10);
    EXPECT_NEAR(view->planningCentre().x, centre.x + 20 * pixel, 1e-12);
    EXPECT_NEAR(view->planningCentre().y, centre.y - 10 * pixel, 1e-12);
    EXPECT_NEAR(lookFrom(*view).x, view->planningCentre().x, navigationTolerance);
    EXPECT_EQ(view->planningPixelSizeAt(), pixel);
}

TEST_F(ViewNavigation, APlanningZoomKeepsTheGridPointUnderTheCursorAndNeverReachesThePlane) {
    OptView* view = planningView();
    // The ground, z = 0, seen from above. The points under the cursor before and after the zoom
    // are compared on it.
    const ViewPlane ground{{0, 0, -1}, 0};
    const double distance = view->planningDistance();
    const DCoordinate3d point = underCursor(*view, 170, 20, ground);
    view->zoomPlanning(170, 20, 120);
    // An amount of 120 makes the step 0.72 times the root of the distance, so at a distance of 9
    // the camera would come 2.16 closer.
    EXPECT_NEAR(view->planningDistance(), distance - std::sqrt(distance) * 120 * 0.006, 1e-9);
    expectNear(underCursor(*view, 170, 20, ground), point, navigationTolerance);
    // However far it zooms in, the camera stays above the plane.
    for (const double amount : {1e6, 1e9}) {
        view->zoomPlanning(100, 50, amount);
        // Both steps would go far beyond the plane. The distance stops at exactly the least value,
        // the second time starting from there already.
        EXPECT_EQ(view->planningDistance(), CameraGeometry::leastPlanningDistance);
    }
    // Below a distance of 1 the step is the distance itself.
    view->zoomPlanning(100, 50, -1000);
    // Starting from the least distance of 1e-9, the step is 1e-9 * 6, which gives 7e-9. With the
    // root of the distance instead, the camera would jump back by about 0.0002.
    EXPECT_NEAR(view->planningDistance(), 1e-9 + 1e-9 * 1000 * 0.006, 1e-18);
}

TEST_F(ViewNavigation, APlanningTouchZoomStepsByTheWidthOfAHundredPixels) {
    OptView* view = planningView();
    const ViewPlane ground{{0, 0, -1}, 0};
    const double span =
        length(minus(underCursor(*view, 150, 50, ground), underCursor(*view, 50, 50, ground)));
    const double distance = view->planningDistance();
    const DCoordinate3d point = underCursor(*view, 30, 80, ground);
    view->zoomPlanningByFactor(30, 80, 1.02);
    // The same rule as for the perspective touch zoom, applied to the planning distance: 1.02
    // gives 5 * 0.02, a tenth of the span.
    EXPECT_NEAR(view->planningDistance(), distance - span * 5 * 0.02, 1e-9);
    expectNear(underCursor(*view, 30, 80, ground), point, navigationTolerance);
    // The factor counts at most fivefold.
    view->zoomPlanningByFactor(30, 80, 100);
    // Even with the factor limited, the step is longer than the distance left, so the least
    // distance stops it.
    EXPECT_EQ(view->planningDistance(), CameraGeometry::leastPlanningDistance);
}

TEST_F(ViewNavigation, TheControllerPansZoomsAndTurnsLikeTheMouseAndIgnoresItsYRotation) {
    stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
    // Both views start from the same camera and cursor. Each controller input to one is matched by
    // the mouse call on the other, so they stay in step and every check builds on the ones before
    // it.
    OptView* moved = openView(200, 100);
    OptView* twin = openView(200, 100);
    for (OptView* view : {moved, twin}) {
        view->setAngles({0.6, 0, 0.4});
        view->fitBox(view->getSceneBox());
        view->setCursorPosition(120, 40);
    }
    const DCoordinate3d eye = moved->eye();
    // The fifth value is the turn about y. Even 500 of it changes neither the eye nor the angles.
    moved->applyMultiAxisInput({0, 0, 0, 0, 500, 0}, nowTicks());
    EXPECT_EQ(moved->eye(), eye);
    EXPECT_EQ(moved->angles(), twin->angles());

    moved->applyMultiAxisInput({10, 0, -5, 0, 0, 0}, nowTicks());
    // The first and third values pan by 0.02 each per unit, the first with its sign reversed: 10
    // and -5 become -0.2 and -0.1 pixels.
    twin->panPerspective(10 * -0.02, -5 * 0.02);
    expectNear(moved->eye(), twin->eye(), 1e-9);

    // The zoom is an eighth, rounded down.
    moved->applyMultiAxisInput({0, -9, 0, 0, 0, 0}, nowTicks());
    // -9 / 8 is -1.125, which rounds down to -2 and not towards zero to -1. The zoom goes to the
    // cursor position set at the start.
    twin->zoomPerspective(120, 40, -2);
    expectNear(moved->eye(), twin->eye(), 1e-9);

    moved->applyMultiAxisInput({0, 0, 0, 30, 0, -20}, nowTicks());
    // The sixth value turns about z and the fourth about x, around the orbit point under the
    // cursor. -20 and 30 become -0.4 and 0.6 units of orbitCamera, which at a hundredth radian
    // each change z by -0.004 and x by -0.006.
    twin->orbitCamera(twin->getOrbitPoint(120, 40), -20 * 0.02, 30 * 0.02);
    expectNear(moved->angles(), twin->angles(), 1e-12);
    expectNear(moved->eye(), twin->eye(), 1e-9);
}

TEST_F(ViewNavigation, TheStandardViewsTurnTheCameraAndFitTheScene) {
    stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
    OptView* view = openView(200, 100);
    struct Case {
        std::int32_t kind;
        DCoordinate3d angles;
        DCoordinate3d looking;
    };
    const Case cases[] = {
        {OptView::rightView, {pi / 2, 0, pi / 2}, {-1, 0, 0}},
        {OptView::backView, {pi / 2, 0, pi}, {0, -1, 0}},
        {OptView::topView, {0, 0, 0}, {0, 0, -1}},
        {OptView::leftView, {pi / 2, 0, -pi / 2}, {1, 0, 0}},
        {OptView::frontView, {pi / 2, 0, 0}, {0, 1, 0}},
        {OptView::bottomView, {pi, 0, 0}, {0, 0, 1}},
    };
    // Read once before the loop: turning the camera does not change the scene, so all views are
    // checked against the same box.
    const JtBBox scene = view->getSceneBox();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Begun anew for each view, so that every case shows that a standard view ends a path
        // creation in progress.
        view->startPathCreation(std::make_unique<InteractionBase>());
        // With an empty list of paths the view is fitted to the whole scene.
        ASSERT_TRUE(view->setStandardView(c.kind, {}));
        EXPECT_EQ(view->angles(), c.angles);
        expectNear(looking(*view), c.looking, navigationTolerance);
        EXPECT_FALSE(view->inPathCreation());
        // The whole scene in the middle of the view.
        const std::array<double, 2> middle = view->worldToNormalized(
            {(scene.min[0] + scene.max[0]) / 2, (scene.min[1] + scene.max[1]) / 2,
             (scene.min[2] + scene.max[2]) / 2});
        EXPECT_NEAR(middle[0], 0.5, navigationTolerance);
        EXPECT_NEAR(middle[1], 0.5, navigationTolerance);
    }
    const DCoordinate3d angles = view->angles();
    // Neither number is a standard view. The call reports false and the angles stay as the last
    // case left them.
    for (const std::int32_t kind : {-1, 6}) {
        EXPECT_FALSE(view->setStandardView(kind, {}));
        EXPECT_EQ(view->angles(), angles);
    }
}

TEST_F(ViewNavigation, AStandardViewFitsTheGivenObjectsOnly) {
    stationWithBox(hall, "Press", {-2, -2, 0}, {2, 2, 2});
    StationaryObject* drill = stationWithBox(hall, "Drill", {10, 20, 0}, {14, 22, 1});
    OptView* view = openView(200, 100);
    KvPath toDrill;
    toDrill.append(JtRef<JtNode>(drill->sceneNode()));
    // The list holds the address of a path, so the path must live until the call returns.
    ASSERT_TRUE(view->setStandardView(OptView::frontView, {&toDrill}));
    // The middle of the drill's box alone. Had the press been fitted as well, the middle of both,
    // (6, 10, 1), would be in the centre of the view instead.
    const std::array<double, 2> middle = view->worldToNormalized({12, 21, 0.5});
    EXPECT_NEAR(middle[0], 0.5, navigationTolerance);
    EXPECT_NEAR(middle[1], 0.5, navigationTolerance);
}

} // namespace
