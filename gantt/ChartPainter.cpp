/*
 * Draws a laid-out chart in three passes over one client area: bar area, time scale, table. Each
 * pass turns chart data into window pixels with the scroll taken off, and saves and restores the
 * painter so that its clip, pen and font do not reach the next pass. Times become columns through
 * columnOf, and forEachUnit walks the calendar units with it for both caption rows and for the
 * grid, so grid and scale lines of the same unit fall on the same column. The chart is read and
 * never changed.
 */
#include "gantt/ChartPainter.h"

#include "gantt/Calendar.h"
#include "gantt/Drawing.h"
#include "gantt/DrawingDates.h"
#include "gantt/GanttChart.h"
#include "gantt/TimeScale.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace gantt {

const QColor ChartPainter::timeMarkColour{Qt::red};
const QColor ChartPainter::gridColour{200, 200, 200};

namespace {

constexpr int textMargin = 2;
const QColor nonWorkingColour{230, 230, 230};

// Goes by the string's size, not by a terminator; the bytes must be UTF-8.
QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// Qt refuses a pixel size of 0 or less, so a chart with such a font size gets 1 instead.
QFont chartFont(int size) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(std::max(1, size));
    return font;
}

// The pixel column in the window pane of the seconds, the scroll taken off.
int columnOf(const GanttChart& chart, long long seconds, int scrollX) {
    // With a left edge of 200, a scroll of 50 and 60 seconds per pixel, a time 3600 seconds after
    // the axis origin lands on 200 - 50 + 60 = 210. The result may lie outside the pane; callers
    // rely on their clip.
    const DrawingAxis& axis = chart.drawing().axis();
    return chart.leftEdge - scrollX +
           static_cast<int>(double(seconds - axis.originSeconds) / axis.secondsPerPixel);
}

// Calls visit(start, end column, start seconds) for each unit visible between the columns.
template <class Visit>
void forEachUnit(const GanttChart& chart, int unit, int scrollX, int right, Visit visit) {
    const DrawingAxis& axis = chart.drawing().axis();
    // The inverse of columnOf for the pane's left edge: the scroll in pixels, turned back into
    // seconds from the origin.
    const long long first =
        axis.originSeconds + static_cast<long long>(double(scrollX) * axis.secondsPerPixel);
    // If the period's end cannot be converted, the time at the left edge stands in for it, so no
    // unit starting later than that edge is visited.
    const long long periodEnd = DrawingDates::toSeconds(chart.periodEnd()).value_or(first);
    // A unit narrower than a pixel is not drawn one by one.
    if (double(secondsOfUnit(unit)) / axis.secondsPerPixel < 2)
        return;
    // Starts with the unit that contains the left edge, so the first column handed to visit can
    // lie left of the pane. Units under two pixels wide have already been left out as a whole: an
    // hour at 2400 seconds per pixel is 1.5 pixels, so nothing is drawn for it.
    for (long long start = unitStartAtOrBefore(unit, first); start <= periodEnd;) {
        const long long next = nextUnitStart(unit, start);
        const int left = columnOf(chart, start, scrollX);
        // A date that cannot be converted gives a next start that is no later: the walk would
        // start over for ever.
        if (left > right || next <= start)
            break;
        // The end column is the next unit's start column. Both are worked out from the axis origin
        // rather than by adding widths, so rounding does not add up and neighbouring units leave
        // no gap.
        visit(left, columnOf(chart, next, scrollX), start);
        start = next;
    }
}

