/*
 * Builds the outlines of standard cross-sections as closed point lists, and recognises the kind of
 * a given outline from its points. Building runs through append, which calls itself for composed
 * shapes: an ellipse works out its segment count and hands it to the arc, and a frame is two
 * rectangles of opposite winding. Recognition first rules kinds out by point count, starting
 * corner and sharp turns, then confirms one by comparing chords and turns or by building the kind
 * anew from the measured extents. Both directions share the parameters and the one result buffer,
 * so recognising a contour can overwrite the last generated one.
 */
#include "Korvant3D/objects/ProfileContours.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

using VectorArithmetic::coincide;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double angleTolerance = 1e-6;
constexpr double pointTolerance = 1e-6;
// An ellipse of more segments than this is no cross-section anybody draws: a tiny arc step
// would otherwise ask for memory without end.
constexpr double mostEllipseSegments = 1 << 16;

// The span must be one turn to within 1e-6; a span of two turns is not full and is closed by a
// chord instead.
bool isFullTurn(double span) {
    return std::fabs(span - 2 * pi) < angleTolerance;
}

bool samePoint(const DCoordinate2d& a, const DCoordinate2d& b) {
    return std::fabs(a.x - b.x) <= pointTolerance && std::fabs(a.y - b.y) <= pointTolerance;
}

bool samePoints(const ProfileContour& a, const ProfileContour& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), samePoint);
}

// The segment lengths with y scaled by the factor.
std::vector<double> scaledLengths(const ProfileContour& contour, double yScale) {
    std::vector<double> lengths;
    for (std::size_t i = 0; i + 1 < contour.size(); ++i)
        lengths.push_back(std::hypot(contour[i + 1].x - contour[i].x,
                                     (contour[i + 1].y - contour[i].y) * yScale));
    return lengths;
}

// Scaling y first lets an ellipse be tested as a circle: an outline 4 wide and 2 high turns
// unevenly, but with y doubled its turns become equal.
std::vector<double> scaledDirections(const ProfileContour& contour, double yScale) {
    std::vector<double> directions;
    for (std::size_t i = 0; i + 1 < contour.size(); ++i)
        directions.push_back(std::atan2((contour[i + 1].y - contour[i].y) * yScale,
                                        contour[i + 1].x - contour[i].x));
    return directions;
}

// Turns between consecutive segments near a right angle, the directions in whole degrees.
int rightAngleCount(const ProfileContour& contour, double yScale) {
    std::vector<double> degrees = scaledDirections(contour, yScale);
    for (double& d : degrees)
        d = std::round(d * 180 / pi);
    int corners = 0;
    for (std::size_t i = 0; i + 1 < degrees.size(); ++i) {
        // The remainder brings the difference into [-180, 180]: from 170 to -100 degrees the
        // difference is -270, which is a turn of 90.
        const double change = std::fabs(std::remainder(degrees[i + 1] - degrees[i], 360.0));
        // The range is wide for the sake of coarse rings: with 8 segments a chord leans 22.5
        // degrees from the curve's tangent, so the links between outer and inner outline turn by
        // 67.5 or 112.5 degrees.
        if (change >= 62 && change <= 118)
            ++corners;
    }
    return corners;
}

// Every segment but the last as long as the first.
bool equalChords(const ProfileContour& contour, double yScale) {
    // The last segment is left out because an arc of less than a turn closes with a chord of
    // another length. The contour needs at least two points, or end() - 1 would lie before the
    // beginning.
    const std::vector<double> lengths = scaledLengths(contour, yScale);
    return std::all_of(lengths.begin(), lengths.end() - 1,
                       [&](double l) { return std::fabs(l - lengths.front()) <= pointTolerance; });
}

// The first point of the inner outline: the end of the first segment whose length differs
// from the first; 0 for none.
std::size_t ringSplit(const ProfileContour& contour, double yScale) {
    // In a full ring of 8 and 8 segments, lengths 0 to 7 agree and length 8 is the link inwards.
    // If that one differs, 9 is returned, and points 0 to 8 are the closed outer outline. A split
    // that is found is at least 2, so 0 is free to mean none.
    const std::vector<double> lengths = scaledLengths(contour, yScale);
    for (std::size_t i = 1; i < lengths.size(); ++i)
        if (std::fabs(lengths[i] - lengths.front()) > pointTolerance)
            return i + 1;
    return 0;
}

