/*
 * Draws the whole chart into one image and puts it on the clipboard in two formats. The image is
 * one row taller than the chart: the comment line fills the strip at the top and ChartPainter
 * draws below it.
 */
#include "gantt/ChartClipboard.h"

#include "gantt/ChartPainter.h"
#include "gantt/GanttChart.h"
#include "gantt/PackedDib.h"

#include <QClipboard>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace gantt {

namespace {

std::string withBlanks(std::string date) {
    std::replace(date.begin(), date.end(), ';', ' ');
    return date;
}

} // namespace

std::pair<std::string, std::string> ChartClipboard::commentLine(const GanttChart& chart,
                                                                int right) {
    std::string first = withBlanks(chart.dateAtX(chart.leftEdge));
    if (!chart.comment.empty())
        first += " - " + chart.comment;
    // With the period end at x 700 and a picture 701 wide, the period end itself is shown. With
    // the end at 9000 and the width held at 8192, it is the date at column 8191.
    const std::string last =
        chart.xOfPeriodEnd() < right ? chart.periodEnd() : chart.dateAtX(right - 1);
    return {first, withBlanks(last)};
}

QImage ChartClipboard::picture(const GanttChart& chart) {
    const int line = GanttChart::rowPixels;
    // The + 1 brings the column of the period end into the picture. The height leaves one row free
    // below the limit, so that chart and comment line together stay within largestSide.
    const QSize chartSize(std::clamp(chart.xOfPeriodEnd() + 1, chart.leftEdge + 1, largestSide),
                          std::clamp(chart.headerHeight + chart.rowsHeight(),
                                     chart.headerHeight + 1, largestSide - line));
    QImage image(chartSize + QSize(0, line), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const auto [first, last] = commentLine(chart, chartSize.width());
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(chart.tableFontSize > 0 ? chart.tableFontSize : 12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRect strip(2, 0, chartSize.width() - 4, line);
    painter.drawText(strip, Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(first));
    painter.drawText(strip, Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(last));
    // Moves the origin below the comment line, so the chart is painted as if from 0, 0.
    painter.translate(0, line);
    ChartPainter::paint(painter, chart, chartSize, QPoint(0, 0));
    return image;
}

void ChartClipboard::copyChart(const GanttChart& chart) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QImage image = picture(chart);
    auto* data = new QMimeData;
    // Both formats go into one data object, because setMimeData replaces the clipboard's whole
    // content. The clipboard then owns the object.
    data->setImageData(image);
    data->setData(QString::fromLatin1(dibFormat), PackedDib::fromImage(image));
    clipboard->setMimeData(data);
}

} // namespace gantt
