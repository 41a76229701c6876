// The scrolling view of a child window: the size of its contents and of a page set the scroll
// bars, and the window's drawing reads the scroll position.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QAbstractScrollArea>

class CViewChildFrame;

class KORVANT_UI_API CScrollBaseView : public QAbstractScrollArea {
public:
    explicit CScrollBaseView(CViewChildFrame* frame);

    CViewChildFrame* frame() const { return frame_; }
    // The total size of the contents and a page, in pixels.
    void setScrollSizes(const QSize& total, const QSize& page);
    void scrollToPosition(const QPoint& position);
    QPoint getScrollPosition() const;

protected:
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateRanges();

    CViewChildFrame* frame_;
    QSize total_{1, 1};
    QSize page_{1, 1};
};
