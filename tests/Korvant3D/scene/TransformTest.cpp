/*
 * Builds placement matrices from known translations, turns, scales and mirrorings, takes them
 * apart and checks that the parts, or the matrix rebuilt from them, agree. Euler angles, axis and
 * angle, and relative, interpolated and changed transforms are checked on such matrices too.
 * Matrices are written row by row with the translation in the last row, and in a product the left
 * factor acts first. Operations that can fail answer false or an empty optional, and the tests
 * then check that outputs keep their old values.
 */
#include "Korvant3D/scene/VectorOperations.h"
#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double rebuilt = 1e-9;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Mirrors x.
const Matrix4d mirrorOfX({-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

struct PlacementCase {
    const char* name;
    DCoordinate3d translation;
    AxisRotation rotation;
    DCoordinate3d scale;
    int mirror;
    // Two mirrored axes make a half turn, which the rotation takes over.
    int mirrorFound;
};

// Rows are also picked by position: other tests use placements[3] and placements[6], and the
// interpolation test needs row 3 to scale evenly. A row inserted before them would change what
// those tests check.
const PlacementCase placements[] = {
    {"identity", {}, {}, {1, 1, 1}, 0, 0},
    {"moved", {1, -2, 3.5}, {}, {1, 1, 1}, 0, 0},
    {"turned about z", {0, 0, 0}, {{0, 0, 1}, 0.7}, {1, 1, 1}, 0, 0},
    {"turned about the diagonal", {4, 5, 6}, {{1, 1, 1}, 2.1}, {1, 1, 1}, 0, 0},
    {"half turn about y", {0, 1, 0}, {{0, 1, 0}, pi}, {1, 1, 1}, 0, 0},
    {"nearly a half turn", {0, 1, 0}, {{1, 2, 0}, 3.1}, {1, 1, 1}, 0, 0},
    {"scaled unevenly", {-1, 0, 2}, {{0, 1, 1}, -1.2}, {2, 0.5, 3}, 0, 0},
    {"tiny scale far away", {1e6, -1e6, 5e5}, {{1, 0, 0}, 0.3}, {1e-4, 1e-4, 1e-4}, 0, 0},
    {"mirrored x", {3, 3, 3}, {{0, 0, 1}, 0.4}, {1, 2, 1}, mirrorX, mirrorX},
    {"mirrored y and z", {0, 0, 0}, {{1, 0, 0}, 1}, {1, 1, 1}, mirrorY | mirrorZ, 0},
    {"mirrored everywhere",
     {1, 2, 3},
     {{0, 1, 0}, -2},
     {2, 2, 2},
     mirrorX | mirrorY | mirrorZ,
     mirrorX | mirrorY | mirrorZ},
};

Matrix4d built(const PlacementCase& c) {
    return makeScaledAxisAngleTransform(c.translation, c.rotation, c.scale, c.mirror);
}

} // namespace

// An even number of mirrored axes leaves the determinant positive and cannot be told from a turn.
// With y and z mirrored, the turn of 1 about x comes back as 1 + pi, which within pi is 1 - pi,
// and the mirroring found is 0.
TEST(Transform, PlacementIsDecomposedAndRebuilt) {
    for (const PlacementCase& c : placements) {
        SCOPED_TRACE(c.name);
        const Matrix4d matrix = built(c);

        // With the placement's own scale and mirroring as the reference both come back.
        DCoordinate3d translation, scale = c.scale;
        // Scale and mirror are read as the reference and then overwritten with the result.
        int mirror = c.mirror;
        Matrix4d rotation;
        ASSERT_TRUE(decomposeMatrixWithFlags(matrix, translation, rotation, scale, mirror));
        EXPECT_EQ(mirror, c.mirrorFound);
        expectNear(scale, c.scale, rebuilt);
        expectNear(translation, c.translation, 0);
        AxisRotation turn;
        ASSERT_TRUE(getMatrixAxisAngle(rotation, turn.axis, turn.angle));
        EXPECT_LE(std::abs(turn.angle), pi);
        // The matrices are compared because axis and angle are not unique: turning by -a about the
        // opposite axis is the same turn. The tolerance grows with the x translation, up to 1e-3
        // at x = 1e6.
        expectNear(makeScaledAxisAngleTransform(translation, turn, scale, mirror), matrix,
                   rebuilt * std::max(1.0, std::abs(c.translation.x)));

        // With a neutral reference the signs may move between scale and rotation; the matrix
        // rebuilt is the same.
        DCoordinate3d neutralScale{1, 1, 1};
        int neutralMirror = 0;
        ASSERT_TRUE(
            decomposeMatrixWithFlags(matrix, translation, rotation, neutralScale, neutralMirror));
        AxisRotation neutralTurn;
        ASSERT_TRUE(getMatrixAxisAngle(rotation, neutralTurn.axis, neutralTurn.angle));
        expectNear(
            makeScaledAxisAngleTransform(translation, neutralTurn, neutralScale, neutralMirror),
            matrix, rebuilt * std::max(1.0, std::abs(c.translation.x)));
    }
}

// The y angles stay strictly between -pi/2 and pi/2 and the others within pi, so that one triple
// belongs to one matrix and the angles themselves can be compared.
TEST(Transform, EulerAnglesAreFoundAgain) {
    const DCoordinate3d angles[] = {
        {0, 0, 0},       {0.3, 0, 0},     {0, -0.4, 0}, {0, 0, 2.5},
        {0.1, 0.2, 0.3}, {-3, 1.2, -0.5}, {1, -1.5, 2},
    };
    for (const DCoordinate3d& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        const Matrix4d matrix = makeEulerTransform({1, 2, 3}, a);
        DCoordinate3d found;
        ASSERT_TRUE(getMatrixEulerAngles(matrix, found));
        expectNear(found, a, rebuilt);
        // Scale does not change the angles.
        DCoordinate3d scaledFound;
        // The scaling is the left factor and acts before the turn, so it only lengthens the rows,
        // by 2, 3 and 4. As the right factor it would skew them.
        ASSERT_TRUE(getMatrixEulerAngles(
            multiplyMatrices(makeScaledAxisAngleTransform({}, {}, {2, 3, 4}, 0), matrix),
            scaledFound));
        expectNear(scaledFound, a, rebuilt);
    }
}

// At y = pi/2 or -pi/2 the turns about x and z share one line, so only their sum or difference is
// fixed. The x angle takes the whole turn and z is given as 0, which is why the rebuilt matrix is
// compared and not x.
TEST(Transform, GimbalLockGivesAnglesThatRebuildTheMatrix) {
    const DCoordinate3d angles[] = {
        {0.3, -pi / 2, 0}, {0.3, pi / 2, 0}, {0.3, -pi / 2, 0.5}, {-1, pi / 2, 0.7}, {0, pi / 2, 0},
    };
    for (const DCoordinate3d& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << " " << a.y << " " << a.z);
        const Matrix4d matrix = makeEulerTransform({}, a);
        DCoordinate3d found{9, 9, 9};
        ASSERT_TRUE(getMatrixEulerAngles(matrix, found));
        EXPECT_EQ(found.z, 0);
        EXPECT_NEAR(found.y, a.y, rebuilt);
        expectNear(makeEulerTransform({}, found), matrix, rebuilt);
    }
}

