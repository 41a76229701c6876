// The curve's points as tables: "SegmentsTable" (the display points in the curve's pose, angles
// in degrees) and "CornerPoints" (the points without the pose, in radians), read into a new
// table and written back from one.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/NwCorner.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/CurveMath.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolyCurveDefaultsSettings.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/lists/TableColumnSpec.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/script/TransientObject.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace {

using CurveMath::pi;
// 8755 "%: No valid table specified."
constexpr std::uint32_t noValidTableMessage = 8755;
constexpr double degreesPerRadian = 57.29577951308232;
constexpr std::int16_t columnWidth = 10;

// clang-format off
constexpr TableColumnSpec::Row pointColumns[] = {
    {1, ldtReal, columnWidth, "Stützpunkt X", "Anchor point X"},
    {2, ldtReal, columnWidth, "Stützpunkt Y", "Anchor point Y"},
    {3, ldtReal, columnWidth, "Stützpunkt Z", "Anchor point Z"},
    {4, ldtReal, columnWidth, "Winkel", "Angle"},
    {5, ldtReal, columnWidth, "Länge", "Length"},
    {6, ldtReal, columnWidth, "Radius", "Radius"},
    {7, ldtReal, columnWidth, "Mittelpunkt X", "Center X"},
    {8, ldtReal, columnWidth, "Mittelpunkt Y", "Center Y"},
    {9, ldtReal, columnWidth, "Mittelpunkt Z", "Center Z"},
    {10, ldtReal, columnWidth, "Bogenwinkel", "Arc angle"},
};
// clang-format on

// A void cell, or one that holds neither an integer nor a real, counts as 0.
double numberIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return TransientObject::isPlainNumberKind(cell.getKind()) ? cell.numericValue() : 0;
}

// Only a cell of boolean kind can yield true; a number such as 1 counts as false.
bool booleanIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindBoolean && cell.getBoolean();
}

void setNumber(List& table, std::int32_t column, std::int32_t row, double value) {
    TransientObject cell;
    cell.setNumber(TransientObject::kindReal, value);
    table.setCell(column, row, cell, false);
}

} // namespace

// Maps the number of used columns to the place of each value, 0 standing for a value the table
// does not carry. X and Y are in columns 1 and 2 in every layout, and the centre's Y directly
// follows its X. Four and eight columns are the layouts of five and ten without the Z columns,
// which moves the later values to the left.
std::optional<PolyCurve::PointColumns> PolyCurve::numericColumns(std::int32_t columns) {
    switch (columns) {
    case 4:
        return PointColumns{0, 3, 4};
    case 5:
        return PointColumns{3, 4, 5};
    case 8:
        return PointColumns{0, 3, 4, 5, 6, 0, 8};
    case 10:
        return PointColumns{3, 4, 5, 6, 7, 9, 10};
    default:
        return std::nullopt;
    }
}

// Compares the class itself, so an owner of a class derived from one of these does not count.
// Without an owner the shape is free.
bool PolyCurve::hasRestrictedShape() const {
    const XQHRuntimeClass* kind = owner_ ? owner_->getClass() : nullptr;
    return kind && (kind == NwCorner::Class() || kind == NwConverter::Class() ||
                    kind == NwTurnplate::Class() || kind == NwTurnTable::Class());
}

// A result of -1 means that the number of points is not prescribed.
std::int32_t PolyCurve::requiredPointCount() const {
    const XQHRuntimeClass* kind = owner_ ? owner_->getClass() : nullptr;
    if (kind == NwCorner::Class())
        return 3;
    return hasRestrictedShape() ? 2 : -1;
}

// Only an owner placed directly in a Network contributes its position. Its height is divided by
// the frame scale to match the pixels of the points, and an unset height counts as 0.
PolyCurve::Anchor PolyCurve::anchorInWindow() const {
    if (!owner_ || !dynamic_cast<const Network*>(owner_->location()))
        return {};
    const double z = owner_->coordinateZ();
    return {double(owner_->positionX()), double(owner_->positionY()),
            z == NwObj::unsetCoordinate ? 0 : z / frameScale()};
}

