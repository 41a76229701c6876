/*
 * Keeps a robot's turning times in a square table whose column 0 and row 0 name the stations by
 * path, with the default position ahead of them. Each pair of positions has two cells mirrored
 * across the diagonal: the one below holds the loaded time, the one above the empty time. Adding a
 * station extends the headers first and then fills its row and column with computed defaults,
 * matching headers to the angle table by resolved object. Lookups resolve headers the same way, so
 * stored paths need the right context.
 */
#include "KorvantCore/blocks/RobotTimesTable.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/RobotAngleTable.h"
#include "KorvantCore/blocks/RobotTurn.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/StringTable.h"

#include <algorithm>

namespace {

constexpr std::uint32_t cornerText = 9474;       // "Full\Empty"
constexpr std::uint32_t defaultAngleText = 9475; // "Default Angle"

void setText(Table& table, std::int32_t column, std::int32_t row, std::uint32_t id) {
    const std::u16string* text = StringTable::find(id);
    TransientObject cell;
    // An id without text gives an empty cell.
    cell.setString(text ? BaseDLL::ConvertToUtf8(text->c_str()) : "");
    table.setCell(column, row, cell, false);
}

} // namespace

RobotTimesTable::RobotTimesTable() : table_(new Table(nullptr, List::copyMode)) {
    table_->setColumnDataType(defaultIndex, ldtTime);
    writeHeaderTexts();
    TransientObject zero(TransientObject::Real{0});
    table_->setCell(defaultIndex, defaultIndex, zero, false);
    table_->setDimensions(defaultIndex, defaultIndex);
}

// Takes over the caller's hold on the table, which the destructor releases.
RobotTimesTable::RobotTimesTable(Table* adopted) : table_(adopted) {}

std::unique_ptr<RobotTimesTable> RobotTimesTable::clone() const {
    return std::make_unique<RobotTimesTable>(new Table(table_, List::copyMode));
}

RobotTimesTable::~RobotTimesTable() {
    table_->releaseFrom(nullptr);
}

std::int32_t RobotTimesTable::lastIndex() const {
    // Never below the default position, so the next station index is right even when the table
    // reports less use.
    return std::max({table_->lastUsedColumn(), table_->lastUsedRow(), defaultIndex});
}

double RobotTimesTable::cellTime(std::int32_t column, std::int32_t row) const {
    TransientObject cell;
    table_->getCell(column, row, cell);
    switch (cell.getKind()) {
    case TransientObject::kindInteger:
    case TransientObject::kindReal:
    case TransientObject::kindTime:
        return cell.numericValue();
    // Empty cells and text count as no time.
    default:
        return 0;
    }
}

// The new station must already be the last entry of the angle table, since its angle is taken from
// there and the final size from that table's count.
void RobotTimesTable::addStation(const char* stationPath, const RobotAngleTable& angles,
                                 const RobotTurnGeometry& geometry, NwObj* context) {
    if (angles.empty())
        return;
    // Taken before the dimensions are changed and the new headers written, both of which could
    // affect what counts as used.
    const std::int32_t index = lastIndex() + 1;
    beginResize();
    setHeaders(index, stationPath);
    fillDefaultTimes(angles.at(angles.count() - 1).angle, index, index, angles, geometry, context);
    endResize(angles.count());
}

void RobotTimesTable::beginResize() {
    // Must be paired with endResize, which sets the final bounds; new headers and cells are
    // written between the two.
    table_->setDimensions(-1, -1);
}

void RobotTimesTable::endResize(std::int32_t stations) {
    // One more than the station count, for the default position: three stations give 4 by 4,
    // headers not counted.
    table_->setDimensions(stations + 1, stations + 1);
}

// Column and row go in together, because a station has the same index on both axes.
void RobotTimesTable::insertStation(std::int32_t index) {
    table_->insertColumn(index);
    table_->insertRow(index);
}

void RobotTimesTable::removeStation(std::int32_t index) {
    table_->removeColumn(index);
    table_->removeRow(index);
}

// Both headers carry the same path, so a station can be found along either axis.
void RobotTimesTable::setHeaders(std::int32_t index, const char* stationPath) {
    table_->setColumnDataType(index, ldtTime);
    TransientObject header;
    header.setString(stationPath ? stationPath : "");
    table_->setCell(index, 0, header, false);
    table_->setCell(0, index, header, false);
}

