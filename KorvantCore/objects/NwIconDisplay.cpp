// How an icon object shows itself in a frame's painting: its current icon through the
// placement, the outline the view may ask for, and the name and label under the icon.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color systemTextColor = 0x000000;
constexpr const char* nameFont = "Tahoma";
constexpr int nameFontSize = 8;

bool isBright(DeviceContext::Color color) {
    const int red = int(color & 0xFF);
    const int green = int((color >> 8) & 0xFF);
    const int blue = int((color >> 16) & 0xFF);
    return 2 * red + 3 * green + blue > 600;
}

} // namespace

std::optional<NwObj::Rect> NwIcon::getIconRect(bool scaled) const {
    if (icons_.current() < 0 || icons_.current() >= icons_.count())
        return std::nullopt;
    const IconTable::Icon& icon = icons_.currentIcon();
    const DeviceContext::Size size =
        scaled ? icon.drawnSize(icons_.matrix()) : DeviceContext::Size{icon.width, icon.height};
    return Rect{positionX(), positionY(), positionX() + size.width, positionY() + size.height};
}

std::int32_t NwIcon::statusStripeHeight(std::int32_t iconWidth) {
    return std::min(static_cast<std::int32_t>(std::lround(iconWidth / 7.0)), 6);
}

void NwIcon::updateDisplay(const DrawRecord& record) {
    const std::optional<Rect> rect = getIconRect(true);
    if (!record.dc || !rect)
        return;
    TolvaneImage::DrawContext context;
    context.dc = record.dc;
    context.topLeft = {rect->left, rect->top};
    context.clipX = record.clip.x;
    context.clipY = record.clip.y;
    context.clipWidth = record.clip.width;
    context.clipHeight = record.clip.height;
    context.outline = (record.viewFlags & DrawRecord::iconOutlines) != 0;
    icons_.currentIcon().drawInFrame(context, icons_.matrix());
    drawTexts(record, rect->left, rect->bottom);
}

void NwIcon::drawTexts(const DrawRecord& record, std::int32_t x, std::int32_t y) {
    DeviceContext& dc = *record.dc;
    const std::uint32_t background = record.frame ? record.frame->bgColor() : white;
    dc.setFont(nameFont, nameFontSize);
    dc.setBackgroundTransparent(false);
    dc.setBackgroundColor(background);
    dc.setTextColor(isBright(background) ? systemTextColor : white);
    auto drawLine = [&](std::u16string_view text) {
        dc.text({x, y}, text);
        y += dc.textExtent(text).height;
    };
    if ((record.viewFlags & DrawRecord::namesShown) && *getName())
        drawLine(BaseDLL::toUnicodeString(getName()));
    if (label() && label()[0]) {
        y += 2;
        drawLine(label());
    }
}