// Follows the horizontal scroll alone. The pane is three rows deep in use: the upper and lower
// unit rows, then the default calendar's row.
void paintTimeScale(QPainter& painter, const GanttChart& chart, const QSize& client, int scrollX) {
    const int rowHeight = GanttChart::rowPixels;
    const QRect pane(chart.leftEdge, 0, client.width() - chart.leftEdge, chart.headerHeight);
    painter.save();
    // Intersecting keeps the update rectangle that ChartWindow::paintView has set; replacing the
    // clip would paint outside it.
    painter.setClipRect(pane, Qt::IntersectClip);
    painter.fillRect(pane, ChartPainter::headerColour());
    painter.setFont(chartFont(chart.tableFontSize));
    painter.setPen(Qt::black);
    const TimeScale& scale = chart.timeScale();
    const int units[2] = {scale.upperRowUnit, scale.lowerRowUnit};
    for (int line = 0; line < 2; ++line) {
        const int top = line * rowHeight;
        forEachUnit(chart, units[line], scrollX, pane.right(),
                    [&](int left, int right, long long start) {
                        const QRect cell(left, top, right - left, rowHeight);
                        painter.drawLine(cell.topLeft(), cell.bottomLeft());
                        // A unit that began left of the pane keeps its caption in view.
                        const QRect caption(std::max(left, pane.left()), top,
                                            right - std::max(left, pane.left()), rowHeight);
                        // For a pane starting at 200, a unit from 150 to 300 has its caption laid
                        // out from 200 with a width of 100, so the text stays readable while the
                        // unit scrolls out.
                        painter.drawText(caption.adjusted(textMargin, 0, 0, 0),
                                         Qt::AlignLeft | Qt::AlignVCenter,
                                         text(unitCaption(units[line], start)));
                    });
        painter.drawLine(pane.left(), top + rowHeight - 1, pane.right(), top + rowHeight - 1);
    }
    // The row of the default calendar: its non-working intervals.
    const Calendar& calendar = chart.defaultCalendar();
    // Intervals are numbered from 1. One whose start or end cannot be converted is passed over,
    // and the others are still drawn.
    for (int n = 1; n <= calendar.intervalCount(); ++n) {
        const auto interval = calendar.intervalAt(n);
        const auto start = DrawingDates::toSeconds(interval->first);
        const auto end = DrawingDates::toSeconds(interval->second);
        if (!start || !end)
            continue;
        const int left = columnOf(chart, *start, scrollX);
        const int right = columnOf(chart, *end, scrollX);
        // At least one pixel wide, so that a break shorter than a pixel still shows. The row's
        // last pixel line is left free.
        painter.fillRect(QRect(left, 2 * rowHeight, std::max(1, right - left), rowHeight - 1),
                         Qt::darkGray);
    }
    painter.restore();
}

// Follows the vertical scroll alone. The titles are drawn before the clip is set to the rows' pane
// and so stay in place while the rows scroll beneath the header.
void paintTable(QPainter& painter, const GanttChart& chart, const QSize& client, int scrollY) {
    const int numberWidth = chart.numberColumnWidth / GanttChart::widthUnitsPerPixel;
    painter.save();
    const QRect header(0, 0, chart.leftEdge, chart.headerHeight);
    painter.fillRect(header, ChartPainter::headerColour());
    painter.setPen(Qt::black);
    painter.setFont(chartFont(chart.tableFontSize));
    painter.drawText(QRect(textMargin, 0, numberWidth - textMargin, chart.headerHeight),
                     Qt::AlignLeft | Qt::AlignBottom, text(chart.numberTitle));
    painter.drawText(
        QRect(numberWidth + textMargin, 0, chart.leftEdge - numberWidth, chart.headerHeight),
        Qt::AlignLeft | Qt::AlignBottom, text(chart.nameTitle));

    const QRect pane(0, chart.headerHeight, chart.leftEdge, client.height() - chart.headerHeight);
    // Without this clip a partly scrolled row would be drawn over the titles, since its top can
    // lie above the pane.
    painter.setClipRect(pane, Qt::IntersectClip);
    painter.fillRect(pane, Qt::white);
    for (int r = 1; r <= chart.rowCount(); ++r) {
        // With a header of 60, rows of 20 and a scroll of 30, row 3 begins at 60 + 40 - 30 = 70.
        // Rows above the pane are still walked and clipped away; the first one below it ends the
        // loop.
        const int top = chart.headerHeight + (r - 1) * GanttChart::rowPixels - scrollY;
        if (top > pane.bottom())
            break;
        const GanttChart::Row& row = *chart.rowAt(r);
        painter.drawText(QRect(textMargin, top, numberWidth - textMargin, GanttChart::rowPixels),
                         Qt::AlignLeft | Qt::AlignVCenter, text(row.number));
        painter.drawText(QRect(numberWidth + textMargin, top, chart.leftEdge - numberWidth,
                               GanttChart::rowPixels),
                         Qt::AlignLeft | Qt::AlignVCenter, text(row.name));
        painter.drawLine(0, top + GanttChart::rowPixels - 1, chart.leftEdge,
                         top + GanttChart::rowPixels - 1);
    }
    painter.drawLine(numberWidth, pane.top(), numberWidth, pane.bottom());
    painter.restore();
}

