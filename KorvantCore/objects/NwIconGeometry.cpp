// Where an icon object's picture lies on its frame: which of its pixels a point falls on.
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"

#include <algorithm>
#include <cmath>

namespace {

bool isTransparentAt(const IconBitmap& picture, std::int32_t u, std::int32_t v) {
    return picture.pixel(u, v) == IconBitmap::transparentColor;
}

} // namespace

NwObj* NwIcon::hitTest(std::int32_t x, std::int32_t y) {
    const std::optional<Rect> rect = getIconRect(true);
    if (!rect || x < rect->left || x > rect->right || y < rect->top || y > rect->bottom)
        return nullptr;
    const IconTable::Icon& icon = icons_.currentIcon();
    if (hasFlag(flagSelected) || !icon.transparent || !icon.bitmap)
        return this;
    const IconBitmap& picture = *icon.bitmap;
    const std::int32_t w = picture.width();
    const std::int32_t h = picture.height();
    if (w <= 0 || h <= 0)
        return nullptr;
    double dx = x - rect->left;
    double dy = y - rect->top;
    const std::array<float, 4>& m = icons_.matrix();
    const auto [a, b, c, d] = m;
    std::int32_t u = 0;
    std::int32_t v = 0;
    const bool placed = !TolvaneImage::isIdentity(m);
    if (!placed) {
        u = std::min(std::int32_t(dx), w - 1);
        v = std::min(std::int32_t(dy), h - 1);
    } else {
        // The placed picture was moved to start at the corner: undo that shift first.
        const double shiftX = std::min(
            {(h - 1) * double(b), (w - 1) * double(a), (h - 1) * double(b) + (w - 1) * double(a)});
        const double shiftY = std::min(
            {(h - 1) * double(d), (w - 1) * double(c), (h - 1) * double(d) + (w - 1) * double(c)});
        if (shiftX < 0)
            dx += double(std::lround(shiftX));
        if (shiftY < 0)
            dy += double(std::lround(shiftY));
        const double det = double(a) * d - double(b) * c;
        if (det == 0.0)
            return nullptr;
        u = std::int32_t(std::lround((d * dx - b * dy) / det));
        v = std::int32_t(std::lround((a * dy - c * dx) / det));
        if (u < 0 || u >= w || v < 0 || v >= h)
            return nullptr;
    }
    if (!isTransparentAt(picture, u, v))
        return this;
    if (!placed || u == 0 || v == 0 || u == w - 1 || v == h - 1)
        return nullptr;
    // A turned or scaled picture rounds to its neighbours: one opaque neighbour still hits.
    const bool opaqueNeighbour =
        !isTransparentAt(picture, u - 1, v) || !isTransparentAt(picture, u + 1, v) ||
        !isTransparentAt(picture, u, v - 1) || !isTransparentAt(picture, u, v + 1);
    return opaqueNeighbour ? this : nullptr;
}

void NwIcon::changePlacement(PlacementChange change, double angle) {
    // Smaller than this an icon is not halved any further.
    constexpr double leastZoom = 1e-5;
    switch (change) {
    case turnBy:
        icons_.turn(angle);
        break;
    case resetTurn:
        icons_.resetPlacement();
        break;
    case mirrorInX:
    case mirrorInY:
        icons_.mirror(change == mirrorInX);
        break;
    case halfSize:
        if (icons_.zoomX() > leastZoom && icons_.zoomY() > leastZoom)
            icons_.scale(0.5f);
        break;
    case sizeOne:
        icons_.scaleToOne();
        break;
    case doubleSize:
        icons_.scale(2.0f);
        break;
    }
}
