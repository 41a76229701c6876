// Writes the open chart as its file pair (item file and settings file, lines the reader reads
// back), or sends the same records to the core over the chart's connection: "dummy", then
// "name;4;", then "name;2;row\t..." per item and link line and "name;3\t..." per settings line.
#pragma once

#include <string>
#include <vector>

namespace gantt {

class Bar;
class GanttChart;

class ChartFileWriter {
public:
    // A message to the core holds at most this many bytes before its NUL; a longer one is cut.
    static constexpr std::size_t longestMessage = 1023;

    explicit ChartFileWriter(GanttChart& chart);

    // True when something was written: false when a file cannot be opened (the other may be
    // truncated already) and for a chart without bars. With toCore the path is not used.
    bool writeChart(const std::string& path, bool toCore);
    // The settings lines in their order, as written.
    std::vector<std::string> settingsLines() const;
    void setShowsProgress(bool shows) { showsProgress_ = shows; }

private:
    // A date-time text as "date time" in the language's date form.
    static std::string dateAndTime(const std::string& dateTime);

    GanttChart& chart_;
    bool showsProgress_ = true;
};

} // namespace gantt