// The counterpart of readCornerPointsTable: it adds the anchor and base height that the reader
// subtracts, and multiplies angles by the unit the reader divides by. A point at x 20 with the
// anchor at 100 is written as 120.
void PolyCurve::writePointsToTable(List& table, const PolyCurvePointArray& points,
                                   bool degrees) const {
    TableColumnSpec(&table, pointColumns).apply();
    const Anchor anchor = anchorInWindow();
    const double height = anchor.height + drawingBaseHeight() / frameScale();
    const double angleUnit = degrees ? degreesPerRadian : 1;
    for (std::int32_t i = 0; i < points.size(); ++i) {
        const PolyCurvePoint& point = points[i];
        const std::int32_t row = i + 1;
        setNumber(table, 1, row, point.coord.x + anchor.x);
        setNumber(table, 2, row, point.coord.y + anchor.y);
        setNumber(table, 3, row, point.coord.z + height);
        setNumber(table, 4, row, point.directionAngle * angleUnit);
        setNumber(table, 5, row, point.length);
        // Without a positive radius columns 6 to 10 stay unset, which the reader takes as radius 0
        // and so as a straight segment.
        if (point.radius > 0) {
            setNumber(table, 6, row, point.radius);
            setNumber(table, 7, row, point.center.x + anchor.x);
            setNumber(table, 8, row, point.center.y + anchor.y);
            setNumber(table, 9, row, point.center.z + height);
            setNumber(table, 10, row, point.arcAngle * angleUnit);
        }
    }
}

// `posed` chooses the source of the points as well as the unit of the angles: posed points come
// out in degrees, plain segment points in radians. Only the posed table of an existing owner gets
// a name, made from the request's name and the owner's path.
void PolyCurve::readPointTable(bool posed, MemberAccess& request) const {
    const double scale = frameScale();
    const PolyCurvePointArray points = posed ? posedPoints(scale) : pointsFromSegments(scale);
    auto* table = new Table(nullptr, List::copyMode);
    if (posed && owner_) {
        const std::string name = std::string(request.name ? request.name->getText() : "") + " - " +
                                 owner_->getPath().value_or("");
        table->setName(name.c_str());
    }
    writePointsToTable(*table, points, posed);
    request.result->setOwnedObject(TransientObject::kindListVar,
                                   ListVar::constructForList(table, true), true);
    // The reported ownership is 1 when the curve holds its segments locally and 0 otherwise.
    request.ownership = isLocal(localSegments) ? 1 : 0;
}

// Takes turns, lengths and arcs as the table gives them and derives nothing from neighbouring
// rows; writePointTable recomputes the segments afterwards when the table is posed. The column
// numbers come from numericColumns, so a 0 in the layout must be tested before it is used as a
// column.
void PolyCurve::readCornerPointsTable(const List& table, PolyCurvePointArray& points, bool degrees,
                                      const PointColumns& layout, std::int32_t count) const {
    const Anchor anchor = anchorInWindow();
    const double scale = frameScale();
    const double height = anchor.height + drawingBaseHeight() / scale;
    // This height stands in for a missing Z column. It is already relative to the curve, so
    // neither the anchor nor the base height is subtracted from it.
    const double defaultZ = PolyCurveDefaultsSettings::current().height / scale;
    const double angleUnit = degrees ? degreesPerRadian : 1;
    points.resize(count);
    for (std::int32_t r = 1; r <= count; ++r) {
        PolyCurvePoint point;
        point.coord.x = numberIn(table, 1, r) - anchor.x;
        point.coord.y = numberIn(table, 2, r) - anchor.y;
        point.coord.z =
            layout.z ? CurveMath::roundToPixel(numberIn(table, layout.z, r) - height) : defaultZ;
        // In degrees a cell of 90 becomes 90 / 57.2958 = 1.5708; with unit 1 the cell is taken as
        // radians.
        point.setDirectionAngle(numberIn(table, layout.angle, r) / angleUnit);
        // A negative length is dropped and leaves the point's default of 0.
        if (const double length = numberIn(table, layout.length, r); length >= 0)
            point.length = length;
        const double radius = layout.radius ? numberIn(table, layout.radius, r) : 0;
        // An owner with a restricted shape gets straight segments even when the table gives a
        // radius; the point then keeps its default radius of -1.
        if (radius > 0 && !hasRestrictedShape()) {
            point.radius = radius;
            point.center = {numberIn(table, layout.centerX, r) - anchor.x,
                            numberIn(table, layout.centerX + 1, r) - anchor.y,
                            layout.centerZ ? numberIn(table, layout.centerZ, r) - height : 0};
            // Kept whole: folding it would turn an arc beyond half a turn the other way.
            point.arcAngle = numberIn(table, layout.arcAngle, r) / angleUnit;
        }
        point.setHeading(0);
        points[r - 1] = point;
    }
}

