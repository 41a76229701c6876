/*
 * Checks the square matrix: row-by-row storage, the order of products, and inversion in place.
 * Vectors are rows multiplied from the left, so in a.mult(b) the effect of a comes first.
 * Inversion either succeeds or returns false with the matrix unchanged, and the case tables hold
 * inputs close to the border between the two.
 */
#include "platform/jt/JtSquareMatrix.h"

#include "tests/platform/jt/TranslationMatrix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace {

using Matrix4 = JtSquareMatrix<double, 4>;
using Matrix2 = JtSquareMatrix<double, 2>;

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// A quarter turn about z for row vectors: x goes to y.
const Matrix4 quarterTurnZ({0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});

void expectNear(const Matrix4& actual, const Matrix4& expected, double tolerance) {
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// Gives the largest magnitude among the elements, which scales the rounding tolerance of the
// inversion test.
double largest(const Matrix4& m) {
    double result = 0;
    for (double value : m.elements())
        result = std::max(result, std::abs(value));
    return result;
}

} // namespace

TEST(JtSquareMatrix, StartsAsTheIdentityStoredRowByRow) {
    Matrix4 m;
    EXPECT_TRUE(m.isIdentity());
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c)
            EXPECT_EQ(m(r, c), r == c ? 1.0 : 0.0);
    m(3, 1) = 7;
    // Row 3, column 1 is element 3 * 4 + 1 = 13.
    EXPECT_EQ(m[13], 7);
    EXPECT_FALSE(m.isIdentity());
}

TEST(JtSquareMatrix, ProductAppliesTheLeftMatrixFirst) {
    const Matrix2 a({1, 2, 3, 4});
    const Matrix2 b({5, 6, 7, 8});
    // The first element is 1 * 5 + 2 * 7 = 19, and 5 * 1 + 6 * 3 = 23 the other way round, so
    // swapped operands would be noticed.
    EXPECT_EQ(a.mult(b), Matrix2({19, 22, 43, 50}));
    EXPECT_EQ(b.mult(a), Matrix2({23, 34, 31, 46}));

    // Moved by (1, 2, 3), then turned about z: the origin lands at (-2, 1, 3).
    const Matrix4 moveThenTurn = translationMatrix(1, 2, 3).mult(quarterTurnZ);
    EXPECT_EQ(moveThenTurn.multVecLeft({0, 0, 0, 1}), (Matrix4::Row{-2, 1, 3, 1}));
    // With a last component of 0 the vector is a direction: the move does not touch it and the
    // turn takes x to y.
    EXPECT_EQ(moveThenTurn.multVecLeft({1, 0, 0, 0}), (Matrix4::Row{0, 1, 0, 0}));
    const Matrix4 turnThenMove = quarterTurnZ.mult(translationMatrix(1, 2, 3));
    EXPECT_EQ(turnThenMove.multVecLeft({0, 0, 0, 1}), (Matrix4::Row{1, 2, 3, 1}));
}

struct InvertibleCase {
    std::string name;
    Matrix4 matrix;
};

TEST(JtSquareMatrix, InverseTimesTheMatrixIsTheIdentity) {
    // The zero first pivot can be inverted only if rows are exchanged. The tiny scale shows that
    // an element of 1e-20 alone does not make a matrix singular.
    const InvertibleCase cases[] = {
        {"identity", Matrix4()},
        {"turn and move", quarterTurnZ.mult(translationMatrix(4, -5, 6))},
        {"zero first pivot", Matrix4({0, 0, 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 2, 3, 4, 1})},
        {"scaled and sheared", Matrix4({2, 0.5, 0, 0, 0, 3, 0.25, 0, 1, 0, -4, 0, 7, 8, 9, 1})},
        {"small scale, far away",
         Matrix4({1e-4, 0, 0, 0, 0, 1e-4, 0, 0, 0, 0, 1e-4, 0, 1e6, -2e6, 3e6, 1})},
        {"tiny scale", Matrix4({1e-20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
    };
    for (const InvertibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 inverse = c.matrix;
        ASSERT_TRUE(inverse.invert());
        // Products of elements far apart in size cancel to within their own rounding.
        const double tolerance = 1e-15 * largest(c.matrix) * largest(inverse);
        expectNear(c.matrix.mult(inverse), Matrix4(), tolerance);
        expectNear(inverse.mult(c.matrix), Matrix4(), tolerance);
    }
    Matrix4 tiny({1e-20, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    ASSERT_TRUE(tiny.invert());
    EXPECT_DOUBLE_EQ(tiny(0, 0), 1e20);
}

TEST(JtSquareMatrix, SingularMatrixIsRefusedAndLeftAsItWas) {
    // In the flattened case the third row is 1e-17 times the first, so it is singular although no
    // row is zero. In the last case 1 / 1e-310 exceeds the largest double, so the inverse cannot
    // be stored even though the matrix has one.
    const InvertibleCase cases[] = {
        {"zero", Matrix4(Matrix4::Elements{})},
        {"zero row", Matrix4({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"equal rows", Matrix4({1, 2, 3, 0, 1, 2, 3, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"row the sum of two", Matrix4({1, 2, 0, 0, 0, 1, 3, 0, 1, 3, 3, 0, 5, 6, 7, 1})},
        {"flattened z", Matrix4({1, 0, 0, 0, 0, 1, 0, 0, 1e-17, 0, 0, 0, 0, 0, 0, 1})},
        {"NaN", Matrix4({1, 0, 0, 0, 0, notANumber, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
        {"infinite", Matrix4({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, infinity, 0, 0, 1})},
        {"inverse overflows", Matrix4({1e-310, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})},
    };
    for (const InvertibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Matrix4 m = c.matrix;
        EXPECT_FALSE(m.invert());
        // NaN compares unequal to itself, so a NaN element counts as unchanged when it is NaN on
        // both sides.
        for (std::size_t i = 0; i < 16; ++i)
            EXPECT_TRUE(m[i] == c.matrix[i] || (std::isnan(m[i]) && std::isnan(c.matrix[i])));
    }
}
