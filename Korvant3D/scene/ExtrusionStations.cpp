/*
 * Turns a path into stations ordered by horizontal distance, each with heading, pitch, width
 * factor and position, and answers queries by distance from them. The constructor drops repeated
 * points, matches the corners to path points and then builds the stations: each inner point gives
 * one to five, which spread the change of direction around it, and overlapping ones are merged at
 * the end. That merge is what lets stationAt search by halving. Climbing adds no distance, so a
 * vertical segment has length 0 here.
 */
#include "Korvant3D/scene/ExtrusionStations.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace VectorArithmetic;

namespace {

constexpr double pi = std::numbers::pi;
constexpr double stationTolerance = 1e-6;
// Cross pieces and posts at even spacing are one piece per distance: a tiny spacing would
// otherwise build millions of pieces for one element.
constexpr double mostEvenDistances = 1e4;

// Into (-π, π] by one turn.
double wrapped(double angle) {
    if (angle > pi)
        return angle - 2 * pi;
    if (angle <= -pi)
        return angle + 2 * pi;
    return angle;
}

// (1 - c)·a + c·b the short way round: the larger taken a turn down when they lie more than
// half a turn apart.
double blendedAngle(double a, double b, double c) {
    // 170° and -170° at c = 0.5: 170° becomes -190°, the mean is -180° and wraps to 180°. A plain
    // mean would give 0°, the opposite direction.
    if (std::fabs(a - b) > pi) {
        if (a > b)
            a -= 2 * pi;
        else
            b -= 2 * pi;
    }
    return wrapped((1 - c) * a + c * b);
}

DCoordinate3d blendedPoint(const DCoordinate3d& a, const DCoordinate3d& b, double c) {
    return plus(scaled(a, 1 - c), scaled(b, c));
}

double horizontalLength(const DCoordinate3d& a, const DCoordinate3d& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

double headingOf(const DCoordinate3d& d) {
    return d.x == 0 && d.y == 0 ? pi : std::atan2(d.y, d.x);
}

double pitchOf(const DCoordinate3d& d) {
    return d == DCoordinate3d{} ? pi : std::atan2(d.z, std::hypot(d.x, d.y));
}

bool isVertical(const DCoordinate3d& d) {
    return std::fabs(d.x) < stationTolerance && std::fabs(d.y) < stationTolerance;
}

// Each point but those exactly equal to the one after them; (0, 0, 0) for none.
std::vector<DCoordinate3d> withoutRepeats(std::span<const DCoordinate3d> points) {
    std::vector<DCoordinate3d> kept;
    for (std::size_t i = 0; i < points.size(); ++i)
        if (i + 1 == points.size() || !(points[i] == points[i + 1]))
            kept.push_back(points[i]);
    // At least one point remains, so buildStations can read the first point without a test.
    if (kept.empty())
        kept.push_back({});
    return kept;
}

// The position at the distance on the straight line through two stations.
DCoordinate3d positionBetween(const ExtrusionStation& a, const ExtrusionStation& b,
                              double distance) {
    const double span = b.distance - a.distance;
    // Two stations at one distance leave nothing to divide by, so the middle is taken. A distance
    // outside the two is carried on along the same straight line.
    const double c = std::fabs(span) < stationTolerance ? 0.5 : (distance - a.distance) / span;
    return blendedPoint(a.position, b.position, c);
}

ExtrusionStation meanOf(const ExtrusionStation& a, const ExtrusionStation& b) {
    return {(a.distance + b.distance) / 2, blendedAngle(a.heading, b.heading, 0.5),
            (a.factor + b.factor) / 2, blendedAngle(a.pitch, b.pitch, 0.5),
            blendedPoint(a.position, b.position, 0.5)};
}

// The angle whose sine is 1/factor; factors below 1 (a one-point path keeps its width there)
// count as 1.
double mitreAngle(double factor) {
    return std::asin(std::clamp(1 / factor, -1.0, 1.0));
}

} // namespace

ExtrusionStations::ExtrusionStations(std::span<const DCoordinate3d> pathPoints,
                                     std::span<const DCoordinate3d> cornerPoints,
                                     const ExtrusionConfigurationList& elements, double width)
    : width_(width), pathPoints_(withoutRepeats(pathPoints)),
      cornerPoints_(withoutRepeats(cornerPoints)), elements_(elements) {
    std::size_t corner = 0;
    // Corners must come in path order. Each is searched from behind the last match, so a corner
    // that no further point meets takes those after it along; the resize drops them and keeps
    // cornerPoints_ and cornerIndices_ the same length.
    for (std::size_t i = 0; i < pathPoints_.size() && corner < cornerPoints_.size(); ++i) {
        const DCoordinate3d d = minus(pathPoints_[i], cornerPoints_[corner]);
        if (dot(d, d) < zeroSquaredLength) {
            cornerIndices_.push_back(static_cast<int>(i));
            ++corner;
        }
    }
    cornerPoints_.resize(corner);
    buildStations();
}

void ExtrusionStations::buildStations() {
    const std::size_t n = pathPoints_.size();
    const std::vector<DCoordinate3d>& p = pathPoints_;
    if (n == 1) {
        stations_.push_back({0, 0, width_, 0, p[0]});
        return;
    }
    if (n == 2) {
        const DCoordinate3d d = minus(p[1], p[0]);
        const ExtrusionStation first{0, isVertical(d) ? 0 : headingOf(d), 1, pitchOf(d), p[0]};
        stations_ = {first, first};
        stations_[1].distance = horizontalLength(p[0], p[1]);
        stations_[1].position = p[1];
        return;
    }

    std::vector<ExtrusionStation> segments(n);
    std::vector<bool> vertical(n - 1);
    double distance = 0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const DCoordinate3d d = minus(p[i + 1], p[i]);
        segments[i] = {distance, headingOf(d), 1, pitchOf(d), p[i]};
        vertical[i] = isVertical(d);
        distance += horizontalLength(p[i], p[i + 1]);
    }
    // Runs after all headings are known, since a vertical segment borrows its heading from the
    // segments next to it. With n at least 3 here, there is at least one such neighbour.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (!vertical[i])
            continue;
        if (i == 0)
            segments[i].heading = segments[1].heading;
        else if (i == n - 2)
            segments[i].heading = segments[i - 1].heading;
        else
            segments[i].heading = (segments[i - 1].heading + segments[i + 1].heading) / 2;
    }
    // The last point starts no segment and repeats the direction of the last one, so that the
    // final inner corner has an `after` to read.
    segments[n - 1] = segments[n - 2];
    segments[n - 1].distance = distance;
    segments[n - 1].position = p[n - 1];

    stations_.push_back(segments[0]);
    for (std::size_t i = 1; i + 1 < n; ++i)
        addCornerStations(i, segments, stations_);
    stations_.push_back(segments[n - 1]);
    mergeCoincidentStations();
}

