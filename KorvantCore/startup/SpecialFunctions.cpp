/*
 * Evaluates the regularised incomplete beta function: logGamma supplies the logarithms for the
 * factor in front, betaContinuedFraction the rest, and incompleteBeta joins them. The functions
 * keep no state between calls. Trimming the block pools stands apart from the mathematics.
 */
#include "KorvantCore/startup/SpecialFunctions.h"

#include "KorvantCore/util/BlockPool.h"

#include <cmath>
#include <limits>

double SpecialFunctions::logGamma(double x) {
    if (x < 0)
        return 0;
    if (x == 0)
        return std::numeric_limits<double>::infinity();
    // x = 0 has returned by here, since the first term divides by x.
    double series = 1 + 76.18009173 / x - 86.50532033 / (x + 1) + 24.01409822 / (x + 2) -
                    1.231739516 / (x + 3) + 0.00120858003 / (x + 4) - 0.00000536382 / (x + 5);
    double t = x + 4.5;
    return std::log(2.50662827465 * series) + (x - 0.5) * std::log(t) - t;
}

double SpecialFunctions::betaContinuedFraction(double a, double b, double x) {
    constexpr int maxRounds = 100;
    constexpr double tolerance = 3e-7;
    double qab = a + b;
    double qap = a + 1;
    double qam = a - 1;
    double am = 1;
    double bm = 1;
    double az = 1;
    double bz = 1 - qab * x / qap;
    for (int m = 1; m <= maxRounds; ++m) {
        double em = m;
        double tem = em + em;
        double d = em * (b - em) * x / ((qam + tem) * (a + tem));
        double ap = az + d * am; // even step
        double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((a + tem) * (qap + tem));
        double app = ap + d * az; // odd step
        double bpp = bp + d * bz;
        double old = az;
        // Renormalised so that the terms stay in range.
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        // Dividing by bpp makes the denominator exactly 1, so az alone is the estimate and can be
        // compared with the last one.
        bz = 1;
        if (std::fabs(az - old) < tolerance * std::fabs(az))
            return az;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

double SpecialFunctions::incompleteBeta(double a, double b, double x) {
    if (x > 1 || a <= 0 || b <= 0)
        return 0;
    // At 0 and 1 one of the logarithms would be infinite; with front 0 the results come out as
    // exactly 0 and 1.
    double front = x == 0 || x == 1 ? 0
                                    : std::exp(logGamma(a + b) - logGamma(a) - logGamma(b) +
                                               a * std::log(x) + b * std::log(1 - x));
    if (x < (a + 0.1) / (a + b + 2))
        return front * betaContinuedFraction(a, b, x) / a;
    // Uses I_x(a, b) = 1 - I_(1-x)(b, a). With a = b = 1 and x = 0.5, front is 0.25 and the
    // fraction 2, so the result is 0.5.
    return 1 - front * betaContinuedFraction(b, a, 1 - x) / b;
}

void SpecialFunctions::trimFreeLists() {
    BlockPool::trimAll(keptFreeBlocks);
}
