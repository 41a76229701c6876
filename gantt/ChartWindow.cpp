/*
 * Joins one chart to the main frame's view for as long as the window object lives: the constructor
 * hooks it into view, tooltips and menus, and the destructor unhooks it. View messages either
 * update the chart's copies of client size and scroll position or go on to the mouse object.
 * Painting works from those copies, so each change of the view's scroll has to be followed by
 * syncScroll. Mouse input and painting wait until layoutState is 2, and the clock until completed
 * is called.
 */
#include "gantt/ChartWindow.h"

#include "gantt/CMainFrame.h"
#include "gantt/ChartPainter.h"
#include "gantt/FrameCommands.h"
#include "gantt/GanttChart.h"
#include "gantt/GanttStrings.h"
#include "gantt/TooltipWindow.h"

#include <QAction>
#include <QDateTime>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>

namespace gantt {

namespace {

// The margin the page steps keep free of the panes.
constexpr int pageMargin = 10;

} // namespace

// The frame must already have its view. The mouse object keeps a reference to commands_, which is
// declared before it and so is built earlier and destroyed later.
ChartWindow::ChartWindow(GanttChart& chart, CMainFrame& frame)
    : chart_(chart), frame_(frame), view_(*frame.view()), commands_(chart),
      mouse_(chart, commands_) {
    view_.setClient(this);
    TooltipWindow::tooltipWindow().addTool(view_.viewport(), &chart_,
                                           [this] { return mouse_.tooltipText(); });
    // This callback and the tooltip's capture this object, so the destructor has to take both
    // back.
    frame_.setChartDispatcher([this](int command) { return commands_.executeCommand(command); });
    frame_.setClipboardQuery(&ChartCommands::clipboardHasBars);
    chart_.clientWidth = view_.viewport()->width();
    chart_.clientHeight = view_.viewport()->height();
    readWindowPlacement();
    if (QAction* save = frame_.action(saveCommand); save && chart_.remote)
        save->setText(QString::fromUtf8(GanttStrings::updateCommandText));
    // Only set up here; completed starts it. The connection ends with clock_ itself, so a tick
    // cannot reach a destroyed window.
    clock_.setInterval(clockMilliseconds);
    QObject::connect(&clock_, &QTimer::timeout, [this] { clockTick(); });
}

// The view loses its client before the members go, and the repaint asked for at the end then runs
// without this chart. The Save caption is put back whether or not it was changed.
ChartWindow::~ChartWindow() {
    view_.setClient(nullptr);
    TooltipWindow::tooltipWindow().removeTool(view_.viewport(), &chart_);
    frame_.setChartDispatcher({});
    if (QAction* save = frame_.action(saveCommand))
        save->setText(QString::fromUtf8(GanttStrings::saveCommandText));
    view_.viewport()->update();
}

void ChartWindow::handleViewMessage(const WindowMessage& message) {
    switch (message.message) {
    case WindowMessage::size: {
        // The low 16 bits hold the width and the next 16 the height: 0x02580320 is 800 by 600.
        // Both are stored first because updateScrollSizes reads them, and the scroll is read back
        // afterwards because a new range can move it.
        const int width = static_cast<int>(message.lParam & 0xFFFF);
        const int height = static_cast<int>((message.lParam >> 16) & 0xFFFF);
        chart_.clientWidth = width;
        chart_.clientHeight = height;
        updateScrollSizes();
        syncScroll();
        break;
    }
    case CGanttView::horizontalScroll:
    case CGanttView::verticalScroll:
        syncScroll();
        break;
    default:
        if (chart_.layoutState == 2)
            mouse_.handleMessage(message);
        break;
    }
}

void ChartWindow::paintView(QPainter& painter, const QRect& update) {
    if (chart_.layoutState != 2)
        return;
    // Set before the painter's own clips, which intersect with it. The marker comes last so that
    // it lies over the chart.
    painter.setClipRect(update);
    ChartPainter::paint(painter, chart_, QSize(chart_.clientWidth, chart_.clientHeight),
                        QPoint(chart_.scrollX, chart_.scrollY));
    mouse_.paintMarker(painter);
}

// The order matters: scrollToDate limits itself to the scroll bar's maximum, which
// updateScrollSizes has to set first. The immediate tick spares an automatic time mark the wait of
// a full clock interval.
void ChartWindow::completed(const std::string& scrollDate) {
    updateViewMenuChecks();
    updateScrollSizes();
    scrollToDate(scrollDate);
    clock_.start();
    clockTick();
    refresh();
}

// Returns to the top row, as the old vertical position need not fit the new rows, and keeps the
// horizontal position.
void ChartWindow::restructured() {
    view_.scrollTo(QPoint(view_.scrollPosition().x(), 0));
    updateScrollSizes();
    syncScroll();
    refresh();
}

void ChartWindow::updateScrollSizes() {
    const int width = chart_.xOfPeriodEnd();
    const int height = chart_.rowsHeight();
    // Without a usable extent the former scroll sizes stay in force.
    if (width <= 0 || height < 0)
        return;
    view_.setScrollSize(QSize(width, height + chart_.headerHeight),
                        QSize(chart_.clientWidth - chart_.leftEdge - pageMargin,
                              chart_.clientHeight - chart_.headerHeight - pageMargin));
}

void ChartWindow::scrollToDate(std::string_view date) {
    // Scroll positions count from the table's right edge, xOfDate from the window's left. A date
    // at 700 with a left edge of 200 gives 500, cut to 400 if the bar ends there. The caller does
    // the repaint, unlike with scrollToY.
    const int x = std::clamp(chart_.xOfDate(date) - chart_.leftEdge, 0,
                             view_.horizontalScrollBar()->maximum());
    view_.scrollTo(QPoint(x, view_.scrollPosition().y()));
    syncScroll();
}

bool ChartWindow::scrollsVertically() const {
    return view_.verticalScrollBar()->maximum() > 0;
}

void ChartWindow::scrollToY(int y) {
    view_.scrollTo(
        QPoint(view_.scrollPosition().x(), std::clamp(y, 0, view_.verticalScrollBar()->maximum())));
    syncScroll();
    refresh();
}

void ChartWindow::syncScroll() {
    const QPoint position = view_.scrollPosition();
    chart_.scrollX = position.x();
    chart_.scrollY = position.y();
}

void ChartWindow::updateViewMenuChecks() {
    // Any view other than the orders view counts as a resources view, so the two marks are always
    // opposite. A missing action is skipped.
    if (QAction* resources = frame_.action(resourcesViewCommand))
        resources->setChecked(chart_.view != GanttChart::ordersView);
    if (QAction* orders = frame_.action(ordersViewCommand))
        orders->setChecked(chart_.view == GanttChart::ordersView);
}

void ChartWindow::refresh() {
    view_.viewport()->update();
}

void ChartWindow::setTitle(std::string_view title) {
    // The title is kept in the chart as well as shown. It is converted by length, because a
    // string_view need not end with a terminator.
    chart_.setTitleText(title);
    frame_.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
}

void ChartWindow::setStatusText(std::string_view text) {
    frame_.setStatusText(text);
}

void ChartWindow::readWindowPlacement() {
    // A maximized frame thus reports the place it would be restored to; the current geometry
    // serves when no normal one is known.
    const QRect normal =
        frame_.normalGeometry().isValid() ? frame_.normalGeometry() : frame_.geometry();
    chart_.windowX = normal.left();
    chart_.windowY = normal.top();
    chart_.windowWidth = normal.width();
    chart_.windowHeight = normal.height();
}

void ChartWindow::clockTick() {
    if (!chart_.timeMarkAutomatic)
        return;
    const QDateTime now = QDateTime::currentDateTime();
    char text[64];
    // Numbers go out without leading zeros, so four minutes and nine seconds past seven reads
    // 7:4:9.
    std::snprintf(text, sizeof text, "%d.%d.%d;%d:%d:%d;", now.date().day(), now.date().month(),
                  now.date().year(), now.time().hour(), now.time().minute(), now.time().second());
    chart_.setTimeMark(text);
}

} // namespace gantt
