/*
 * Turns Qt's events on the viewport into window messages for a client, which scrolls and draws the
 * content itself. The scroll bars hold the position: when one moves, scrollContentsBy sends a
 * notice without the new value, and the client reads it from the view. Without a client, messages
 * are dropped and nothing is painted.
 */
#include "gantt/CGanttView.h"

#include "platform/ui/QtWindowMessages.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>

#include <algorithm>

namespace gantt {

namespace {

// The steps of the scroll bars' arrows.
constexpr int lineStep = 16;

} // namespace

CGanttView::CGanttView(QWidget* parent) : QAbstractScrollArea(parent) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    scrollSize_ = screen ? screen->size() : QSize(1024, 768);
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    horizontalScrollBar()->setSingleStep(lineStep);
    verticalScrollBar()->setSingleStep(lineStep);
    updateScrollRanges();
}

QPoint CGanttView::scrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

// Each bar that changes sends its own notice, so at the horizontal one the vertical position is
// still the old one. The bars clamp values outside their range.
void CGanttView::scrollTo(const QPoint& position) {
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

void CGanttView::setScrollSize(const QSize& total, const QSize& page) {
    scrollSize_ = total;
    // At least 1 each way keeps the stored page from being empty, which pageSize takes as not set
    // and replaces with the viewport's size.
    pageSize_ = QSize(std::max(1, page.width()), std::max(1, page.height()));
    updateScrollRanges();
}

QSize CGanttView::pageSize() const {
    return pageSize_.isEmpty() ? viewport()->size() : pageSize_;
}

void CGanttView::updateScrollRanges() {
    const QSize visible = viewport()->size();
    // With content 1000 pixels wide in a viewport of 400 the bar runs from 0 to 600; content that
    // fits gives 0 to 0.
    horizontalScrollBar()->setRange(0, std::max(0, scrollSize_.width() - visible.width()));
    verticalScrollBar()->setRange(0, std::max(0, scrollSize_.height() - visible.height()));
    horizontalScrollBar()->setPageStep(pageSize().width());
    verticalScrollBar()->setPageStep(pageSize().height());
}

void CGanttView::send(const WindowMessage& message) {
    if (client_)
        client_->handleViewMessage(message);
}

void CGanttView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollRanges();
    WindowMessage size;
    size.message = WindowMessage::size;
    size.lParam = WindowMessage::pointParam(viewport()->width(), viewport()->height());
    send(size);
}

void CGanttView::scrollContentsBy(int dx, int dy) {
    // The chart scrolls its panes itself; it reads the new position.
    WindowMessage notice;
    if (dx != 0) {
        notice.message = horizontalScroll;
        send(notice);
    }
    if (dy != 0) {
        notice.message = verticalScroll;
        send(notice);
    }
    viewport()->update();
}

bool CGanttView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Paint) {
        const QRect update = static_cast<QPaintEvent*>(event)->rect();
        if (client_ && !update.isEmpty()) {
            QPainter painter(viewport());
            client_->paintView(painter, update);
        }
        return true;
    }
    // The client gets its messages before Qt's own handling, which for a resize goes on to
    // resizeEvent.
    for (const WindowMessage& message : QtWindowMessages::of(*event))
        send(message);
    return QAbstractScrollArea::viewportEvent(event);
}

} // namespace gantt
