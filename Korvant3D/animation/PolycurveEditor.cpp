#include "Korvant3D/animation/PolycurveEditor.h"

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/SplineSampling.h"
#include "Korvant3D/scene/VectorArithmetic.h"

#include <algorithm>
#include <cmath>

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
