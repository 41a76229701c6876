#include "platform/ui/DeviceContext.h"

#include "platform/ui/DeviceContextTarget.h"
#include "platform/ui/DevicePicture.h"

#include <QFontMetrics>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

namespace {

QColor qColor(DeviceContext::Color color) {
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

DeviceContext::Color colorOf(QRgb rgb) {
    return static_cast<DeviceContext::Color>(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

Qt::PenStyle qPenStyle(int style) {
    switch (style) {
    case DeviceContext::dash:
        return Qt::DashLine;
    case DeviceContext::dot:
        return Qt::DotLine;
    case DeviceContext::dashDot:
        return Qt::DashDotLine;
    case DeviceContext::dashDotDot:
        return Qt::DashDotDotLine;
    case DeviceContext::noPen:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

QPolygon qPolygon(std::span<const DeviceContext::Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (std::size_t i = 0; i < points.size(); ++i)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

// Degrees counter-clockwise from the positive x axis, y growing downwards.
double angleOf(DeviceContext::Point centre, DeviceContext::Point towards) {
    return std::atan2(double(centre.y) - towards.y, double(towards.x) - centre.x) * 180.0 /
           std::numbers::pi;
}

// The edge `extent` pixels after `from`, held at the highest coordinate.
std::int32_t edgeAfter(std::int32_t from, int extent) {
    return static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{from} + extent, std::numeric_limits<std::int32_t>::max()));
}

// The pixels from (left, top) to before (right, bottom), `inset` fewer at those two sides. A box
// read from a file may be wider than an int holds, and Qt draws nothing for a rectangle whose size
// overflows: its corners are held within a reach far beyond any window, so the widest box still
// covers everything it should.
QRect pixelBox(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom,
               int inset) {
    const auto held = [](std::int64_t edge) {
        constexpr std::int64_t reach = std::int64_t{1} << 29;
        return static_cast<int>(std::clamp(edge, -reach, reach));
    };
    return QRect(QPoint(held(left), held(top)), QPoint(held(std::int64_t{right} - 1 - inset),
                                                       held(std::int64_t{bottom} - 1 - inset)));
}

} // namespace

DeviceContext::DeviceContext(int width, int height, Color fill)
    : DeviceContext(std::make_unique<Target>()) {
    if (width > 0 && height > 0) {
        target_->image = std::make_unique<QImage>(width, height, QImage::Format_RGB32);
        target_->image->fill(qColor(fill));
        target_->ownPainter = std::make_unique<QPainter>(target_->image.get());
        target_->painter = target_->ownPainter.get();
    }
    applyTransform();
}

DeviceContext::DeviceContext(std::unique_ptr<Target> target) : target_(std::move(target)) {
    target_->pen = QPen(Qt::black, 0);
    target_->brush = QBrush(Qt::white);
    target_->font = QFont(QStringLiteral("Tahoma"));
    target_->font.setPixelSize(13);
}

DeviceContext::~DeviceContext() {
    // The painter ends before its pixels go.
    target_->ownPainter.reset();
}

int DeviceContext::width() const {
    return target_->image ? target_->image->width() : 0;
}

int DeviceContext::height() const {
    return target_->image ? target_->image->height() : 0;
}

bool DeviceContext::hasPixels() const {
    return target_->image != nullptr;
}

DeviceContext::Color DeviceContext::pixel(int x, int y) const {
    if (!target_->image || x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    return colorOf(target_->image->pixel(x, y));
}

ImageFile::Picture DeviceContext::picture() const {
    return target_->image ? ImageFile::fromImage(*target_->image) : ImageFile::Picture{};
}

void DeviceContext::setPen(int style, int width, Color color) {
    target_->pen =
        QPen(qColor(color), std::max(width, 0), qPenStyle(style), Qt::FlatCap, Qt::MiterJoin);
}

void DeviceContext::setBrush(Color color) {
    target_->brush = QBrush(qColor(color));
}

void DeviceContext::setHatchBrush(Hatch hatch, Color color) {
    target_->brush =
        QBrush(qColor(color), hatch == backwardDiagonal ? Qt::BDiagPattern : Qt::DiagCrossPattern);
}

void DeviceContext::setNoBrush() {
    target_->brush = QBrush(Qt::NoBrush);
}

void DeviceContext::setTextColor(Color color) {
    target_->textColor = qColor(color);
}

void DeviceContext::setBackgroundTransparent(bool transparent) {
    target_->transparentBackground = transparent;
}

void DeviceContext::setBackgroundColor(Color color) {
    target_->backgroundColor = qColor(color);
}

void DeviceContext::setMixMode(MixMode mode) {
    target_->mixMode = mode;
}

void DeviceContext::setFont(std::string_view family, int pointSize) {
    target_->font = QFont(QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size())));
    // Points at 96 pixels an inch, as the window's logical resolution gives them.
    target_->font.setPixelSize(std::max(1, (pointSize * 96 + 36) / 72));
}

void DeviceContext::setWorldTransform(const Transform& transform) {
    transform_ = transform;
    applyTransform();
}

void DeviceContext::setViewportOrigin(Point origin) {
    viewportOrigin_ = origin;
    applyTransform();
}

void DeviceContext::applyTransform() {
    if (target_->painter)
        target_->painter->setTransform(target_->transform(transform_, viewportOrigin_));
}

DeviceContext::Point DeviceContext::toDevice(Point logical) const {
    const QPointF mapped =
        target_->transform(transform_, viewportOrigin_).map(QPointF(logical.x, logical.y));
    return {static_cast<std::int32_t>(std::lround(mapped.x())),
            static_cast<std::int32_t>(std::lround(mapped.y()))};
}

DeviceContext::Point DeviceContext::toLogical(Point device) const {
    bool invertible = false;
    const QTransform inverse =
        target_->transform(transform_, viewportOrigin_).inverted(&invertible);
    const QPointF mapped = inverse.map(QPointF(device.x, device.y));
    return {static_cast<std::int32_t>(std::lround(mapped.x())),
            static_cast<std::int32_t>(std::lround(mapped.y()))};
}

void DeviceContext::fillRect(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom, Color color) {
    if (QPainter* painter = target_->begin())
        painter->fillRect(pixelBox(left, top, right, bottom, 0), qColor(color));
}

void DeviceContext::beginClip(std::int32_t left, std::int32_t top, std::int32_t right,
                              std::int32_t bottom) {
    if (QPainter* painter = target_->begin()) {
        painter->save();
        painter->setClipRect(pixelBox(left, top, right, bottom, 0), Qt::IntersectClip);
    }
}

void DeviceContext::endClip() {
    if (QPainter* painter = target_->begin())
        painter->restore();
}

void DeviceContext::gradientRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                 std::int32_t bottom, Color first, Color second, bool horizontal) {
    QPainter* painter = target_->begin();
    if (!painter || right <= left || bottom <= top)
        return;
    // Pixel centres: the first column (row) takes the first colour, the last the second.
    const QPointF from(left + 0.5, top + 0.5);
    const QPointF to =
        horizontal ? QPointF(right - 0.5, top + 0.5) : QPointF(left + 0.5, bottom - 0.5);
    QLinearGradient gradient(from, to);
    gradient.setColorAt(0, qColor(first));
    gradient.setColorAt(1, qColor(second));
    painter->fillRect(pixelBox(left, top, right, bottom, 0), gradient);
}

void DeviceContext::line(Point from, Point to) {
    if (QPainter* painter = target_->beginStroke())
        painter->drawLine(from.x, from.y, to.x, to.y);
}

void DeviceContext::polyline(std::span<const Point> points) {
    if (QPainter* painter = target_->beginStroke())
        painter->drawPolyline(qPolygon(points));
}

void DeviceContext::polygon(std::span<const Point> points) {
    if (QPainter* painter = target_->beginShape())
        painter->drawPolygon(qPolygon(points));
}

void DeviceContext::path(std::span<const PathElement> elements, bool outline, bool fill) {
    QPainter* painter = target_->begin();
    if (!painter || elements.empty() || !(outline || fill))
        return;
    QPainterPath figures;
    figures.setFillRule(Qt::WindingFill);
    for (const PathElement& element : elements) {
        const QPointF to(element.to.x, element.to.y);
        if (element.kind == PathElement::moveTo) {
            figures.closeSubpath();
            figures.moveTo(to);
        } else if (element.kind == PathElement::lineTo || element.radius <= 0) {
            figures.lineTo(to);
        } else {
            const QPointF from = figures.currentPosition();
            const double cx = element.centre.x;
            const double cy = element.centre.y;
            // Qt's angles run counter-clockwise on the screen, in degrees.
            const double start = std::atan2(cy - from.y(), from.x() - cx) * 180 / std::numbers::pi;
            const double end = std::atan2(cy - to.y(), to.x() - cx) * 180 / std::numbers::pi;
            double sweep = end - start;
            if (element.clockwise && sweep > 0)
                sweep -= 360;
            else if (!element.clockwise && sweep < 0)
                sweep += 360;
            const double r = element.radius;
            figures.arcTo(QRectF(cx - r, cy - r, 2 * r, 2 * r), start, sweep);
            figures.lineTo(to);
        }
    }
    figures.closeSubpath();
    painter->setPen(outline ? target_->pen : QPen(Qt::NoPen));
    painter->setBrush(fill ? target_->brush : QBrush(Qt::NoBrush));
    painter->drawPath(figures);
}

void DeviceContext::ellipse(std::int32_t left, std::int32_t top, std::int32_t right,
                            std::int32_t bottom) {
    if (QPainter* painter = target_->beginShape())
        painter->drawEllipse(pixelBox(left, top, right, bottom, 1));
}

void DeviceContext::arc(std::int32_t left, std::int32_t top, std::int32_t right,
                        std::int32_t bottom, Point start, Point end) {
    QPainter* painter = target_->beginStroke();
    if (!painter)
        return;
    // In 64 bits: a box at the end of the coordinates has edges whose sum lies beyond them.
    const Point centre{static_cast<std::int32_t>((std::int64_t{left} + right) / 2),
                       static_cast<std::int32_t>((std::int64_t{top} + bottom) / 2)};
    if (start == end || (start == centre && end == centre)) {
        painter->drawEllipse(pixelBox(left, top, right, bottom, 1));
        return;
    }
    // In reals: Qt's integer box would take its width in an int.
    const QRectF box(QPointF(left, top), QPointF(right - 1.0, bottom - 1.0));
    const double from = angleOf(centre, start);
    double span = angleOf(centre, end) - from;
    if (span <= 0)
        span += 360.0;
    painter->drawArc(box, static_cast<int>(std::lround(from * 16)),
                     static_cast<int>(std::lround(span * 16)));
}

void DeviceContext::setPixel(Point point, Color color) {
    if (QPainter* painter = target_->begin())
        painter->fillRect(QRect(QPoint(point.x, point.y), QPoint(point.x, point.y)), qColor(color));
}

void DeviceContext::text(Point at, std::u16string_view text) {
    QPainter* painter = target_->begin();
    if (!painter)
        return;
    painter->setFont(target_->font);
    const QString shown = QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
    const QFontMetrics metrics(target_->font);
    if (!target_->transparentBackground)
        painter->fillRect(pixelBox(at.x, at.y, edgeAfter(at.x, metrics.horizontalAdvance(shown)),
                                   edgeAfter(at.y, metrics.height()), 0),
                          target_->backgroundColor);
    painter->setPen(target_->textColor);
    // A line at the bottom of the coordinates has its baseline there too.
    const std::int64_t baseline = std::int64_t(at.y) + metrics.ascent();
    painter->drawText(
        at.x, int(std::min<std::int64_t>(baseline, std::numeric_limits<std::int32_t>::max())),
        shown);
}

DeviceContext::Size DeviceContext::textExtent(std::u16string_view text) {
    const QFontMetrics metrics(target_->font);
    return {metrics.horizontalAdvance(
                QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()))),
            metrics.height()};
}