// The same turn, taken into [0, 2π], between every two consecutive segments.
bool equalTurns(const ProfileContour& contour, double yScale) {
    const std::vector<double> directions = scaledDirections(contour, yScale);
    std::vector<double> turns;
    for (std::size_t i = 0; i + 1 < directions.size(); ++i) {
        double turn = directions[i + 1] - directions[i];
        // Negative turns are raised by a full turn, so a clockwise square gives 270 degrees at
        // each corner and its turns still compare equal.
        while (turn < 0)
            turn += 2 * pi;
        while (turn > 2 * pi)
            turn -= 2 * pi;
        turns.push_back(turn);
    }
    // A contour with fewer than two segments has no turn to compare and fails the test.
    return !turns.empty() && std::all_of(turns.begin(), turns.end(), [&](double t) {
        return std::fabs(t - turns.front()) <= angleTolerance;
    });
}

std::size_t occurrences(const ProfileContour& contour, const DCoordinate2d& point) {
    return static_cast<std::size_t>(std::count(contour.begin(), contour.end(), point));
}

// Keeps a parameter set for one test and puts the saved values back afterwards.
class SavedParameters {
public:
    explicit SavedParameters(ProfileParameters& parameters)
        : parameters_(parameters), thickness_(parameters.wallThickness),
          winding_(parameters.winding) {}
    SavedParameters(const SavedParameters&) = delete;
    SavedParameters& operator=(const SavedParameters&) = delete;
    // Runs on both returns of regeneratesExactly, so trying out a thickness and a winding leaves
    // the caller's parameters as they were.
    ~SavedParameters() {
        parameters_.wallThickness = thickness_;
        parameters_.winding = winding_;
    }

private:
    ProfileParameters& parameters_;
    double thickness_;
    bool winding_;
};

} // namespace

std::uint32_t ProfileContours::parameterMask(int kind) {
    switch (kind) {
    case ring:
    case frame:
    case invertedTee:
    case hSection:
    case uSection:
        return 0x301;
    default:
        return 0x300;
    }
}

const ProfileContour& ProfileContours::generate(int kind, double width, double height,
                                                DCoordinate2d centre, int segments) {
    if (depth_ == 0)
        result_.clear();
    append(kind, width, height, centre, segments);
    return result_;
}

void ProfileContours::append(int kind, double a, double b, DCoordinate2d centre, int segments) {
    ++depth_;
    // A count passed in replaces the default for this call and the calls nested in it only; the
    // old value comes back at the end. That is how appendEllipse hands its count to the arc.
    const std::int32_t savedSegments = parameters_.defaultSegments;
    if (segments != 0)
        parameters_.defaultSegments = segments;
    // Where this outline starts in the buffer. A nested outline is appended behind earlier points,
    // so it has to be closed with this point and not with the first of the buffer.
    const std::size_t k0 = result_.size();
    const double e = a / 2;
    const double f = b / 2;
    const double t = parameters_.wallThickness;
    const double cx = centre.x;
    const double cy = centre.y;
    const double span = std::fabs(parameters_.endAngle - parameters_.startAngle);
    const bool full = isFullTurn(span);
    switch (kind) {
    case ellipse:
        appendEllipse(a, b, centre);
        break;
    case ellipticSector: {
        // A full turn needs no centre, and the closing chord of a half turn already runs through
        // it. Any other span gives a pie slice that starts and ends at the centre.
        const bool withCentre = !full && std::fabs(span - pi) >= angleTolerance;
        if (withCentre)
            result_.push_back(centre);
        appendEllipse(a, b, centre);
        // Overwrites the point with which the arc closed itself, so that the slice runs back to
        // the centre and not along the chord.
        if (withCentre)
            result_.back() = centre;
        break;
    }
    case ring:
        appendEllipse(a, b, centre);
        // A part ring is one outline, outer arc out and inner arc back, so the outer arc must not
        // be closed by its own chord.
        if (!full)
            result_.pop_back();
        parameters_.winding = !parameters_.winding;
        // With the winding inverted the inner arc starts at the angle where the outer one stopped.
        // Its segment count follows from its own smaller size and can differ from the outer count.
        appendEllipse(a - 2 * t, b - 2 * t, centre);
        // A full ring keeps both outlines closed and then returns to the outer start: 8 and 8
        // segments give 9 + 9 + 1 = 19 points. A part ring ends at the outer start in place of the
        // inner arc's closing point.
        if (full)
            result_.push_back(result_[k0]);
        else
            result_.back() = result_[k0];
        parameters_.winding = !parameters_.winding;
        break;
    case rectangle:
        // Both windings start at the lower left corner, which classify relies on for rectangles
        // and frames.
        result_.push_back({cx - e, cy - f});
        if (parameters_.winding)
            result_.insert(result_.end(), {{cx + e, cy - f}, {cx + e, cy + f}, {cx - e, cy + f}});
        else
            result_.insert(result_.end(), {{cx - e, cy + f}, {cx + e, cy + f}, {cx + e, cy - f}});
        result_.push_back(result_[k0]);
        break;
    case frame:
        append(rectangle, a, b, centre, 0);
        parameters_.winding = !parameters_.winding;
        // Gives 5 outer points, 5 inner points and the return to the start, 11 in all. The first
        // point then occurs three times, and the inner start, at index 5, twice.
        append(rectangle, a - 2 * t, b - 2 * t, centre, 0);
        result_.push_back(result_[k0]);
        parameters_.winding = !parameters_.winding;
        break;
    case ellipticArc:
        appendArc(a, b, centre);
        break;
    case invertedTee:
        result_.insert(result_.end(), {{cx - e, cy - f},
                                       {cx + e, cy - f},
                                       {cx + e, cy - f + t},
                                       {cx + t / 2, cy - f + t},
                                       {cx + t / 2, cy + f},
                                       {cx - t / 2, cy + f},
                                       {cx - t / 2, cy - f + t},
                                       {cx - e, cy - f + t},
                                       {cx - e, cy - f}});
        break;
    case hSection:
        result_.insert(result_.end(), {{cx - e, cy - f},
                                       {cx - e + t, cy - f},
                                       {cx - e + t, cy - t / 2},
                                       {cx + e - t, cy - t / 2},
                                       {cx + e - t, cy - f},
                                       {cx + e, cy - f},
                                       {cx + e, cy + f},
                                       {cx + e - t, cy + f},
                                       {cx + e - t, cy + t / 2},
                                       {cx - e + t, cy + t / 2},
                                       {cx - e + t, cy + f},
                                       {cx - e, cy + f},
                                       {cx - e, cy - f}});
        break;
    case uSection:
        result_.insert(result_.end(), {{cx - e, cy + f},
                                       {cx - e + t, cy + f},
                                       {cx - e + t, cy - f + t},
                                       {cx + e - t, cy - f + t},
                                       {cx + e - t, cy + f},
                                       {cx + e, cy + f},
                                       {cx + e, cy - f},
                                       {cx - e, cy - f},
                                       {cx - e, cy + f}});
        break;
    default:
        break;
    }
    parameters_.defaultSegments = savedSegments;
    --depth_;
}

