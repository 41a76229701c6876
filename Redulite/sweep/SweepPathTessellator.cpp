/*
 * Picks path parameters by following the eight corners of a box and measuring how far they stray
 * from straight chords. tessellate() has findCusps() locate sharp turns, merges them with the key
 * frames in breakpoints(), then steps through each segment by a minimum search on the gap between
 * deviation and tolerance. The searches reach this object through the context pointer, so the
 * sample points, lower bound and weight must be set before an objective is evaluated. A placement
 * that fails inside an objective yields 1e30 and sets evaluationFailed_, which is tested once the
 * search returns. setPath() and setTolerance() come before tessellate().
 */
#include "Redulite/sweep/SweepPathTessellator.h"

#include "Redulite/sweep/BrentMinimum.h"
#include "platform/jt/JtErrorState.h"

#include <algorithm>
#include <cmath>

namespace Jt {
namespace {

constexpr double rejected = 1e30;
// cos 30 degrees: a corner turning further than this starts a new segment.
constexpr double cuspCosine = 0.866;
// Relative to a corner's coordinates: moves this small are the path's rounding, not motion.
constexpr double roundingNoise = 1e-13;

using Point = SweepPathTessellator::Point;

Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}

double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

double magnitude(const Point& a) {
    return std::max({std::abs(a[0]), std::abs(a[1]), std::abs(a[2])});
}

double length(const Point& a) {
    return std::sqrt(dot(a, a));
}

// The distance of p from the line through a and b; from a itself when they coincide.
double distanceFromLine(const Point& p, const Point& a, const Point& b) {
    const Point line = minus(b, a), offset = minus(p, a);
    const double squared = dot(line, line);
    if (squared == 0)
        return length(offset);
    const double along = dot(offset, line) / squared;
    return length(minus(offset, {line[0] * along, line[1] * along, line[2] * along}));
}

} // namespace

// The path is kept as a plain pointer with no reference taken, so the caller must keep it alive
// while the tessellator uses it.
void SweepPathTessellator::setPath(const SweepPath* path, const JtBox3<float>& box) {
    path_ = path;
    box_ = box;
    weight_ = 1;
    evaluationFailed_ = false;
}

bool SweepPathTessellator::place(double t, Corners& corners) {
    JtSquareMatrix<double, 4> m;
    if (!path_ || !path_->evaluate(t, m))
        return false;
    const auto& low = box_.min();
    const auto& high = box_.max();
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose low or high per axis: i = 5 takes high x, low y and high z. Points
        // are row vectors, so the translation is in row 3 of the matrix.
        const double c[3] = {(i & 1 ? high : low)[0], (i & 2 ? high : low)[1],
                             (i & 4 ? high : low)[2]};
        for (int j = 0; j < 3; ++j)
            corners[i][j] = c[0] * m(0, j) + c[1] * m(1, j) + c[2] * m(2, j) + m(3, j);
    }
    return true;
}

bool SweepPathTessellator::setSamplePts(double t) {
    if (!box_.isValid()) {
        JtErrorState::throwStdError("SweptVolumeSimplifier", "setSamplePts", "_bbox.isValid()", 5);
        return false;
    }
    Corners corners;
    if (!place(t, corners))
        return false;
    // Both start equal, but tessellate() may later raise lower_ alone, to search further on while
    // the chord still begins at t0_.
    t0_ = lower_ = t;
    samplePts_ = corners;
    return true;
}

// Takes the largest distance of any corner from its chord at three inner parameters, not over the
// whole curve. With t0_ = 0 and t = 1 these are about 0.618, 0.5 and 0.382.
double SweepPathTessellator::deviation(double t) {
    Corners end;
    if (!place(t, end)) {
        evaluationFailed_ = true;
        return rejected;
    }
    const double inner[3] = {0.618033989 * t + 0.381966011 * t0_, (t0_ + t) / 2,
                             0.381966011 * t + 0.618033989 * t0_};
    double largest = 0;
    for (double tau : inner) {
        Corners between;
        if (!place(tau, between)) {
            evaluationFailed_ = true;
            return rejected;
        }
        for (int i = 0; i < 8; ++i)
            largest = std::max(largest, distanceFromLine(between[i], samplePts_[i], end[i]));
    }
    return largest;
}

