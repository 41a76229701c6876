// The view of the main frame that the open chart draws into: a scroll view as large as the
// screen. Its input, size changes and scroll notices go to the chart as window messages, and
// its painting is the chart's; without a chart it stays empty.
#pragma once

#include "platform/ui/WindowMessage.h"

#include <QAbstractScrollArea>

class QPainter;

namespace gantt {

// What the open chart gives the view (the chart's window half installs itself).
class ViewClient {
public:
    // Mouse and key input, size changes (the new width and height as a point) and the scroll
    // notices, which carry no arguments.
    virtual void handleViewMessage(const WindowMessage& message) = 0;
    // Paints the part of the view that needs it; never for an empty part.
    virtual void paintView(QPainter& painter, const QRect& update) = 0;

protected:
    ~ViewClient() = default;
};

class CGanttView : public QAbstractScrollArea {
public:
    // The scroll notices of the view, as the chart takes them.
    static constexpr std::uint32_t horizontalScroll = 276;
    static constexpr std::uint32_t verticalScroll = 277;

    explicit CGanttView(QWidget* parent = nullptr);

    // Null: no chart.
    void setClient(ViewClient* client) { client_ = client; }
    ViewClient* client() const { return client_; }
    // The scroll position in pixels.
    QPoint scrollPosition() const;
    void scrollTo(const QPoint& position);
    // The whole area that can be scrolled over: the screen's size.
    QSize scrollSize() const { return scrollSize_; }
    // The open chart's total size, and its page steps (each at least 1).
    void setScrollSize(const QSize& total, const QSize& page);

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void updateScrollRanges();
    QSize pageSize() const;
    void send(const WindowMessage& message);

    ViewClient* client_ = nullptr;
    QSize scrollSize_;
    // Empty: the visible size.
    QSize pageSize_;
};

} // namespace gantt
