#include "gantt/ChartMouse.h"

#include "gantt/Bar.h"
#include "gantt/ChartCommands.h"
#include "gantt/ChartWindow.h"
#include "gantt/DateTimeText.h"
#include "gantt/Drawing.h"
#include "gantt/GanttChart.h"
#include "gantt/Group.h"
#include "gantt/TooltipWindow.h"

#include <QPainter>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gantt {

namespace {

// "date;time;" split into its date and its time.
std::pair<std::string, std::string> dateAndTime(const std::string& text) {
    const std::size_t first = text.find(';');
    if (first == std::string::npos)
        return {text, ""};
    const std::size_t second = text.find(';', first + 1);
    return {text.substr(0, first),
            text.substr(first + 1,
                        second == std::string::npos ? std::string::npos : second - first - 1)};
}

std::string spanText(const char* startFormat, const std::string& start, const std::string& end) {
    if (start.empty())
        return {};
    const auto [startDate, startTime] = dateAndTime(start);
    char text[160];
    std::snprintf(text, sizeof text, startFormat, startDate.c_str(), startTime.c_str());
    if (end.empty())
        return text;
    const auto [endDate, endTime] = dateAndTime(end);
    char whole[320];
    std::snprintf(whole, sizeof whole, "%s ----- %10s  %8s  >>>|", text, endDate.c_str(),
                  endTime.c_str());
    return whole;
}

Group* asGroup(Object* object) {
    return object && object->typeCode() == Object::groupType ? static_cast<Group*>(object)
                                                             : nullptr;
}

} // namespace

ChartMouse::ChartMouse(GanttChart& chart, ChartCommands& commands)
    : chart_(chart), commands_(commands) {}

void ChartMouse::handleMessage(const WindowMessage& message) {
    const std::uint32_t flags = message.flags();
    switch (message.message) {
    case WindowMessage::mouseMove:
        // Signed as for the buttons: while a button is held the view keeps the mouse, and a
        // pointer left of or above it has a negative position, not one far to the right.
        move(message.x(), message.y());
        break;
    case WindowMessage::leftButtonDown:
        press(message.x(), message.y(), flags);
        break;
    case WindowMessage::leftButtonUp:
        release(message.x(), message.y());
        break;
    case WindowMessage::leftButtonDoubleClick:
        doubleClick(message.x(), message.y());
        break;
    case WindowMessage::rightButtonDown:
        rightPress(message.x(), message.y(), flags);
        break;
    default:
        break;
    }
}

Bar* ChartMouse::barAtPoint(int x, int y) const {
    if (x < chart_.leftEdge || y < chart_.headerHeight)
        return nullptr;
    DrawingGraphic* hit = chart_.drawing().hitTest(x + chart_.scrollX - chart_.leftEdge,
                                                   y + chart_.scrollY - chart_.headerHeight);
    return static_cast<Bar*>(chart_.ownerOf(hit, DrawingGraphic::bar));
}

void ChartMouse::hover(int x, int y) {
    Bar* bar = barAtPoint(x, y);
    const std::uint64_t serial = bar ? bar->serial() : 0;
    if (serial == hoveredSerial_)
        return;
    TooltipWindow& tip = TooltipWindow::tooltipWindow();
    hoveredSerial_ = serial;
    if (!bar) {
        tooltipText_.clear();
        tip.activate(false);
        return;
    }
    tooltipText_ = bar->resource() + "\n" + bar->orderNumber() + "\n" +
                   bar->partNumber().value_or(std::string()) + "\n" + bar->operation() + "\n";
    // Off and on again, so that the tip asks for the new text.
    tip.activate(false);
    tip.activate(true);
}

void ChartMouse::move(int x, int y) {
    if (x == lastX_ && y == lastY_)
        return;
    lastX_ = x;
    lastY_ = y;
    hover(x, y);
    ChartWindow* window = chart_.window();
    if (dragMode_ == noDrag) {
        const std::string date = chart_.dateAtX(x + chart_.scrollX);
        if (!window)
            return;
        if (date.empty()) {
            window->setStatusText("");
            return;
        }
        const auto [day, time] = dateAndTime(date);
        char text[96];
        std::snprintf(text, sizeof text, "Pos. : %10s  %8s", day.c_str(), time.c_str());
        window->setStatusText(text);
        return;
    }
    if (!moved_)
        moved_ = std::hypot(double(x - pressX_), double(y - pressY_)) > dragThreshold;
    if (!moved_ || !hasMarker())
        return;
    followPointer(x, y);
    showSpan("|<<<  %10s  %8s", marker_.left(), marker_.right());
    refresh();
}

void ChartMouse::followPointer(int x, int y) {
    const int dx = x - pressX_;
    const int dy = y - pressY_;
    switch (markerMode_) {
    case rectangle:
        marker_ = QRect(markerStart_.topLeft(), QPoint(x + chart_.scrollX, y + chart_.scrollY));
        break;
    case verticalMove:
        marker_ = markerStart_.translated(0, dy);
        break;
    case endStretch:
        marker_ = markerStart_;
        marker_.setRight(std::max(markerStart_.left(), markerStart_.right() + dx));
        break;
    default: // horizontal and group moves
        marker_ = markerStart_.translated(dx, 0);
        break;
    }
}

