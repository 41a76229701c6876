/*
 * Carries cameras from a view into CameraData records and back, and compares eye, angles,
 * projection, window fields and shadows. A record stores the inverse of the camera, so expected
 * positions and rotations appear with their signs turned. makeCameraData and makeMainCameraData
 * fill a record, the latter with the frame's window as well; applyCameraData and selectCameraMark
 * read one, and a mark may also change the object shown. eye() and lookFrom() are checked
 * separately, because the stored eye and the place the view looks from can differ while an object
 * carries the camera.
 */
#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/scene/OptView.h"
#include "platform/jt/JtLightSet.h"
#include "tests/Korvant3D/scene/CameraViewModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr double recordTolerance = 1e-9;
// windowMode packs several settings into one number: the low four bits hold the window state, 16
// stands for the planning view and 256 for shadows.
constexpr std::int32_t planningBits = 1 << 4;
constexpr std::int32_t shadowsBit = 1 << 8;

using CameraRecords = CameraViewModel;

TEST_F(CameraRecords, APerspectiveRecordHoldsTheInverseCameraAndReopensIt) {
    OptView* view = openView(200, 100);
    view->setEye({1, -12, 4});
    view->setAngles({1.2, 0.1, -0.4});
    view->applyCamera();
    CameraData record;
    // The mode goes in as 18, which is 2 for the window plus 16 for planning, and has to come out
    // as 2. A stale planning bit must be cleared without touching the window state beside it.
    record.windowMode = 2 | planningBits;
    view->makeCameraData(record);
    EXPECT_EQ(record.name, "MainCamera");
    EXPECT_EQ(record.scenePath, "Hall");
    // Window bits kept, projection bits perspective.
    EXPECT_EQ(record.windowMode, 2);
    // The rotation is just the negated angles. The position also depends on the rotation, so it is
    // checked by sending the eye through the record's transform.
    expectNear(record.rotation, {-1.2, -0.1, 0.4}, recordTolerance);
    // The eye lands on the origin.
    expectNear(transformed(makeEulerTransform(record.position, record.rotation), {1, -12, 4}),
               {0, 0, 0}, recordTolerance);

    OptView* reopened = openView(200, 100);
    reopened->applyCameraData(record);
    EXPECT_EQ(reopened->projection(), OptView::perspective);
    expectNear(reopened->eye(), {1, -12, 4}, recordTolerance);
    expectNear(reopened->angles(), {1.2, 0.1, -0.4}, recordTolerance);
    expectNear(lookFrom(*reopened), {1, -12, 4}, 1e-5);
}

TEST_F(CameraRecords, AMainCameraFromThePlanningViewReopensInThePlanningViewAtItsPlace) {
    stationWithBox(hall, "Press", {0, 0, 0}, {6, 2, 1});
    OptView* view = openView(200, 100);
    // The switch has to come before centre and distance are read, because the first switch is what
    // places the planning camera.
    view->setProjection(OptView::planning);
    const DCoordinate2d centre = view->planningCentre();
    const double distance = view->planningDistance();
    CameraData record;
    view->makeMainCameraData(record, {});
    EXPECT_EQ(record.windowMode, planningBits);
    // Without a rotation the inverse is a mere change of sign, so a centre x of 3 is stored as -3.
    // Negating loses no digits, which allows exact comparison here and after reopening.
    EXPECT_EQ(record.position, (DCoordinate3d{-centre.x, -centre.y, -distance}));
    EXPECT_EQ(record.rotation, DCoordinate3d{});

    OptView* reopened = openView(200, 100);
    reopened->applyCameraData(record);
    EXPECT_EQ(reopened->projection(), OptView::planning);
    EXPECT_EQ(reopened->planningCentre(), centre);
    EXPECT_DOUBLE_EQ(reopened->planningDistance(), distance);
    expectNear(lookFrom(*reopened), {centre.x, centre.y, distance}, 1e-5);
}

TEST_F(CameraRecords, TheMainCameraKeepsTheFramesWindowAndTheShadows) {
    struct Case {
        const char* name;
        bool minimised, maximised;
        std::int32_t state;
    };
    const Case cases[] = {
        {"normal", false, false, 0}, {"minimised", true, false, 1}, {"maximised", false, true, 2}};
    OptView* view = openView(200, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool shadows : {false, true}) {
            view->sunLight()->setShadowCaster(shadows);
            CameraData record;
            // All four low bits start out set, so leftovers would show if the new state were
            // merely added. The minimised frame with shadows must give 1 + 256 = 257.
            record.windowMode = 0xF;
            view->makeMainCameraData(record, {c.minimised, c.maximised, 10, 20, 300, 400, 2});
            EXPECT_EQ(record.windowMode, c.state | (shadows ? shadowsBit : 0));
            EXPECT_EQ(record.windowTop, 10);
            EXPECT_EQ(record.windowLeft, 20);
            EXPECT_EQ(record.windowBottom, 300);
            EXPECT_EQ(record.windowRight, 400);
            EXPECT_EQ(record.zOrder, 2);
        }
    }
    // The camera alone leaves the window as the record had it.
    CameraData record;
    // Values other than the defaults, so that a reset by makeCameraData would be noticed.
    record.windowTop = 7;
    record.zOrder = 3;
    view->makeCameraData(record);
    EXPECT_EQ(record.windowTop, 7);
    EXPECT_EQ(record.zOrder, 3);
    // The root's view has no path.
    OptView* onRoot = openView(200, 100, root);
    onRoot->makeCameraData(record);
    EXPECT_EQ(record.scenePath, "");
}

