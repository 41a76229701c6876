/*
 * Checks viewpoints and cameras by the numbers in their matrices, by the rays they give through
 * image points and by the calls they refuse. The viewpoint supplies the view matrix from eye,
 * target and up vector, and the camera supplies the projection and adjusts both for each channel.
 * Points are row vectors multiplied from the left, so a world point passes through the view first
 * and the projection second, and translations stand in the last row. The eye looks along -z, so
 * what lies ahead has a negative eye z.
 */
#include "platform/jt/JtOrthographicPinholeCamera.h"
#include "platform/jt/JtPerspectivePinholeCamera.h"
#include "platform/jt/JtPickRay.h"
#include "platform/jt/JtViewpoint.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using CameraMatrix = JtSquareMatrix<float, 4>;
using CameraRow = CameraMatrix::Row;

// Elements are compared row by row, so in the expected lists the last four numbers are the row
// that holds the translation.
void expectCameraMatrix(const CameraMatrix& actual, const CameraMatrix::Elements& expected) {
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

void expectCameraRow(const CameraRow& actual, const CameraRow& expected) {
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "component " << i;
}

// Builds a viewpoint in a fixed order: the lock first, as it decides how later moves treat the up
// vector, and the up vector last, as an unlocked one turns when the eye moves. The checks are
// EXPECT because ASSERT cannot be used in a function that returns a value.
JtRef<JtViewpoint> lookingAt(const JtViewpoint::Vec3& from, const JtViewpoint::Vec3& at,
                             const JtViewpoint::Vec3& up, bool locked) {
    auto point = makeJtRef<JtViewpoint>();
    point->setUpVecLock(locked);
    EXPECT_TRUE(point->setLookAt(at));
    EXPECT_TRUE(point->setLookFrom(from));
    EXPECT_TRUE(point->setUpVec(up));
    return point;
}

TEST(JtPerspectivePinholeCamera, ProjectsByFieldOfViewAspectAndClippingPlanes) {
    auto camera = makeJtRef<JtPerspectivePinholeCamera>();
    // The arguments are channel, field of view in degrees and aspect. Aspect 2 means an image
    // twice as wide as high, so the x scale is 1 / 2 = 0.5.
    ASSERT_TRUE(camera->setPerspective(0, 90, 2));
    ASSERT_TRUE(camera->setClipDistances(1, 3));
    CameraMatrix projection;
    ASSERT_TRUE(camera->projectionMatrix(0, projection));
    // focal 1 / tan(45 degrees) = 1; depth (f + n) / (n - f) = -2, 2 f n / (n - f) = -3.
    expectCameraMatrix(projection, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -2, -1, 0, 0, -3, 0});
    // The near plane maps to depth -1, the far one to +1.
    const CameraRow nearPoint = projection.multVecLeft({0, 0, -1, 1});
    const CameraRow farPoint = projection.multVecLeft({0, 0, -3, 1});
    // At z = -1 the clip depth is 2 - 3 = -1 with w = 1; at z = -3 it is 6 - 3 = 3 with w = 3. The
    // division by w is what brings them to -1 and 1.
    EXPECT_NEAR(nearPoint[2] / nearPoint[3], -1, 1e-6f);
    EXPECT_NEAR(farPoint[2] / farPoint[3], 1, 1e-6f);
}

TEST(JtPerspectivePinholeCamera, RefusesWhatNoProjectionTakes) {
    auto camera = makeJtRef<JtPerspectivePinholeCamera>();
    // A new camera has channel 0 only. The next two calls fail on their values: half of 180
    // degrees has no finite tangent, and an aspect of 0 leaves the image no width.
    EXPECT_FALSE(camera->setPerspective(1, 28, 1));
    EXPECT_FALSE(camera->setPerspective(0, 180, 1));
    EXPECT_FALSE(camera->setPerspective(0, 28, 0));
    // In perspective the near plane must lie ahead of the eye, and the two planes must not
    // coincide, since the depth terms divide by n - f.
    EXPECT_FALSE(camera->setClipDistances(0, 10));
    EXPECT_FALSE(camera->setClipDistances(5, 5));
    // The refused calls left the camera at the values it started with.
    EXPECT_FLOAT_EQ(camera->fieldOfView(0), 45);
    EXPECT_FLOAT_EQ(camera->nearDistance(), 0.1f);
    CameraMatrix projection;
    EXPECT_FALSE(camera->projectionMatrix(1, projection));
}

