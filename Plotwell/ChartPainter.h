// Draws a chart control's chart into an area of a painter: titles, legend, axes, grid, the
// series as the plotting method shows them, annotations, and the table of values.
#pragma once

class ChartControl;
class QPainter;
class QRect;

class ChartPainter {
public:
    static void paint(const ChartControl& control, QPainter& painter, const QRect& area);
};