// Reads the short layout, in which a row gives a position, an optional arc flag and an optional
// turn in degrees. Radius, centre, swept angle and length stay provisional until recomputeSegment
// has run over the points.
void PolyCurve::readSegmentsTable(const List& table, PolyCurvePointArray& points,
                                  std::int32_t columns, std::int32_t count) const {
    const Anchor anchor = anchorInWindow();
    const double scale = frameScale();
    const double height = anchor.height + drawingBaseHeight() / scale;
    // The type of the third cell in the first row decides for the whole table. A number means Z,
    // with the arc flag in column 4 and the angle in column 5; anything else means no Z, with the
    // flag in column 3 and the angle in column 4.
    const std::uint8_t third = columns >= 3 ? table.cellFormatType(3, 1) : std::uint8_t(ldtNone);
    const bool withZ = third == ldtInteger || third == ldtReal;
    const std::int32_t arcColumn = withZ ? 4 : 3;
    const std::int32_t angleColumn = arcColumn + 1;
    points.resize(count);
    for (std::int32_t r = 1; r <= count; ++r) {
        PolyCurvePoint point;
        point.coord.x = numberIn(table, 1, r) - anchor.x;
        point.coord.y = numberIn(table, 2, r) - anchor.y;
        point.coord.z = withZ ? CurveMath::roundToPixel(numberIn(table, 3, r) - height)
                              : PolyCurveDefaultsSettings::current().height / scale;
        // The last row starts no segment, so its flag and angle are ignored. For a flagged row the
        // radius of 1 matters only by being positive, which leads recomputeSegment into its arc
        // branch; when the next point lies elsewhere, the fitted radius replaces it.
        if (r < count && !hasRestrictedShape()) {
            // An arc whose radius and centre are fitted through the next point.
            if (columns >= arcColumn && booleanIn(table, arcColumn, r))
                point.radius = 1;
            // The angle matters for an arc, whose fit starts from the heading it gives. On a
            // straight segment recomputeSegment replaces it with the measured turn.
            if (columns >= angleColumn)
                point.setDirectionAngle(numberIn(table, angleColumn, r) / degreesPerRadian);
        }
        points[r - 1] = point;
    }
}