void ChartMouse::showSpan(const char* startFormat, int left, int right) {
    if (ChartWindow* window = chart_.window())
        window->setStatusText(spanText(startFormat, chart_.dateAtX(left), chart_.dateAtX(right)));
}

void ChartMouse::unmarkAll() {
    for (int i = 1; i <= chart_.barCount(); ++i)
        if (Bar* bar = chart_.barAt(i))
            bar->graphic()->marking = DrawingGraphic::unmarked;
}

void ChartMouse::press(int x, int y, std::uint32_t flags) {
    commands_.groups().releaseSelectionGroup();
    chart_.markedCount = 0;
    removeMarker();
    if (Bar* bar = barAtPoint(x, y)) {
        pressOnBar(*bar, x, y, flags);
        refresh();
        return;
    }
    const bool control = flags & WindowMessage::controlFlag;
    const bool shift = flags & WindowMessage::shiftFlag;
    if (!(control && shift))
        unmarkAll();
    if (chart_.rowAtY(y) == 0)
        dragMode_ = zoomSpan;
    else
        dragMode_ = chart_.noModify ? noDrag : selectRectangle;
    pressX_ = x;
    pressY_ = y;
    moved_ = false;
    if (dragMode_ != noDrag) {
        markerMode_ = rectangle;
        markerStart_ = marker_ = QRect(x + chart_.scrollX, y + chart_.scrollY, 1, 1);
    }
    refresh();
}

void ChartMouse::pressOnBar(Bar& bar, int x, int y, std::uint32_t flags) {
    if (chart_.noModify)
        return;
    const bool control = flags & WindowMessage::controlFlag;
    const bool shift = flags & WindowMessage::shiftFlag;
    DrawingGraphic& graphic = *bar.graphic();
    if (!shift && graphic.marking == DrawingGraphic::unmarked)
        unmarkAll();
    moved_ = false;
    chart_.markedCount = 1;
    dragMode_ = moveInTime;
    Group* group = asGroup(bar.group());
    Group* outermost = group ? &group->root() : nullptr;
    if (shift && !control) {
        if (!outermost)
            graphic.marking = graphic.marking == DrawingGraphic::unmarked
                                  ? DrawingGraphic::marked
                                  : DrawingGraphic::unmarked;
        else if (outermost->marked())
            outermost->unmarkMembers();
        else
            outermost->markMembers();
    } else if (outermost) {
        outermost->markMembers();
    } else {
        graphic.marking = DrawingGraphic::marked;
    }
    commands_.groups().makeSelectionGroup();
    if (control && std::abs(chart_.xOfDate(bar.end()) - chart_.scrollX - x) < stretchReach)
        dragMode_ = stretchEnd;

    // The marker: the selection group, else the bar's group (not with Ctrl), else the bar
    // itself unless it is non-working time.
    Group* markerGroup = asGroup(chart_.selectionGroup);
    if (!markerGroup && outermost && !control)
        markerGroup = outermost;
    const bool boundToBar = !markerGroup && bar.layer() > 0;
    pressX_ = x;
    pressY_ = y;
    if (ChartWindow* window = chart_.window())
        window->setStatusText(spanText("|<<< : %10s  %8s", bar.start(), bar.end()));
    if (!markerGroup && !boundToBar)
        return;
    boundGroupSerial_ = markerGroup ? markerGroup->serial() : 0;
    boundBarSerial_ = boundToBar ? bar.serial() : 0;
    markerMode_ = horizontalMove;
    if (dragMode_ == moveInTime && control && shift) {
        markerMode_ = verticalMove;
        dragMode_ = moveToRow;
    } else if (dragMode_ == stretchEnd) {
        markerMode_ = endStretch;
    }
    if (markerGroup && markerMode_ == horizontalMove)
        markerMode_ = groupMove;
    markerStart_ = marker_ = markerGroup ? extentOf(*markerGroup) : extentOf(bar);
}

void ChartMouse::release(int x, int y) {
    if (hasMarker() && moved_) {
        switch (dragMode_) {
        case selectRectangle: {
            const QRect span = marker_.normalized();
            commands_.markInRectangle(span.left(), span.top(), span.right(), span.bottom());
            removeMarker();
            break;
        }
        case zoomSpan: {
            if (chart_.clientWidth <= 0)
                break;
            const QRect span = marker_.normalized();
            const double factor = double(span.right() - span.left()) / chart_.clientWidth * 1.5;
            removeMarker();
            commands_.zoomBy(factor, span.left() - chart_.scrollX + 1);
            break;
        }
        default:
            if (Bar* bar = boundBar())
                releaseBar(*bar);
            else if (Group* group = boundGroup())
                releaseGroup(*group, x, y);
            else
                break;
            if (chart_.plausibilityAutomatic)
                commands_.checkPlausibility();
            break;
        }
        refresh();
    }
    pressX_ = pressY_ = 0;
    dragMode_ = noDrag;
    moved_ = false;
    // The marker goes with the drag, so that it never outlives the bar or group it is bound to.
    removeMarker();
}

