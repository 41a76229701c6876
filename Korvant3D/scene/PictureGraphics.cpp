#include "Korvant3D/scene/PictureGraphics.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TopoMeshWriteLock.h"
#include "platform/jt/JtShape.h"
#include "platform/jt/JtTexImage.h"
#include "platform/ui/UiApplication.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace {

// Lines of rendered text are this many pixels high, and 0.2 m on a plate of automatic width.
constexpr int textPixelSize = 64;
constexpr double metresPerTextLine = 0.2;
constexpr int textMargin = 8;

using Vertex = JtTopoMesh::Vertex;

std::array<float, 3> floats(double x, double y, double z) {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

// One four-vertex strip: the corners a, b, c, d in strip order, each with its texture place.
void addFace(const TopoMeshWriteLock& lock, const std::array<Vertex, 4>& corners) {
    std::array<std::int32_t, 4> indices{};
    for (std::size_t i = 0; i < corners.size(); ++i)
        indices[i] = lock.mesh().addVertex(lock.lock(), corners[i]);
    lock.mesh().addPrimitive(lock.lock(), indices);
}

// The picture as RGBA bytes, bottom row first, no side beyond what a texture takes.
JtRef<JtTexImage> textureOf(const QImage& picture) {
    QImage image = picture;
    if (image.width() > JtTexImage::maxSide || image.height() > JtTexImage::maxSide)
        image = image.scaled(JtTexImage::maxSide, JtTexImage::maxSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    image = image.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    JtRef<JtTexImage> texture(new JtTexImage);
    texture->setPixelFormat(JtTexImage::PixelFormat::Rgba);
    if (!texture->setSize(image.width(), image.height()))
        return nullptr;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.width()) * image.height() * 4);
    for (int row = 0; row < image.height(); ++row) {
        const uchar* line = image.constScanLine(row);
        pixels.insert(pixels.end(), line, line + static_cast<std::ptrdiff_t>(image.width()) * 4);
    }
    texture->setPixels(pixels);
    texture->setWrap(JtTexImage::Wrap::Repeat, JtTexImage::Wrap::Repeat);
    return texture;
}

QColor colourOf(std::uint32_t colour) {
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                  static_cast<int>((colour >> 16) & 0xFF));
}

} // namespace

JtRef<JtNode> createTexturedPlate(const QImage& picture, double width, double height,
                                  double thickness, bool bothSides, double tileWidth,
                                  double tileHeight) {
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return nullptr;
    for (double measure : {width, height, thickness, tileWidth, tileHeight})
        if (!std::isfinite(measure))
            return nullptr;
    const double aspect = static_cast<double>(picture.width()) / picture.height();
    if (width <= 0 && height <= 0)
        return nullptr;
    if (width <= 0)
        width = height * aspect;
    else if (height <= 0)
        height = width / aspect;
    if (tileWidth <= 0 && tileHeight <= 0) {
        tileWidth = width;
        tileHeight = height;
    } else if (tileWidth <= 0) {
        tileWidth = tileHeight * aspect;
    } else if (tileHeight <= 0) {
        tileHeight = tileWidth / aspect;
    }
    const JtRef<JtTexImage> texture = textureOf(picture);
    if (!texture)
        return nullptr;
    const double top = std::max(thickness, 0.0);
    const float u = static_cast<float>(width / tileWidth);
    const float v = static_cast<float>(height / tileHeight);
    constexpr std::uint32_t white = 0x00FFFFFF;
    JtRef<JtTriStripSet> plate(new JtTriStripSet);
    {
        const TopoMeshWriteLock lock(plate->mesh());
        const std::array<float, 3> up{0, 0, 1};
        addFace(lock, {{{floats(0, 0, top), up, white, {0, 0}},
                        {floats(width, 0, top), up, white, {u, 0}},
                        {floats(0, height, top), up, white, {0, v}},
                        {floats(width, height, top), up, white, {u, v}}}});
        if (bothSides) {
            // Seen from below the picture reads the right way round.
            const std::array<float, 3> down{0, 0, -1};
            addFace(lock, {{{floats(width, 0, 0), down, white, {0, 0}},
                            {floats(0, 0, 0), down, white, {u, 0}},
                            {floats(width, height, 0), down, white, {0, v}},
                            {floats(0, height, 0), down, white, {u, v}}}});
        }
        if (top > 0) {
            const std::uint32_t edge = packMeshColor(meshGrey);
            const std::array<std::array<double, 2>, 5> ring = {
                {{0, 0}, {width, 0}, {width, height}, {0, height}, {0, 0}}};
            for (std::size_t side = 0; side + 1 < ring.size(); ++side) {
                const auto& [x0, y0] = ring[side];
                const auto& [x1, y1] = ring[side + 1];
                const double dx = x1 - x0;
                const double dy = y1 - y0;
                const double length = std::hypot(dx, dy);
                const std::array<float, 3> out = floats(dy / length, -dx / length, 0);
                addFace(lock, {{{floats(x0, y0, 0), out, edge, {}},
                                {floats(x1, y1, 0), out, edge, {}},
                                {floats(x0, y0, top), out, edge, {}},
                                {floats(x1, y1, top), out, edge, {}}}});
            }
        }
    }
    setTexImage(*plate, *texture);
    return plate;
}

JtRef<JtNode> createTexturedPlate(const QString& imageFile, double width, double height,
                                  double thickness, bool bothSides, double tileWidth,
                                  double tileHeight) {
    const QImage picture(imageFile);
    return createTexturedPlate(picture, width, height, thickness, bothSides, tileWidth, tileHeight);
}

JtRef<JtNode> createTextGraphic(const QString& text, std::uint32_t textColour,
                                std::uint32_t backgroundColour, int alignment, double width,
                                double thickness) {
    // Letters are measured and drawn with the application's fonts; a batch run has none.
    if (text.isEmpty() || !UiApplication::hasFonts())
        return nullptr;
    QFont font;
    font.setPixelSize(textPixelSize);
    const QFontMetrics metrics(font);
    const QStringList lines = text.split(u'\n');
    int widest = 1;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int lineHeight = metrics.lineSpacing();
    QImage picture(widest + 2 * textMargin,
                   lineHeight * static_cast<int>(lines.size()) + 2 * textMargin,
                   QImage::Format_RGB32);
    picture.fill(colourOf(backgroundColour));
    {
        QPainter painter(&picture);
        painter.setFont(font);
        painter.setPen(colourOf(textColour));
        const Qt::Alignment horizontal = alignment == 1   ? Qt::AlignHCenter
                                         : alignment == 2 ? Qt::AlignRight
                                                          : Qt::AlignLeft;
        for (int i = 0; i < lines.size(); ++i)
            painter.drawText(QRect(textMargin, textMargin + i * lineHeight, widest, lineHeight),
                             static_cast<int>(horizontal | Qt::AlignVCenter), lines[i]);
    }
    const double plateWidth =
        width > 0 ? width : metresPerTextLine * picture.width() / static_cast<double>(lineHeight);
    return createTexturedPlate(picture, plateWidth, 0, thickness, false, 0, 0);
}
