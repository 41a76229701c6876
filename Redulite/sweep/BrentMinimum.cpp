/*
 * Finds a minimum of a one-variable function without derivatives. A downhill walk first encloses a
 * minimum between three abscissas, and those then seed a search that narrows the interval by
 * parabolic steps, falling back to golden-section steps. The context pointer goes unchanged to
 * each call of the objective.
 */
#include "Redulite/sweep/BrentMinimum.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Jt::Math {

// The swap makes b the lower point, so the walk from a through b goes downhill; c may therefore
// end up below a. With a = 0 and b = 1, c starts at 2 and next tries 3.618. The walk stops at the
// first value that does not fall.
void bracketMinimum(double& a, double& b, double& c, Objective f, void* context) {
    if (f(b, context) > f(a, context))
        std::swap(a, b);
    c = 2 * b - a;
    double previous = f(b, context), current = f(c, context);
    while (current < previous) {
        const double next = c + 1.618034 * (c - b);
        a = b;
        b = c;
        c = next;
        previous = current;
        current = f(c, context);
    }
}

double brentMinimum(double a, double b, double c, Objective f, void* context,
                    double relativeTolerance, double& abscissa) {
    constexpr int maxIterations = 50;
    constexpr double golden = 0.381966;
    // Keeps the tolerance above zero when x is 0.
    constexpr double floor = 1e-15;
    double low = std::min(a, c), high = std::max(a, c);
    // x is the best point so far, w the second best, v the previous w.
    double x = b, w = b, v = b;
    double fx = f(x, context), fw = fx, fv = fx;
    double step = 0, lastStep = 0;
    for (int iteration = 0; iteration < maxIterations; ++iteration) {
        const double middle = 0.5 * (low + high);
        const double tolerance1 = relativeTolerance * std::abs(x) + floor;
        const double tolerance2 = 2 * tolerance1;
        // True once both ends lie within tolerance2 of x.
        if (std::abs(x - middle) <= tolerance2 - 0.5 * (high - low))
            break;
        bool goldenSection = true;
        if (std::abs(lastStep) > tolerance1) {
            // A parabola through x, w and v.
            double r = (x - w) * (fx - fv);
            double q = (x - v) * (fx - fw);
            double p = (x - v) * q - (x - w) * r;
            q = 2 * (q - r);
            // Moving the sign into p lets the tests below multiply by q; a zero q fails them, so p
            // / q never divides by zero.
            if (q > 0)
                p = -p;
            q = std::abs(q);
            const double previousStep = lastStep;
            if (std::abs(p) < std::abs(0.5 * q * previousStep) && p > q * (low - x) &&
                p < q * (high - x)) {
                lastStep = step;
                step = p / q;
                const double u = x + step;
                if (u - low < tolerance2 || high - u < tolerance2)
                    step = middle >= x ? tolerance1 : -tolerance1;
                goldenSection = false;
            }
        }
        if (goldenSection) {
            // With low 0, high 1 and x 0.5, the step is -0.191.
            lastStep = x >= middle ? low - x : high - x;
            step = golden * lastStep;
        }
        const double u =
            std::abs(step) >= tolerance1 ? x + step : x + (step >= 0 ? tolerance1 : -tolerance1);
        const double fu = f(u, context);
        if (fu <= fx) {
            (u >= x ? low : high) = x;
            v = w, fv = fw;
            w = x, fw = fx;
            x = u, fx = fu;
        } else {
            (u < x ? low : high) = u;
            if (fu <= fw || w == x) {
                v = w, fv = fw;
                w = u, fw = fu;
            } else if (fu <= fv || v == x || v == w) {
                v = u, fv = fu;
            }
        }
    }
    abscissa = x;
    return fx;
}

} // namespace Jt::Math