// Brings the turn and length, or the arc's geometry, of point i in line with its neighbours.
// Points must be handled in ascending order, because the heading at i is taken from the finished
// centre and radius of the segment before it. The last point is paired with itself, so a straight
// one gets length 0.
void PolyCurve::recomputeSegment(PolyCurvePointArray& points, std::int32_t i) const {
    PolyCurvePoint& q = points[i];
    PolyCurvePoint& n = i < points.lastIndex() ? points[i + 1] : q;
    if (q.radius <= 0) {
        if (i == 1 && owner_ && owner_->getClass() == NwCorner::Class() && &n != &q)
            keepCornerSquare(points);
        // The turn is measured after keepCornerSquare, which may have moved the next point.
        q.setDirectionAngle(points.turnBetweenSegments(i));
        q.length = std::hypot(n.coord.x - q.coord.x, n.coord.y - q.coord.y, n.coord.z - q.coord.z);
        return;
    }
    const double dz = q.coord.z - n.coord.z;
    const double heading = points.leavingHeadingIn(i);
    // When both ends coincide the end point cannot fix the circle, so the given radius is kept and
    // the centre is placed from the heading. Otherwise the heading and the end point determine the
    // centre, and the radius is taken anew from it.
    if (std::fabs(n.coord.x - q.coord.x) < CurveMath::tolerance &&
        std::fabs(n.coord.y - q.coord.y) < CurveMath::tolerance) {
        CurveMath::centerFromTangentAndRadius(q, q.center.x, q.center.y, heading, q.radius);
    } else {
        CurveMath::centerFromTangentAndPoint(q, n.coord.x, n.coord.y, heading);
        q.radius = std::hypot(q.coord.x - q.center.x, q.coord.y - q.center.y);
    }
    // The centre lies halfway in height between the ends: heights 10 and 4 give dz 6 and a centre
    // at 7.
    q.center.z = q.coord.z - dz / 2;
    const bool positive = CurveMath::arcTurnsPositive(q, heading);
    double keptTurns = 0;
    // The ends alone cannot tell how often an arc goes round, so whole turns are saved from the
    // old angle. 5 pi keeps 4 pi and leaves pi to be measured again. An exact multiple keeps one
    // turn fewer, 4 pi keeping 2 pi, because coinciding ends add a full turn below.
    if (std::fabs(q.arcAngle) > CurveMath::twoPi) {
        const double rest = std::fmod(q.arcAngle, CurveMath::twoPi);
        keptTurns = rest != 0 ? q.arcAngle - rest
                              : q.arcAngle - std::copysign(CurveMath::twoPi, q.arcAngle);
    }
    // The difference of two atan2 results may point the wrong way round, so a whole turn is added
    // or subtracted until its sign fits the side of the centre. From 3 pi / 4 to -3 pi / 4 it is
    // -3 pi / 2, which becomes pi / 2 for a positive arc. A difference of about 0 becomes a full
    // turn.
    double angle = std::atan2(n.coord.y - q.center.y, n.coord.x - q.center.x) -
                   std::atan2(q.coord.y - q.center.y, q.coord.x - q.center.x);
    if (positive && angle < CurveMath::tolerance)
        angle += CurveMath::twoPi;
    else if (!positive && angle > -CurveMath::tolerance)
        angle -= CurveMath::twoPi;
    q.arcAngle = angle + keptTurns;
    q.length = CurveMath::arcLength(q.radius, q.arcAngle, dz);
}

// A corner turns by a right angle at its middle point: its last point moves onto the ray that
// turns so from the first segment, along an axis when the ray lies within 0.1 of one.
void PolyCurve::keepCornerSquare(PolyCurvePointArray& points) const {
    // Needs at least three points; requiredPointCount sees to that for a corner before its points
    // are read.
    const PolyCurvePoint& first = points[0];
    PolyCurvePoint& q = points[1];
    PolyCurvePoint& n = points[2];
    const double arriving = std::atan2(q.coord.y - first.coord.y, q.coord.x - first.coord.x);
    const double turn = CurveMath::normalizeAngle(
        std::atan2(n.coord.y - q.coord.y, n.coord.x - q.coord.x) - arriving);
    // An exact right angle leaves the points untouched, so they are not shifted by rounding.
    if (std::fabs(turn) == pi / 2)
        return;
    q.setDirectionAngle(std::copysign(pi / 2, turn));
    double ray = arriving + std::copysign(pi / 2, turn);
    // The limit is in radians: a ray at 1.5 is about 0.07 from pi / 2 and snaps to it.
    const double nearestAxis = std::round(ray / (pi / 2)) * (pi / 2);
    if (std::fabs(ray - nearestAxis) < 0.1)
        ray = nearestAxis;
    double cosine = 0;
    double sine = 0;
    CurveMath::unitVectorOfAngle(ray, cosine, sine);
    // The last point is projected onto the ray. With points (-10, 0), (0, 0) and (3, 4) the ray is
    // pi / 2, the distance 4, and the last point moves to (0, 4).
    const double distance =
        std::fabs((n.coord.x - q.coord.x) * cosine + (n.coord.y - q.coord.y) * sine);
    n.coord.x = q.coord.x + distance * cosine;
    n.coord.y = q.coord.y + distance * sine;
}