void ExtrusionStations::addCornerStations(std::size_t i,
                                          const std::vector<ExtrusionStation>& segments,
                                          std::vector<ExtrusionStation>& out) const {
    const ExtrusionStation& before = segments[i - 1];
    const ExtrusionStation& after = segments[i + 1];
    ExtrusionStation station = segments[i];
    ExtrusionStation hb = station;
    ExtrusionStation ha = station;
    ExtrusionStation pb = station;
    ExtrusionStation pa = station;
    hb.heading = pb.heading = before.heading;
    hb.pitch = pb.pitch = before.pitch;

    // Half the angle between the two arms of the bend. Going straight on gives 90°, whose tangent
    // makes l practically 0. A left turn from 0° to 90° gives 135°: with width 1, l is 0.5, hb and
    // ha lie 0.5 before and after the corner, and the factor is √2. Values of 0 and 180° mean
    // turning straight back, where the tangent is 0 and there is no mitre.
    const double headingHalfAngle = (station.heading + pi - before.heading) / 2;
    if (std::fabs(headingHalfAngle) >= stationTolerance &&
        std::fabs(std::fabs(headingHalfAngle) - pi) >= stationTolerance) {
        const double l = std::fabs((width_ / 2) / std::tan(headingHalfAngle));
        hb.distance -= l;
        ha.distance += l;
        hb.position = positionBetween(before, station, hb.distance);
        ha.position = positionBetween(station, after, ha.distance);
        if (width_ >= stationTolerance)
            station.factor = std::sqrt((2 * l / width_) * (2 * l / width_) + 1);
    }
    const double pitchHalfAngle = (station.pitch + pi - before.pitch) / 2;
    if (std::fabs(pitchHalfAngle) >= stationTolerance) {
        const double l = std::fabs((width_ / 2) / std::tan(pitchHalfAngle));
        pb.distance -= l;
        pa.distance += l;
        pb.position = positionBetween(before, station, pb.distance);
        pa.position = positionBetween(station, after, pa.distance);
    }
    // Only now may the station take the middle heading and pitch: the half angles above need the
    // values of the following segment, which ha and pa have already copied.
    station.heading = blendedAngle(before.heading, station.heading, 0.5);
    station.pitch = blendedAngle(before.pitch, station.pitch, 0.5);

    const double q = station.distance;
    const double o = hb.distance;
    const double pd = pb.distance;
    // The bend that starts farther out goes outside the other. In this first case the pitch does
    // not change, so pb falls on the corner and the heading bend is enough: on level ground with a
    // right-angled turn and width 1, o is q - 0.5 and pd is q.
    if (pd > o && pd >= q) {
        out.insert(out.end(), {hb, station, ha});
    } else if (pd > o) {
        const ExtrusionStation atPb = interpolateStation(hb, station, pb.distance);
        const ExtrusionStation atPa = interpolateStation(station, ha, pa.distance);
        pb.heading = atPb.heading;
        pb.factor = atPb.factor;
        pa.heading = atPa.heading;
        pa.factor = atPa.factor;
        out.insert(out.end(), {hb, pb, station, pa, ha});
    } else if (pd < o && q <= o) {
        out.insert(out.end(), {pb, station, pa});
    } else if (pd < o) {
        hb.pitch = interpolateStation(pb, station, hb.distance).pitch;
        ha.pitch = interpolateStation(station, pa, ha.distance).pitch;
        out.insert(out.end(), {pb, hb, station, ha, pa});
    } else if (q > o) {
        hb.pitch = pb.pitch;
        ha.pitch = pa.pitch;
        out.insert(out.end(), {hb, station, ha});
    } else {
        out.push_back(station);
    }
}