void ProfileContours::appendEllipse(double a, double b, DCoordinate2d centre) {
    const double span = std::fabs(parameters_.endAngle - parameters_.startAngle);
    // No span, or an arc step of none, leaves the count open: the least count is taken.
    const double count = (a + b) * pi / span / parameters_.arcStep;
    // The count is limited before the cast, because converting a double beyond the range of int is
    // undefined. A negative count becomes 0 and ends at the least count below.
    const int whole =
        std::isfinite(count) ? static_cast<int>(std::clamp(count, 0.0, mostEllipseSegments)) : 0;
    // Rounded up to a multiple of four and at least 8: a + b = 4 over a full turn with arc step
    // 0.2 gives 10 and so 12 segments. A full turn from angle 0 then has points at all four
    // extremes, so the outline measures exactly a by b.
    const int n = whole < 8 ? 8 : (whole + 3) / 4 * 4;
    append(ellipticArc, a, b, centre, n);
}

void ProfileContours::appendArc(double a, double b, DCoordinate2d centre) {
    const std::size_t k0 = result_.size();
    const double s = parameters_.startAngle;
    const double end = parameters_.endAngle;
    const double u0 = parameters_.winding ? end : s;
    const double u1 = parameters_.winding ? s : end;
    // At least one segment, since the loop divides by the count.
    const int n = std::max(parameters_.defaultSegments, 1);
    for (int i = 0; i <= n; ++i) {
        const double angle = u0 + i * (u1 - u0) / n;
        result_.push_back({centre.x + std::cos(angle) * a / 2, centre.y + std::sin(angle) * b / 2});
    }
    // On a full turn the last computed point differs from the first by rounding only and is
    // replaced by an exact copy, n + 1 points in all. Any other span gets the first point added as
    // its closing chord, n + 2 points.
    if (isFullTurn(std::fabs(end - s)))
        result_.back() = result_[k0];
    else
        result_.push_back(result_[k0]);
}

// Builds the kind from the contour's own extents and centre and compares point by point, for both
// windings. The contour must not be the result buffer itself, because generate clears it before
// the comparison.
bool ProfileContours::regeneratesExactly(const ProfileContour& contour, int kind,
                                         double thickness) {
    const double w = ExtrusionConfiguration::profileWidth(contour);
    const double h = ExtrusionConfiguration::profileHeight(contour);
    const DCoordinate2d centre = ExtrusionConfiguration::profileBoundsCentre(contour);
    SavedParameters saved(parameters_);
    parameters_.wallThickness = thickness;
    for (const bool winding : {true, false}) {
        parameters_.winding = winding;
        if (samePoints(contour, generate(kind, w, h, centre)))
            return true;
    }
    return false;
}