TEST(JtOrthographicPinholeCamera, ProjectsTheVisibleHeightWithoutPerspective) {
    auto camera = makeJtRef<JtOrthographicPinholeCamera>();
    ASSERT_TRUE(camera->setOrthographic(0, 4, 2));
    // A near plane behind the eye is accepted here, as a parallel projection never divides by the
    // distance ahead.
    ASSERT_TRUE(camera->setClipDistances(-1, 3));
    CameraMatrix projection;
    ASSERT_TRUE(camera->projectionMatrix(0, projection));
    // Half height 2, half width 4; depth -2 / 4 and -(3 - 1) / 4.
    expectCameraMatrix(projection, {0.25f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, -0.5f, 0, 0, 0, -0.5f, 1});
    // x is 4 * 0.25 = 1, y is -2 * 0.5 = -1 and z is 1 * -0.5 - 0.5 = -1: the point lies on the
    // near plane, 1 behind the eye. w stays 1.
    expectCameraRow(projection.multVecLeft({4, -2, 1, 1}), {1, -1, -1, 1});
    EXPECT_FALSE(camera->setOrthographic(0, 0, 1));
}

TEST(JtViewpoint, LooksAlongMinusZFromTheEye) {
    auto point = lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true);
    CameraMatrix view;
    ASSERT_TRUE(point->viewMatrix(view));
    // The last row moves the eye to the origin: world z 15 becomes 15 - 15 = 0.
    expectCameraMatrix(view, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -15, 1});
}

TEST(JtViewpoint, ALockedUpVectorIsTheWorldsUpAndCannotBeLookedAlong) {
    auto point = lookingAt({10, 0, 0}, {0, 0, 0}, {0, 0, 1}, true);
    CameraMatrix view;
    ASSERT_TRUE(point->viewMatrix(view));
    // Eye x runs along world y, eye y along world z, and the target lies 10 ahead.
    expectCameraRow(view.multVecLeft({0, 1, 0, 1}), {1, 0, -10, 1});
    expectCameraRow(view.multVecLeft({0, 0, 1, 1}), {0, 1, -10, 1});
    expectCameraRow(view.multVecLeft({0, 0, 0, 1}), {0, 0, -10, 1});

    // The eye now looks straight down the locked up vector. The move itself succeeds and leaves
    // that vector alone, but no sideways axis can be formed from two parallel directions, so the
    // view matrix fails.
    ASSERT_TRUE(point->setLookFrom({0, 0, 10}));
    EXPECT_FLOAT_EQ(point->upVec()[2], 1);
    EXPECT_FALSE(point->viewMatrix(view));
}

TEST(JtViewpoint, AnUnlockedUpVectorTurnsWithTheView) {
    auto point = lookingAt({10, 0, 0}, {0, 0, 0}, {0, 0, 1}, false);
    // Turning from looking along -x to looking down turns the up vector to -x.
    ASSERT_TRUE(point->setLookFrom({0, 0, 10}));
    EXPECT_NEAR(point->upVec()[0], -1, 1e-6f);
    EXPECT_NEAR(point->upVec()[2], 0, 1e-6f);
    CameraMatrix view;
    ASSERT_TRUE(point->viewMatrix(view));
    // One unit along the turned up vector shows one unit up in the eye's frame, still 10 ahead.
    expectCameraRow(view.multVecLeft({-1, 0, 0, 1}), {0, 1, -10, 1});
}

TEST(JtViewpoint, RefusesPointsAndVectorsThatGiveNoFrame) {
    auto point = makeJtRef<JtViewpoint>();
    // A coordinate that is not a number and a vector without length are refused by the setters at
    // once.
    EXPECT_FALSE(point->setLookFrom({NAN, 0, 0}));
    EXPECT_FALSE(point->setUpVec({0, 0, 0}));
    // A setter judges its own value alone, so this eye position is accepted; only viewMatrix()
    // finds that eye, target and up vector together give no frame.
    EXPECT_TRUE(point->setLookFrom({0, 0, 0}));
    CameraMatrix view;
    EXPECT_FALSE(point->viewMatrix(view));
    EXPECT_TRUE(view.isIdentity());
}

