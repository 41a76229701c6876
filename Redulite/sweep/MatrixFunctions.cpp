/*
 * Computes the exponential and the logarithm of 4 x 4 matrices by shrinking the problem,
 * approximating where a short formula is accurate, and undoing the shrinking. exp halves its
 * argument, evaluates a rational function and squares the result back. log takes square roots
 * until the matrix is near the identity, sums a quadrature, scales back and subtracts what the
 * inexact roots left over. Both go through the checked inverse, so a singular intermediate matrix
 * ends in an exception. The quadrature rules are made on first use and shared by the whole
 * process.
 */
#include "Redulite/sweep/MatrixFunctions.h"

#include "platform/jt/JtStdException.h"

#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace Jt::Math {
namespace {

Matrix4d zero() {
    return Matrix4d(Matrix4d::Elements{});
}

Matrix4d scaled(const Matrix4d& m, double factor) {
    Matrix4d result = m;
    for (std::size_t i = 0; i < 16; ++i)
        result[i] *= factor;
    return result;
}

Matrix4d sum(const Matrix4d& a, const Matrix4d& b) {
    Matrix4d result = a;
    for (std::size_t i = 0; i < 16; ++i)
        result[i] += b[i];
    return result;
}

Matrix4d difference(const Matrix4d& a, const Matrix4d& b) {
    return sum(a, scaled(b, -1));
}

double frobeniusNorm(const Matrix4d& m) {
    double squares = 0;
    for (const double value : m.elements())
        squares += value * value;
    return std::sqrt(squares);
}

double determinant3(double a, double b, double c, double d, double e, double f, double g, double h,
                    double i) {
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// The k-point quadrature of log(1 + z): sum of w z / (1 + x z).
double quadratureLog(int k, double z) {
    const GaussLegendreRule& rule = gaussLegendreOnUnitInterval(k);
    double value = 0;
    for (int j = 0; j < k; ++j)
        value += rule.weights[j] * z / (1 + rule.nodes[j] * z);
    return value;
}

// The degree of quadrature that meets the error bound for 2^-a scaled roots at distance x from
// the identity: the first within the bound, or the first that is worse than its predecessor.
int quadratureDegree(int a, double x) {
    // For a = 1 the bound is 0.5 * 1 * 1e-15 = 5e-16, for a = 2 it is 0.75 * 0.5 * 1e-15 =
    // 3.75e-16. More roots mean a larger factor on the result at the end, so the quadrature has to
    // be tighter.
    const double bound = (1 - std::ldexp(1.0, -a)) * std::ldexp(1.0, 1 - a) * 1e-15;
    const double exact = std::log(1 - x);
    double previous = std::numeric_limits<double>::infinity();
    for (int k = 1; k <= 15; ++k) {
        const double error = std::abs(quadratureLog(k, -x) - exact);
        if (error <= bound || error > previous)
            return k;
        previous = error;
    }
    return 16;
}

std::array<GaussLegendreRule, 16> computeRules() {
    std::array<GaussLegendreRule, 16> rules{};
    for (int n = 1; n <= 16; ++n) {
        GaussLegendreRule& rule = rules[n - 1];
        // The roots lie symmetrically about 0, so Newton's iteration finds one half and each root
        // fills two mirrored entries. For odd n the middle root writes the same entry twice.
        for (int i = 1; i <= (n + 1) / 2; ++i) {
            double z = std::cos(std::numbers::pi * (i - 0.25) / (n + 0.5));
            double derivative = 0;
            for (;;) {
                double p1 = 1, p2 = 0;
                for (int j = 1; j <= n; ++j) {
                    const double p3 = p2;
                    p2 = p1;
                    p1 = ((2.0 * j - 1) * z * p2 - (j - 1.0) * p3) / j;
                }
                // After the recurrence p1 is the Legendre polynomial of degree n at z and p2 that
                // of degree n - 1; the derivative needs both.
                derivative = n * (z * p1 - p2) / (z * z - 1);
                const double step = p1 / derivative;
                z -= step;
                if (std::abs(step) <= 3e-11)
                    break;
            }
            // Moves the root from [-1, 1] to [0, 1]. The interval is half as long, hence 1 and not
            // 2 in the weight's numerator: for n = 1, z is 0 and the derivative 1, giving node 0.5
            // and weight 1.
            rule.nodes[i - 1] = 0.5 - 0.5 * z;
            rule.nodes[n - i] = 0.5 + 0.5 * z;
            rule.weights[i - 1] = 1 / ((1 - z * z) * derivative * derivative);
            rule.weights[n - i] = rule.weights[i - 1];
        }
    }
    return rules;
}

} // namespace

double determinant(const Matrix4d& m) {
    double value = 0;
    for (int column = 0; column < 4; ++column) {
        double minor[9];
        int k = 0;
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                if (c != column)
                    minor[k++] = m(r, c);
        const double cofactor = determinant3(minor[0], minor[1], minor[2], minor[3], minor[4],
                                             minor[5], minor[6], minor[7], minor[8]);
        value += (column % 2 ? -1 : 1) * m(0, column) * cofactor;
    }
    return value;
}

Matrix4d inverse(const Matrix4d& m) {
    Matrix4d result = m;
    if (!result.invert())
        throw makeStdException("Jt::Math::inverse", "Jt::Math::isFinite(temp)", 1);
    return result;
}

Matrix4d exp(const Matrix4d& a) {
    const double norm = frobeniusNorm(a);
    // Must come before the cast to int below, which has no defined result for an infinite or NaN
    // value.
    if (!std::isfinite(norm))
        throw makeStdException("Jt::Math::exp", "Jt::Math::isFinite(fNorm)", 1);
    // Brings the norm below 1: a norm of 5 gives trunc(2.32 + 1) = 3 and 5 / 8 = 0.625. A zero
    // matrix gives minus infinity here, which the next line turns into no squarings.
    const double squarings = std::trunc(std::log2(norm) + 1);
    const int s = squarings > 0 ? static_cast<int>(squarings) : 0;
    const Matrix4d x = scaled(a, std::ldexp(1.0, -s));
    Matrix4d numerator, denominator, power;
    double coefficient = 0.5;
    // The coefficients run 1/2, 5/44 and so on. Numerator and denominator start as the identity,
    // their term of power 0, and differ just in the sign of the odd powers.
    for (int k = 1; k <= 6; ++k) {
        if (k > 1)
            coefficient *= (7.0 - k) / (k * (13.0 - k));
        power = power.mult(x);
        numerator = sum(numerator, scaled(power, coefficient));
        denominator = sum(denominator, scaled(power, k % 2 ? -coefficient : coefficient));
    }
    Matrix4d result = inverse(denominator).mult(numerator);
    // Squares once per halving, since exp(a) is exp(a / 2^s) raised to the power 2^s.
    for (int k = 0; k < s; ++k)
        result = result.mult(result);
    return result;
}

Matrix4d log(const Matrix4d& a) {
    constexpr int maxIterations = 20;
    constexpr int maxRoots = 20;
    const Matrix4d identity;
    Matrix4d y = a, m = a, correction = zero();
    int degree = 17;
    int roots = 0;
    for (int s = 0;; ++s) {
        int iterations = 0;
        double convergenceError = 1;
        do {
            const Matrix4d mInverse = inverse(m);
            // Makes the determinant of muSquared * m 1 in magnitude, which speeds up the first
            // steps. A determinant of 256 gives mu = 1/2, and a quarter of m then has determinant
            // 256 / 4^4 = 1.
            const double mu = std::pow(std::abs(determinant(m)), -1.0 / 8);
            const double muSquared = mu * mu;
            y = scaled(y.mult(sum(identity, scaled(mInverse, 1 / muSquared))), mu / 2);
            m = scaled(sum(identity,
                           scaled(sum(scaled(m, muSquared), scaled(mInverse, 1 / muSquared)), 0.5)),
                       0.5);
            const double w = frobeniusNorm(difference(m, identity));
            // Measures the error of using m - identity in place of log(m), enlarged with the
            // root's number. For w above 1 the estimate does not exist, and the 1 keeps the
            // iteration going.
            convergenceError = w <= 1 ? std::ldexp(1.0, 2 * s) * std::abs(std::log(1 - w) + w) : 1;
            ++iterations;
            if (iterations >= maxIterations || !std::isfinite(convergenceError))
                throw makeStdException("Jt::Math::log",
                                       "k[s] < cMaxIter && Jt::Math::isFinite(fConvErrk)", 5);
        } while (convergenceError > 1e-15);
        // Keeps what this root missed: the log of the matrix it started from is 2 log(y) - log(m),
        // and m - identity stands in for log(m).
        correction = sum(correction, scaled(difference(m, identity), std::ldexp(1.0, s)));
        roots = s + 1;
        const double u = frobeniusNorm(difference(identity, y));
        if (u < 1) {
            degree = quadratureDegree(s + 1, u);
            const int nextDegree = quadratureDegree(s + 2, u / 2);
            // Stops when another root would cost more than it saves. With degree 8 now, 6 after
            // one more root and 3 iterations, 8 < 6 + 6 holds and the loop ends.
            if (degree <= 16 && degree < nextDegree + 2 * iterations)
                break;
        } else {
            degree = 17;
        }
        if (roots >= maxRoots)
            break;
        m = y;
    }
    if (degree > 16)
        throw makeStdException("Jt::Math::log", "ms<=16", 5);
    const Matrix4d x = difference(y, identity);
    const GaussLegendreRule& rule = gaussLegendreOnUnitInterval(degree);
    Matrix4d r = zero();
    for (int j = 0; j < degree; ++j)
        r = sum(r,
                scaled(x.mult(inverse(sum(identity, scaled(x, rule.nodes[j])))), rule.weights[j]));
    // Each root halved the logarithm, so two roots mean a factor of 4 on the quadrature's sum.
    return difference(scaled(r, std::ldexp(1.0, roots)), correction);
}

const GaussLegendreRule& gaussLegendreOnUnitInterval(int n) {
    if (n < 1 || n > 16)
        throw makeStdException("Jt::Math::GaussLegendreQuadratureCoeffs", "n >= 1 && n <= 16", 1);
    static const std::array<GaussLegendreRule, 16> rules = computeRules();
    return rules[n - 1];
}

} // namespace Jt::Math
