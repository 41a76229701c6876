/*
 * Checks the camera geometry with plain numbers, without a view or a scene. A table of six
 * standard views gives for each set of angles the expected viewing direction and up vector; the
 * turn tests and the matrix tests both run through it. The matrix tests go from eye and angles to
 * a matrix and back, and the remaining tests cover fitting, ray and plane, and box corners.
 * Results that pass through sines and cosines are compared within a tolerance, while values that
 * must stay untouched are compared exactly.
 */
#include "Korvant3D/scene/CameraGeometry.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace CameraGeometry;

// Sines and cosines of multiples of pi / 2 are not exactly 0 or 1 in floating point, so the turned
// vectors miss the whole numbers of the table by tiny amounts.
constexpr double turnTolerance = 1e-12;

// Angles in radians about x, y and z, with the unit vectors that the camera's own -z (ahead) and
// +y (up) must become.
struct TurnCase {
    const char* name;
    DCoordinate3d angles;
    DCoordinate3d viewDirection;
    DCoordinate3d up;
};

// The six standard views: each looks from its side towards the scene.
const TurnCase standardViews[] = {
    {"top", {0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
    {"front", {pi / 2, 0, 0}, {0, 1, 0}, {0, 0, 1}},
    {"right", {pi / 2, 0, pi / 2}, {-1, 0, 0}, {0, 0, 1}},
    {"back", {pi / 2, 0, pi}, {0, -1, 0}, {0, 0, 1}},
    {"left", {pi / 2, 0, -pi / 2}, {1, 0, 0}, {0, 0, 1}},
    {"bottom", {pi, 0, 0}, {0, 0, 1}, {0, -1, 0}},
};

TEST(CameraAngles, TurnTheCamerasViewAndUpAboutXThenYThenZ) {
    for (const TurnCase& c : standardViews) {
        SCOPED_TRACE(c.name);
        // For the right view the turn of pi / 2 about x takes (0, 0, -1) to (0, 1, 0), and the
        // turn of pi / 2 about z then takes that to (-1, 0, 0).
        expectNear(rotateByAngles({0, 0, -1}, c.angles), c.viewDirection, turnTolerance);
        expectNear(rotateByAngles({0, 1, 0}, c.angles), c.up, turnTolerance);
        expectNear(viewDirectionFor(c.angles, 2.5),
                   {2.5 * c.viewDirection.x, 2.5 * c.viewDirection.y, 2.5 * c.viewDirection.z},
                   turnTolerance);
    }
    // By the right-hand rule about y, z turns towards x.
    expectNear(rotateByAngles({0, 0, -1}, {0, pi / 2, 0}), {-1, 0, 0}, turnTolerance);
    // Pins the order of the turns: x, y, z takes (1, 0, 0) to (0, 0, -1), whereas z, y, x would
    // take it to (0, 0, 1).
    expectNear(
        rotateByAngles({1, 0, 0}, {pi / 2, pi / 2, pi / 2}),
        rotateByAngles(rotateByAngles(rotateByAngles({1, 0, 0}, {pi / 2, 0, 0}), {0, pi / 2, 0}),
                       {0, 0, pi / 2}),
        turnTolerance);
}

TEST(CameraAngles, TheInverseTurnUndoesTheTurnAndNothingTurnsWithoutAngles) {
    const DCoordinate3d angles{0.3, -1.1, 2.4};
    const DCoordinate3d v{1.5, -2, 0.25};
    expectNear(rotateByInverseAngles(rotateByAngles(v, angles), angles), v, turnTolerance);
    expectNear(rotateByAngles(rotateByInverseAngles(v, angles), angles), v, turnTolerance);
    // Without angles the result must equal the input exactly, so no tolerance is given.
    EXPECT_EQ(rotateByAngles(v, {}), v);
    EXPECT_EQ(rotateByInverseAngles(v, {}), v);
    EXPECT_EQ(rotateByAngles({}, angles), DCoordinate3d{});
}

TEST(CameraFit, TheXExtentIsDividedByTheAspectInLandscapeAndMultipliedByItInPortrait) {
    struct Case {
        const char* name;
        double extentX, extentY;
        int width, height;
        double size;
    };
    // The size is the larger of the adjusted x extent and the y extent. At 200 by 100 an x extent
    // of 4 becomes 4 / 2 = 2 and beats 1; an x extent of 1 becomes 0.5 and loses to 3.
    const Case cases[] = {
        {"landscape, wide box", 4, 1, 200, 100, 2},
        {"landscape, tall box", 1, 3, 200, 100, 3},
        {"portrait, wide box", 4, 1, 100, 200, 2},
        {"portrait, tall box", 1, 3, 100, 200, 3},
        {"square", 4, 1, 100, 100, 4},
        // A view without pixels yet counts as square.
        {"no area", 4, 1, 0, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(fitSize(c.extentX, c.extentY, c.width, c.height), c.size) << c.name;
}

TEST(CameraMatrix, LooksAlongItsXAxisWithZUpAndComesBackAsEyeAndAngles) {
    // Looking straight down: ahead is -z, left is -x, up is +y.
    const Matrix4d down = cameraMatrixFor({1, 2, 3}, {});
    expectNear(transformed(down, {0, 0, 0}), {1, 2, 3}, turnTolerance);
    expectNear(transformed(down, {1, 0, 0}), {1, 2, 2}, turnTolerance);
    expectNear(transformed(down, {0, 1, 0}), {0, 2, 3}, turnTolerance);
    expectNear(transformed(down, {0, 0, 1}), {1, 3, 3}, turnTolerance);

    for (const TurnCase& c : standardViews) {
        SCOPED_TRACE(c.name);
        const Matrix4d matrix = cameraMatrixFor({4, -5, 6}, c.angles);
        expectNear(transformed(matrix, {1, 0, 0}),
                   {4 + c.viewDirection.x, -5 + c.viewDirection.y, 6 + c.viewDirection.z},
                   turnTolerance);
        DCoordinate3d eye;
        DCoordinate3d angles;
        ASSERT_TRUE(placementOfCameraMatrix(matrix, eye, angles));
        expectNear(eye, {4, -5, 6}, 1e-9);
        // The angles are compared by the directions they produce, because different angles can
        // describe the same turn: pi and -pi about x both give the bottom view.
        expectNear(rotateByAngles({0, 0, -1}, angles), c.viewDirection, 1e-9);
        expectNear(rotateByAngles({0, 1, 0}, angles), c.up, 1e-9);
    }
}

TEST(CameraMatrix, AScaledMatrixPlacesByItsRotationAndAFlatOneNotAtAll) {
    Matrix4d scaled = cameraMatrixFor({1, 1, 1}, {0.4, 0.2, -0.7});
    // Scales the rotation part alone; the eye stands in the fourth row and must come back
    // unchanged.
    for (std::size_t row = 0; row < 3; ++row)
        for (std::size_t column = 0; column < 3; ++column)
            scaled(row, column) *= 3;
    DCoordinate3d eye;
    DCoordinate3d angles;
    ASSERT_TRUE(placementOfCameraMatrix(scaled, eye, angles));
    expectNear(eye, {1, 1, 1}, turnTolerance);
    expectNear(angles, {0.4, 0.2, -0.7}, 1e-9);

    Matrix4d flat;
    flat(2, 2) = 0;
    // Recognisable values show that a refused matrix leaves both outputs as they were.
    eye = {7, 8, 9};
    angles = {0.1, 0.2, 0.3};
    EXPECT_FALSE(placementOfCameraMatrix(flat, eye, angles));
    EXPECT_EQ(eye, (DCoordinate3d{7, 8, 9}));
    EXPECT_EQ(angles, (DCoordinate3d{0.1, 0.2, 0.3}));
}

TEST(CameraRays, MeetAPlaneAheadOrBehindButNotAlongIt) {
    const ViewPlane ground = planeThrough({0, 0, 2}, {0, 0, -1});
    // The offset is minus the dot product of point and normal: -(2 * -1) = 2.
    EXPECT_DOUBLE_EQ(ground.offset, 2);
    DCoordinate3d hit{9, 9, 9};
    EXPECT_TRUE(rayHitsPlane({{1, 1, 5}, {0, 0, -1}}, ground, hit));
    EXPECT_EQ(hit, (DCoordinate3d{1, 1, 2}));
    // This ray starts at z = 5 and points away from the plane, so the hit at z = 2 lies three
    // units behind its start.
    EXPECT_TRUE(rayHitsPlane({{1, 1, 5}, {0, 0, 1}}, ground, hit));
    EXPECT_EQ(hit, (DCoordinate3d{1, 1, 2}));
    hit = {9, 9, 9};
    // A slope of 1e-16 would put the hit some 3e16 units away; it counts as parallel and leaves
    // the hit alone.
    EXPECT_FALSE(rayHitsPlane({{1, 1, 5}, {1, 0, 1e-16}}, ground, hit));
    EXPECT_EQ(hit, (DCoordinate3d{9, 9, 9}));
}

// The bits of the index choose the maximum for x, y and z, lowest bit first: 6 is binary 110, so x
// stays at its minimum and y and z take their maximum, giving (1, 5, 6).
TEST(CameraBoxes, CornersRunThroughEveryMixOfMinimumAndMaximum) {
    const JtBBox box{{1, 2, 3}, {4, 5, 6}};
    EXPECT_EQ(boxCorner(box, 0), (DCoordinate3d{1, 2, 3}));
    EXPECT_EQ(boxCorner(box, 1), (DCoordinate3d{4, 2, 3}));
    EXPECT_EQ(boxCorner(box, 6), (DCoordinate3d{1, 5, 6}));
    EXPECT_EQ(boxCorner(box, 7), (DCoordinate3d{4, 5, 6}));
}

} // namespace