TEST(JtViewingPlatform, AChannelTurnsShiftsAndCropsTheCamerasImage) {
    auto camera = makeJtRef<JtOrthographicPinholeCamera>();
    camera->setViewpoint(lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true));
    ASSERT_TRUE(camera->setOrthographic(0, 4, 1));
    ASSERT_TRUE(camera->setNumChannels(2));
    // The added channel has the height that was set on channel 0 before the count was raised.
    EXPECT_FLOAT_EQ(camera->height(1), 4);
    // Channel 1 turns the eye's frame a quarter about z, shifts the eye by 1 along its x and
    // shows the right half of the image.
    ASSERT_TRUE(camera->setChannelZRotation(
        1, CameraMatrix({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})));
    // The values after the channel are the left, right, bottom and top of the part shown, with the
    // whole image running from -1 to 1, and then the eye's shift.
    ASSERT_TRUE(camera->setChannelValues(1, 0, 1, -1, 1, 1));
    CameraMatrix view;
    ASSERT_TRUE(camera->viewMatrix(1, view));
    // The viewpoint alone takes the point to (1, 0, -15), the quarter turn makes that (0, 1, -15),
    // and the eye's shift by 1 takes 1 off x.
    expectCameraRow(view.multVecLeft({1, 0, 0, 1}), {-1, 1, -15, 1});
    CameraMatrix projection;
    ASSERT_TRUE(camera->projectionMatrix(1, projection));
    // Eye x 1 lies at the right edge of the whole image, the middle of the right half.
    const CameraRow clip = projection.multVecLeft({1, 0, -15, 1});
    // The whole image reaches 2 to each side, so eye x 1 is at 0.5 of it. Stretching the part from
    // 0 to 1 over -1 to 1 gives 0.5 * 2 - 1 = 0, and eye x 2 gives 1 * 2 - 1 = 1.
    EXPECT_NEAR(clip[0] / clip[3], 0, 1e-6f);
    const CameraRow edge = projection.multVecLeft({2, 0, -15, 1});
    EXPECT_NEAR(edge[0] / edge[3], 1, 1e-6f);

    // Refused in turn: a left edge beyond the right one, a channel past the two that exist, and a
    // camera without channels.
    EXPECT_FALSE(camera->setChannelValues(1, 1, 0, -1, 1, 0));
    EXPECT_FALSE(camera->setChannelValues(2, 0, 0, 0, 0, 0));
    EXPECT_FALSE(camera->setNumChannels(0));
}

TEST(JtViewingPlatform, FitsTheClippingPlanesAroundABox) {
    auto camera = makeJtRef<JtPerspectivePinholeCamera>();
    camera->setViewpoint(lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true));
    JtBBox box;
    box.extend({-1, -1, -1});
    box.extend({1, 1, 1});
    // Seen from z = 15 the box reaches from 14 to 16 ahead. The planes may leave a little room
    // around it but must not cut it, and the near one must stay above 0 for a perspective.
    ASSERT_TRUE(camera->fitClipDistances(box));
    EXPECT_GT(camera->nearDistance(), 0);
    EXPECT_LE(camera->nearDistance(), 14);
    EXPECT_GE(camera->farDistance(), 16);
    EXPECT_LT(camera->farDistance(), 17);

    // Wholly behind the eye: the planes stay.
    JtBBox behind;
    behind.extend({0, 0, 20});
    behind.extend({1, 1, 21});
    EXPECT_FALSE(camera->fitClipDistances(behind));
    EXPECT_FALSE(camera->fitClipDistances(JtBBox{}));
    // The far plane still stands where the first fit put it; neither the box behind the eye nor
    // the empty one moved it.
    EXPECT_GE(camera->farDistance(), 16);
}

} // namespace

