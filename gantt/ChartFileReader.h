// Reads a chart's file pair into a fresh chart: the settings file (its path derived from the
// item file's), then the item file, each line by line in pieces of at most 5,119 bytes, with a
// progress window; then the chart is completed. Files without the UTF-8 byte-order mark are
// read in the code page chosen at start-up.
#pragma once

#include "gantt/ChartLineInterpreter.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace gantt {

class GanttChart;

class ChartFileReader {
public:
    static constexpr std::size_t lineBufferSize = 5120;
    static constexpr std::size_t longestPath = 259;

    // The chart, the code page of files without mark (0: the system's), what reports faults.
    ChartFileReader(GanttChart& chart, unsigned codePage, ChartLineInterpreter::Reporter report);

    // The settings file's path: the path cut at its first ".gnt", else its first ".GNT", with
    // ".def" appended.
    static std::string settingsPathOf(std::string_view itemPath);

    // True when the item file was read (the chart is then complete).
    bool loadChart(const std::string& itemPath);
    // False only when the file cannot be opened (reported for the item file).
    bool readChartFile(const std::string& path, bool isItemFile);
    // The lines of an open, seekable stream, the shown name in the progress window.
    void readStream(std::istream& file, std::string_view shownName, bool isItemFile);
    // Whether the progress window is shown while reading (not for unattended reading).
    void setShowsProgress(bool shows) { showsProgress_ = shows; }

private:
    GanttChart& chart_;
    unsigned codePage_;
    ChartLineInterpreter interpreter_;
    ChartLineInterpreter::Reporter report_;
    bool showsProgress_ = true;
};

} // namespace gantt