// Expects the headers at column and row to be set. Both cells of a pair get the same time, so
// loaded and empty turns start out equal. A header that resolves to no station in the angle table
// leaves its cell untouched.
void RobotTimesTable::fillDefaultTimes(double angle, std::int32_t column, std::int32_t row,
                                       const RobotAngleTable& angles,
                                       const RobotTurnGeometry& geometry, NwObj* context) {
    const auto defaultTime = [&](double other) {
        return RobotTurn::defaultTime(other, angle, geometry.blockingAngle);
    };
    setTime(column, defaultIndex, defaultTime(geometry.defaultAngle));
    setTime(defaultIndex, row, defaultTime(geometry.defaultAngle));
    const std::int32_t last = lastIndex();
    for (std::int32_t other = firstStationIndex; other <= last; ++other) {
        const std::int32_t byColumn = entryOfHeader(other, 0, angles, context);
        if (byColumn >= 0)
            setTime(other, row, defaultTime(angles.at(byColumn).angle));
        const std::int32_t byRow = entryOfHeader(0, other, angles, context);
        if (byRow >= 0)
            setTime(column, other, defaultTime(angles.at(byRow).angle));
    }
    // Comes last because the loop also meets the new station's own header and writes a computed
    // time into this cell.
    setTime(column, row, 0);
}

// Answers the stored time scaled by the factor, or a plain -1 when a station has no header, so
// callers must test for a negative result before using it.
double RobotTimesTable::turnTime(const RobotStation& from, const RobotStation& to, bool loaded,
                                 double timeFactor, NwObj* context) const {
    if (from.station == to.station && from.alias == to.alias)
        return 0;
    // Handled apart because the default position has no station path to search for; only the other
    // position is looked up.
    if (from.isDefaultPosition() || to.isDefaultPosition()) {
        const RobotStation& station = from.isDefaultPosition() ? to : from;
        // The empty robot reads the row of the default position, the loaded one its column.
        const std::int32_t index = findHeader(firstStationIndex, !loaded, station, context);
        if (index < 0)
            return -1;
        return (loaded ? cellTime(defaultIndex, index) : cellTime(index, defaultIndex)) *
               timeFactor;
    }
    // Every column of the same station has the same rows to search, so the first one decides.
    const std::int32_t column = findHeader(firstStationIndex, true, from, context);
    const std::int32_t row = findHeader(firstStationIndex, false, to, context);
    if (column >= 0 && row >= 0) {
        // Ordering the indices makes the direction of travel irrelevant: between 4 and 2, either
        // way, the loaded robot reads column 2, row 4 and the empty one column 4, row 2.
        const std::int32_t low = std::min(column, row);
        const std::int32_t high = std::max(column, row);
        return (loaded ? cellTime(low, high) : cellTime(high, low)) * timeFactor;
    }
    return -1;
}

void RobotTimesTable::clearUnusedCells() {
    const std::int32_t last = lastIndex();
    for (std::int32_t row = defaultIndex; row <= last; ++row)
        setTime(defaultIndex, row, 0);
    // The diagonal can still be read: two positions with the same station but different aliases
    // pass the first test in turnTime, may land on one index and then get this 0.
    for (std::int32_t index = firstStationIndex; index <= last; ++index)
        setTime(index, index, 0);
}

void RobotTimesTable::writeHeaderTexts() {
    setText(*table_, 0, 0, cornerText);
    setText(*table_, defaultIndex, 0, defaultAngleText);
    setText(*table_, 0, defaultIndex, defaultAngleText);
}

void RobotTimesTable::setTime(std::int32_t column, std::int32_t row, double time) {
    TransientObject cell;
    cell.setTime(time);
    table_->setCell(column, row, cell, false);
}

// Null for an empty header as well as for a path that resolves to nothing; the path is resolved
// anew on every call.
NwObj* RobotTimesTable::headerObject(std::int32_t column, std::int32_t row, NwObj* context) const {
    TransientObject header;
    table_->getCell(column, row, header);
    const char* text = header.getString();
    if (!text || !*text)
        return nullptr;
    PathVar path;
    path.assignText(text);
    return path.resolveObject(context);
}

std::int32_t RobotTimesTable::findHeader(std::int32_t first, bool column,
                                         const RobotStation& station, NwObj* context) const {
    const std::int32_t last = column ? table_->lastUsedColumn() : table_->lastUsedRow();
    for (std::int32_t index = first; index <= last; ++index) {
        const NwObj* named =
            column ? headerObject(index, 0, context) : headerObject(0, index, context);
        // The null test matters: a header that names nothing would otherwise match a position
        // whose alias is null.
        if (named && (named == station.station || named == station.alias))
            return index;
    }
    return -1;
}

std::int32_t RobotTimesTable::entryOfHeader(std::int32_t column, std::int32_t row,
                                            const RobotAngleTable& angles, NwObj* context) const {
    NwObj* named = headerObject(column, row, context);
    // The result is an index into the angle table, not a column or row; -1 when the header names
    // nothing or an object that table lacks.
    return named ? angles.indexOf(named, context) : -1;
}
