/*
 * Turns the segments of a curve or an animation path into table rows and back. Reading builds
 * local lists row by row and hands them to the caller only after the last row has passed. Writing
 * walks the segments in order, since each end point builds on the position, heading and slope left
 * by the one before. In both directions a non-null times pointer selects the animation layout,
 * which has a time column and no start record; otherwise row 1 is the start record and the
 * segments proper begin in row 2.
 */
#include "KorvantCore/graphics/PolycurveTable.h"

#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MsgArg.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace {

using CurveMath::pi;

// Columns count from 1 and must match the order of both arrays below. The values also serve as
// counts: reading checks the first heightColumn (6) or timeColumn (7) entries. Column 7 is the
// time only in the animation layout; in a curve's own table it holds X.
enum Column : std::int32_t {
    turnColumn = 1,
    lengthColumn,
    curveAngleColumn,
    radiusColumn,
    verticalColumn,
    heightColumn,
    timeColumn,
};
// Largest turn between two segments of a curve's own table, in degrees to either side; exactly 165
// still passes.
constexpr double limitDegrees = 165;

// clang-format off
constexpr TableColumnSpec::Row segmentColumns[] = {
    {1, ldtReal, -1, "Tangentialwinkel", "Tangential angle"},
    {2, ldtLength, -1, "Länge", "Length"},
    {3, ldtReal, -1, "Kurvenwinkel", "Curve angle"},
    {4, ldtLength, -1, "Radius", "Radius"},
    {5, ldtBoolean, -1, "Vertikalkurve", "Vertical curve"},
    {6, ldtLength, -1, "ΔZ", "ΔZ"},
    {7, ldtLength, -1, "X", "X"},
    {8, ldtLength, -1, "Y", "Y"},
    {9, ldtLength, -1, "Z", "Z"},
};
constexpr TableColumnSpec::Row animationColumns[] = {
    {1, ldtReal, -1, "Tangentialwinkel", "Tangential angle"},
    {2, ldtLength, -1, "Länge", "Length"},
    {3, ldtReal, -1, "Kurvenwinkel", "Curve angle"},
    {4, ldtLength, -1, "Radius", "Radius"},
    {5, ldtBoolean, -1, "Vertikalkurve", "Vertical curve"},
    {6, ldtLength, -1, "ΔZ", "ΔZ"},
    {7, ldtTime, -1, "Zeit", "Time"},
    {8, ldtLength, -1, "X", "X"},
    {9, ldtLength, -1, "Y", "Y"},
    {10, ldtLength, -1, "Z", "Z"},
};
// clang-format on

// Cells holding a number count as that number; any other cell as 0.
double segmentNumberIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return TransientObject::isNumberKind(cell.getKind()) ? cell.numericValue() : 0;
}

// A cell of any other kind counts as false, so an arc in such a row becomes a horizontal one.
bool segmentBooleanIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindBoolean && cell.getBoolean();
}

// Compares the exact class; a null kind, meaning no owner, matches none. These classes accept no
// curve angle and only a fixed number of rows.
bool isRestricted(const XQHRuntimeClass* kind) {
    return kind == NwCorner::Class() || kind == NwConverter::Class() ||
           kind == NwTurnplate::Class() || kind == NwTurnTable::Class();
}

// The slope at the end of the vertical arc that the list ends with: its change added to the
// slope at its start, that slope first reflected about a right angle when beyond one.
double slopeAfterVerticalArc(const PolycurveData& segments) {
    const std::int32_t arc = segments.count() - 1;
    double start = segments.slopeAt(arc);
    // A start slope of 120 degrees becomes 60 and one of -120 becomes -60; with a change of 10
    // degrees the first then ends at 70.
    if (std::fabs(start) > pi / 2)
        start = std::copysign(pi, start) - start;
    return CurveMath::normalizeAngle(start + segments[arc].arcAngle);
}

} // namespace

