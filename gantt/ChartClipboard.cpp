#include "gantt/ChartClipboard.h"

#include "gantt/ChartPainter.h"
#include "gantt/GanttChart.h"
#include "gantt/PackedDib.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

namespace gantt {

QImage ChartClipboard::picture(const GanttChart& chart) {
    const QSize size(
        std::clamp(chart.xOfPeriodEnd() + 1, chart.leftEdge + 1, largestSide),
        std::clamp(chart.headerHeight + chart.rowsHeight(), chart.headerHeight + 1, largestSide));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ChartPainter::paint(painter, chart, size, QPoint(0, 0));
    return image;
}

void ChartClipboard::copyChart(const GanttChart& chart) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    const QImage image = picture(chart);
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QString::fromLatin1(dibFormat), PackedDib::fromImage(image));
    clipboard->setMimeData(data);
}

} // namespace gantt
