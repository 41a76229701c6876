/*
 * Turns typed table rows into segments in radians and metres, and turns segments back into rows or
 * into placed end points. Reading trims blank rows at the end, then checks and converts row by
 * row, and the first broken rule ends it with the column and row to point at. Segments are
 * gathered in a local curve, because a step behind a vertical curve needs the slope of what came
 * before. They reach the result only when the loop has run to its end.
 */
#include "KorvantCore/graphics/PolyCurveSegmentRows.h"

#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolycurveData.h"

#include <cmath>

namespace {

using CurveMath::pi;

// Beyond this a drawn curve would fold back onto itself.
constexpr double sharpestTurnDegrees = 165;
constexpr double steepestVerticalCurveDegrees = 90;
constexpr double slopeTolerance = 1e-6;
constexpr double zeroTolerance = 1e-12;

// Into (-pi, pi].
double turnInRange(double angle) {
    // A segment counts as a vertical arc once its stored turn exceeds pi, so a typed 200 degrees
    // has to become -160 before it is stored. The lower limit is mapped to pi, which makes -180
    // and 180 the same turn.
    const double normal = CurveMath::normalizeAngle(angle);
    return normal <= -pi ? pi : normal;
}

bool isNegligible(double value) {
    return std::fabs(value) < zeroTolerance;
}

// The slope of a straight step, as the walk counts it (downhill positive).
double slopeOf(double length, double heightDelta) {
    return CurveMath::normalizeAngle(-CurveMath::angleOfVector(length, heightDelta));
}

// Makes length and height of a step behind a vertical curve go on at the slope the curve ends
// with: a typed height keeps its value where the slope can reach it, otherwise the length does.
void continueSlope(double slope, bool heightTyped, double& length, double& height) {
    if (std::fabs(slopeOf(length, height) - slope) < slopeTolerance)
        return;
    const double sine = std::sin(slope);
    const double cosine = std::cos(slope);
    // Slope is positive downhill while height is positive upwards, so a typed height can be
    // reached only with the opposite sign. At a slope of 30 degrees, a height of -5 gives a length
    // of sqrt(100 - 25), about 8.66. At 45 degrees, an untyped height beside length 10 becomes
    // -10.
    if (heightTyped && !isNegligible(sine) && !isNegligible(height) && slope * height < 0) {
        length = std::sqrt(std::pow(height / sine, 2) - height * height);
    } else if (!isNegligible(cosine)) {
        height = std::copysign(std::sqrt(std::pow(length / cosine, 2) - length * length), -slope);
    } else {
        length = 0;
    }
}

} // namespace

bool PolyCurveSegmentRow::isBlank() const {
    return !turn && !length && !curveAngle && !radius && !heightDelta;
}

