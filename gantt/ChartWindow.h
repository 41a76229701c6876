// The window half of the open chart in the main frame's view: it takes the view's size and
// scroll notices, paints the chart once it is complete, keeps the scroll sizes, scrolls to a
// date, runs the 10-second clock of the automatic time mark, and sets the frame's caption,
// status text and View menu check marks. A chart of the core renames File > Save "Update".
#pragma once

#include "gantt/CGanttView.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartMouse.h"

#include <QTimer>

#include <string>
#include <string_view>

namespace gantt {

class CMainFrame;
class GanttChart;

class ChartWindow : public ViewClient {
public:
    static constexpr int clockMilliseconds = 10000;

    ChartWindow(GanttChart& chart, CMainFrame& frame);
    ~ChartWindow();
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;

    void handleViewMessage(const WindowMessage& message) override;
    void paintView(QPainter& painter, const QRect& update) override;

    // The end of a completion: menu checks, scrolling to the date, the clock started with one
    // tick at once.
    void completed(const std::string& scrollDate);
    void restructured();
    void updateScrollSizes();
    void scrollToDate(std::string_view date);
    // Whether the rows are taller than the view, so that it scrolls vertically.
    bool scrollsVertically() const;
    // Scrolls vertically to the pixel row, as far as the view goes, keeping the horizontal
    // position.
    void scrollToY(int y);
    void syncScroll();
    void updateViewMenuChecks();
    // Repaints the view.
    void refresh();
    void setTitle(std::string_view title);
    void setStatusText(std::string_view text);
    // The frame's normal (restored) placement into the chart's window position.
    void readWindowPlacement();
    // One tick of the clock: with the automatic time mark, the time mark becomes now.
    void clockTick();
    bool clockRunning() const { return clock_.isActive(); }
    ChartCommands& commands() { return commands_; }
    ChartMouse& mouse() { return mouse_; }

private:
    GanttChart& chart_;
    CMainFrame& frame_;
    CGanttView& view_;
    QTimer clock_;
    ChartCommands commands_;
    ChartMouse mouse_;
};

} // namespace gantt
