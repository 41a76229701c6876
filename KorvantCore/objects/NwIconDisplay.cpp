// How an icon object shows itself in a frame's painting: its current icon through the
// placement, the outline the view may ask for, and the name and label under the icon.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr DeviceContext::Color black = 0x000000;
constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color systemTextColor = 0x000000;
constexpr const char* nameFont = "Tahoma";
constexpr int nameFontSize = 8;

std::int32_t roundedSize(double size) {
    return static_cast<std::int32_t>(size + 0.5);
}

// The placed picture's extent: W x H through the placement a, b, c, d.
DeviceContext::Size placedSize(const IconTable& icons) {
    const IconTable::Icon& icon = icons.currentIcon();
    const auto [a, b, c, d] = icons.matrix();
    return {roundedSize(std::fabs(icon.height * b) + std::fabs(icon.width * a)),
            roundedSize(std::fabs(icon.width * c) + std::fabs(icon.height * d))};
}

bool isIdentity(const std::array<float, 4>& m) {
    constexpr float near = 1e-6f;
    return std::fabs(m[0] - 1.0f) < near && std::fabs(m[1]) < near && std::fabs(m[2]) < near &&
           std::fabs(m[3] - 1.0f) < near;
}

// The frame's transform followed by the icon's placement, moved so that the placed picture
// starts at the corner.
DeviceContext::Transform placedAt(const DeviceContext::Transform& frame,
                                  const std::array<float, 4>& m, float width, float height,
                                  DeviceContext::Point corner) {
    const auto [a, b, c, d] = m;
    const float shiftX = -std::min({0.0f, a * width, b * height, a * width + b * height});
    const float shiftY = -std::min({0.0f, c * width, d * height, c * width + d * height});
    const float x = float(corner.x) + shiftX;
    const float y = float(corner.y) + shiftY;
    // Icon pixel (u, v) lands at (a u + b v + x, c u + d v + y) before the frame's transform.
    return {frame.m11 * a + frame.m21 * c,
            frame.m12 * a + frame.m22 * c,
            frame.m11 * b + frame.m21 * d,
            frame.m12 * b + frame.m22 * d,
            frame.m11 * x + frame.m21 * y + frame.dx,
            frame.m12 * x + frame.m22 * y + frame.dy};
}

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
        scaled ? placedSize(icons_) : DeviceContext::Size{icon.width, icon.height};
    return Rect{positionX(), positionY(), positionX() + size.width, positionY() + size.height};
}

std::int32_t NwIcon::statusStripeHeight(std::int32_t iconWidth) {
    return std::min(static_cast<std::int32_t>(std::lround(iconWidth / 7.0)), 6);
}

void NwIcon::updateDisplay(const DrawRecord& record) {
    const std::optional<Rect> rect = getIconRect(true);
    if (!record.dc || !rect)
        return;
    DeviceContext& dc = *record.dc;
    const IconTable::Icon& icon = icons_.currentIcon();
    const DeviceContext::Point corner{rect->left, rect->top};
    const DeviceContext::Transform frameTransform = dc.worldTransform();
    const std::array<float, 4>& placement = icons_.matrix();
    if (!isIdentity(placement))
        dc.setWorldTransform(
            placedAt(frameTransform, placement, float(icon.width), float(icon.height), corner));
    const DeviceContext::Point at = isIdentity(placement) ? corner : DeviceContext::Point{0, 0};
    if (icon.bitmap)
        dc.drawPicture(icon.bitmap->toIcon(icon.width, icon.height), at);
    else // the built-in default icon: its picture is all black
        dc.fillRect(at.x, at.y, at.x + icon.width, at.y + icon.height, black);
    dc.setWorldTransform(frameTransform);
    if (record.viewFlags & DrawRecord::iconOutlines) {
        dc.setPen(DeviceContext::solid, 0, black);
        dc.setNoBrush();
        const DeviceContext::Point outline[] = {{rect->left, rect->top},
                                                {rect->right - 1, rect->top},
                                                {rect->right - 1, rect->bottom - 1},
                                                {rect->left, rect->bottom - 1},
                                                {rect->left, rect->top}};
        dc.polyline(outline);
    }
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
