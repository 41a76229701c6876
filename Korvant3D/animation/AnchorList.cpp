/*
 * Brings anchor lists in order after a change and converts anchors to and from rows of doubles. A
 * segment's length is held by the anchor where it starts, so the last anchor's length is 0. Rows
 * carry neither lengths nor fixed marks; AnchorList::load gets the lengths back by recomputing.
 */
#include "Korvant3D/animation/AnchorList.h"

#include "Korvant3D/animation/SplineSampling.h"
#include "KorvantCore/api/ModelSettings3D.h"

#include <cmath>

namespace {

double anchorDistance(const AnchorBaseData& one, const AnchorBaseData& other) {
    const double dx = other.x - one.x;
    const double dy = other.y - one.y;
    const double dz = other.z - one.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double rowValueAt(const std::vector<double>& row, std::size_t index, double missing = 0) {
    return index < row.size() ? row[index] : missing;
}

// Any negative time is written as one value: -5 goes out as -99.99.
double storedAnchorTime(double time) {
    return time < 0 ? AnimationAnchorBaseData::notSet : time;
}

// A fixed segment keeps its length: the next anchor moves along it to that distance. A
// segment of no direction or of no known length is measured instead.
void keepFixedSegment(const AnchorData_Lines& from, AnchorData_Lines& to) {
    const double apart = anchorDistance(from, to);
    // Two anchors at the same place would make the scale below divide by zero.
    if (apart == 0 || from.segmentLength < 0)
        return;
    // From x = 0 to x = 4 with a kept length of 2 the scale is 0.5, so the next anchor lands at x
    // = 2.
    const double scale = from.segmentLength / apart;
    to.x = from.x + (to.x - from.x) * scale;
    to.y = from.y + (to.y - from.y) * scale;
    to.z = from.z + (to.z - from.z) * scale;
}

} // namespace

void recomputeAnchors(std::vector<AnchorData_Lines>& anchors) {
    if (anchors.empty())
        anchors.emplace_back();
    // Runs front to back because a fixed segment may move its end, which is the start of the next
    // one; each length is thus measured from a start already in its final place.
    for (std::size_t index = 1; index < anchors.size(); ++index) {
        AnchorData_Lines& previous = anchors[index - 1];
        if (previous.segmentFixed) {
            keepFixedSegment(previous, anchors[index]);
            // The mark holds for one recompute; afterwards the segment is measured like the others
            // unless it is set again.
            previous.segmentFixed = 0;
        }
        previous.segmentLength = anchorDistance(previous, anchors[index]);
    }
    anchors.back().segmentLength = 0;
}

void recomputeAnchors(std::vector<AnchorData_Spline>& anchors) {
    if (anchors.empty())
        anchors.emplace_back();
    double straight = 0;
    PolylinePoints rows;
    for (std::size_t index = 0; index < anchors.size(); ++index) {
        rows.push_back({anchors[index].x, anchors[index].y, anchors[index].z});
        if (index > 0)
            straight += anchorDistance(anchors[index - 1], anchors[index]);
    }
    // Through three anchors or more the curve is longer than the polyline: each segment takes
    // its share of the curve's length.
    double ratio = 1;
    // Two anchors keep the ratio 1, and a polyline of length 0 must not become the divisor.
    if (anchors.size() > 2 && straight > 0) {
        PolylinePoints samples;
        sampleSpline(rows, ModelSettings3D{}.curvePrecision, samples);
        // Straight segments of 3 and 1 under a curve of length 5 give 1.25, so they are stored as
        // 3.75 and 1.25.
        ratio = polylineLength(samples) / straight;
    }
    for (std::size_t index = 1; index < anchors.size(); ++index)
        anchors[index - 1].segmentLength =
            anchorDistance(anchors[index - 1], anchors[index]) * ratio;
    anchors.back().segmentLength = 0;
}

void recomputeAnchors(std::vector<AnchorData_Profile>& anchors) {
    if (anchors.empty()) {
        anchors.emplace_back();
        return;
    }
    const AnchorData_Profile& first = anchors.front();
    const AnchorData_Profile& last = anchors.back();
    // A closed profile repeats its first point at the end: three distinct corners become four
    // anchors. A single anchor is both first and last and gets no copy.
    if (!(first == last))
        anchors.push_back(AnchorData_Profile(first));
}

// The second parameter only selects the overload for the anchor kind; its value is not read.
AnchorData_Lines anchorFromRow(const std::vector<double>& row, const AnchorData_Lines&) {
    AnchorData_Lines anchor;
    anchor.x = rowValueAt(row, 0);
    anchor.y = rowValueAt(row, 1);
    anchor.z = rowValueAt(row, 2);
    anchor.rotationAngle = rowValueAt(row, 3);
    // A row that ends before the axis gets 0, 0, -1, the same axis a default anchor has.
    anchor.rotationAxis = {rowValueAt(row, 4), rowValueAt(row, 5), rowValueAt(row, 6, -1)};
    anchor.segmentTime = rowValueAt(row, 7, AnimationAnchorBaseData::notSet);
    return anchor;
}

AnchorData_Spline anchorFromRow(const std::vector<double>& row, const AnchorData_Spline&) {
    AnchorData_Spline anchor;
    anchor.x = rowValueAt(row, 0);
    anchor.y = rowValueAt(row, 1);
    anchor.z = rowValueAt(row, 2);
    anchor.segmentTime = rowValueAt(row, 3, AnimationAnchorBaseData::notSet);
    return anchor;
}

// The order of values must match what anchorFromRow reads by index, or stored paths load with
// their values mixed up.
std::vector<double> rowFromAnchor(const AnchorData_Lines& anchor) {
    return {anchor.x,
            anchor.y,
            anchor.z,
            anchor.rotationAngle,
            anchor.rotationAxis.x,
            anchor.rotationAxis.y,
            anchor.rotationAxis.z,
            storedAnchorTime(anchor.segmentTime)};
}

std::vector<double> rowFromAnchor(const AnchorData_Spline& anchor) {
    return {anchor.x, anchor.y, anchor.z, storedAnchorTime(anchor.segmentTime)};
}
