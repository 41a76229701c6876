/*
 * Lays out one named place per cell of an area's grid and, in the other direction, recovers the
 * area from such places. The name carries the cell's indices, so areaFromPlaces can work with an
 * incomplete grid: it takes the distance between the outermost rows and columns present and
 * extends it to the full grid. Both directions must agree on the naming and on which axis each
 * index follows.
 */
#include "Korvant3D/model/MUPlaceGrid.h"

#include "Korvant3D/scene/VectorArithmetic.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vec = VectorArithmetic;

namespace {

constexpr char placeMark = '#';
constexpr double placeNoTime = -99.99;

// The first character must be a digit because from_chars would accept a minus sign. Trailing
// characters and numbers too large for int are refused; after "12a" the value is already 12
// although the result is false.
bool parseCount(std::string_view text, int& value) {
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Anchors may be shorter than their form asks for; the missing values count as 0.
double placeValue(const std::vector<double>& point, std::size_t index) {
    return index < point.size() ? point[index] : 0;
}

// Position and rotation of a place's first anchor by the list's form.
void placeOf(const std::vector<double>& p, int form, DCoordinate3d& position,
             AxisRotation& rotation) {
    rotation = {};
    if (form == 0) {
        position = {placeValue(p, 0), placeValue(p, 1), placeValue(p, 2)};
        rotation.angle = placeValue(p, 3);
        rotation.axis = {placeValue(p, 4), placeValue(p, 5), placeValue(p, 6)};
    } else if (form == 1) {
        // A poly-curve anchor: its turn heads the distance along the ground; the turn is also
        // the place's rotation about the downward axis.
        position = rotateVectorAboutAxis({placeValue(p, 2), 0, 0}, AxisRotation::defaultAxis,
                                         placeValue(p, 0));
        rotation.angle = placeValue(p, 0);
    } else {
        // Other forms carry no rotation here, and the one reset above stays.
        position = {placeValue(p, 0), placeValue(p, 1), placeValue(p, 2)};
    }
}

struct PointMean {
    DCoordinate3d sum;
    int count = 0;
    void add(const DCoordinate3d& p) {
        sum = vec::plus(sum, p);
        ++count;
    }
    // Without points the mean is the zero vector rather than a division by zero.
    DCoordinate3d mean() const { return count ? vec::scaled(sum, 1.0 / count) : sum; }
};

} // namespace

bool hasPlaceMark(std::string_view name) {
    return !name.empty() && name.front() == placeMark;
}

// "#3#12" gives row 3 and column 12. "##1" fails on the empty row and "#3#12#1" on the second mark
// within the column text.
std::optional<GeneratedPlaceIndex> parseGeneratedPlaceName(std::string_view name) {
    if (!hasPlaceMark(name))
        return std::nullopt;
    const std::size_t second = name.find(placeMark, 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    GeneratedPlaceIndex index;
    if (!parseCount(name.substr(1, second - 1), index.row) ||
        !parseCount(name.substr(second + 1), index.column))
        return std::nullopt;
    return index;
}

std::string generatedPlaceName(int row, int column) {
    return placeMark + std::to_string(row) + placeMark + std::to_string(column);
}

DCoordinate3d placesCentre(MUAnimationArea& area, const AreaOwnerMeasure& measure) {
    return MUAnimationAreaGeometry(area, measure).centerForMeasure();
}

// A usable store goes before a usable unit; for other owners the factors stay 1 and the stored
// size comes back unchanged. With a store of 10 x 4 x 3 and a relative size of 0.5 x 0.5,
// orientation 1 gives 5 along x and 1.5 along z.
DCoordinate2d placesSize(const MUAnimationArea& area, const AreaOwnerMeasure& measure) {
    DCoordinate3d along{1, 1, 1};
    if (measure.storeUsable())
        along = measure.store;
    else if (measure.unitUsable())
        along = measure.unitSize();
    const DCoordinate2d& size = area.relativeSize;
    switch (area.orientation) {
    case 0:
        return {size.x * along.y, size.y * along.z};
    case 1:
        return {size.x * along.x, size.y * along.z};
    default:
        return {size.x * along.x, size.y * along.y};
    }
}

void appendGeneratedPlaces(const DCoordinate3d& centre, const DCoordinate2d& size,
                           std::uint8_t orientation, int columns, int rows,
                           std::vector<MUPlace>& places) {
    // Also keeps the divisions below from meeting a zero count.
    if (columns < 1 || rows < 1)
        return;
    const double p = size.x / columns;
    const double q = size.y / rows;
    // The first cell centre lies half the size less half a cell before the middle. For a size of 6
    // and 3 columns, p and a are both 2, and u runs through -2, 0 and 2.
    const double a = (size.x - p) / 2;
    const double b = (size.y - q) / 2;
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const double u = -a + i * p;
            const double v = -b + j * q;
            DCoordinate3d at = centre;
            if (orientation == 0) {
                at.y += u;
                at.z += v;
            } else if (orientation == 1) {
                at.x += u;
                at.z += v;
            } else {
                at.x += u;
                at.y += v;
            }
            // The row in the name is i, which runs over the columns. areaFromPlaces depends on
            // this when it scales the distance between rows by the number of columns.
            places.push_back(
                {generatedPlaceName(i, j), {at.x, at.y, at.z, 0, 0, 0, -1, placeNoTime}});
        }
}

std::optional<PlacedArea> areaFromPlaces(const std::vector<MUPlace>& paths, int pointForm,
                                         int columns, int rows) {
    // Rows and columns counted from 1 here.
    long long rMin = std::numeric_limits<long long>::max(), rMax = 0;
    // If no name parses, the minimum stays above the maximum, and the span test below covers that
    // case too.
    long long cMin = rMin, cMax = 0;
    for (const MUPlace& path : paths)
        if (const auto index = parseGeneratedPlaceName(path.name)) {
            // Adding 1LL widens the index first, so the largest int does not overflow.
            rMin = std::min(rMin, index->row + 1LL);
            rMax = std::max(rMax, index->row + 1LL);
            cMin = std::min(cMin, index->column + 1LL);
            cMax = std::max(cMax, index->column + 1LL);
        }
    // Two different rows and columns are needed, as the distances are divided by rMax - rMin and
    // cMax - cMin.
    if (rMin >= rMax || cMin >= cMax || columns < 1 || rows < 1)
        return std::nullopt;
    PointMean firstRow, lastRow, firstColumn, lastColumn, axes;
    double angles = 0;
    for (const MUPlace& path : paths) {
        const auto index = parseGeneratedPlaceName(path.name);
        if (!index || path.point.empty())
            continue;
        const long long r = index->row + 1LL, c = index->column + 1LL;
        DCoordinate3d position;
        AxisRotation rotation;
        placeOf(path.point, pointForm, position, rotation);
        if (r == rMin)
            firstRow.add(position);
        else if (r == rMax)
            lastRow.add(position);
        if (c == cMin)
            firstColumn.add(position);
        else if (c == cMax)
            lastColumn.add(position);
        // The count of axes is the number of places with an anchor, and so serves for the mean
        // angle as well.
        axes.add(rotation.axis);
        angles += rotation.angle;
    }
    const DCoordinate3d r1 = firstRow.mean(), r2 = lastRow.mean();
    const DCoordinate3d c1 = firstColumn.mean(), c2 = lastColumn.mean();
    // Cell centres span less than the area, so the distance is extended to all cells. Three
    // columns with edge rows at -2 and 2 give 4 * 3 / 2 = 6, the size that appendGeneratedPlaces
    // spread over them.
    const DCoordinate3d d1 = vec::scaled(vec::minus(r2, r1), double(columns) / double(rMax - rMin));
    const DCoordinate3d d2 = vec::scaled(vec::minus(c2, c1), double(rows) / double(cMax - cMin));
    PlacedArea found;
    if (axes.count) {
        found.rotation.axis = axes.mean();
        found.rotation.angle = angles / axes.count;
    }
    // The plane follows from the directions of the two spans. A first span mainly along y or z
    // means orientation 0; otherwise the second span decides, so (6, 0, 0) with (0, 0, 4) gives
    // orientation 1 and the size 6 x 4.
    if (d1.x < d1.y || d1.x < d1.z) {
        found.orientation = 0;
        found.size = {d1.y, d2.z};
    } else if (d2.x > d2.y || d2.y < d2.z) {
        found.orientation = 1;
        found.size = {d1.x, d2.z};
    } else {
        found.orientation = 2;
        found.size = {d1.x, d2.y};
    }
    // Goes from the first row present to the middle of the grid. With 3 columns, rMin 1, r1 at -2
    // and a span of 6 this adds (2 - 1) / 3 * 6 = 2 and reaches 0; if the first row is missing,
    // rMin is 2, r1 is 0 and nothing is added.
    const DCoordinate3d alongRows =
        vec::plus(r1, vec::scaled(d1, ((columns + 1) / 2.0 - double(rMin)) / columns));
    const DCoordinate3d alongColumns =
        vec::plus(c1, vec::scaled(d2, ((rows + 1) / 2.0 - double(cMin)) / rows));
    // Both estimates agree for a complete grid; with gaps they may differ, and their average is
    // taken.
    found.centre = vec::scaled(vec::plus(alongRows, alongColumns), 0.5);
    return found;
}

MUAnimationArea areaRecordFromPlaces(const PlacedArea& found, const AreaOwnerMeasure& measure) {
    MUAnimationArea area;
    area.enabled = true;
    // Set before the conversions, which work on this record by reference and take measures along
    // the axes of its plane.
    area.orientation = found.orientation;
    area.muRotation = found.rotation;
    MUAnimationAreaGeometry geometry(area, measure);
    geometry.fromAbsoluteSize(found.size);
    geometry.fromAbsoluteCenter(found.centre);
    return area;
}
