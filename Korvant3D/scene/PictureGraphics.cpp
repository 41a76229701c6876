#include "Korvant3D/scene/PictureGraphics.h"

#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtTexImage.h"

#include <QImage>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// The wall of the coloured frame under a plate, and how far below its rim the picture lies.
constexpr double frameWall = 0.025;
constexpr double pictureBelowRim = 0.002;

// RGBA bytes, the picture's bottom row first, with its mip levels.
bool fillTexture(JtTexImage& texture, const QImage& picture) {
    const QImage image = picture.convertToFormat(QImage::Format_RGBA8888).mirrored(false, true);
    texture.setPixelFormat(JtTexImage::PixelFormat::Rgba);
    if (!texture.setSize(image.width(), image.height()))
        return false;
    const auto rowBytes = static_cast<std::size_t>(image.width()) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(image.height()));
    for (int row = 0; row < image.height(); ++row)
        std::copy_n(image.constScanLine(row), rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * row));
    texture.setPixels(pixels);
    texture.buildMipmaps();
    texture.setWrap(JtTexImage::Wrap::Repeat, JtTexImage::Wrap::Repeat);
    return true;
}

// The texture the picture goes into: the slot's, kept there, or one of its own without a slot.
JtRef<JtTexImage> textureFor(const QImage& picture, JtTexFilterType minification,
                             TextureSlot* slot) {
    if (picture.isNull()) {
        if (slot)
            *slot = nullptr;
        return nullptr;
    }
    const bool replacing = slot && *slot;
    JtRef<JtTexImage> texture = replacing ? *slot : JtRef<JtTexImage>(new JtTexImage);
    if (replacing) {
        texture->setShareMode(JtTexImage::ShareMode::replaced);
    } else {
        // A slot's texture takes picture after picture; one of its own keeps its first.
        texture->setShareMode(slot ? JtTexImage::ShareMode::shared
                                   : JtTexImage::ShareMode::unshared);
        texture->setCompressed(!slot);
        texture->setKeepsTexture(slot != nullptr);
    }
    texture->setFilters(JtTexImage::filterLinear, minification);
    texture->setBlendType(JtTexImage::blendDecal);
    const bool filled = fillTexture(*texture, picture);
    if (slot)
        *slot = filled ? texture : nullptr;
    return filled ? texture : nullptr;
}

using Corner = std::array<double, 2>;

// The plate's outline seen from above, counter-clockwise.
std::array<Corner, 4> outline(double hx, double hy) {
    return {{{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}};
}

JtRef<JtGroup> doubleSidedPlate(const JtRef<JtTexImage>& texture, double hx, double hy, double hz,
                                double repeatX, double repeatY, std::int32_t pictureColour) {
    JtRef<JtGroup> group(new JtGroup);
    group->appendChild(createTexturedQuad({-hx, -hy, hz}, {hx, -hy, hz}, {-hx, hy, hz}, texture,
                                          repeatX, repeatY));
    group->appendChild(createTexturedQuad({hx, -hy, -hz}, {-hx, -hy, -hz}, {hx, hy, -hz}, texture,
                                          repeatX, repeatY));
    if (hz <= 0)
        return group;
    const std::array<Corner, 4> corners = outline(hx, hy);
    for (std::size_t side = 0; side < corners.size(); ++side) {
        const Corner& from = corners[side];
        const Corner& to = corners[(side + 1) % corners.size()];
        JtRef<JtTriStripSet> face =
            createQuadMesh({from[0], from[1], -hz}, {to[0], to[1], -hz}, {from[0], from[1], hz});
        if (pictureColour != noPictureColour)
            setNodeColor(*face, static_cast<std::uint32_t>(pictureColour) & 0xFFFFFF);
        group->appendChild(face);
    }
    return group;
}

JtRef<JtGroup> plateOnBody(const JtRef<JtTexImage>& texture, const DCoordinate3d& size,
                           double repeatX, double repeatY, std::int32_t pictureColour) {
    const double hx = size.x / 2;
    const double hy = size.y / 2;
    const double hz = size.z / 2;
    const bool framed = pictureColour != noPictureColour;
    const double top = framed ? hz - pictureBelowRim : hz;
    JtRef<JtGroup> group(new JtGroup);
    group->appendChild(createTexturedQuad({-hx, -hy, top}, {hx, -hy, top}, {-hx, hy, top}, texture,
                                          repeatX, repeatY));
    JtRef<JtTriStripSet> body =
        framed ? createTrayPrimitive(size, frameWall, pictureColour)
               : JtRef<BoxCreationParameters>(new BoxCreationParameters({size.x, size.y, size.z}))
                     ->createGraphic();
    if (body) {
        translateNode(*body, {0, 0, -hz});
        group->appendChild(body);
    }
    return group;
}

} // namespace

