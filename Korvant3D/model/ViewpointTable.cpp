/*
 * Turns remembered window viewpoints into a table with one row for each record. fill creates the
 * table, sets its width and headings, and then writes the rows in the order of the records. The
 * column list and writeViewpointRow are tied together by position alone: a column added, removed
 * or moved in one needs the same change in the other, and in columnCount.
 */
#include "Korvant3D/model/ViewpointTable.h"

#include "Korvant3D/model/CameraData.h"
#include "Korvant3D/model/EngineStrings.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"

#include <array>
#include <string>

namespace {

// A column's type and heading: the engine's text of the number and a suffix.
struct Column {
    std::uint8_t type;
    std::uint32_t heading;
    const char* suffix;
};

// Numbers of engine texts, looked up when the headings are made. Columns that share a number are
// told apart by their suffix.
constexpr std::uint32_t scenePosition = 5006;
constexpr std::uint32_t rotationX = 5097;
constexpr std::uint32_t rotationZ = 5098;
constexpr std::uint32_t pathAndName = 5009;
constexpr std::uint32_t windowPosition = 5010;
constexpr std::uint32_t windowMode = 5013;

// An entry beyond columnCount does not compile, but a missing one does: the last element would
// then be zeroed, and its null suffix must not reach the string concatenation in
// formatViewpointTable.
constexpr std::array<Column, ViewpointTable::columnCount> columns = {{
    {ldtLength, scenePosition, " x"},
    {ldtLength, scenePosition, " y"},
    {ldtLength, scenePosition, " z"},
    {ldtReal, rotationX, ""},
    {ldtReal, rotationZ, ""},
    {ldtString, pathAndName, " scenePath"},
    {ldtString, pathAndName, " name"},
    {ldtInteger, windowPosition, " top"},
    {ldtInteger, windowPosition, " left"},
    {ldtInteger, windowPosition, " bottom"},
    {ldtInteger, windowPosition, " right"},
    {ldtInteger, windowPosition, " zOrder"},
    {ldtInteger, windowMode, ""},
}};

} // namespace

void ViewpointTable::formatViewpointTable(Table* table) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const std::string heading = EngineStrings::utf8(columns[i].heading) + columns[i].suffix;
        // Table columns count from 1, so entry 0, the x position, formats column 1 and entry 12,
        // the window mode, column 13.
        VantrixAPI::setTableColumnFormat(table, int(i) + 1, columns[i].type, heading.c_str());
    }
}

void ViewpointTable::writeViewpointRow(const CameraData& record, Table* table, int row) {
    const double reals[] = {record.position.x, record.position.y, record.position.z,
                            record.rotation.x, record.rotation.z};
    // Incremented before each write, so the doubles fill columns 1 to 5, the path and name 6 and
    // 7, and the integers 8 to 13. Separate arrays keep the integers from being converted to
    // double on the way.
    int column = 0;
    for (double real : reals)
        VantrixAPI::writeValueToTable(table, ++column, row, real);
    VantrixAPI::writeValueToTable(table, ++column, row, record.scenePath.c_str());
    VantrixAPI::writeValueToTable(table, ++column, row, record.name.c_str());
    const int integers[] = {record.windowTop,   record.windowLeft, record.windowBottom,
                            record.windowRight, record.zOrder,     record.windowMode};
    for (int integer : integers)
        VantrixAPI::writeValueToTable(table, ++column, row, integer);
}

void ViewpointTable::fill(const std::vector<CameraData>& records, TransientObject* value) {
    if (!value)
        return;
    Table* table = VantrixAPI::createTable(0, nullptr, value);
    // The table starts with no rows; the loop below writes from row 1 on, and an empty list leaves
    // just the headings.
    VantrixAPI::setTableDimensions(table, columnCount, 0);
    VantrixAPI::setTableHeadersActive(table, true, false);
    formatViewpointTable(table);
    int row = 0;
    for (const CameraData& record : records)
        writeViewpointRow(record, table, ++row);
}
