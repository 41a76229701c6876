/*
 * Fits an object's current icon on the screen, paints it with its structures and turns client
 * coordinates back into image coordinates. show stores the object and the zoom that the later
 * calls multiply or divide by, so it comes first; none of them works the zoom out again. Without
 * an object or a current icon they answer with an empty size, -1 or an empty tip, and paint has no
 * area to fill.
 */
#include "KorvantCore/graphics/AniPointPicker.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/graphics/IconCanvas.h"
#include "KorvantCore/graphics/TolvaneImage.h"
#include "KorvantCore/objects/NwIcon.h"

#include <algorithm>
#include <cmath>

double AniPointPicker::zoomFor(std::int32_t iconWidth, std::int32_t iconHeight,
                               std::int32_t screenWidth, std::int32_t screenHeight) {
    if (iconWidth <= 0 || iconHeight <= 0)
        return 1;
    const double fits = std::min(double(screenWidth - screenMargin) / iconWidth,
                                 double(screenHeight - screenMargin) / iconHeight);
    // A screen smaller than its margin still shows the icon.
    if (fits <= 0)
        return 1;
    // On an 800 by 600 screen a 100 by 50 icon gives min(7.4, 10.8) = 7.4, so 7, capped at 5. A
    // 1480 by 100 icon gives 0.5, whole 0, and the fraction itself is returned.
    const double whole = std::floor(fits);
    return whole >= 1 ? std::min(whole, double(mostZoom)) : fits;
}

void AniPointPicker::show(NwIcon& object, std::int32_t screenWidth, std::int32_t screenHeight) {
    object_ = &object;
    // The shared pointer mirrors object_: show and clear set the two together.
    NwIcon::offeredInIconEditor = &object;
    const TolvaneImage* shown = icon();
    zoom_ = shown ? zoomFor(shown->width, shown->height, screenWidth, screenHeight) : 1;
}

const TolvaneImage* AniPointPicker::icon() const {
    if (!object_ || !object_->icons().hasCurrent())
        return nullptr;
    return &object_->icons().currentIcon();
}

DeviceContext::Size AniPointPicker::clientSize() const {
    const TolvaneImage* shown = icon();
    if (!shown)
        return {};
    return {std::int32_t(std::lround(shown->width * zoom_)),
            std::int32_t(std::lround(shown->height * zoom_))};
}

void AniPointPicker::paint(DeviceContext& dc) const {
    const DeviceContext::Size size = clientSize();
    dc.fillRect(0, 0, size.width, size.height, backgroundColor);
    const TolvaneImage* shown = icon();
    if (!shown)
        return;
    const auto scale = static_cast<float>(zoom_);
    shown->drawInFrame({&dc, {0, 0}}, {scale, 0, 0, scale});
    // object_ is not null here, since icon() found an image through it.
    IconCanvas::drawStructures(*object_, dc, zoom_);
}

void AniPointPicker::clear() {
    object_ = nullptr;
    NwIcon::offeredInIconEditor = nullptr;
}

// At zoom 5 client 13 lies at 2.6 image pixels: this gives 3, pixelUnder gives 2. The search for a
// structure measures from the nearest coordinate, the tip asks for the pixel pointed at.
std::int32_t AniPointPicker::nearestPixel(std::int32_t client) const {
    return std::int32_t(std::lround(client / zoom_));
}

std::int32_t AniPointPicker::pixelUnder(std::int32_t client) const {
    return std::int32_t(std::floor(client / zoom_));
}

std::int32_t AniPointPicker::structureAt(std::int32_t x, std::int32_t y) const {
    const TolvaneImage* shown = icon();
    if (!shown)
        return -1;
    return AniObject::nearestStructure(shown->structures, nearestPixel(x), nearestPixel(y));
}

std::string AniPointPicker::tipAt(std::int32_t x, std::int32_t y) const {
    const TolvaneImage* shown = icon();
    if (!shown)
        return {};
    return IconCanvas::structureTip(*object_, *shown, {pixelUnder(x), pixelUnder(y)});
}
