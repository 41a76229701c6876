// How long a robot turns between two of its stations, or between a station and its default
// position, empty and loaded. Column and row 1 stand for the default position, column and row
// k + 2 for the station of angle-table entry k; the cells above the diagonal hold the empty
// turns, those below it the loaded turns.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>

class NwObj;
class RobotAngleTable;
class Table;

// What the default times depend on besides the angles of the stations.
struct RobotTurnGeometry {
    double defaultAngle = 0;
    double blockingAngle = -1;
};

// A station as the times table matches it: the station itself or its alias; null for both is
// the default position.
struct RobotStation {
    const NwObj* station = nullptr;
    const NwObj* alias = nullptr;

    bool isDefaultPosition() const { return !station && !alias; }
};

class KORVANT_CORE_API RobotTimesTable {
public:
    static constexpr std::int32_t defaultIndex = 1;
    static constexpr std::int32_t firstStationIndex = 2;

    // A table for no station: the header texts, and 0 for the default position.
    RobotTimesTable();
    // Takes the table read from a file.
    explicit RobotTimesTable(Table* adopted);
    RobotTimesTable(const RobotTimesTable&) = delete;
    RobotTimesTable& operator=(const RobotTimesTable&) = delete;
    ~RobotTimesTable();

    std::unique_ptr<RobotTimesTable> clone() const;

    Table& table() { return *table_; }
    const Table& table() const { return *table_; }
    // The highest column and row index in use; 1 for a table of no station.
    std::int32_t lastIndex() const;
    // The time in a cell: an integer, real or time cell as its value, anything else 0.
    double cellTime(std::int32_t column, std::int32_t row) const;

    // A new column and row for the station with the default times against the default position
    // and the stations of the angle table, whose last entry is this station; nothing while the
    // angle table is empty.
    void addStation(const char* stationPath, const RobotAngleTable& angles,
                    const RobotTurnGeometry& geometry, NwObj* context);
    // The default times of the station at `angle` that has the column and the row given. Cells
    // whose header names no station of the angle table keep their content.
    void fillDefaultTimes(double angle, std::int32_t column, std::int32_t row,
                          const RobotAngleTable& angles, const RobotTurnGeometry& geometry,
                          NwObj* context);

    // While the stations change, the table's dimensions are unlimited; afterwards they fit the
    // stations again.
    void beginResize();
    void endResize(std::int32_t stations);
    // An empty column and row at the index, the later ones moved up; and taken out again.
    void insertStation(std::int32_t index);
    void removeStation(std::int32_t index);
    // The column and the row header of the index name the station.
    void setHeaders(std::int32_t index, const char* stationPath);

    // The time of a turn from one station to another, scaled by the time factor; 0 from a
    // station to itself, -1 when no cell matches. Headers are paths relative to `context`.
    double turnTime(const RobotStation& from, const RobotStation& to, bool loaded,
                    double timeFactor, NwObj* context) const;

    // Files of version 17 kept times in column 1 and on the diagonal that no turn uses; they
    // become 0.
    void clearUnusedCells();

private:
    void writeHeaderTexts();
    void setTime(std::int32_t column, std::int32_t row, double time);
    // The object that the header in the cell names, relative to `context`; null for an empty
    // or unresolvable header.
    NwObj* headerObject(std::int32_t column, std::int32_t row, NwObj* context) const;
    // The first station index from `first` on whose column (or row) header names the station,
    // or -1.
    std::int32_t findHeader(std::int32_t first, bool column, const RobotStation& station,
                            NwObj* context) const;
    // The first angle-table entry whose station the header names, or -1.
    std::int32_t entryOfHeader(std::int32_t column, std::int32_t row, const RobotAngleTable& angles,
                               NwObj* context) const;

    Table* table_;
};