bool PolycurveTable::segmentsFromTable(const List* table, const NwObj* owner, PolycurveData& target,
                                       std::vector<double>* times, TransientObject& error) {
    if (!table || !table->isTwoDimensional()) {
        error.setErrorId(notATableMessage);
        return false;
    }
    const bool animation = times != nullptr;
    // The end point columns stay out of the check because they are results, which reading ignores.
    const std::span<const TableColumnSpec::Row> checked =
        animation ? std::span<const TableColumnSpec::Row>(animationColumns, timeColumn)
                  : std::span<const TableColumnSpec::Row>(segmentColumns, heightColumn);
    if (TableColumnSpec(const_cast<List*>(table), checked).reportTypeMismatch(error))
        return false;
    const std::string name = table->getPath().value_or("");
    const auto refuse = [&] {
        error.setErrorIdString(noValidTableMessage, name.c_str());
        return false;
    };
    const auto invalidCell = [&](std::int32_t column, std::int32_t row) {
        error.setErrorIdArgs2(invalidCellMessage, MsgArg::fromInt(column), MsgArg::fromInt(row));
        return false;
    };
    const XQHRuntimeClass* kind = owner ? owner->getClass() : nullptr;
    const bool restricted = isRestricted(kind);
    const bool corner = kind == NwCorner::Class();
    const std::int32_t rows = table->lastUsedRow();
    // Every table needs two rows, for a curve the start record and one segment. A corner needs
    // exactly three, the other restricted classes exactly two.
    if (rows < 2 || (corner && rows != 3) || (restricted && !corner && rows != 2))
        return refuse();
    PolycurveData segments;
    std::vector<double> rowTimes;
    for (std::int32_t r = 1; r <= rows; ++r) {
        const double turnDegrees = segmentNumberIn(*table, turnColumn, r);
        // The limit starts at row 3, because the segment in row 2 has only the start record,
        // without length, before it. It tests the degrees as entered, before foldOnce, so 200 is
        // refused.
        if (!animation && r > 2 && std::fabs(turnDegrees) > limitDegrees)
            return invalidCell(turnColumn, r);
        const double turn = CurveMath::foldOnce(CurveMath::toRadians(turnDegrees));
        const double length = segmentNumberIn(*table, lengthColumn, r);
        const double curveAngle = segmentNumberIn(*table, curveAngleColumn, r);
        const double radius = segmentNumberIn(*table, radiusColumn, r);
        const double height = segmentNumberIn(*table, heightColumn, r);
        const bool startRecord = !animation && r == 1;
        if (curveAngle != 0 && (startRecord || restricted))
            return refuse();
        // The writer leaves these two cells out of the start record; they read back as 0 and pass.
        if (startRecord && (turn != 0 || length != 0))
            return refuse();
        // The comparison has no tolerance: a corner's second segment turned by 89.9 degrees is
        // refused.
        if (corner && r == 3 && std::fabs(turn) != pi / 2)
            return refuse();
        PolycurveSegment segment;
        // An arc needs both a curve angle and a positive radius, and its length cell is ignored.
        // With either missing, the row is read as a straight segment.
        if (curveAngle != 0 && radius > 0) {
            const double angle = CurveMath::toRadians(curveAngle);
            if (segmentBooleanIn(*table, verticalColumn, r)) {
                if (std::fabs(curveAngle) > 90)
                    return refuse();
                // The negated radius marks the arc. Turn and height cells are not taken over:
                // radius 5 with curve angle 30 is stored as {8, 0.5236, -5, 0}.
                segment = {PolycurveSegment::verticalArcMarker, angle, -radius, 0};
            } else {
                segment = {turn, angle, -radius, height};
            }
        } else {
            // A negative length becomes an empty step; stored as it is, it would mark the segment
            // as an arc.
            segment = {turn, 0, std::max(length, 0.0), height};
            if (segments.count() > 0 && segments[segments.count() - 1].isVerticalArc()) {
                // A straight segment behind a vertical arc must continue it without a kink: no
                // turn, and a slope from its length and height within 1e-6 radians of the arc's
                // end slope.
                const double slope = CurveMath::normalizeAngle(
                    -CurveMath::angleOfVector(segment.lengthOrRadius, height));
                if (turn != 0 || std::fabs(slope - slopeAfterVerticalArc(segments)) >= 1e-6)
                    return refuse();
            }
        }
        segments.append(segment);
        if (animation) {
            // Zero, negative and non-numeric times all become noTime, so there is one entry per
            // segment and the indexes stay in step.
            const double time = segmentNumberIn(*table, timeColumn, r);
            rowTimes.push_back(time > 0 ? time : noTime);
        }
    }
    // No row can be refused any more, so segments and times are replaced together.
    target = std::move(segments);
    if (times)
        *times = std::move(rowTimes);
    return true;
}

Table* PolycurveTable::segmentsToTable(Table* table, const PolycurveData& segments,
                                       const std::vector<double>* times, double startHeight,
                                       const DCoordinate3d& origin, double angle,
                                       const DCoordinate3d& axis, const DCoordinate3d& scale,
                                       int mirror) {
    if (!table)
        table = new Table(nullptr, List::copyMode);
    else
        table->deleteContents();
    const bool animation = times != nullptr;
    if (animation)
        TableColumnSpec(table, animationColumns).apply();
    else
        TableColumnSpec(table, segmentColumns).apply();
    const std::int32_t xColumn = animation ? timeColumn + 1 : timeColumn;
    TransientObject cell;
    const auto put = [&](std::int32_t column, std::int32_t row) {
        table->setCell(column, row, cell, false);
    };
    double heading = 0;
    double slope = 0;
    double x = 0;
    double y = 0;
    double z = startHeight;
    for (std::int32_t i = 0; i < segments.count(); ++i) {
        const PolycurveSegment& segment = segments[i];
        const std::int32_t row = i + 1;
        // The start record of a curve's own table says nothing but its height change.
        const bool startRecord = !animation && i == 0;
        if (!startRecord) {
            cell.setNumber(TransientObject::kindReal, CurveMath::toDegrees(segment.turn()));
            put(turnColumn, row);
        }
        if (segment.isArc()) {
            cell.setNumber(TransientObject::kindReal, CurveMath::toDegrees(segment.arcAngle));
            put(curveAngleColumn, row);
            cell.setLength(segment.radius());
            put(radiusColumn, row);
            cell.setBoolean(segment.isVerticalArc());
            put(verticalColumn, row);
        } else if (!startRecord) {
            cell.setLength(segment.lengthOrRadius);
            put(lengthColumn, row);
        }
        cell.setLength(segment.heightDelta);
        put(heightColumn, row);
        // The list of times may be shorter than the segments, and noTime is only a marker; in both
        // cases no time is written.
        if (animation && std::size_t(i) < times->size() && (*times)[std::size_t(i)] != noTime) {
            cell.setTime((*times)[std::size_t(i)]);
            put(timeColumn, row);
        }
        // The walk carries its state from row to row, so no segment may be skipped. The placement
        // goes into a separate point; fed back into x, y and z, it would be applied again with the
        // next segment.
        segment.walk(heading, slope, x, y, z);
        const DCoordinate3d end =
            CurveMath::rotateScalePoint({x, y, z}, origin, angle, axis, scale, mirror);
        for (std::int32_t axisIndex = 0; axisIndex < 3; ++axisIndex) {
            cell.setLength(axisIndex == 0 ? end.x : axisIndex == 1 ? end.y : end.z);
            put(xColumn + axisIndex, row);
        }
    }
    return table;
}