void ChartMouse::releaseBar(Bar& bar) {
    bar.takeSnapshot();
    const int left = marker_.left() + (dragMode_ == stretchEnd ? 1 : 0);
    const std::string start = chart_.dateAtX(left);
    if (start.size() > 1) {
        const std::string first = snapDateTime(start, chart_.snapUnit);
        const std::string second = snapDateTime(chart_.dateAtX(marker_.right()), chart_.snapUnit);
        if (dragMode_ == moveInTime) {
            bar.setStart(first);
            bar.setEnd(second);
            bar.computeEndFromDuration();
        } else if (dragMode_ == stretchEnd) {
            const unsigned before = bar.duration();
            bar.setEnd(second);
            bar.computeWorkingDuration();
            if (before > 0)
                bar.setLotSize(bar.lotSize() * bar.duration() / before);
        }
    }
    if (dragMode_ == moveToRow) {
        const int row = chart_.rowAtY(marker_.center().y());
        if (row >= 1 && row <= chart_.rowCount()) {
            if (chart_.view == GanttChart::resourcesView && row <= chart_.lastResource()) {
                bar.setResource(chart_.resourceAt(row)->name);
                bar.setRow(row);
            } else if (chart_.view == GanttChart::ordersView && row <= chart_.lastOrder()) {
                bar.setOrderNumber(*chart_.orderAt(row));
                bar.setRow(row);
            }
        }
        bar.computeEndFromDuration();
    }
    if (!bar.isWithinPeriod())
        bar.restoreSnapshot();
    bar.updatePosition();
    bar.fillItemDialog();
}

void ChartMouse::releaseGroup(Group& group, int releaseX, int releaseY) {
    if (dragMode_ == moveToRow) {
        const int rows =
            chart_.rowAtY(releaseY + chart_.scrollY) - chart_.rowAtY(pressY_ + chart_.scrollY);
        if (group.canShiftRows(rows))
            group.shiftRows(rows);
        return;
    }
    const int dx = releaseX - pressX_;
    if (group.canShiftTime(dx))
        group.shiftTime(dx);
}

void ChartMouse::doubleClick(int x, int y) {
    if (chart_.noModify)
        return;
    if (Bar* bar = barAtPoint(x, y))
        bar->openItemDialog();
}

void ChartMouse::rightPress(int x, int y, std::uint32_t flags) {
    const bool both = (flags & WindowMessage::controlFlag) && (flags & WindowMessage::shiftFlag);
    const Bar* bar = barAtPoint(x, y);
    const int state = !bar   ? DrawingGraphic::unmarked
                      : both ? DrawingGraphic::marked
                             : DrawingGraphic::highlighted;
    if (chart_.view == GanttChart::ordersView)
        commands_.markByResource(bar ? bar->resource() : std::string(), state);
    else
        commands_.markByOrder(bar ? bar->orderNumber() : std::string(), state);
}

QRect ChartMouse::extentOf(const Bar& bar) const {
    const int left = chart_.xOfDate(bar.start());
    const int right = chart_.xOfDate(bar.end());
    const int top = chart_.headerHeight + (bar.row() - 1) * GanttChart::rowPixels;
    return QRect(QPoint(left, top), QPoint(std::max(left, right), top + GanttChart::rowPixels - 1));
}

QRect ChartMouse::extentOf(const Group& group) const {
    QRect extent;
    for (int i = 1; i <= chart_.barCount(); ++i) {
        const Bar* bar = chart_.barAt(i);
        Group* own = bar ? asGroup(bar->group()) : nullptr;
        if (own && &own->root() == &group)
            extent = extent.united(extentOf(*bar));
    }
    return extent;
}

Bar* ChartMouse::boundBar() const {
    for (int i = 1; boundBarSerial_ != 0 && i <= chart_.barCount(); ++i)
        if (Bar* bar = chart_.barAt(i); bar && bar->serial() == boundBarSerial_)
            return bar;
    return nullptr;
}

Group* ChartMouse::boundGroup() const {
    for (int i = 1; boundGroupSerial_ != 0 && i <= chart_.barCount(); ++i) {
        const Bar* bar = chart_.barAt(i);
        if (Group* group = bar ? asGroup(bar->group()) : nullptr;
            group && group->root().serial() == boundGroupSerial_)
            return &group->root();
    }
    return nullptr;
}

void ChartMouse::removeMarker() {
    markerMode_ = 0;
    boundBarSerial_ = boundGroupSerial_ = 0;
    marker_ = markerStart_ = QRect();
}

void ChartMouse::paintMarker(QPainter& painter) const {
    if (!hasMarker() || !moved_)
        return;
    painter.save();
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(marker_.normalized().translated(-chart_.scrollX, -chart_.scrollY));
    painter.restore();
}

void ChartMouse::refresh() {
    if (ChartWindow* window = chart_.window())
        window->refresh();
}

} // namespace gantt