double SweepPathTessellator::s_SVSGenPathEval(double t, void* context) {
    auto& self = *static_cast<SweepPathTessellator*>(context);
    if (t < self.lower_ || t > 1)
        return rejected;
    const double dev = self.deviation(t);
    // Returned before weighting: a negative weight would turn 1e30 into -1e30, the best value a
    // minimum search could find.
    if (dev == rejected)
        return rejected;
    // Lowest where the deviation equals the tolerance. With tolerance 0.1 and deviation 0.13 the
    // value is 0.03, or -0.03 under a negative weight, so that the same minimum search then seeks
    // the largest miss.
    return std::abs(dev - self.tolerance_) * self.weight_;
}

// Compares each corner's direction just after the sample point with its direction at t, both taken
// over a step h of a thousandth of the distance from lower_. Near the path's end the second step
// is taken backwards: for lower_ = 0 and t = 1 it runs from 0.999 to 1, as the path ends at 1.
double SweepPathTessellator::cuspValue(double t) {
    const double h = (t - lower_) * 0.001;
    Corners start, at, beside;
    const bool before = !(t < 1 - h);
    if (!place(lower_ + h, start) || !place(t, at) || !place(before ? t - h : t + h, beside)) {
        evaluationFailed_ = true;
        return rejected;
    }
    for (int i = 0; i < 8; ++i) {
        const Point from = minus(start[i], samplePts_[i]);
        const Point to = before ? minus(at[i], beside[i]) : minus(beside[i], at[i]);
        const double a = length(from), b = length(to);
        // A corner that stands still, on the axis of a turn, still moves by rounding noise,
        // whose directions are random: only moves above that noise have a direction.
        const double noise = roundingNoise * std::max(magnitude(samplePts_[i]), magnitude(at[i]));
        // The noise tests also keep a zero length out of the division. A turn of 40 degrees has
        // cosine 0.766 and counts as a cusp; one of 20 degrees, 0.940, does not.
        if (a > noise && b > noise && dot(from, to) / (a * b) <= cuspCosine)
            return 0;
    }
    return 1;
}

double SweepPathTessellator::s_SVSGenPathCuspEval(double t, void* context) {
    auto& self = *static_cast<SweepPathTessellator*>(context);
    if (t < self.lower_ || t > 1)
        return rejected;
    return self.cuspValue(t);
}

// Measures from t0_, not from lower_. A failed placement gives 0 as well, so evaluationFailed_ has
// to be checked to tell it from no motion.
double SweepPathTessellator::displacement(double t) {
    if (t > 1)
        return 0;
    Corners start, end;
    if (!place(t0_, start) || !place(t, end)) {
        evaluationFailed_ = true;
        return 0;
    }
    double largest = 0;
    for (int i = 0; i < 8; ++i)
        largest = std::max(largest, length(minus(end[i], start[i])));
    return largest;
}

bool SweepPathTessellator::findCusps(JtVecBase<double>& cusps) {
    // Eight samples per path point, but at least 100: 5 points give 100 and 20 give 160.
    const unsigned samples = std::max(8 * path_->numPoints(), 100u);
    for (unsigned k = 0; k < samples; ++k) {
        double v = static_cast<double>(k) / samples;
        const double u = std::min(static_cast<double>(k + 1) / samples, 1.0);
        if (!setSamplePts(v))
            return false;
        if (!(s_SVSGenPathCuspEval(u, this) < 1))
            continue;
        // Bisects with the turn kept between v and w: w is a parameter where the turn shows, v one
        // before it. The start direction is taken anew at v in each round, so setSamplePts() has
        // to run before the objective.
        double w = u;
        while ((w - v) / (w + v) > 1e-8) {
            if (!setSamplePts(v))
                return false;
            const double m = (w + v) / 2;
            // Below the smallest step between the two ends the halving would go on for ever.
            if (m == v || m == w)
                break;
            if (s_SVSGenPathCuspEval(m, this) < 1)
                w = m;
            else
                v = m;
        }
        if (std::isfinite(w))
            cusps.push_back(w);
    }
    return !evaluationFailed_;
}

