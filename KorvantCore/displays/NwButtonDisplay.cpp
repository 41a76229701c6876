// How a button looks: its face or its state icon, the label centred on the face, and the
// rectangle it takes in the frame.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwButton.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "platform/ui/SystemColours.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// The upper and lower colour of the face, released (0) and pressed (1).
struct FaceColours {
    DeviceContext::Color upper;
    DeviceContext::Color lower;
};
constexpr std::array<FaceColours, 2> faceColours = {{{0xFCFCFC, 0xDDDDDD}, {0xC8C8C8, 0xE8E8E8}}};
constexpr DeviceContext::Color facePen = 0x808080;
constexpr DeviceContext::Color labelColour = 0x000000;
constexpr DeviceContext::Color selectionHatch = 0x000000;
// The corners are cut by this many pixels, as a rounding of 5 x 5 shows them.
constexpr std::int32_t cornerCut = 2;
// The shading leaves this many pixels at the top and the bottom.
constexpr std::int32_t shadingInset = 3;
constexpr std::string_view downSuffix = "_down";

std::int32_t pixelsOf(double metres, double metresPerPixel) {
    return static_cast<std::int32_t>(metres / metresPerPixel + 0.5);
}

void roundedRect(DeviceContext& dc, const NwObj::Rect& r) {
    const std::int32_t right = r.right - 1;
    const std::int32_t bottom = r.bottom - 1;
    const std::array<DeviceContext::Point, 8> corners = {{
        {r.left + cornerCut, r.top},
        {right - cornerCut, r.top},
        {right, r.top + cornerCut},
        {right, bottom - cornerCut},
        {right - cornerCut, bottom},
        {r.left + cornerCut, bottom},
        {r.left, bottom - cornerCut},
        {r.left, r.top + cornerCut},
    }};
    dc.polygon(corners);
}

bool endsWithDown(std::string_view name) {
    if (name.size() < downSuffix.size())
        return false;
    const std::string_view tail = name.substr(name.size() - downSuffix.size());
    for (std::size_t i = 0; i < tail.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(tail[i])) != downSuffix[i])
            return false;
    return true;
}

bool outsideClip(const DrawRecord& record, const NwObj::Rect& face) {
    const DrawRecord::Clip& clip = record.clip;
    if (clip.width == 0 && clip.height == 0)
        return false;
    return face.right <= clip.x || face.left >= clip.x + clip.width || face.bottom <= clip.y ||
           face.top >= clip.y + clip.height;
}

} // namespace

NwObj::Rect NwButton::faceRect(double metresPerPixel) const {
    return Rect{positionX(), positionY(), positionX() + pixelsOf(width_, metresPerPixel),
                positionY() + pixelsOf(height_, metresPerPixel)};
}

std::optional<NwObj::Rect> NwButton::getIconRect(bool scaled) const {
    if (useIcon_)
        return NwIcon::getIconRect(scaled);
    Rect face = faceRect(metresPerPixel());
    face.right += 1;
    face.bottom += 1;
    return face;
}

NwObj* NwButton::hitTest(std::int32_t x, std::int32_t y) {
    const std::optional<Rect> rect = getIconRect(true);
    return rect && x >= rect->left && x < rect->right && y >= rect->top && y < rect->bottom
               ? this
               : nullptr;
}

void NwButton::selectStateIcon() {
    if (!icons().hasCurrent())
        return;
    const std::string name = icons().currentIcon().name.getText();
    if (endsWithDown(name) == pressed_)
        return;
    const std::string wanted =
        pressed_ ? name + std::string(downSuffix) : name.substr(0, name.size() - downSuffix.size());
    setIconByName(wanted.c_str());
}

void NwButton::updateDisplay(const DrawRecord& record) {
    if (!record.dc) {
        repaintNow();
        return;
    }
    if (useIcon_) {
        selectStateIcon();
        NwIcon::updateDisplay(record);
        return;
    }
    drawFace(record);
}

void NwButton::drawFace(const DrawRecord& record) {
    const Network* frame = record.frame ? record.frame : dynamic_cast<const Network*>(location());
    const Rect face = faceRect(frame ? frame->scaleFactor() : defaultMetresPerPixel);
    if (outsideClip(record, face))
        return;
    DeviceContext& dc = *record.dc;
    const SystemColours system = SystemColours::current();
    const FaceColours colours = faceColours[pressed_ ? 1 : 0];
    if (system.highContrast) {
        dc.setPen(0, 1, system.windowFrame);
        dc.setBrush(pressed_ ? system.highlight : system.window);
        roundedRect(dc, face);
    } else {
        dc.setPen(0, 1, facePen);
        dc.setBrush(colours.upper);
        roundedRect(dc, face);
        const std::int32_t middle = (face.top + face.bottom) / 2;
        dc.setBrush(colours.lower);
        roundedRect(dc, Rect{face.left, middle, face.right, face.bottom});
        const std::int32_t top = face.top + shadingInset;
        const std::int32_t bottom = face.bottom - shadingInset;
        if (bottom > top && face.right - face.left > 2) {
            dc.gradientRect(face.left + 1, top, face.right - 1, bottom, colours.upper,
                            colours.lower, false);
            dc.line({face.left, top}, {face.left, bottom});
            dc.line({face.right - 1, top}, {face.right - 1, bottom});
        }
    }
    if (hasFlag(flagSelected)) {
        dc.setPen(0, 1, facePen);
        dc.setHatchBrush(DeviceContext::backwardDiagonal, selectionHatch);
        roundedRect(dc, face);
    }
    drawOnFace(record, face);
}

void NwButton::drawOnFace(const DrawRecord& record, const Rect& face) {
    DeviceContext& dc = *record.dc;
    if (label() && *label()) {
        const std::u16string_view text = label();
        DisplayStyle::selectFont(dc, DisplayStyle::fontForHeight(face.bottom - face.top));
        const DeviceContext::Size size = dc.textExtent(text);
        const SystemColours system = SystemColours::current();
        DeviceContext::Color colour = labelColour;
        if (system.highContrast && !useIcon_)
            colour = pressed_ ? system.window : system.windowFrame;
        dc.setTextColor(colour);
        dc.setBackgroundTransparent(true);
        dc.beginClip(face.left, face.top, face.right, face.bottom);
        dc.text({face.left + (face.right - face.left - size.width) / 2,
                 face.top + (face.bottom - face.top - size.height) / 2},
                text);
        dc.endClip();
    }
    drawPanel(record);
}

void NwButton::drawPanel(const DrawRecord& record) const {
    const DisplayPanel* panel = displayPanel();
    if (panel && panel->isActive() && record.frame && record.frame->showsDisplayPanels())
        panel->draw(*record.dc, {positionX(), positionY()});
}
