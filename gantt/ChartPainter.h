// Paints a completed chart into its window pane: the table header with its titles, the time
// scale with its two unit rows and the row of the default calendar, the table of rows, and the
// bar area with the grid, the non-working time of the default calendar, the bars and the time
// mark in front of them. The time scale and bars follow the horizontal scroll, the table and
// bars the vertical one.
#pragma once

#include <QColor>
#include <QPoint>
#include <QSize>

class QPainter;

namespace gantt {

class GanttChart;

class ChartPainter {
public:
    static const QColor timeMarkColour;
    static const QColor gridColour;

    static void paint(QPainter& painter, const GanttChart& chart, const QSize& client,
                      const QPoint& scroll);
    // The background of the header and the scale: the system colour of button faces.
    static QColor headerColour();
};

} // namespace gantt
