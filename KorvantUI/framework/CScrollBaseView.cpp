/*
 * Keeps the scroll bars in step with the contents and the viewport. A new contents size and a
 * resize both lead to updateRanges, and a scroll repaints the whole viewport rather than shifting
 * it.
 */
#include "KorvantUI/framework/CScrollBaseView.h"

#include <QScrollBar>

#include <algorithm>

CScrollBaseView::CScrollBaseView(CViewChildFrame* frame) : frame_(frame) {
    setFrameShape(QFrame::NoFrame);
    updateRanges();
}

void CScrollBaseView::setScrollSizes(const QSize& total, const QSize& page) {
    total_ = total;
    page_ = page;
    updateRanges();
}

void CScrollBaseView::updateRanges() {
    const QSize client = viewport()->size();
    // Contents 1000 wide in a viewport of 300 give 0 to 700; contents that fit give 0 to 0, never
    // a negative end.
    horizontalScrollBar()->setRange(0, std::max(0, total_.width() - client.width()));
    verticalScrollBar()->setRange(0, std::max(0, total_.height() - client.height()));
    horizontalScrollBar()->setPageStep(std::max(1, page_.width()));
    verticalScrollBar()->setPageStep(std::max(1, page_.height()));
}

void CScrollBaseView::scrollToPosition(const QPoint& position) {
    // The bars clamp the value to their range, so set the sizes before the position.
    horizontalScrollBar()->setValue(position.x());
    verticalScrollBar()->setValue(position.y());
}

QPoint CScrollBaseView::getScrollPosition() const {
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

void CScrollBaseView::scrollContentsBy(int, int) {
    viewport()->update();
}

void CScrollBaseView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateRanges();
}
