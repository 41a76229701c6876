/*
 * Converts animation points, kept as records of doubles, to tables and back. Writing chooses among
 * three layouts by the size of the first record; reading tries a fixed list of seven shapes and
 * also accepts layouts that are never written. Line and spline tables become anchors that an
 * AnchorList completes, while polycurve and turn tables pass through segments first. Table columns
 * and rows count from 1 and record values from 0, and angles are degrees in the tables but radians
 * in the records.
 */
#include "Korvant3D/model/AnimationTableForm.h"

#include "Korvant3D/animation/AnchorList.h"
#include "Korvant3D/animation/PolycurveEditor.h"
#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/graphics/PolycurveData.h"
#include "KorvantCore/lists/ListDataType.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double toDegrees = 57.29577951308232;
constexpr double toRadians = 0.017453292519943295;
constexpr double noTime = AnimationAnchorBaseData::notSet;

// The line-anchor columns: data type and the number of the heading's text.
struct Column {
    std::uint8_t type;
    std::uint32_t heading;
};
// Position in columns 1 to 3, the rotation angle in 4, its axis in 5 to 7 and the segment time in
// 8. linesFrom reads the same order, so the two must change together.
constexpr Column lineColumns[] = {
    {ldtLength, 5712}, {ldtLength, 5713}, {ldtLength, 5714}, {ldtReal, 5715},
    {ldtReal, 5716},   {ldtReal, 5717},   {ldtReal, 5718},   {ldtTime, 5719},
};
constexpr Column splineColumns[] = {
    {ldtLength, 5712}, {ldtLength, 5713}, {ldtLength, 5714}, {ldtTime, 5719}};

// The shapes a table may have, in the order they are tried.
struct Shape {
    int columns;
    std::vector<std::uint8_t> types;
};

// realsThenTime(10) gives eleven types, ten reals and the time last.
std::vector<std::uint8_t> realsThenTime(int reals) {
    std::vector<std::uint8_t> types(std::size_t(reals), ldtReal);
    types.push_back(ldtTime);
    return types;
}

// Built at the first call and then reused. The column counts all differ, so the count alone tells
// read() which shape was found.
const std::vector<Shape>& shapes() {
    static const std::vector<Shape> all = {
        {11, realsThenTime(10)},
        {8, {ldtLength, ldtLength, ldtLength, ldtReal, ldtReal, ldtReal, ldtReal, ldtTime}},
        {12, realsThenTime(11)},
        {9, realsThenTime(8)},
        {10,
         {ldtReal, ldtLength, ldtReal, ldtLength, ldtBoolean, ldtLength, ldtTime, ldtLength,
          ldtLength, ldtLength}},
        {7, {ldtReal, ldtLength, ldtReal, ldtLength, ldtBoolean, ldtLength, ldtTime}},
        {4, {ldtLength, ldtLength, ldtLength, ldtTime}},
    };
    return all;
}

// The column count follows from the array's length, so a new column needs only a new row there.
// The table starts with no rows and loses its old contents.
template <std::size_t N> void format(Table* table, const Column (&columns)[N]) {
    VantrixAPI::setTableDimensions(table, int(N), 0);
    VantrixAPI::clearTable(table);
    for (std::size_t i = 0; i < N; ++i) {
        const std::string heading = EngineStrings::utf8(columns[i].heading);
        VantrixAPI::setTableColumnFormat(table, int(i) + 1, columns[i].type, heading.c_str());
    }
}

// A record shorter than the layout is filled up with zeros instead of being read past its end.
double valueAt(const std::vector<double>& record, std::size_t index) {
    return index < record.size() ? record[index] : 0;
}

// A negative time leaves the cell empty, and timeCell turns an empty cell back into noTime, so an
// unset time survives writing and reading.
void writeTime(Table* table, int column, int row, double time) {
    if (time < 0)
        VantrixAPI::writeVoidToTable(table, column, row);
    else
        VantrixAPI::writeValueToTable(table, column, row, time);
}

void fillLines(const PolylinePoints& points, Table* table) {
    format(table, lineColumns);
    int row = 0;
    for (const std::vector<double>& record : points) {
        ++row;
        for (int column = 1; column <= 7; ++column) {
            const double value = valueAt(record, std::size_t(column - 1));
            // Only column 4 is an angle: a stored pi / 2 is written as 90.
            VantrixAPI::writeValueToTable(table, column, row,
                                          column == 4 ? value * toDegrees : value);
        }
        writeTime(table, 8, row, valueAt(record, 7));
    }
}

void fillSpline(const PolylinePoints& points, Table* table) {
    format(table, splineColumns);
    int row = 0;
    for (const std::vector<double>& record : points) {
        ++row;
        for (int column = 1; column <= 3; ++column)
            VantrixAPI::writeValueToTable(table, column, row,
                                          valueAt(record, std::size_t(column - 1)));
        writeTime(table, 4, row, valueAt(record, 3));
    }
}