std::int32_t DeviceContext::lineHeight() {
    return QFontMetrics(target_->font).height();
}

void DeviceContext::drawPicture(const ImageFile::Picture& picture, Point at) {
    if (picture.width > 0 && picture.height > 0)
        drawPicture(DevicePicture::withMaskLeftOut(picture), at);
}

void DeviceContext::drawPicture(const DevicePicture& picture, Point at) {
    QPainter* painter = target_->begin();
    if (!painter || picture.image_->isNull())
        return;
    painter->drawImage(at.x, at.y, *picture.image_);
}

void DeviceContext::checkerRect(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom, Color color, int tile) {
    QPainter* painter = target_->begin();
    if (!painter || right <= left || bottom <= top || tile < 1)
        return;
    QImage texture(tile, tile, QImage::Format_ARGB32);
    texture.fill(Qt::transparent);
    for (int y = 0; y < tile; ++y)
        for (int x = 0; x < tile; ++x)
            if ((x + y) % 2 == 1)
                texture.setPixelColor(x, y, qColor(color));
    painter->fillRect(pixelBox(left, top, right, bottom, 0), QBrush(texture));
}

void DeviceContext::invertFrame(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
    QPainter* painter = target_->begin();
    if (!painter)
        return;
    painter->save();
    painter->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter->setPen(QPen(Qt::white, 0));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(pixelBox(left, top, right, bottom, 1));
    painter->restore();
}

void DeviceContext::copyFrom(const DeviceContext& source, std::int32_t x, std::int32_t y,
                             std::int32_t width, std::int32_t height) {
    QPainter* painter = target_->painter;
    if (!painter || !source.target_->image || width <= 0 || height <= 0)
        return;
    const QRect logical(x, y, width, height);
    const QRect from =
        source.target_->transform(source.transform_, source.viewportOrigin_).mapRect(logical);
    const QRect to = target_->transform(transform_, viewportOrigin_).mapRect(logical);
    painter->save();
    painter->resetTransform();
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->drawImage(to, *source.target_->image, from);
    painter->restore();
}

void DeviceContext::takeSettingsOf(const DeviceContext& other) {
    target_->takeStyleOf(*other.target_);
    transform_ = other.transform_;
    viewportOrigin_ = other.viewportOrigin_;
    applyTransform();
}