JtVecBase<double> SweepPathTessellator::breakpoints(const JtVecBase<double>& cusps) const {
    const unsigned points = path_->numPoints();
    JtVecBase<double> merged;
    if (points >= 2) {
        std::size_t c = 0;
        for (unsigned j = 1; j < points;) {
            const double key = static_cast<double>(j) / (points - 1);
            if (c < cusps.size() && key > cusps[c]) {
                merged.push_back(cusps[c++]);
                continue;
            }
            merged.push_back(key);
            ++j;
            if (c < cusps.size() && cusps[c] == key)
                ++c;
        }
        merged.insert(merged.end(), cusps.begin() + static_cast<std::ptrdiff_t>(c), cusps.end());
    } else {
        merged = cusps;
    }
    if (merged.empty() || merged.back() != 1.0)
        merged.push_back(1.0);
    return merged;
}

// On failure params keeps its old contents, as the result is moved into it only at the end.
bool SweepPathTessellator::tessellate(double diagonal, JtVecBase<float>& params) {
    evaluationFailed_ = false;
    if (!path_) {
        JtErrorState::throwStdError("SweptVolumeSimplifier", "setSamplePts", "pPath", 5);
        return false;
    }
    // Without a positive tolerance every step would miss it and the search would not end.
    if (!(tolerance_ > 0 && std::isfinite(tolerance_))) {
        JtErrorState::throwStdError("SweptVolumeSimplifier", "_setupAndTessSweepPaths",
                                    "_fPathChordalTol > 0", 5);
        return false;
    }
    JtVecBase<double> cusps;
    if (!findCusps(cusps))
        return false;
    const JtVecBase<double> ends = breakpoints(cusps);

    JtVecBase<float> result{0.0f};
    // The cusp search left its own sample points and lower bound behind, so the first segment is
    // set up again at 0.
    if (!setSamplePts(0))
        return false;
    // Here w is the near end of a search, x the last parameter reached and v the probe 0.001
    // ahead.
    double w = 0, x = 0, v = 0.001;
    for (double y : ends) {
        weight_ = 1;
        // Steps that found nothing beyond the last parameter; a second such step leaves the
        // segment, as the search would only repeat itself.
        int stalls = 0;
        for (;;) {
            const double a = s_SVSGenPathEval(w, this);
            double t = s_SVSGenPathEval(v, this);
            double h = v, z = v;
            bool flat = false;
            // Equal values at both ends give the bracketing no downhill direction, so the probe
            // moves on. On a straight stretch the deviation stays 0 and the probe arrives at the
            // breakpoint y, which is then taken in one step.
            while (std::abs((a - t) / (t + a)) < 1e-5) {
                if (!(v < y)) {
                    flat = true;
                    break;
                }
                v = std::min(y, std::max(0.0, v + 0.001));
                t = s_SVSGenPathEval(v, this);
            }
            if (flat) {
                h = z = v;
            } else if (v < y) {
                double low = w, middle = v;
                Math::bracketMinimum(low, middle, z, s_SVSGenPathEval, this);
                double abscissa = middle;
                t = Math::brentMinimum(low, middle, z, s_SVSGenPathEval, this, 1e-8, abscissa);
                // The objective accepts parameters up to 1, so the minimum may lie beyond y;
                // clamping keeps the breakpoint from being stepped over.
                h = std::min(y, std::max(0.0, abscissa));
                if (h != x && std::abs(h - x) < 1e-6)
                    break;
            } else {
                h = z = v;
            }
            if (evaluationFailed_)
                return false;
            stalls = h <= x ? stalls + 1 : 0;
            if (stalls > 1)
                break;
            // With tolerance 0.1 a remaining miss of 0.03 is a ratio of 0.3 and turns the search
            // around; 0.02 is accepted as a step.
            if (z < y && w < y && std::abs(t) / tolerance_ > 0.25) {
                // The best step misses the tolerance by far: look for the largest miss beyond.
                weight_ = -weight_;
                lower_ = h;
            } else {
                // A step too small to add a parameter still starts the next chord at h.
                const double d = lower_ > h ? 0 : displacement(h);
                if (d > diagonal * 1e-6)
                    result.push_back(static_cast<float>(h));
                if (!setSamplePts(h))
                    return false;
            }
            w = h;
            x = h;
            v = std::min(y, std::max(0.0, h + 0.001));
            if (!(h < y))
                break;
        }
        // The break on a tiny step passes over the check inside the loop, so a failure has to be
        // caught here too.
        if (evaluationFailed_)
            return false;
    }
    params = std::move(result);
    return true;
}

} // namespace Jt