void fillPolycurve(const PolylinePoints& points, Table* table) {
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    // Fills both lists from the points; the segments are then moved into the curve, while the
    // durations go to the table call separately.
    segmentsFromAnchors(points, segments, durations);
    VantrixAPI::getAnimationPolycurveAsTable(table, PolycurveData(std::move(segments)), durations);
}

// A cell that cannot be read counts as 0.
double cell(Table* table, int column, int row) {
    double value = 0;
    return VantrixAPI::readValueFromTable(table, column, row, value) ? value : 0;
}

// A missing or negative time is none.
double timeCell(Table* table, int column, int row) {
    double value = 0;
    return VantrixAPI::readValueFromTable(table, column, row, value) && value >= 0 ? value : noTime;
}

// Rows are read while their first cell can be.
int rowCount(Table* table) {
    int rows = 0;
    double first = 0;
    // The first gap in column 1 ends the table: with rows 1 to 3 and 5 filled, the result is 3 and
    // row 5 is ignored.
    while (VantrixAPI::readValueFromTable(table, 1, rows + 1, first))
        ++rows;
    return rows;
}

// The anchors hold only what the table gave, so recompute() has to run on the whole list before
// store() turns it into records.
template <class Anchor> PolylinePoints completed(std::vector<Anchor> anchors) {
    AnchorList<Anchor> list;
    list.anchors() = std::move(anchors);
    list.recompute();
    return list.store();
}

PolylinePoints splineFrom(Table* table) {
    std::vector<AnchorData_Spline> anchors(std::size_t(rowCount(table)));
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int row = int(i) + 1;
        anchors[i].x = cell(table, 1, row);
        anchors[i].y = cell(table, 2, row);
        anchors[i].z = cell(table, 3, row);
        anchors[i].segmentTime = timeCell(table, 4, row);
    }
    return completed(std::move(anchors));
}

// Columns 8 to 10 of the eleven-column shape are read by no one.
PolylinePoints linesFrom(Table* table, int timeColumn) {
    std::vector<AnchorData_Lines> anchors(std::size_t(rowCount(table)));
    for (std::size_t i = 0; i < anchors.size(); ++i) {
        const int row = int(i) + 1;
        anchors[i].x = cell(table, 1, row);
        anchors[i].y = cell(table, 2, row);
        anchors[i].z = cell(table, 3, row);
        anchors[i].rotationAngle = cell(table, 4, row) * toRadians;
        anchors[i].rotationAxis = {cell(table, 5, row), cell(table, 6, row), cell(table, 7, row)};
        // Column 8 or 11, depending on the shape; the first seven columns mean the same in both.
        anchors[i].segmentTime = timeCell(table, timeColumn, row);
    }
    return completed(std::move(anchors));
}

// Returns nothing when the table call refuses the contents; the error object is handed to that
// call and not used otherwise.
std::optional<PolylinePoints> polycurveFrom(Table* table, TransientObject* error) {
    PolycurveData curve;
    std::vector<double> times;
    if (!VantrixAPI::setAnimationPolycurveFromTable(table, curve, times, error))
        return std::nullopt;
    PolylinePoints points;
    anchorsFromSegments(curve.segments(), times, points);
    return points;
}