int ProfileContours::classifyRing(const ProfileContour& contour, std::size_t split) {
    ProfileContour outer(contour.begin(), contour.begin() + static_cast<std::ptrdiff_t>(split));
    if (!(outer.back() == outer.front()))
        outer.push_back(outer.front());
    // Leaves out the last point, which is the return to the outer start and not part of the inner
    // outline.
    ProfileContour inner(contour.begin() + static_cast<std::ptrdiff_t>(split), contour.end() - 1);
    if (inner.empty())
        return 0;
    inner.back() = inner.front();
    // Each outline goes through the whole classification by itself, and ellipse there needs at
    // least 8 points. The wall thickness plays no part in the answer.
    return classify(outer) == ellipse && classify(inner) == ellipse ? ring : 0;
}

int ProfileContours::classify(ProfileContour contour) {
    // A copy: the tests below regenerate into the buffer the contour may have come from.
    if (!ExtrusionConfiguration::isValidProfile(contour))
        return 0;
    const double w = ExtrusionConfiguration::profileWidth(contour);
    const double h = ExtrusionConfiguration::profileHeight(contour);
    const DCoordinate2d centre = ExtrusionConfiguration::profileBoundsCentre(contour);
    const std::size_t n = contour.size();
    bool isRectangle = n == 5;
    bool isEllipse = n >= 8;
    bool isArc = n >= 8;
    bool isAnyArc = true;
    bool isRing = n >= 17;
    bool isTee = n == 9;
    bool isU = n == 9;
    bool isFrame = n == 11;
    bool isH = n == 13;

    const DCoordinate2d lowerLeft{centre.x - w / 2, centre.y - h / 2};
    const DCoordinate2d upperLeft{centre.x - w / 2, centre.y + h / 2};
    // Generated rectangles, frames and H sections start and end at the lower left corner and U
    // sections at the upper left, so an outline starting elsewhere is not taken for one of them.
    if (!coincide(contour.front(), lowerLeft) || !coincide(contour.back(), lowerLeft))
        isRectangle = isFrame = isH = false;
    if (!coincide(contour.front(), upperLeft) || !coincide(contour.back(), upperLeft))
        isU = false;

    // The ellipse tests see the outline with y scaled to x, and to half of it.
    const double scales[2] = {w / h, w / (2 * h)};
    // An ellipse has no sharp turn and an arc at most the one into its closing chord, while a ring
    // has three: into the link, out of it, and into the way back. Any other number is tried again
    // with the second scale and then excludes all three.
    for (int j = 0; j < 2 && (isEllipse || isArc || isRing); ++j) {
        const int corners = rightAngleCount(contour, scales[j]);
        if (corners <= 1) {
            isRing = false;
            break;
        }
        if (corners == 3) {
            isEllipse = isArc = false;
            break;
        }
        if (j == 1)
            isEllipse = isArc = isRing = false;
    }
    if ((isEllipse || isArc || isAnyArc) && !equalChords(contour, scales[0]) &&
        !equalChords(contour, scales[1]))
        isEllipse = isArc = isAnyArc = false;
    std::size_t split = 0;
    if (isRing) {
        split = ringSplit(contour, scales[0]);
        if (split == 0)
            split = ringSplit(contour, scales[1]);
        isRing = split != 0;
    }
    // Counts the start and the inner start as generated; a contour of 11 points that repeats them
    // otherwise is no frame.
    if (isFrame &&
        (occurrences(contour, contour.front()) != 3 || occurrences(contour, contour[5]) != 2))
        isFrame = false;

    const double t = parameters_.wallThickness;
    // Has to come before the arc test: scaled by w / h, a rectangle is a square with equal chords
    // and equal turns, and would be returned as an ellipticArc.
    if (isRectangle && regeneratesExactly(contour, rectangle, t))
        return rectangle;
    // The point count separates the two answers: a full turn of 8 segments has 9 points and is an
    // ellipse, while one of 4 segments has 5 points and is an ellipticArc.
    if ((isEllipse || isArc || isAnyArc) &&
        (equalTurns(contour, scales[0]) || equalTurns(contour, scales[1])))
        return isEllipse ? ellipse : ellipticArc;
    // The thickness is read from the contour itself: point 7 lies on top of the flange and point 8
    // at its foot, so their difference in y is the thickness.
    if (isTee && regeneratesExactly(contour, invertedTee, contour[7].y - contour[8].y))
        return invertedTee;
    if (isU && regeneratesExactly(contour, uSection, contour[1].x - contour[0].x))
        return uSection;
    // The inner outline starts one wall thickness in from the first corner.
    if (isFrame && regeneratesExactly(contour, frame, contour[5].x - contour[0].x))
        return frame;
    if (isH && regeneratesExactly(contour, hSection, contour[1].x - contour[0].x))
        return hSection;
    if (isRing)
        return classifyRing(contour, split);
    return 0;
}
