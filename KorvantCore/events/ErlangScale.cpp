#include "KorvantCore/events/ErlangScale.h"

#include <cmath>
#include <utility>

namespace {

// The part of the mean below x, and the distribution function.
double partialMean(double theta, double x) {
    return 2 * theta - (x * x + 2 * theta * x + 2 * theta * theta) * std::exp(-x / theta) / theta;
}

double distribution(double theta, double x) {
    return 1 - (1 + x / theta) * std::exp(-x / theta);
}

} // namespace

double truncatedErlangMean(double theta, double lower, double upper) {
    const double mass = distribution(theta, upper) - distribution(theta, lower);
    return (partialMean(theta, upper) - partialMean(theta, lower)) / mass;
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