DCoordinate3d plus(const DCoordinate3d& a, const DCoordinate3d& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
DCoordinate3d scaled(const DCoordinate3d& a, double factor) {
    return {a.x * factor, a.y * factor, a.z * factor};
}
// The direction of a vector; the vector itself when it has none.
DCoordinate3d unit(const DCoordinate3d& a) {
    const double length = std::hypot(a.x, a.y, a.z);
    // The test keeps a zero vector from being divided by its length, so the result can still be
    // zero.
    return length > 0 ? scaled(a, 1 / length) : a;
}

// Turns about centres, one sixteen-value line anchor a row: position, turn angle (value 3),
// second angle (value 5), centre offset (values 9 to 11), the point the turn starts from
// (values 12 to 14), segment time (value 15).
std::optional<PolylinePoints> turnsFrom(Table* table, int columns) {
    // Nine columns hold the centre offset in 6 to 8 and twelve columns in 9 to 11, where 6 to 8
    // are not read. The time is in the last column of either shape.
    const int centreColumn = columns == 9 ? 6 : 9;
    const DCoordinate3d down{0, 0, -1};
    const DCoordinate3d up{0, 0, 1};
    PolylinePoints records;
    // The heading of the path, carried from row to row; a turn in the first row starts along x.
    DCoordinate3d direction{1, 0, 0};
    const int rows = rowCount(table);
    for (int row = 1; row <= rows; ++row) {
        std::vector<double> record(16, 0);
        const DCoordinate3d position{cell(table, 1, row), cell(table, 2, row), cell(table, 3, row)};
        record[0] = position.x;
        record[1] = position.y;
        record[2] = position.z;
        // The columns and values cross over: column 5 becomes value 3 and column 4 becomes value
        // 5.
        const double turn = cell(table, 5, row) * toRadians;
        record[3] = turn;
        record[5] = cell(table, 4, row) * toRadians;
        const DCoordinate3d centre{cell(table, centreColumn, row),
                                   cell(table, centreColumn + 1, row),
                                   cell(table, centreColumn + 2, row)};
        record[9] = centre.x;
        record[10] = centre.y;
        record[11] = centre.z;
        record[15] = cell(table, columns, row);
        // Points into records, so it is fetched anew for each row and not used after the push_back
        // below, which may move the elements. It is null in the first row, and fromPrevious may be
        // called only when it is not.
        const std::vector<double>* previous = records.empty() ? nullptr : &records.back();
        const auto fromPrevious = [&] {
            return unit({position.x - (*previous)[0], position.y - (*previous)[1],
                         position.z - (*previous)[2]});
        };
        // A turn below 1e-6 radians counts as a straight row, and its values 12 to 14 stay 0.
        if (std::fabs(turn) >= 1e-6) {
            // After a straight row the heading is the line from the previous position to this one;
            // after a turn it is the end direction that turn left behind.
            if (previous && std::fabs((*previous)[3]) < 1e-6)
                direction = fromPrevious();
            // The length is 1.2 times the horizontal distance to the centre, so an offset of (3,
            // 4, 0) gives 6. The second angle then swings it about the downward axis.
            DCoordinate3d start = scaled(direction, 1.2 * std::hypot(record[9], record[10]));
            start = rotateVectorAboutAxis(start, down, record[5]);
            record[12] = start.x;
            record[13] = start.y;
            record[14] = start.z;
            // The small step the row's position would make when turned by 0.1 radians about the
            // centre on the downward axis. If it points more than 90 degrees away from the start,
            // the turn runs the other way and the upward axis is used.
            const DCoordinate3d towards =
                plus(rotateVectorAboutAxis(scaled(centre, -1), down, 0.1), centre);
            const bool wide = angleBetweenVectors(start, towards) > std::numbers::pi / 2;
            // The heading at the end of the turn, which a turn in the next row starts from.
            direction = unit(rotateVectorAboutAxis(start, wide ? up : down, turn));
        } else if (previous) {
            direction = fromPrevious();
        }
        records.push_back(std::move(record));
    }
    // The sixteen-value records are only an intermediate form; what is returned are the anchors
    // made from their segments, as in polycurveFrom.
    std::vector<PolycurveSegment> segments;
    std::vector<double> durations;
    segmentsAndDurationsFromLineAnchors(records, segments, durations);
    PolylinePoints points;
    anchorsFromSegments(segments, durations, points);
    return points;
}

} // namespace

std::optional<int> AnimationTableForm::columnsFor(const PolylinePoints& points) {
    // The first record stands for all of them. No points count as the line layout, so fill() then
    // writes its headings without rows, and five values a record lead to the ten-column polycurve
    // table.
    switch (points.empty() ? 8 : points.front().size()) {
    case 4:
        return 4;
    case 5:
        return 10;
    case 8:
        return 8;
    default:
        return std::nullopt;
    }
}

std::string AnimationTableForm::dimensionText(int columns, int rows) {
    return "[" + std::to_string(columns) + " x " + std::to_string(rows) + "]";
}

void AnimationTableForm::fill(const PolylinePoints& points, Table* table) {
    // A record size without a layout becomes 0 and leaves the table as it was, neither cleared nor
    // formatted.
    switch (columnsFor(points).value_or(0)) {
    case 4:
        fillSpline(points, table);
        break;
    case 10:
        fillPolycurve(points, table);
        break;
    case 8:
        fillLines(points, table);
        break;
    default:
        break;
    }
}

int AnimationTableForm::detect(const Table* table) {
    // The first shape that matches wins, and 0 means that none did.
    for (const Shape& shape : shapes())
        if (VantrixAPI::checkTableFormat(table, shape.columns, shape.types, 0, nullptr))
            return shape.columns;
    return 0;
}

std::optional<PolylinePoints> AnimationTableForm::read(Table* table, TransientObject* error) {
    // A table of no known shape gives no points and leaves the error object untouched; a known
    // shape without rows is still read.
    switch (const int columns = detect(table)) {
    case 4:
        return splineFrom(table);
    case 8:
        return linesFrom(table, 8);
    case 11:
        return linesFrom(table, 11);
    case 7:
    case 10:
        return polycurveFrom(table, error);
    case 9:
    case 12:
        return turnsFrom(table, columns);
    default:
        return std::nullopt;
    }
}
