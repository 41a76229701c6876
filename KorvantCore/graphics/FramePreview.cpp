#include "KorvantCore/graphics/FramePreview.h"

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/PictureCanvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct PlacedIcon {
    const IconBitmap* picture;
    int left;
    int top;
};

// A colour value (red in the lowest byte) as 0xRRGGBB.
std::uint32_t rgbOf(std::uint32_t color) {
    return ((color & 0xFF) << 16) | (color & 0xFF00) | ((color >> 16) & 0xFF);
}

std::vector<PlacedIcon> iconsOf(const Network& frame) {
    std::vector<PlacedIcon> icons;
    for (std::int32_t i = 0; i < frame.childCount(); ++i) {
        NwObj* child = frame.childAt(i);
        if (!child->isKindOf(NwIcon::Class()))
            continue;
        const IconTable& table = static_cast<NwIcon*>(child)->icons();
        if (table.current() < 0 || table.current() >= table.count())
            continue;
        const IconTable::Icon& icon = table.currentIcon();
        if (icon.bitmap)
            icons.push_back({icon.bitmap.get(), child->positionX() - icon.refX,
                             child->positionY() - icon.refY});
    }
    return icons;
}

} // namespace

std::unique_ptr<PictureCanvas> FramePreview::draw(const Network& frame, int width, int height) {
    auto canvas = std::make_unique<PictureCanvas>(width, height, rgbOf(frame.bgColor()));
    const std::vector<PlacedIcon> icons = iconsOf(frame);
    int right = 1;
    int bottom = 1;
    for (const PlacedIcon& icon : icons) {
        right = std::max(right, icon.left + icon.picture->width());
        bottom = std::max(bottom, icon.top + icon.picture->height());
    }
    const double scale = std::min({1.0, double(width) / right, double(height) / bottom});
    const PictureCanvas::Placement shrink{float(scale), 0.0f, 0.0f, float(scale)};
    for (const PlacedIcon& icon : icons)
        icon.picture->draw(
            *canvas, int(std::floor(icon.left * scale)), int(std::floor(icon.top * scale)),
            int(std::ceil(icon.picture->width() * scale)),
            int(std::ceil(icon.picture->height() * scale)), 0, 0, scale < 1.0 ? &shrink : nullptr);
    return canvas;
}
