// The picture of the whole chart (table, time scale and every row over the whole period) and
// its copy to the clipboard, as an image and as a packed device-independent bitmap.
#pragma once

#include <QImage>

#include <string>
#include <utility>

namespace gantt {

class GanttChart;

class ChartClipboard {
public:
    // The clipboard format name of the packed bitmap.
    static constexpr const char* dibFormat =
        "application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"";
    // The picture is at most this many pixels wide and high.
    static constexpr int largestSide = 8192;

    // Above the chart, a comment line: the first date, " - " and the comment when there is one,
    // and at the right the last date.
    static QImage picture(const GanttChart& chart);
    // The comment line's texts for a picture from the left edge to the column: the date at the
    // left edge with its ';' as blanks (and the comment), and the period end, or the date at
    // the column before it when the period ends beyond.
    static std::pair<std::string, std::string> commentLine(const GanttChart& chart, int right);
    static void copyChart(const GanttChart& chart);
};

} // namespace gantt
