#include "Plotwell/ChartFrame.h"

#include "Plotwell/ChartWindow.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// Clicks this near the bottom of the window are the status strip's, not the chart's.
constexpr int bottomStrip = 20;
} // namespace

ChartFrame::ChartFrame(QWidget* parent, bool popup, Handlers handlers)
    : QWidget(parent, popup ? Qt::Tool | Qt::FramelessWindowHint : Qt::Window),
      handlers_(std::move(handlers)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    if (popup)
        setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::StrongFocus);
}

void ChartFrame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    handlers_.paint(painter, rect());
}

void ChartFrame::closeEvent(QCloseEvent* event) {
    // The core decides whether the window goes; it deletes it on the notice.
    event->ignore();
    handlers_.notify(ChartWindow::noticeClose);
}

void ChartFrame::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < height() - bottomStrip)
        handlers_.notify(ChartWindow::noticeLeftButton);
    QWidget::mousePressEvent(event);
}

void ChartFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        handlers_.minimising(normalWindow_, normalClient_);
    QWidget::changeEvent(event);
}

void ChartFrame::moveEvent(QMoveEvent* event) {
    rememberNormalRectangles();
    QWidget::moveEvent(event);
}

void ChartFrame::resizeEvent(QResizeEvent* event) {
    rememberNormalRectangles();
    QWidget::resizeEvent(event);
}

void ChartFrame::rememberNormalRectangles() {
    // Qt reports the minimised state only afterwards, so the rectangles before it are kept
    // from the last move or resize of the normal window.
    if (isMinimized())
        return;
    normalWindow_ = frameGeometry();
    normalClient_ = QRect(mapToGlobal(QPoint(0, 0)), size());
}
