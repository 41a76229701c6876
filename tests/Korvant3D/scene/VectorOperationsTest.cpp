/*
 * Checks the vector and matrix helpers, the built transforms by applying them to points whose
 * image can be worked out by hand. Matrix4d is indexed by row and column, a point goes through it
 * as a row, and multiplyMatrices(a, b) applies a before b. Axis and angle transforms mirror, then
 * scale, then turn by the right-hand rule, then move.
 */
#include "Korvant3D/scene/VectorOperations.h"

#include "tests/Korvant3D/scene/MatrixExpectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double exact = 1e-12;

std::vector<double> values(const ZYQ_DoubleVector& reals) {
    return std::vector<double>(reals.begin(), reals.end());
}

} // namespace

TEST(VectorOperations, VectorsAndRotationsBecomeRealVectors) {
    const ZYQ_DoubleVector reals = vectorToReals({1, 2, 3});
    EXPECT_EQ(values(reals), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(reals.getCapacity(), 3u);

    ZYQ_DoubleVector longer;
    for (double value : {9.0, 9.0, 9.0, 9.0, 9.0})
        longer.append(value);
    // The length shrinks from five to three, while the storage expected afterwards still has room
    // for nine.
    copyVectorToReals({4, 5, 6}, longer);
    EXPECT_EQ(values(longer), (std::vector<double>{4, 5, 6}));
    EXPECT_EQ(longer.getCapacity(), 9u);

    ZYQ_DoubleVector rotation;
    // The angle goes first and the axis behind it, the reverse of the order in AxisRotation.
    rotationToReals({{0, 1, 0}, 0.5}, rotation);
    EXPECT_EQ(values(rotation), (std::vector<double>{0.5, 0, 1, 0}));
}

struct TurnCase {
    const char* name;
    DCoordinate3d vector;
    DCoordinate3d axis;
    double angle;
    DCoordinate3d expected;
};

TEST(VectorOperations, VectorTurnsAboutTheNormalisedAxisByTheRightHandRule) {
    const TurnCase cases[] = {
        {"x to y about z", {1, 0, 0}, {0, 0, 2}, pi / 2, {0, 1, 0}},
        {"y to z about x", {0, 1, 0}, {5, 0, 0}, pi / 2, {0, 0, 1}},
        {"down axis turns back", {1, 0, 0}, {0, 0, -1}, pi / 2, {0, -1, 0}},
        {"along the axis", {1, 1, 1}, {1, 1, 1}, 1.3, {1, 1, 1}},
        {"third of a turn about the diagonal", {1, 0, 0}, {1, 1, 1}, 2 * pi / 3, {0, 1, 0}},
        // No axis gives no turn, and the vector keeps its length.
        {"zero axis", {1, 2, 0}, {0, 0, 0}, pi / 3, {1, 2, 0}},
    };
    for (const TurnCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(rotateVectorAboutAxis(c.vector, c.axis, c.angle), c.expected, exact);
    }
}

struct AngleCase {
    const char* name;
    DCoordinate3d a;
    DCoordinate3d b;
    double expected;
};

// A vector shorter than 1e-6 counts as having no direction and gives 0, where {1e-7, 0, 0} against
// y would otherwise give pi/2. The nearly opposite pair is about 1e-7 short of pi, far more than
// the tolerance, and is still expected as pi.
TEST(VectorOperations, AngleBetweenVectors) {
    const AngleCase cases[] = {
        {"opposite", {1, 0, 0}, {-2, 0, 0}, pi},
        {"zero vector", {0, 0, 0}, {1, 2, 3}, 0},
        {"zero vector second", {1, 2, 3}, {0, 0, 0}, 0},
        {"shorter than 1e-6", {1e-7, 0, 0}, {0, 1, 0}, 0},
        {"same direction", {1, 1, 0}, {3, 3, 0}, 0},
        {"right angle", {0, 2, 0}, {0, 0, 3}, pi / 2},
        {"nearly opposite", {1, 0, 0}, {-1, 1e-7, 0}, pi},
        {"an eighth", {1, 0, 0}, {1, 1, 0}, pi / 4},
    };
    for (const AngleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(angleBetweenVectors(c.a, c.b), c.expected, exact);
    }
}

// The limit is compared with the magnitude and is itself still inverted: -1e-6 becomes -1e6, while
// 1e-7 and 0 stay as they are.
TEST(VectorOperations, InvertScaleLeavesComponentsBelowOneMillionth) {
    DCoordinate3d scale{2, 1e-7, -4};
    invertScale(scale);
    EXPECT_EQ(scale, (DCoordinate3d{0.5, 1e-7, -0.25}));
    DCoordinate3d edge{1e-6, -1e-6, 0};
    invertScale(edge);
    EXPECT_EQ(edge, (DCoordinate3d{1e6, -1e6, 0}));
}

// The target holds a size and an offset for each axis; the mapping holds three factors, then three
// shifts. The offset is the share of the size that lies below the origin: for y, size 1 and offset
// 0.25 put the box from -0.25 to 0.75.
TEST(VectorOperations, BoxMappingTakesTheBoxOntoTheTarget) {
    const DCoordinate3d minimum{1, 2, 3}, maximum{3, 6, 4};
    const auto [a, b, c, d, e, f] = makeBoxMapping(minimum, maximum, {2, 0.5, 1, 0.25, 3, 0});
    EXPECT_NEAR(a * maximum.x + d, 2 * 0.5, exact);
    EXPECT_NEAR(a * minimum.x + d, 2 * (0.5 - 1), exact);
    EXPECT_NEAR(b * maximum.y + e, 1 - 0.25, exact);
    EXPECT_NEAR(b * minimum.y + e, -0.25, exact);
    EXPECT_NEAR(c * maximum.z + f, 3, exact);
    EXPECT_NEAR(c * minimum.z + f, 0, exact);

    // A flat box is mapped without a division by its zero height.
    const auto flat = makeBoxMapping({0, 0, 5}, {2, 2, 5}, {1, 0, 1, 0, 1, 0});
    for (double value : flat)
        EXPECT_TRUE(std::isfinite(value));
    EXPECT_EQ(flat[2], 0);
}

TEST(VectorOperations, TranslationAndEulerAnglesTurnAboutFixedAxesXFirst) {
    const Matrix4d moved = makeTranslation({1, 2, 3});
    expectNear(transformed(moved, {1, 1, 1}), {2, 3, 4}, exact);

    // About x first: y goes to z, which the turn about z keeps; z first would give -x.
    const Matrix4d turned = makeEulerTransform({10, 0, 0}, {pi / 2, 0, pi / 2});
    expectNear(transformed(turned, {0, 1, 0}), {10, 0, 1}, exact);
    expectNear(transformed(turned, {1, 0, 0}), {10, 1, 0}, exact);

    // The pivot only moves, from {1, 0, 0} to {11, 0, 0}. The point {2, 0, 0} lies 1 along x from
    // it, which the quarter turn makes 1 along y.
    const Matrix4d aboutPivot = makeEulerTransformAboutPivot({10, 0, 0}, {1, 0, 0}, {0, 0, pi / 2});
    expectNear(transformed(aboutPivot, {1, 0, 0}), {11, 0, 0}, exact);
    expectNear(transformed(aboutPivot, {2, 0, 0}), {11, 1, 0}, exact);
}

TEST(VectorOperations, AxisAngleTransformsMirrorScaleThenTurn) {
    const Matrix4d mirrored = makeAxisAngleTransform({0, 0, 5}, mirrorX, {0, 0, 1}, pi / 2);
    expectNear(transformed(mirrored, {1, 0, 0}), {0, -1, 5}, exact);
    expectNear(transformed(mirrored, {0, 1, 0}), {-1, 0, 5}, exact);

    // {0, 1, 0} is mirrored to y = -1, scaled to -3, turned to x = 3 and moved to {4, 1, 1}.
    // Turning before scaling would stretch it by the x factor 2 instead.
    const Matrix4d scaled =
        makeScaledAxisAngleTransform({1, 1, 1}, {{0, 0, 1}, pi / 2}, {2, 3, 4}, mirrorY);
    expectNear(transformed(scaled, {0, 1, 0}), {4, 1, 1}, exact);
    expectNear(transformed(scaled, {0, 0, 1}), {1, 1, 5}, exact);

    const Matrix4d pivoted = makePivotRotation({0, 0, 7}, {1, 1, 0}, {0, 0, 1}, pi);
    expectNear(transformed(pivoted, {2, 1, 0}), {0, 1, 7}, exact);
    expectNear(transformed(pivoted, {1, 1, 0}), {1, 1, 7}, exact);

    // No axis: no turn, and nothing scaled by the cosine.
    expectNear(makeAxisAngleTransform({1, 2, 3}, 0, {0, 0, 0}, pi / 3), makeTranslation({1, 2, 3}),
               exact);
}

// Each entry of the first three columns gains its row's fourth entry times the shift: the first
// row has 2 there, so 1 becomes 3. With a last column of 0, 0, 0, 1 only the last row would
// change.
TEST(VectorOperations, AppendTranslationMultipliesByATranslationFromTheRight) {
    Matrix4d matrix({1, 2, 3, 2, 4, 5, 6, 0, 7, 8, 9, 0.5, 1, 1, 1, 1});
    const Matrix4d expected = matrix.mult(makeTranslation({1, -1, 2}));
    appendTranslation(matrix, {1, -1, 2});
    EXPECT_EQ(matrix, expected);
    EXPECT_EQ(matrix(0, 0), 1 + 2 * 1);
    EXPECT_EQ(matrix(2, 2), 9 + 0.5 * 2);
}

TEST(VectorOperations, TransposeAndProducts) {
    Matrix4d matrix({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    const Matrix4d original = matrix;
    transposeMatrix(matrix);
    EXPECT_EQ(matrix(1, 3), 14);
    EXPECT_EQ(matrix(3, 1), 8);
    EXPECT_EQ(matrix(2, 2), 11);
    transposeMatrix(matrix);
    EXPECT_EQ(matrix, original);

    const Matrix4d a = makeTranslation({1, 0, 0});
    const Matrix4d b = makeAxisAngleTransform({}, 0, {0, 0, 1}, pi / 2);
    expectNear(transformed(multiplyMatrices(a, b), {0, 0, 0}), {0, 1, 0}, exact);
    expectNear(transformed(multiplyMatrices(b, a), {0, 0, 0}), {1, 0, 0}, exact);

    // Matrix3d meets the vector as a column: this turns x to y, although the same quarter turn in
    // a Matrix4d is written with the two signs exchanged.
    const Matrix3d quarter({0, -1, 0, 1, 0, 0, 0, 0, 1});
    EXPECT_EQ(applyRotation3(quarter, {1, 0, 0}), (DCoordinate3d{0, 1, 0}));
    EXPECT_EQ(applyRotation3(quarter, {0, 2, 3}), (DCoordinate3d{-2, 0, 3}));
}