// Checks the whole shape of the table before it changes anything, so a rejected table leaves the
// curve as it was, with the error filled in and false returned. After that the order is: mark the
// old area, make the segments local, move the anchor, read the points, recompute, store, notify.
bool PolyCurve::writePointTable(bool posed, const TransientObject& value, TransientObject& error) {
    const List* given = value.getList();
    const List* table = given && given->isTwoDimensional() ? given : nullptr;
    const std::int32_t columns = table ? table->lastUsedColumn() : 0;
    const std::int32_t count = table ? table->lastUsedRow() : 0;
    // Four or five columns fit both layouts, so the cell types decide: a boolean in column 3 or 4
    // of the first row selects the short one. Two or three columns can only be the short one, and
    // only a posed table may use it.
    const bool arcFlags = posed && table &&
                          (columns == 2 || columns == 3 ||
                           (columns >= 3 && table->cellFormatType(3, 1) == ldtBoolean) ||
                           (columns >= 4 && table->cellFormatType(4, 1) == ldtBoolean));
    const std::optional<PointColumns> layout = numericColumns(columns);
    const std::int32_t required = requiredPointCount();
    if (!table || (!arcFlags && !layout) || count < 2 || (required > 0 && count != required)) {
        error.setErrorIdString(noValidTableMessage,
                               given ? given->getPath().value_or("").c_str() : "");
        return false;
    }
    // This must precede any change, while the curve still has its old extent.
    if (owner_)
        owner_->invalidateCurveArea();
    // Segments that are not local may be shared through the pointer, so the curve gets its own
    // object before the assignments below write through it.
    if (!isLocal(localSegments) || !segments_) {
        segments_ = std::make_shared<PolycurveData>();
        setLocal(localSegments, true);
    }
    const double scale = frameScale();
    PolyCurvePointArray points;
    if (posed) {
        // The first row is where the anchor goes.
        const Anchor anchor = anchorInWindow();
        // With the anchor at x 100 and a first row of 120, dx is 20. The readers ask for the
        // anchor again, so the move has to come before them for the rows to be relative to the new
        // place.
        const double dx = CurveMath::roundToPixel(numberIn(*table, 1, 1) - anchor.x);
        const double dy = CurveMath::roundToPixel(numberIn(*table, 2, 1) - anchor.y);
        if (owner_ && dynamic_cast<const Network*>(owner_->location()) && (dx != 0 || dy != 0))
            moveOwnerAnchor(dx, dy);
        if (arcFlags)
            readSegmentsTable(*table, points, columns, count);
        else
            readCornerPointsTable(*table, points, true, *layout, count);
        for (std::int32_t i = 0; i < points.size(); ++i)
            recomputeSegment(points, i);
        *segments_ = segmentsFromDisplayPoints(std::move(points), scale);
    } else {
        // Without the pose nothing is recomputed: the angles, in radians, and the lengths are
        // stored as read, and the owner does not move.
        readCornerPointsTable(*table, points, false, *layout, count);
        *segments_ = segmentsFromPoints(points, scale);
    }
    notify3DEngine();
    return true;
}

// Needs an owner; the caller tests for one. The engine is given the owner's coordinates as read
// after the move, and only if it already has an object for the owner.
void PolyCurve::moveOwnerAnchor(double dx, double dy) {
    owner_->moveAnchor(dx, dy);
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    if (engine && engine->has3DObject(owner_))
        engine->setCoord(GraphObjectRecord::find(owner_),
                         {owner_->coordinateX(), owner_->coordinateY(), owner_->coordinateZ()},
                         true, false);
}
