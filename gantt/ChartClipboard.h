// The picture of the whole chart (table, time scale and every row over the whole period) and
// its copy to the clipboard, as an image and as a packed device-independent bitmap.
#pragma once

#include <QImage>

namespace gantt {

class GanttChart;

class ChartClipboard {
public:
    // The clipboard format name of the packed bitmap.
    static constexpr const char* dibFormat =
        "application/x-qt-windows-mime;value=\"DeviceIndependentBitmap\"";
    // The picture is at most this many pixels wide and high.
    static constexpr int largestSide = 8192;

    static QImage picture(const GanttChart& chart);
    static void copyChart(const GanttChart& chart);
};

} // namespace gantt