TEST_F(CameraRecords, ARecordSetsTheShadowsAndAPlanningHeightOfZeroIsRaised) {
    OptView* view = openView(200, 100);
    CameraData record;
    record.windowMode = shadowsBit;
    // With zero rotation the eye is the negated position: -5 puts it at a height of 5.
    record.position = {0, 0, -5};
    view->applyCameraData(record);
    EXPECT_TRUE(view->sunLight()->isShadowCaster());
    expectNear(view->eye(), {0, 0, 5}, recordTolerance);

    record.windowMode = planningBits;
    // The height of the planning camera also sets how much it shows, half the distance from top to
    // bottom. A height of zero would show an area of no size, so it is raised to 1e-9 while the
    // centre is taken over as usual.
    record.position = {-3, -4, 0};
    view->applyCameraData(record);
    EXPECT_EQ(view->planningCentre(), (DCoordinate2d{3, 4}));
    EXPECT_EQ(view->planningDistance(), 1e-9);
}

TEST_F(CameraRecords, ARecordOfNoPlacementLeavesTheCamera) {
    OptView* view = openView(200, 100);
    const DCoordinate3d eye = view->eye();
    CameraData record;
    // One component that is not a number makes the whole placement unusable. Both ways of reading
    // a record must refuse it, and the exact comparison would fail if it got through, since NaN
    // equals nothing.
    record.position = {std::numeric_limits<double>::quiet_NaN(), 0, 0};
    view->applyCameraData(record);
    EXPECT_EQ(view->eye(), eye);
    view->selectCameraMark(record);
    EXPECT_EQ(view->eye(), eye);
}

TEST_F(CameraRecords, AMarkSwitchesThePlanningViewToPerspectiveWhateverItsOwnProjection) {
    OptView* view = openView(200, 100);
    // The planning option is set on the frame and reaches the view through applyDisplayOptions.
    // The assertion after it makes sure there is a planning view to switch away from.
    hall->setViewOption(NetworkViewOptions::planningView, true);
    view->applyDisplayOptions(hall->viewOptions().word);
    ASSERT_EQ(view->projection(), OptView::planning);
    CameraData mark;
    // A mark made in the planning view still opens in perspective. applyCameraData would follow
    // this bit, selectCameraMark does not.
    mark.windowMode = planningBits;
    mark.scenePath = "Hall";
    mark.position = {0, 0, -20};
    view->selectCameraMark(mark);
    EXPECT_EQ(view->projection(), OptView::perspective);
    // The frame's own option is cleared too, otherwise applying the display options again would
    // bring the planning view back.
    EXPECT_FALSE(hall->viewOptions().has(NetworkViewOptions::planningView));
    expectNear(view->eye(), {0, 0, 20}, recordTolerance);
    expectNear(lookFrom(*view), {0, 0, 20}, 1e-5);

    // A view on anything else than a frame switches by itself.
    StationaryObject* press = stationWithBox(hall, "Press", {0, 0, 0}, {1, 1, 1});
    OptView* onStation = openView(200, 100, press);
    onStation->setProjection(OptView::planning);
    mark.scenePath = "Hall.Press";
    onStation->selectCameraMark(mark);
    EXPECT_EQ(onStation->projection(), OptView::perspective);
}

TEST_F(CameraRecords, AMarkShowsItsObjectWhenThatStillExistsAndEndsACarriedCamera) {
    auto* store = Network3D::createNetworkObject(root, nullptr, 4);
    store->setName("Store");
    StationaryObject* press = stationWithBox(hall, "Press", {0, 0, 0}, {1, 1, 1});
    OptView* view = openView(200, 100);
    // Gives the first mark an attachment to end. Its path names no object, so the view stays on
    // the hall but still takes over the mark's camera.
    view->attachCamera(press);
    CameraData mark;
    mark.scenePath = "Gone";
    mark.position = {-1, -2, -3};
    view->selectCameraMark(mark);
    EXPECT_EQ(view->cameraAttachment(), nullptr);
    EXPECT_EQ(view->object(), hall);
    expectNear(view->eye(), {1, 2, 3}, recordTolerance);

    // Just the path changes, so the view moves to the other frame while the camera has to stand at
    // (1, 2, 3) again.
    mark.scenePath = "Store";
    view->selectCameraMark(mark);
    EXPECT_EQ(view->object(), store);
    expectNear(lookFrom(*view), {1, 2, 3}, 1e-5);
}

TEST_F(CameraRecords, ConfiguringTheViewTakesDegreesAndShowsTheObject) {
    auto* store = Network3D::createNetworkObject(root, nullptr, 4);
    store->setName("Store");
    OptView* view = openView(200, 100);
    view->configureView({4, 5, 6}, {90, 0, 180}, store);
    EXPECT_EQ(view->object(), store);
    expectNear(view->eye(), {4, 5, 6}, recordTolerance);
    expectNear(view->angles(), {pi / 2, 0, pi}, recordTolerance);
    // Unturned, the camera looks along (0, 0, -1). The 90 degrees about x turn that to (0, 1, 0),
    // and the 180 about z then to (0, -1, 0).
    expectNear(looking(*view), {0, -1, 0}, 1e-6);
    // A null object means keep the one shown; eye and angles are still replaced.
    view->configureView({0, 0, 9}, {}, nullptr);
    EXPECT_EQ(view->object(), store);
    expectNear(lookFrom(*view), {0, 0, 9}, 1e-5);
}

} // namespace