TEST(Transform, AxisAngleOfTheExamples) {
    DCoordinate3d axis{1, 2, 3};
    double angle = 5;
    // The identity has no axis of its own: the call succeeds, sets the angle to 0 and leaves the
    // axis passed in.
    ASSERT_TRUE(getMatrixAxisAngle(Matrix4d(), axis, angle));
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(axis, (DCoordinate3d{1, 2, 3}));

    // The first row sends x to y, a turn by pi/2 about z. It is answered as -pi/2 about the
    // downward axis, which is the same turn.
    const Matrix4d quarter({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ASSERT_TRUE(getMatrixAxisAngle(quarter, axis, angle));
    expectNear(axis, {0, 0, -1}, 1e-15);
    EXPECT_NEAR(angle, -pi / 2, 1e-15);

    // An axis near z points down, the angle changing sign with it.
    ASSERT_TRUE(
        getMatrixAxisAngleOf(makeAxisAngleTransform({5, 5, 5}, 0, {0.1, 0, 1}, 0.5), axis, angle));
    expectNear(axis, {-0.1 / std::hypot(0.1, 1), 0, -1 / std::hypot(0.1, 1)}, 1e-12);
    EXPECT_NEAR(angle, -0.5, 1e-12);
}

// The cosine of a turn is (trace - 1) / 2. The upper left 3 by 3 parts have the traces 6 and -3,
// which would give 2.5 and -2, so no angle fits.
TEST(Transform, AxisAngleOfNoPureRotationWritesNothing) {
    const Matrix4d notRotations[] = {
        Matrix4d({2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}),
        Matrix4d({-1, 0, 0, 0, 0, -1, 5, 0, 0, -5, -1, 0, 0, 0, 0, 1}),
    };
    for (const Matrix4d& m : notRotations) {
        DCoordinate3d axis{1, 2, 3};
        double angle = 5;
        EXPECT_FALSE(getMatrixAxisAngle(m, axis, angle));
        EXPECT_EQ(axis, (DCoordinate3d{1, 2, 3}));
        EXPECT_EQ(angle, 5);
    }
}

// A negative determinant needs an odd number of negative scales, and the reference decides which.
// {-1, 1, 1} fits and leaves no turn; {1, 1, 1} does not fit, so all three signs turn over and a
// half turn about x makes up the difference.
TEST(Transform, MirroringTakesItsSignsFromTheReference) {
    DCoordinate3d translation;
    Matrix4d rotation;
    DCoordinate3d reference{-1, 1, 1};
    ASSERT_TRUE(decomposeMatrix(mirrorOfX, translation, rotation, reference));
    EXPECT_EQ(reference, (DCoordinate3d{-1, 1, 1}));
    EXPECT_TRUE(rotation.isIdentity());

    reference = {1, 1, 1};
    ASSERT_TRUE(decomposeMatrix(mirrorOfX, translation, rotation, reference));
    EXPECT_EQ(reference, (DCoordinate3d{-1, -1, -1}));
    EXPECT_EQ(rotation, Matrix4d({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}));

    reference = {1, 1, 1};
    EXPECT_EQ(getMatrixScale(mirrorOfX, reference), (DCoordinate3d{-1, -1, -1}));
    EXPECT_EQ(reference, (DCoordinate3d{-1, -1, -1}));
    reference = {0, 0, 0};
    EXPECT_EQ(getMatrixScale(makeScaledAxisAngleTransform({}, {}, {2, 3, 4}, 0), reference),
              (DCoordinate3d{2, 3, 4}));
}

// One variable can serve as translation and scale because the translation is stored before the
// signs are read: {-5, 2, 3} gives the signs of {-1, 1, 1}.
TEST(Transform, TranslationServesAsTheSignReferenceWhenItIsTheScaleToo) {
    Matrix4d mirroredAway = mirrorOfX;
    mirroredAway[12] = -5;
    mirroredAway[13] = 2;
    mirroredAway[14] = 3;
    DCoordinate3d both;
    Matrix4d rotation;
    ASSERT_TRUE(decomposeMatrix(mirroredAway, both, rotation, both));
    EXPECT_EQ(both, (DCoordinate3d{-1, 1, 1}));
    EXPECT_TRUE(rotation.isIdentity());

    DCoordinate3d axis{0, 0, -1};
    double angle = 9;
    ASSERT_TRUE(getMatrixAxisAngleOf(mirroredAway, axis, angle));
    EXPECT_EQ(angle, 0);
    // getMatrixAxisAngleOf takes its signs from the translation too. With x = 5 they are all
    // positive, so all three scales become negative and a half turn about x remains.
    mirroredAway[12] = 5;
    ASSERT_TRUE(getMatrixAxisAngleOf(mirroredAway, axis, angle));
    EXPECT_NEAR(std::abs(angle), pi, 1e-12);
    expectNear(axis, {1, 0, 0}, 1e-12);
}

// The refused matrices have a zero row, two parallel rows, a third row in the plane of the other
// two, a NaN and an infinity. Rotation, angles and angle must keep the values set before each
// call.
TEST(Transform, SingularMatrixIsRefused) {
    const Matrix4d singular[] = {
        Matrix4d({0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}),
        Matrix4d({1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        Matrix4d({1, 0, 0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 1}),
        Matrix4d({1, 0, 0, 0, 0, notANumber, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}),
        Matrix4d(
            {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, std::numeric_limits<double>::infinity(), 0, 0, 0, 0, 1}),
    };
    const Matrix4d marker = makeTranslation({7, 7, 7});
    for (const Matrix4d& m : singular) {
        DCoordinate3d translation, scale;
        Matrix4d rotation = marker;
        EXPECT_FALSE(decomposeMatrix(m, translation, rotation, scale));
        EXPECT_EQ(rotation, marker);
        int mirror = 0;
        EXPECT_FALSE(decomposeMatrixWithFlags(m, translation, rotation, scale, mirror));
        EXPECT_EQ(rotation, marker);
        DCoordinate3d angles{1, 2, 3};
        EXPECT_FALSE(getMatrixEulerAngles(m, angles));
        EXPECT_EQ(angles, (DCoordinate3d{1, 2, 3}));
        DCoordinate3d axis{1, 0, 0};
        double angle = 1;
        EXPECT_FALSE(getMatrixAxisAngleOf(m, axis, angle));
        EXPECT_EQ(angle, 1);

        EXPECT_FALSE(relativeTransform(m, marker));
        EXPECT_FALSE(relativeTransformRight(m, marker));
        EXPECT_FALSE(interpolateTransform(m, marker, 0.5));
        EXPECT_FALSE(interpolateTransform(marker, m, 0.5));
        Matrix4d changed = m;
        EXPECT_FALSE(applyTransformChange(changed, {1, 1, 1}, Matrix4d(), {1, 1, 1}));
        // NaN never equals itself, so entries that are NaN on both sides are matched separately.
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_TRUE(changed[i] == m[i] || (std::isnan(changed[i]) && std::isnan(m[i])));
    }
}

// The first result is multiplied behind a and the second before it; products do not commute, so
// the two are not interchangeable.
TEST(Transform, RelativeTransformsUndoTheFirst) {
    const Matrix4d a = built(placements[6]);
    const Matrix4d b = built(placements[3]);
    const std::optional<Matrix4d> left = relativeTransform(a, b);
    ASSERT_TRUE(left);
    expectNear(multiplyMatrices(a, *left), b, rebuilt);
    const std::optional<Matrix4d> right = relativeTransformRight(a, b);
    ASSERT_TRUE(right);
    expectNear(multiplyMatrices(*right, a), b, rebuilt);
}

TEST(Transform, InterpolationRunsFromAToB) {
    // Uneven scale seen from another turn is a shear, which no scale and turn can undo: the
    // ends scale evenly.
    const Matrix4d a = built(placements[3]);
    const Matrix4d b = makeScaledAxisAngleTransform({-1, 0, 2}, {{0, 1, 1}, -1.2}, {2, 2, 2}, 0);
    // The last argument is the weight of a: 1 gives a and 0 gives b.
    const std::optional<Matrix4d> atA = interpolateTransform(a, b, 1);
    ASSERT_TRUE(atA);
    expectNear(*atA, a, rebuilt);
    const std::optional<Matrix4d> atB = interpolateTransform(a, b, 0);
    ASSERT_TRUE(atB);
    expectNear(*atB, b, rebuilt);

    // Half way from rest to a quarter turn about z with a move: an eighth and half the move;
    // scale half way in proportion.
    const Matrix4d turned = makeAxisAngleTransform({2, 0, 0}, 0, {0, 0, 1}, pi / 2);
    const std::optional<Matrix4d> half = interpolateTransform(Matrix4d(), turned, 0.5);
    ASSERT_TRUE(half);
    expectNear(*half, makeAxisAngleTransform({1, 0, 0}, 0, {0, 0, 1}, pi / 4), rebuilt);
    // Scale goes by the geometric mean: from 1 to 4 and 9 the middle is 2 and 3, where a plain
    // average would give 2.5 and 5.
    const Matrix4d grown = makeScaledAxisAngleTransform({}, {}, {4, 9, 1}, 0);
    const std::optional<Matrix4d> halfGrown = interpolateTransform(Matrix4d(), grown, 0.5);
    ASSERT_TRUE(halfGrown);
    expectNear(*halfGrown, makeScaledAxisAngleTransform({}, {}, {2, 3, 1}, 0), rebuilt);

    // The scale's magnitudes are taken: a mirrored end is reached turned instead.
    const std::optional<Matrix4d> mirroredEnd = interpolateTransform(Matrix4d(), mirrorOfX, 0);
    ASSERT_TRUE(mirroredEnd);
    expectNear(*mirroredEnd, Matrix4d({1, 0, 0, 0, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1}), rebuilt);
}

// The move is added to the old position, which is neither turned nor scaled: {1, 2, 3} + {1, 0,
// 0}. The turns add up to 0.5 and the scale becomes 2 * 1.5 = 3.
TEST(Transform, ChangeTurnsScalesAndMovesTheTransform) {
    Matrix4d matrix = makeScaledAxisAngleTransform({1, 2, 3}, {{0, 0, 1}, 0.3}, {2, 2, 2}, 0);
    const Matrix4d extraTurn = makeAxisAngleTransform({}, 0, {0, 0, 1}, 0.2);
    ASSERT_TRUE(applyTransformChange(matrix, {1, 0, 0}, extraTurn, {1.5, 1.5, 1.5}));
    expectNear(matrix, makeScaledAxisAngleTransform({2, 2, 3}, {{0, 0, 1}, 0.5}, {3, 3, 3}, 0),
               rebuilt);
}