namespace {

TEST(JtViewingPlatform, GivesTheWorldRayThroughAPointOfTheImage) {
    auto perspective = makeJtRef<JtPerspectivePinholeCamera>();
    perspective->setViewpoint(lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true));
    ASSERT_TRUE(perspective->setPerspective(0, 90, 1));
    ASSERT_TRUE(perspective->setClipDistances(1, 100));
    JtViewingPlatform::Point origin{};
    JtViewingPlatform::Point direction{};
    // Image points run from (0, 0) at the bottom left to (1, 1) at the top right, so this is the
    // centre. The ray starts on the near plane, at z = 15 - 1 = 14, not at the eye.
    ASSERT_TRUE(perspective->rayThrough(0, 0.5, 0.5, origin, direction));
    EXPECT_NEAR(origin[2], 14, 1e-4);
    EXPECT_NEAR(direction[2], -1, 1e-6);
    // The top right corner of a 90 degree view lies one unit across per unit ahead.
    ASSERT_TRUE(perspective->rayThrough(0, 1, 1, origin, direction));
    EXPECT_NEAR(origin[0], 1, 1e-4);
    EXPECT_NEAR(origin[1], 1, 1e-4);
    // The direction is (1, 1, -1) brought to length 1, hence the square root of 3.
    EXPECT_NEAR(direction[0], 1 / std::sqrt(3.0), 1e-5);
    EXPECT_NEAR(direction[2], -1 / std::sqrt(3.0), 1e-5);

    auto parallel = makeJtRef<JtOrthographicPinholeCamera>();
    parallel->setViewpoint(lookingAt({0, 0, 10}, {0, 0, -1}, {0, 1, 0}, true));
    ASSERT_TRUE(parallel->setOrthographic(0, 4, 2));
    ASSERT_TRUE(parallel->setClipDistances(0, 20));
    ASSERT_TRUE(parallel->rayThrough(0, 1, 0, origin, direction));
    // The bottom right corner of an image with half width 4 and half height 2. With the near
    // distance at 0 the ray starts level with the eye, at z = 10, and runs straight ahead.
    EXPECT_NEAR(origin[0], 4, 1e-4);
    EXPECT_NEAR(origin[1], -2, 1e-4);
    EXPECT_NEAR(origin[2], 10, 1e-4);
    EXPECT_NEAR(direction[2], -1, 1e-6);

    auto unplaced = makeJtRef<JtPerspectivePinholeCamera>();
    origin = {7, 7, 7};
    // A camera without a viewpoint has no place in the world, so the call fails and leaves the
    // caller's origin as it was.
    EXPECT_FALSE(unplaced->rayThrough(0, 0.5, 0.5, origin, direction));
    EXPECT_EQ(origin[0], 7);
}

// An orthographic camera looking down -z from (0, 0, 15), its image 4 high and 4 wide.
JtRef<JtOrthographicPinholeCamera> squareParallelCamera() {
    auto camera = makeJtRef<JtOrthographicPinholeCamera>();
    camera->setViewpoint(lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true));
    EXPECT_TRUE(camera->setOrthographic(0, 4, 1));
    return camera;
}

// Where the camera's channel 0 shows a world point, in normalised device coordinates.
CameraRow shownAt(const JtViewingPlatform& camera, const CameraRow& point) {
    CameraMatrix view;
    CameraMatrix projection;
    EXPECT_TRUE(camera.viewMatrix(0, view));
    EXPECT_TRUE(camera.projectionMatrix(0, projection));
    // The view stands on the left of the product because row vectors meet the left factor first.
    const CameraRow clip = view.mult(projection).multVecLeft(point);
    return {clip[0] / clip[3], clip[1] / clip[3], clip[2] / clip[3], 1};
}