PolyCurveSegmentRows::Result PolyCurveSegmentRows::read(std::span<const PolyCurveSegmentRow> rows,
                                                        const Rules& rules) {
    Result result;
    std::size_t count = rows.size();
    while (count > 0 && rows[count - 1].isBlank())
        --count;
    if (count < 2 || (rules.requiredCount >= 0 && std::size_t(rules.requiredCount) != count))
        return result;
    const auto refuse = [&result](int column, int row) {
        // Replacing the whole result also clears rowsDropped and times that earlier rows may have
        // set.
        result = Result{Outcome::refused, column, row};
        return result;
    };
    const double unit = rules.metresPerUnit;
    PolycurveData read;
    for (std::size_t i = 0; i < count; ++i) {
        const PolyCurveSegmentRow& cells = rows[i];
        const int row = int(i) + 1;
        const bool startRecord = !rules.timed && row == 1;
        double height = cells.heightDelta.value_or(0) * unit;
        const double turnDegrees = cells.turn.value_or(0);
        // The typed value is tested before it is folded, so 350 is refused although it points the
        // same way as -10. Row 2 is exempt because only the start record precedes it.
        if (!rules.timed && row >= 3 && std::fabs(turnDegrees) > sharpestTurnDegrees)
            return refuse(turnColumn, row);
        const double turn = turnInRange(CurveMath::toRadians(turnDegrees));
        if (startRecord && turn != 0)
            return refuse(turnColumn, row);
        // Only the size of the third turn is compared, so either direction passes.
        if (rules.requiredCount == 3 && row == 3 &&
            std::fabs(std::fabs(turn) - std::fabs(rules.requiredThirdTurn)) >= slopeTolerance)
            return refuse(turnColumn, row);
        const double curveDegrees = cells.curveAngle.value_or(0);
        const double radius = cells.radius.value_or(0) * unit;
        if (curveDegrees != 0 && (startRecord || !rules.arcsAllowed))
            return refuse(curveAngleColumn, row);
        if (curveDegrees != 0 && radius > 0) {
            if (cells.verticalCurve) {
                if (std::fabs(curveDegrees) > steepestVerticalCurveDegrees)
                    return refuse(curveAngleColumn, row);
                // The marker takes the place of the turn, so the turn and height cells of this row
                // are not used. The radius goes in negated, into the field that holds the length
                // of a straight segment.
                read.append({PolycurveSegment::verticalArcMarker,
                             CurveMath::toRadians(curveDegrees), -radius, 0});
            } else {
                read.append({turn, CurveMath::toRadians(curveDegrees), -radius, height});
            }
        } else {
            double length = cells.length.value_or(0) * unit;
            if (startRecord && length != 0)
                return refuse(lengthColumn, row);
            // A row with neither length nor height draws nothing and is dropped, but a turn on it
            // would be lost, so that is refused. Row numbers come from the table, so later
            // refusals still name the right row after a drop.
            if (!rules.timed && !startRecord && length == 0 && height == 0) {
                if (turn != 0)
                    return refuse(lengthColumn, row);
                result.rowsDropped = true;
                continue;
            }
            // A turn would put a corner behind the vertical curve, so only 0 is accepted, and the
            // step is fitted to the slope that the segments read so far end with.
            if (read.count() > 0 && read[read.count() - 1].isVerticalArc()) {
                if (turn != 0)
                    return refuse(turnColumn, row);
                continueSlope(read.slopeAt(read.count()), cells.heightTyped, length, height);
            }
            read.append({turn, 0, length, height});
        }
        if (rules.timed) {
            // Only untimed rows can be dropped above, so times and segments stay matched one to
            // one.
            const double time = cells.time.value_or(0);
            result.times.push_back(time > 0 ? time : noTime);
        }
    }
    result.outcome = Outcome::read;
    result.segments = read.segments();
    return result;
}

std::vector<PolyCurveSegmentRow>
PolyCurveSegmentRows::rowsOf(const std::vector<PolycurveSegment>& segments,
                             const std::vector<double>* times, double metresPerUnit) {
    std::vector<PolyCurveSegmentRow> rows(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const PolycurveSegment& segment = segments[i];
        PolyCurveSegmentRow& row = rows[i];
        row.turn = CurveMath::toDegrees(segment.turn());
        if (segment.isArc()) {
            row.curveAngle = CurveMath::toDegrees(segment.arcAngle);
            row.radius = segment.radius() / metresPerUnit;
            row.verticalCurve = segment.isVerticalArc();
        } else {
            row.length = segment.lengthOrRadius / metresPerUnit;
        }
        row.heightDelta = segment.heightDelta / metresPerUnit;
        if (times && i < times->size() && (*times)[i] != noTime)
            row.time = (*times)[i];
    }
    return rows;
}

std::vector<DCoordinate3d>
PolyCurveSegmentRows::endPoints(const std::vector<PolycurveSegment>& segments,
                                const Placement& placement) {
    std::vector<DCoordinate3d> ends;
    ends.reserve(segments.size());
    double heading = 0;
    double slope = 0;
    DCoordinate3d at{0, 0, placement.startHeight};
    for (const PolycurveSegment& segment : segments) {
        // Position, heading and slope carry on from segment to segment in the curve's own frame;
        // the placement is applied only to the point put out.
        segment.walk(heading, slope, at.x, at.y, at.z);
        ends.push_back(CurveMath::rotateScalePoint(at, placement.origin, placement.angle,
                                                   placement.axis, placement.scale,
                                                   placement.mirror));
    }
    return ends;
}
