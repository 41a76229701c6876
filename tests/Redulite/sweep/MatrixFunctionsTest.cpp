/*
 * Checks the matrix logarithm and exponential against motions whose generators are known, and the
 * determinant and the quadrature rules against exact values. Matrices act on row vectors, so a
 * translation stands in row 3, and the generator of a turn about z has the angle at (0, 1) and its
 * negative at (1, 0).
 */
#include "Redulite/sweep/MatrixFunctions.h"

#include "platform/jt/JtStdException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using Jt::Math::Matrix4d;

void expectMatrixNear(const Matrix4d& actual, const Matrix4d& expected, double tolerance) {
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

TEST(MatrixFunctionsTest, TheLogarithmOfATurnIsItsAngleTimesTheAxisGenerator) {
    const double a = 1.2;
    const Matrix4d turn(
        {std::cos(a), std::sin(a), 0, 0, -std::sin(a), std::cos(a), 0, 0, 0, 0, 1, 0, 3, -1, 2, 1});
    const Matrix4d logarithm = Jt::Math::log(turn);
    EXPECT_NEAR(logarithm(0, 1), a, 1e-12);
    EXPECT_NEAR(logarithm(1, 0), -a, 1e-12);
    EXPECT_NEAR(logarithm(2, 2), 0, 1e-12);
    expectMatrixNear(Jt::Math::exp(logarithm), turn, 1e-9);
}

TEST(MatrixFunctionsTest, TheExponentialOfAGeneratorIsTheMotion) {
    Matrix4d zero(Matrix4d::Elements{});
    EXPECT_EQ(Jt::Math::exp(zero), Matrix4d());
    Matrix4d shift = zero;
    // The square of a matrix with only this element is zero, so the series of the exponential ends
    // after its second term: the identity plus the shift.
    shift(3, 0) = 5;
    Matrix4d moved;
    moved(3, 0) = 5;
    expectMatrixNear(Jt::Math::exp(shift), moved, 1e-12);
    expectMatrixNear(Jt::Math::log(moved), shift, 1e-9);
}

TEST(MatrixFunctionsTest, TheDeterminantAndGaussLegendreRules) {
    // The matrix is lower triangular, so its determinant is the product of the diagonal, 2 * 3 * 6
    // * 1.
    const Matrix4d m({2, 0, 0, 0, 1, 3, 0, 0, 4, 5, 6, 0, 7, 8, 9, 1});
    EXPECT_DOUBLE_EQ(Jt::Math::determinant(m), 36);
    // Each rule integrates x^(2n-1) over [0, 1]: 1 / (2n), to the accuracy of its nodes.
    for (int n = 1; n <= 16; ++n) {
        // A rule of n nodes is exact up to degree 2n - 1, the highest tested here: two nodes must
        // integrate x^3 to 1 / 4.
        const auto& rule = Jt::Math::gaussLegendreOnUnitInterval(n);
        double sum = 0, weights = 0;
        for (int j = 0; j < n; ++j) {
            sum += rule.weights[j] * std::pow(rule.nodes[j], 2 * n - 1);
            weights += rule.weights[j];
        }
        EXPECT_NEAR(sum, 1.0 / (2 * n), 1e-10) << n;
        EXPECT_NEAR(weights, 1, 1e-10) << n;
    }
    EXPECT_THROW(Jt::Math::gaussLegendreOnUnitInterval(17), Jt::StdException);
}

TEST(MatrixFunctionsTest, ASingularMatrixHasNoLogarithm) {
    Matrix4d flat;
    flat(1, 1) = 0;
    EXPECT_THROW(Jt::Math::log(flat), Jt::StdException);
}

} // namespace
