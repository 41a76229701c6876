#include "Korvant3D/animation/PolycurveEditor.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/SplineSampling.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "KorvantCore/graphics/CurveMath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vec = VectorArithmetic;

namespace {

constexpr std::size_t anchorSize = 5;
// Far more inner points than any drawing needs; keeps a huge radius from exhausting memory.
constexpr double maximumTessellationSteps = 1e6;

struct WalkState {
    double heading = 0;
    double slope = 0;
    DCoordinate3d position;

    void walk(const PolycurveSegment& segment) {
        segment.walk(heading, slope, position.x, position.y, position.z);
    }
};

void append(PolylinePoints& points, const DCoordinate3d& p) {
    points.push_back({p.x, p.y, p.z});
}

// Inner points of an arc: its angle over the spacing, at least 2.
int arcSteps(const PolycurveSegment& segment, double spacing) {
    const double steps = std::fabs(segment.arcAngle) * segment.radius() / spacing;
    if (!(steps >= 2))
        return 2;
    return static_cast<int>(std::min(steps, maximumTessellationSteps));
}

// The position reached after the given part of an arc, walked from the state.
DCoordinate3d partOfArc(const PolycurveSegment& segment, WalkState state, double part) {
    PolycurveSegment piece = segment;
    piece.arcAngle *= part;
    if (!segment.isVerticalArc())
        piece.heightDelta *= part;
    state.walk(piece);
    return state.position;
}

} // namespace

DCoordinate3d PolycurveEditor::pointAt(int index) const {
    WalkState state;
    state.position.z = startHeight_;
    for (int i = 0; i <= index && i < pointCount(); ++i)
        state.walk((*segments_)[std::size_t(i)]);
    return state.position;
}

void PolycurveEditor::absolutePoints(PolylinePoints& points) const {
    points.clear();
    WalkState state;
    state.position.z = startHeight_;
    for (const PolycurveSegment& segment : *segments_) {
        state.walk(segment);
        append(points, state.position);
    }
}

void PolycurveEditor::tessellate(PolylinePoints& points, double curvePrecision,
                                 std::vector<int>* endIndices) const {
    const double spacing = std::max(curvePrecision, minimumCurveSpacing);
    points.clear();
    if (endIndices)
        endIndices->clear();
    WalkState state;
    state.position.z = startHeight_;
    append(points, state.position);
    for (std::size_t i = 0; i < segments_->size(); ++i) {
        const PolycurveSegment& segment = (*segments_)[i];
        if (segment.isArc()) {
            const int steps = arcSteps(segment, spacing);
            if (i == 1 && segment.isHorizontalArc())
                append(points, partOfArc(segment, state, 0.5 / steps));
            for (int k = 1; k < steps; ++k)
                append(points, partOfArc(segment, state, double(k) / steps));
        }
        state.walk(segment);
        append(points, state.position);
        if (endIndices)
            endIndices->push_back(static_cast<int>(points.size()) - 1);
    }
}

void PolycurveEditor::displayPoints(PolylinePoints& points, double curvePrecision,
                                    std::vector<int>* endIndices) const {
    tessellate(points, curvePrecision, endIndices);
    if (pointCount() < 2 || !segments_->back().isArc() || points.size() < 2)
        return;
    double heading = 0, slope = 0;
    DCoordinate3d end;
    end.z = startHeight_;
    for (const PolycurveSegment& segment : *segments_)
        segment.walk(heading, slope, end.x, end.y, end.z);
    const DCoordinate3d tangent{std::cos(slope) * std::cos(heading),
                                -std::cos(slope) * std::sin(heading), -std::sin(slope)};
    auto& before = points[points.size() - 2];
    const double distance =
        vec::length(vec::minus(pointOfEntry(points.back()), pointOfEntry(before)));
    const DCoordinate3d moved =
        vec::minus(pointOfEntry(points.back()), vec::scaled(tangent, distance));
    before.assign({moved.x, moved.y, moved.z});
}

void PolycurveEditor::vertexIndices(const std::vector<PolycurveSegment>& segments,
                                    double curvePrecision, std::vector<int>& indices) {
    const double spacing = std::max(curvePrecision, minimumCurveSpacing);
    indices.clear();
    int index = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PolycurveSegment& segment = segments[i];
        if (i > 0) {
            if (!segment.isArc()) {
                index += 1;
            } else {
                const double radiusSteps = std::fabs(segment.radius()) / spacing;
                if (std::fabs(radiusSteps) >= 1e-6)
                    index += static_cast<int>(std::min<double>(
                        maximumArcSteps, std::ceil(radiusSteps * std::fabs(segment.arcAngle))));
            }
        }
        indices.push_back(index);
    }
}

