#include "platform/ui/PictureCanvas.h"

#include <QImage>
#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace {

// Placed pictures are put together here first; it grows to the largest size ever asked for.
QImage& scratch(int width, int height) {
    static QImage pixels;
    if (pixels.width() < width || pixels.height() < height)
        pixels = QImage(std::max(width, pixels.width()), std::max(height, pixels.height()),
                        QImage::Format_ARGB32_Premultiplied);
    return pixels;
}

} // namespace

PictureCanvas::PictureCanvas(int width, int height, std::uint32_t rgb)
    : image_(
          std::make_unique<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32)) {
    image_->fill(QColor::fromRgb(0xFF000000u | rgb));
}

PictureCanvas::~PictureCanvas() = default;

int PictureCanvas::width() const {
    return image_->width();
}

int PictureCanvas::height() const {
    return image_->height();
}

std::uint32_t PictureCanvas::pixel(int x, int y) const {
    return image_->pixel(x, y);
}

void PictureCanvas::drawPicture(const ImageFile::Picture& picture, int x, int y, int width,
                                int height, int sourceX, int sourceY, const Placement* placement) {
    if (width <= 0 || height <= 0 || picture.width <= 0 || picture.height <= 0)
        return;
    const QImage source = ImageFile::toImage(picture);
    QPainter target(image_.get());
    if (!placement && !picture.hasAlpha) {
        target.drawImage(x, y, source, sourceX, sourceY, width, height);
        return;
    }
    // The placed picture starts at (0, 0): its transformed bounds give the shift.
    QTransform transform;
    if (placement)
        transform =
            QTransform(placement->m11, placement->m21, placement->m12, placement->m22, 0, 0);
    const QRectF bounds = transform.mapRect(QRectF(0, 0, picture.width, picture.height));
    transform *= QTransform::fromTranslate(-bounds.left() - sourceX, -bounds.top() - sourceY);

    QImage& placed = scratch(width, height);
    {
        QPainter painter(&placed);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(0, 0, width, height, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setClipRect(0, 0, width, height);
        painter.setTransform(transform);
        painter.drawImage(0, 0, source);
    }
    target.drawImage(x, y, placed, 0, 0, width, height);
}

std::vector<unsigned char> PictureCanvas::png() const {
    return ImageFile::encode("PNG", ImageFile::fromImage(*image_));
}
