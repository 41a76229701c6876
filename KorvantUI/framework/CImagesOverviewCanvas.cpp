/*
 * Lays out images in rows, paints them and lets the user select one. placeImages writes each
 * image's rectangle into its icon, and painting, hit testing and the focus frame all read those
 * rectangles. Scrolling changes only the first shown row and asks for a repaint, so the rectangles
 * must be placed again before use.
 */
#include "KorvantUI/framework/CImagesOverviewCanvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int imageGap = 1;

} // namespace

CImagesOverviewCanvas::CImagesOverviewCanvas(std::vector<Icon> icons, QWidget* parent)
    : QWidget(parent), icons_(std::move(icons)) {
    setAutoFillBackground(false);
}

void CImagesOverviewCanvas::select(int index) {
    // The size is cast to int because in an unsigned comparison -1 would count as too large and
    // could not clear the selection.
    if (index < -1 || index >= static_cast<int>(icons_.size()))
        return;
    selected_ = index;
    update();
}

void CImagesOverviewCanvas::scrollRows(int rows) {
    // Only the upper end is limited here; the number of rows depends on the width, so paintEvent
    // limits the other end.
    firstRow_ = std::max(firstRow_ + rows, 0);
    update();
}

int CImagesOverviewCanvas::placeImages() {
    int row = 0;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (Icon& icon : icons_) {
        const QSize size = icon.picture.size();
        const bool shown = row >= firstRow_;
        icon.drawn = shown ? QRect(QPoint(x, y), size) : QRect();
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + imageGap;
        // The row breaks after the image that reaches the right edge: at width 100, images 40 wide
        // start at 0, 41 and 82, then a new row begins. The last image opens no row, so the count
        // includes no empty one.
        if (x >= width() && &icon != &icons_.back()) {
            // Hidden rows add no height, so the first shown row starts at y = 0.
            if (shown)
                y += rowHeight + imageGap;
            x = 0;
            rowHeight = 0;
            ++row;
        }
    }
    return icons_.empty() ? 0 : row + 1;
}

int CImagesOverviewCanvas::imageAt(const QPoint& point) const {
    for (std::size_t i = 0; i < icons_.size(); ++i)
        if (icons_[i].drawn.contains(point))
            return static_cast<int>(i);
    return -1;
}

void CImagesOverviewCanvas::paintEvent(QPaintEvent* event) {
    const int rows = placeImages();
    // With 3 rows, a first row of 5 becomes 2 and the images are placed again. Without images it
    // is left alone, as rows - 1 would be negative.
    if (rows > 0 && firstRow_ >= rows) {
        firstRow_ = rows - 1;
        placeImages();
    }
    QPainter painter(this);
    painter.setClipRect(rect());
    painter.fillRect(rect(), palette().window());
    for (const Icon& icon : icons_)
        if (!icon.drawn.isEmpty() && icon.drawn.intersects(event->rect()))
            painter.drawImage(icon.drawn.topLeft(), icon.picture);
    if (selected_ >= 0 && !icons_[selected_].drawn.isEmpty()) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = icons_[selected_].drawn;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
    }
}

void CImagesOverviewCanvas::resizeEvent(QResizeEvent*) {
    placeImages();
    update();
}

void CImagesOverviewCanvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    // A scroll may not have been painted yet, so the rectangles are renewed before the hit test.
    placeImages();
    // A click beside all images keeps the selection.
    if (const int hit = imageAt(event->position().toPoint()); hit >= 0)
        select(hit);
}

void CImagesOverviewCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    // Calling an empty std::function would throw, hence the test.
    if (selected_ >= 0 && onDoubleClick)
        onDoubleClick();
}

void CImagesOverviewCanvas::wheelEvent(QWheelEvent* event) {
    const int steps = event->angleDelta().y() / QWheelEvent::DefaultDeltasPerStep;
    // Turning the wheel up gives a positive delta: 240 makes 2 steps and scrolls by -2 rows.
    scrollRows(-steps);
}
