/*
 * Keeps an off-screen picture that others draw into and copies it to the control whenever Qt asks
 * for a repaint.
 */
#include "KorvantCore/displays/ui/PlotPictureArea.h"

#include "platform/ui/ImageFile.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;

} // namespace

PlotPictureArea::PlotPictureArea(QWidget* parent)
    : QWidget(parent), picture_(std::make_unique<DeviceContext>(1, 1, white)) {}

bool PlotPictureArea::fitPicture(int width, int height) {
    // Sizes below 1 are raised, so a collapsed control of 0 by 0 still has a 1 by 1 picture.
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (picture_->width() == width && picture_->height() == height)
        return false;
    // The old picture and its drawing are gone after this: references taken from picture() end
    // here, and on true the caller has to draw again.
    picture_ = std::make_unique<DeviceContext>(width, height, white);
    return true;
}

void PlotPictureArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, ImageFile::toImage(picture_->picture()));
}

void PlotPictureArea::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (onDoubleClick_)
        onDoubleClick_(at.x(), at.y());
}