TEST(JtViewingPlatform, AChannelsVectorsScaleAndShiftItsImageMoveItsEyeAndSlantItsSight) {
    // The image vector holds a scale and a shift for x and y: 0.5 * 2 + 0.25 = 1.25 and 0.5 * -1 +
    // 0.5 = 0. The eye vector moves the eye by (1, -1), so the point lies (0, 2) from it and shows
    // at (0, 1). The shear moves x by 15 * -0.1 = -1.5 to -0.5, which is -0.25 of the half width.
    struct Case {
        const char* what;
        JtViewingPlatform::Vector image;
        JtViewingPlatform::Vector eye;
        JtViewingPlatform::Pair shear;
        CameraRow point;
        CameraRow expected;
    };
    // Without vectors (1, 1, 0) shows at (0.5, 0.5): half the image's half width of 2.
    const Case cases[] = {
        {"nothing", {}, {}, {}, {1, 1, 0, 1}, {0.5f, 0.5f}},
        {"image", {2, -1, 0.25f, 0.5f}, {}, {}, {1, 1, 0, 1}, {1.25f, 0}},
        {"eye", {}, {1, -1, 0, 0}, {}, {1, 1, 0, 1}, {0, 1}},
        // 15 ahead of the eye: shifted by 15 times the shear.
        {"shear", {}, {}, {-0.1f, 0}, {1, 1, 0, 1}, {-0.25f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new camera for each case keeps the vectors of one from reaching the next.
        auto camera = squareParallelCamera();
        ASSERT_TRUE(camera->setChannelVectors(0, c.image, c.eye, c.shear));
        const CameraRow shown = shownAt(*camera, c.point);
        EXPECT_NEAR(shown[0], c.expected[0], 1e-5f);
        EXPECT_NEAR(shown[1], c.expected[1], 1e-5f);
    }
}

TEST(JtViewingPlatform, RefusesVectorsNoChannelCanTake) {
    auto camera = squareParallelCamera();
    const float notANumber = std::nanf("");
    // This image vector is usable, but channel 1 does not exist. In the next call the y scale of 0
    // would flatten the image to a line.
    EXPECT_FALSE(camera->setChannelVectors(1, {1, 1, 0, 0}, {}, {}));
    EXPECT_FALSE(camera->setChannelVectors(0, {1, 0, 0, 0}, {}, {}));
    EXPECT_FALSE(camera->setChannelVectors(0, {}, {notANumber, 0, 0, 0}, {}));
    EXPECT_FALSE(camera->setChannelVectors(0, {}, {}, {0, notANumber}));
    // What was refused changed nothing.
    const CameraRow shown = shownAt(*camera, {1, 1, 0, 1});
    EXPECT_NEAR(shown[0], 0.5f, 1e-6f);
}

TEST(JtViewingPlatform, APickRaysToleranceIsAnAngleInPerspectiveAndADistanceInParallel) {
    auto perspective = makeJtRef<JtPerspectivePinholeCamera>();
    perspective->setViewpoint(lookingAt({0, 0, 15}, {0, 0, 0}, {0, 1, 0}, true));
    ASSERT_TRUE(perspective->setPerspective(0, 90, 1));
    ASSERT_TRUE(perspective->setClipDistances(1, 100));
    JtPickRay ray;
    // A window 0.2 wide reaches 0.1 to each side: at a 90 degree view 0.1 across per unit ahead.
    ASSERT_TRUE(perspective->pickRay(0, 0.5, 0.5, 0.2, ray));
    EXPECT_NEAR(ray.direction()[2], -1, 1e-6);
    // The spread is the distance between the tips of two unit directions an angle a apart, 2 *
    // sin(a / 2), here with a = atan(0.1).
    EXPECT_NEAR(ray.toleranceSpread(), 2 * std::sin(std::atan(0.1) / 2), 1e-5);
    // The ray starts 1 ahead of the eye, where the reach is 0.1 * 1.
    EXPECT_NEAR(ray.toleranceRadius(), 0.1, 1e-4);

    auto parallel = squareParallelCamera();
    ASSERT_TRUE(parallel->pickRay(0, 0.5, 0.5, 0.2, ray));
    // 0.1 of the half height of 2.
    EXPECT_NEAR(ray.toleranceRadius(), 0.2, 1e-5);
    // Parallel rays keep their distance, so the tolerance does not grow along the ray.
    EXPECT_NEAR(ray.toleranceSpread(), 0, 1e-6);

    JtPickRay kept(JtPickRay::Point{1, 2, 3}, JtPickRay::Point{0, 1, 0});
    // A window without width and a channel that does not exist are refused, and the ray passed in
    // keeps its origin.
    EXPECT_FALSE(parallel->pickRay(0, 0.5, 0.5, 0, kept));
    EXPECT_FALSE(parallel->pickRay(3, 0.5, 0.5, 0.2, kept));
    EXPECT_EQ(kept.origin()[0], 1);
}

} // namespace