// Follows both scrolls. Later drawing covers earlier drawing, so the order is background, off
// times, grid, bars, time mark.
void paintBarArea(QPainter& painter, const GanttChart& chart, const QSize& client,
                  const QPoint& scroll) {
    const QRect pane(chart.leftEdge, chart.headerHeight, client.width() - chart.leftEdge,
                     client.height() - chart.headerHeight);
    painter.save();
    painter.setClipRect(pane, Qt::IntersectClip);
    painter.fillRect(pane, Qt::white);
    // Behind the bars: the default calendar's off times, then the grid.
    const Calendar& calendar = chart.defaultCalendar();
    for (int n = 1; n <= calendar.intervalCount(); ++n) {
        const auto interval = calendar.intervalAt(n);
        const auto start = DrawingDates::toSeconds(interval->first);
        const auto end = DrawingDates::toSeconds(interval->second);
        if (start && end) {
            const int left = columnOf(chart, *start, scroll.x());
            const int right = columnOf(chart, *end, scroll.x());
            // Spans the whole pane height, because off times of the default calendar apply behind
            // all rows alike.
            painter.fillRect(QRect(left, pane.top(), std::max(1, right - left), pane.height()),
                             nonWorkingColour);
        }
    }
    painter.setPen(ChartPainter::gridColour);
    forEachUnit(
        chart, chart.effectiveGridUnit(), scroll.x(), pane.right(),
        [&](int left, int, long long) { painter.drawLine(left, pane.top(), left, pane.bottom()); });

    painter.save();
    // The drawing has its own coordinates, starting at the pane's corner. Moving the origin by the
    // scroll places the bars, and the inner save and restore undo the shift before the time mark,
    // which is computed in window pixels.
    painter.translate(chart.leftEdge - scroll.x(), chart.headerHeight - scroll.y());
    painter.setFont(chartFont(chart.barFontSize));
    chart.drawing().paint(painter);
    painter.restore();

    if (!chart.timeMarkDate().empty()) {
        // An empty date means no mark. xOfDate already counts from the window's left edge, table
        // included, so the scroll is the only thing to subtract.
        const int x = chart.xOfDate(chart.timeMarkDate()) - scroll.x();
        painter.setPen(QPen(ChartPainter::timeMarkColour, 1));
        painter.drawLine(x, pane.top(), x, pane.bottom());
    }
    painter.restore();
}

} // namespace

QColor ChartPainter::headerColour() {
    // Asked from the palette at each call, so a changed colour scheme takes effect with the next
    // repaint. It needs a running QApplication.
    return QApplication::palette().color(QPalette::Button);
}

void ChartPainter::paint(QPainter& painter, const GanttChart& chart, const QSize& client,
                         const QPoint& scroll) {
    paintBarArea(painter, chart, client, scroll);
    paintTimeScale(painter, chart, client, scroll.x());
    paintTable(painter, chart, client, scroll.y());
}

} // namespace gantt
