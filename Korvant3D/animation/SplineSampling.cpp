#include "Korvant3D/animation/SplineSampling.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vec = VectorArithmetic;

namespace {

constexpr int degree = 2;
constexpr int maximumPasses = 5;
// A sampled length further than this part from the estimate calls for another pass.
constexpr double lengthAgreement = 0.2;
// Knot differences below this make their term of the recursion 0.
constexpr double knotTolerance = 1e-6;

// Knots 0, 0, 0, 1, 2, ..., m - 1, m, m for m anchors (m + 4 knots).
double knot(int index, int anchorCount) {
    if (index <= degree)
        return 0;
    if (index >= anchorCount + 2)
        return anchorCount;
    return index - degree;
}

// Control point i: the anchors, the last one once more.
DCoordinate3d controlPoint(const PolylinePoints& anchors, int index) {
    return pointOfEntry(anchors[std::size_t(std::min(index, int(anchors.size()) - 1))]);
}

// Number of samples for a length at a spacing: its whole part, 2 below 3, bounded above.
int sampleCount(double length, double spacing) {
    const double count = length / spacing;
    if (!(count >= 3))
        return 2;
    return count >= maximumSplineSamples ? maximumSplineSamples : static_cast<int>(count);
}

// Samples the spline at `count` even parameters; answers the length of the sampled polyline.
double sampleAt(const PolylinePoints& anchors, int count, PolylinePoints& samples) {
    const double domain = double(anchors.size()) - 1;
    samples.resize(static_cast<std::size_t>(count));
    double sum = 0;
    DCoordinate3d previous;
    for (int i = 0; i < count; ++i) {
        const DCoordinate3d p = splinePoint(anchors, i * domain / (count - 1));
        samples[std::size_t(i)].assign({p.x, p.y, p.z});
        if (i > 0)
            sum += vec::length(vec::minus(p, previous));
        previous = p;
    }
    return sum;
}

} // namespace

DCoordinate3d splinePoint(const PolylinePoints& anchors, double t) {
    const int m = static_cast<int>(anchors.size());
    const double end = m - 1;
    t = std::clamp(t, 0.0, end);
    // The last interval whose start is not above t, the last of the domain at its end.
    const int span = std::clamp(static_cast<int>(std::floor(t)) + degree, degree, m);
    // Cox-de Boor for the three functions not zero on the span.
    std::array<double, degree + 1> basis{1, 0, 0};
    std::array<double, degree + 1> left{};
    std::array<double, degree + 1> right{};
    for (int j = 1; j <= degree; ++j) {
        left[std::size_t(j)] = t - knot(span + 1 - j, m);
        right[std::size_t(j)] = knot(span + j, m) - t;
        double saved = 0;
        for (int r = 0; r < j; ++r) {
            const double difference = right[std::size_t(r + 1)] + left[std::size_t(j - r)];
            const double term =
                std::fabs(difference) < knotTolerance ? 0 : basis[std::size_t(r)] / difference;
            basis[std::size_t(r)] = saved + right[std::size_t(r + 1)] * term;
            saved = left[std::size_t(j - r)] * term;
        }
        basis[std::size_t(j)] = saved;
    }
    DCoordinate3d point;
    double weight = 0;
    for (int j = 0; j <= degree; ++j) {
        point = vec::plus(
            point, vec::scaled(controlPoint(anchors, span - degree + j), basis[std::size_t(j)]));
        weight += basis[std::size_t(j)];
    }
    return weight > 0 ? vec::scaled(point, 1 / weight) : point;
}

void sampleSpline(const PolylinePoints& anchors, double curvePrecision, PolylinePoints& samples) {
    if (&anchors == &samples) {
        // The samples replace the anchors they are taken from.
        const PolylinePoints input = anchors;
        sampleSpline(input, curvePrecision, samples);
        return;
    }
    const std::size_t m = anchors.size();
    if (m < 3) {
        samples.resize(m);
        for (std::size_t i = 0; i < m; ++i) {
            const DCoordinate3d p = pointOfEntry(anchors[i]);
            samples[i].assign({p.x, p.y, p.z});
        }
        return;
    }
    const double spacing = std::max(curvePrecision, minimumCurveSpacing);
    double estimate = polylineLength(anchors);
    int count = sampleCount(estimate, spacing);
    for (int pass = 0; pass < maximumPasses; ++pass) {
        const double sum = sampleAt(anchors, count, samples);
        if (sum == 0) {
            samples.clear();
            return;
        }
        if (!(std::fabs(estimate - sum) / sum > lengthAgreement))
            return;
        estimate = sum;
        count = sampleCount(sum, spacing);
    }
}