void segmentsFromAnchors(const PolylinePoints& anchors, std::vector<PolycurveSegment>& segments,
                         std::vector<double>& durations) {
    segments.resize(anchors.size());
    durations.resize(anchors.size());
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const auto& row = anchors[i];
        const auto value = [&row](std::size_t k) { return k < row.size() ? row[k] : 0.0; };
        segments[i] = {value(0), value(1), value(2), value(3)};
        durations[i] = row.size() >= anchorSize ? row[anchorSize - 1] : AnimationData::noDuration;
    }
}

void anchorsFromSegments(const std::vector<PolycurveSegment>& segments,
                         const std::vector<double>& durations, PolylinePoints& anchors) {
    anchors.clear();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PolycurveSegment& s = segments[i];
        anchors.push_back({s.turnAngle, s.arcAngle, s.lengthOrRadius, s.heightDelta,
                           i < durations.size() ? durations[i] : AnimationData::noDuration});
    }
}

namespace {

constexpr std::size_t arcFormSize = 15;
constexpr std::size_t segmentTimeIndex = 15;

// Into (-pi, pi], then to whole degrees when within 1e-12 of them.
double cleanedTurn(double angle) {
    const double degrees = CurveMath::normalizeAngle(angle) * 180 / std::numbers::pi;
    const double whole = std::round(degrees);
    return (std::abs(degrees - whole) <= 1e-12 ? whole : degrees) * std::numbers::pi / 180;
}

// The anchors in the arc form: three values padded, the older eighteen or nineteen without the
// nineteenth and the three values behind the centre.
PolylinePoints arcFormAnchors(const PolylinePoints& anchors) {
    PolylinePoints form = anchors;
    for (std::vector<double>& anchor : form) {
        if (anchor.size() == 3)
            anchor.resize(arcFormSize, 0.0);
        if (anchor.size() == 19)
            anchor.pop_back();
        if (anchor.size() == 18)
            anchor.erase(anchor.begin() + 9, anchor.begin() + 12);
    }
    return form;
}

// The segments between consecutive anchors, the walk starting at the heading given.
void appendAnchorSteps(const PolylinePoints& form, double heading,
                       std::vector<PolycurveSegment>& segments) {
    for (std::size_t i = 0; i + 1 < form.size(); ++i) {
        const std::vector<double>& from = form[i];
        const std::vector<double>& to = form[i + 1];
        // Only the arc form carries an arc; other anchors hold a turn in their fourth value.
        if (from.size() >= arcFormSize && from[3] != 0) {
            const double direction = std::atan2(from[13], from[12]);
            const double curve = std::copysign(from[3], direction);
            double swept = curve - std::atan2(from[10], from[9]);
            if (std::abs(swept) > 1e-6)
                swept = cleanedTurn(swept);
            segments.push_back({cleanedTurn(-direction - heading), swept,
                                -std::hypot(from[9], from[10]), 2 * from[11]});
            heading = -direction + from[3];
            continue;
        }
        const DCoordinate3d a = pointOfEntry(from);
        const DCoordinate3d b = pointOfEntry(to);
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double dz = b.z - a.z;
        if (dx * dx + dy * dy + dz * dz < 1e-12) {
            segments.push_back({0, 0, 0, 0});
            continue;
        }
        // Headings turn clockwise: y grows against them.
        const double direction = std::atan2(-dy, dx);
        segments.push_back({cleanedTurn(direction - heading), 0, std::hypot(dx, dy), dz});
        heading = direction;
    }
}

} // namespace

void segmentsFromLineAnchors(const PolylinePoints& anchors,
                             std::vector<PolycurveSegment>& segments) {
    segments.clear();
    if (anchors.empty())
        return;
    const PolylinePoints form = arcFormAnchors(anchors);
    segments.push_back({0, 0, 0, pointOfEntry(form.front()).z});
    appendAnchorSteps(form, 0, segments);
}

void segmentsAndDurationsFromLineAnchors(const PolylinePoints& anchors,
                                         std::vector<PolycurveSegment>& segments,
                                         std::vector<double>& durations) {
    segments.clear();
    durations.clear();
    if (anchors.empty())
        return;
    const PolylinePoints form = arcFormAnchors(anchors);
    durations.push_back(AnimationData::noDuration);
    for (std::size_t i = 0; i + 1 < form.size(); ++i)
        durations.push_back(form[i].size() > segmentTimeIndex ? form[i][segmentTimeIndex]
                                                              : AnimationData::noDuration);
    const DCoordinate3d first = pointOfEntry(form.front());
    const double distance = std::hypot(first.x, first.y);
    const double turn = distance < 1e-12 ? std::numbers::pi : -std::atan2(first.y, first.x);
    segments.push_back({turn, 0, distance, first.z});
    // The steps go on from the heading the first segment leaves, so that they keep their
    // directions.
    appendAnchorSteps(form, distance < 1e-12 ? 0 : turn, segments);
}