QSize reducedPictureSize(const QSize& size, double proportion, bool squaresToo) {
    const int width = size.width();
    const int height = size.height();
    const auto follower = [](double side) { return std::max(1, static_cast<int>(side)); };
    if (width > height && width > largestPictureSide)
        return {largestPictureSide, follower(largestPictureSide * proportion)};
    if (height > width && height > largestPictureSide)
        return {follower(largestPictureSide / proportion), largestPictureSide};
    if (width == height && squaresToo && width > largestPictureSide)
        return {largestPictureSide, largestPictureSide};
    return size;
}

JtRef<JtNode> createImageGraphic(const QImage& picture, JtTexFilterType minification,
                                 TextureSlot* slot, bool doubleSided, const DCoordinate3d& size,
                                 double repeatX, double repeatY, std::int32_t pictureColour) {
    const JtRef<JtTexImage> texture = textureFor(picture, minification, slot);
    const double hx = size.x / 2;
    const double hy = size.y / 2;
    const double hz = size.z / 2;
    if (doubleSided)
        return doubleSidedPlate(texture, hx, hy, hz, repeatX, repeatY, pictureColour);
    if (size.z > 0)
        return plateOnBody(texture, size, repeatX, repeatY, pictureColour);
    return createTexturedQuad({-hx, -hy, -hz}, {hx, -hy, -hz}, {-hx, hy, -hz}, texture, repeatX,
                              repeatY);
}

JtRef<JtNode> createImageGraphicFromFile(const QString& imageFile, double width, double height,
                                         double thickness, bool doubleSided, double tileWidth,
                                         double tileHeight) {
    for (double measure : {width, height, thickness, tileWidth, tileHeight})
        if (!std::isfinite(measure))
            return nullptr;
    if (width <= 0 && height <= 0)
        return nullptr;
    QImage picture(imageFile);
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return nullptr;
    const double proportion = static_cast<double>(picture.height()) / picture.width();
    if (width <= 0)
        width = height / proportion;
    else if (height <= 0)
        height = width * proportion;
    if (tileWidth <= 0 && tileHeight <= 0) {
        tileWidth = width;
        tileHeight = height;
    } else if (tileWidth <= 0) {
        tileWidth = tileHeight / proportion;
    } else if (tileHeight <= 0) {
        tileHeight = tileWidth * proportion;
    }
    const QSize reduced = reducedPictureSize(picture.size(), proportion, false);
    if (reduced != picture.size())
        picture = picture.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return createImageGraphic(picture, JtTexImage::filterLinearMipmapLinear, nullptr, doubleSided,
                              {width, height, thickness}, width / tileWidth, height / tileHeight,
                              noPictureColour);
}

JtRef<JtNode> createImageGraphicFromBitmap(TextureSlot* slot, const QImage& picture,
                                           const DCoordinate3d& size) {
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return nullptr;
    return createImageGraphic(picture, JtTexImage::filterLinear, slot, false, size, 1, 1,
                              noPictureColour);
}