void ExtrusionStations::mergeCoincidentStations() {
    bool merged = true;
    while (merged) {
        merged = false;
        // Walks from the end and passes over a station it has just merged, so the outer loop
        // repeats until a pass finds nothing. Bends longer than their segments overlap and are
        // averaged here; afterwards the distances strictly increase.
        for (std::size_t k = stations_.size() - 1; k >= 1 && k < stations_.size();) {
            if (stations_[k].distance <= stations_[k - 1].distance) {
                stations_[k - 1] = meanOf(stations_[k - 1], stations_[k]);
                stations_.erase(stations_.begin() + static_cast<std::ptrdiff_t>(k));
                merged = true;
                // k is unsigned, so taking 2 from 1 would wrap round to a huge index.
                if (k < 2)
                    break;
                k -= 2;
            } else {
                --k;
            }
        }
    }
}

ExtrusionStation ExtrusionStations::interpolateStation(const ExtrusionStation& s0,
                                                       const ExtrusionStation& s1,
                                                       double distance) {
    const double span = s1.distance - s0.distance;
    const double c = std::fabs(span) < stationTolerance ? 0.5 : (distance - s0.distance) / span;
    // The mitre angle is blended, not the factor: halfway between the factors 1 (90°) and √2 (45°)
    // lies 67.5°, which gives about 1.08 where the plain mean would be 1.21.
    return {distance, blendedAngle(s0.heading, s1.heading, c),
            1 / std::sin((1 - c) * mitreAngle(s0.factor) + c * mitreAngle(s1.factor)),
            blendedAngle(s0.pitch, s1.pitch, c), blendedPoint(s0.position, s1.position, c)};
}

ExtrusionStation ExtrusionStations::stationAt(double distance) const {
    const std::size_t m = stations_.size();
    if (m == 1 || distance < stations_.front().distance + stationTolerance)
        return stations_.front();
    if (distance > stations_.back().distance - stationTolerance)
        return stations_.back();
    std::size_t lo = 0;
    std::size_t hi = m - 1;
    // The distance stays between the stations at lo and hi, so the loop ends with the two
    // neighbours to blend.
    while (lo + 1 < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (std::fabs(stations_[mid].distance - distance) < stationTolerance)
            return stations_[mid];
        if (distance < stations_[mid].distance)
            hi = mid;
        else
            lo = mid;
    }
    return interpolateStation(stations_[lo], stations_[hi], distance);
}

double ExtrusionStations::totalLength() const {
    return stations_.empty() ? 0 : stations_.back().distance;
}

std::vector<double> ExtrusionStations::cornerDistances() const {
    std::vector<double> distances;
    if (cornerIndices_.empty())
        return distances;
    distances.push_back(0);
    for (std::size_t k = 1; k < cornerIndices_.size(); ++k)
        distances.push_back(distances.back() + horizontalLengthBetween(static_cast<int>(k) - 1));
    return distances;
}

double ExtrusionStations::horizontalLengthBetween(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) + 1 >= cornerIndices_.size())
        return 0;
    const int from = cornerIndices_[static_cast<std::size_t>(k)];
    const int to = cornerIndices_[static_cast<std::size_t>(k) + 1];
    double length = 0;
    // Summed over the path points between the two corners, so a curve counts with its length and
    // not its chord.
    for (int i = from; i < to; ++i)
        length += horizontalSegmentLength(static_cast<std::size_t>(i));
    return length;
}

double ExtrusionStations::horizontalSegmentLength(std::size_t i) const {
    if (i + 1 >= pathPoints_.size())
        return 0;
    return horizontalLength(pathPoints_[i], pathPoints_[i + 1]);
}

std::vector<double> ExtrusionStations::evenDistances(double spacing, double total) {
    std::vector<double> distances{0};
    // Written as a negation so that a spacing of NaN is refused too; only the start is then
    // returned.
    if (!(spacing > 0) || total / spacing > mostEvenDistances)
        return distances;
    // Multiplying the spacing by the count keeps rounding errors from adding up.
    for (double d = spacing; d - total < stationTolerance; d = distances.size() * spacing)
        distances.push_back(d);
    // The last distance is moved to the end of the path, not added to it: spacing 0.4 and total 1
    // give 0, 0.4 and 1, the 0.8 having become 1. With a total of 0.3 only the start is there, so
    // 0.3 is added.
    if (total >= stationTolerance) {
        if (distances.size() >= 2)
            distances.back() = total;
        else
            distances.push_back(total);
    }
    return distances;
}
