#include "KorvantCore/events/ErlangScale.h"

#include <cmath>
#include <utility>

namespace {

// The sum of the series that starts with `first`, the power x^k over k!, and goes on in
// alternating signs; for 0 < x < 1 twenty terms reach the last bit.
double alternatingSeries(double x, double first, int k) {
    double sum = 0;
    double term = first;
    for (int end = k + 20; k < end; ++k) {
        sum += term;
        term *= -x / (k + 1);
    }
    return sum;
}

} // namespace

double truncatedErlangMean(double theta, double lower, double upper) {
    if (lower > upper)
        std::swap(lower, upper);
    // The parts of the mean and of the mass between the bounds, both multiplied by
    // theta e^(lower/theta) so that neither cancels: the plain differences of the distribution
    // values lose every digit where the scale is small against the bounds or large against
    // their span.
    const double span = upper - lower;
    const double x = span / theta;
    double part = 0;
    double mass = 0;
    if (x >= 1) {
        const double tail = std::exp(-x);
        part = lower * lower + 2 * theta * lower + 2 * theta * theta -
               (upper * upper + 2 * theta * upper + 2 * theta * theta) * tail;
        mass = theta + lower - (theta + upper) * tail;
    } else {
        // With b = 1 - e^(-x), c = e^(-x) - 1 + x and d = x^2/2 - c, each without cancelling.
        const double b = -std::expm1(-x);
        const double c = alternatingSeries(x, x * x / 2, 2);
        const double d = alternatingSeries(x, x * x * x / 6, 3);
        part = upper * upper * b - 2 * upper * theta * c + 2 * theta * theta * d;
        mass = upper * b - theta * c;
    }
    return part / mass;
}

bool solveErlangScale(double lower, double upper, double mttr, double& theta) {
    if (lower > upper)
        std::swap(lower, upper);
    if (!(lower >= 0 && upper > lower && mttr > lower && mttr < upper))
        return false;
    auto excess = [&](double scale) { return truncatedErlangMean(scale, lower, upper) - mttr; };
    // The restricted mean grows with the scale: from the lower bound (scale towards 0) to the
    // mean of the density x on the bounds (scale towards infinity). Bracket by doubling and
    // halving from the upper bound, then bisect.
    double hi = upper;
    for (int i = 0; !(excess(hi) >= 0); ++i) {
        if (i == 200 || std::isnan(excess(hi)))
            return false;
        hi *= 2;
    }
    double lo = upper;
    for (int i = 0; !(excess(lo) <= 0); ++i) {
        if (i == 2000 || std::isnan(excess(lo)))
            return false;
        lo *= 0.5;
    }
    for (int i = 0; i < 200 && hi - lo > 0; ++i) {
        const double mid = (lo + hi) * 0.5;
        if (mid <= lo || mid >= hi)
            break;
        const double r = excess(mid);
        if (std::isnan(r))
            return false;
        (r < 0 ? lo : hi) = mid;
    }
    theta = (lo + hi) * 0.5;
    return std::fabs(excess(theta)) <= mttr * 1e-9;
}
