// Where an icon object's picture lies on its frame, which of its pixels a point falls on, and
// the editor's changes of its placement: the icon commands and the fit into a drawn rectangle.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/displays/DisplayPanelDialog.h"
#include "KorvantCore/frames/EdgeResize.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwIconMembers.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace {

bool isTransparentAt(const IconBitmap& picture, std::int32_t u, std::int32_t v) {
    return picture.pixel(u, v) == IconBitmap::transparentColor;
}

} // namespace

NwObj* NwIcon::hitTest(std::int32_t x, std::int32_t y) {
    if (!icons_.hasCurrent())
        return nullptr;
    return coversPoint(iconCorner({positionX(), positionY()}, false), x, y) ? this : nullptr;
}

// The bounds include both far edges: with the corner at x 10 and a drawn width of 16, x from 10 to
// 26 passes. Inside them a selected object, an opaque icon or one without a bitmap is hit at once;
// otherwise the point is mapped back to a source pixel. The caller must have made sure that there
// is a current icon, as hitTest does.
bool NwIcon::coversPoint(TolvaneImage::Point corner, std::int32_t x, std::int32_t y) const {
    const IconTable::Icon& icon = icons_.currentIcon();
    const DeviceContext::Size size = icon.drawnSize(icons_.matrix());
    if (x < corner.x || x > corner.x + size.width || y < corner.y || y > corner.y + size.height)
        return false;
    if (hasFlag(flagSelected) || !icon.transparent || !icon.bitmap)
        return true;
    const IconBitmap& picture = *icon.bitmap;
    const std::int32_t w = picture.width();
    const std::int32_t h = picture.height();
    if (w <= 0 || h <= 0)
        return false;
    double dx = x - corner.x;
    double dy = y - corner.y;
    const std::array<float, 4>& m = icons_.matrix();
    const auto [a, b, c, d] = m;
    std::int32_t u = 0;
    std::int32_t v = 0;
    const bool placed = !TolvaneImage::isIdentity(m);
    if (!placed) {
        // The inclusive far edge can give an offset of w, one past the last column, hence the
        // clamp to w - 1.
        u = std::min(std::int32_t(dx), w - 1);
        v = std::min(std::int32_t(dy), h - 1);
    } else {
        // The placed picture was moved to start at the corner: undo that shift first.
        const double shiftX = std::min(
            {(h - 1) * double(b), (w - 1) * double(a), (h - 1) * double(b) + (w - 1) * double(a)});
        // Worked for a quarter turn, m = {0, -1, 1, 0}, with w 4 and h 3: shiftX is -2 and shiftY
        // is 0, so the offset (0, 0) becomes (-2, 0) and maps to pixel u 0, v 2. Pixel (0, 0)
        // itself maps to 0 and is missing from both minimums because a positive shift is ignored
        // below.
        const double shiftY = std::min(
            {(h - 1) * double(d), (w - 1) * double(c), (h - 1) * double(d) + (w - 1) * double(c)});
        if (shiftX < 0)
            dx += double(std::lround(shiftX));
        if (shiftY < 0)
            dy += double(std::lround(shiftY));
        const double det = double(a) * d - double(b) * c;
        // A matrix with no area has no inverse, so no pixel can be found.
        if (det == 0.0)
            return false;
        u = std::int32_t(std::lround((d * dx - b * dy) / det));
        v = std::int32_t(std::lround((a * dy - c * dx) / det));
        if (u < 0 || u >= w || v < 0 || v >= h)
            return false;
    }
    if (!isTransparentAt(picture, u, v))
        return true;
    // Edge pixels are left out because the test below reads all four neighbours, and some of those
    // would lie outside the bitmap.
    if (!placed || u == 0 || v == 0 || u == w - 1 || v == h - 1)
        return false;
    // A turned or scaled picture rounds to its neighbours: one opaque neighbour still hits.
    const bool opaqueNeighbour =
        !isTransparentAt(picture, u - 1, v) || !isTransparentAt(picture, u + 1, v) ||
        !isTransparentAt(picture, u, v - 1) || !isTransparentAt(picture, u, v + 1);
    return opaqueNeighbour;
}

// The fit command is taken before the selection is tested; the placement and editor commands need
// a selected object. A command taken by the menu handler ends there, while one handled in the
// switch still goes on to the base class.
void NwIcon::executeCommand(ObjCommand& command) {
    if (command.kind == ObjCommand::fitIntoRectangle) {
        beginFitDrag(command);
        return;
    }
    // The entries of the object's own context menu.
    if (handleMenuCommand(command.kind))
        return;
    if (hasFlag(flagSelected)) {
        switch (command.kind) {
        case ObjCommand::mirrorHorizontally:
            changePlacement(mirrorInX);
            break;
        case ObjCommand::mirrorVertically:
            changePlacement(mirrorInY);
            break;
        case ObjCommand::rotateSelection:
            changePlacement(turnBy, std::numbers::pi / 2);
            break;
        case ObjCommand::inheritPlacement:
            inheritPlacementFromOrigin();
            break;
        case ObjCommand::editIcons:
            ImgEditor::global().open(*this, false);
            break;
        case ObjCommand::editDisplayPanel:
            if (DisplayPanelDialog::canEdit(this))
                DisplayPanelDialog::open(*this);
            break;
        case ObjCommand::resetIcon:
            changePlacement(resetTurn);
            break;
        case ObjCommand::halfSizeIcon:
        case ObjCommand::iconSizeOne:
        case ObjCommand::doubleSizeIcon:
            // The three size commands are cast straight to PlacementChange, so their numbers must
            // stay equal to halfSize, sizeOne and doubleSize.
            changePlacement(static_cast<PlacementChange>(command.kind));
            break;
        default:
            break;
        }
    }
    NwObj::executeCommand(command);
}

void NwIcon::inheritPlacementFromOrigin() {
    const NwIcon* origin = originIcon();
    if (!origin)
        return;
    icons_.inheritPlacement(origin->icons_);
    propagateToDerivatives();
    notifyObservers((classNumber << 16) + NwIconMember::zoomX);
    notifyObservers((classNumber << 16) + NwIconMember::zoomY);
}

// The angle is that of the first matrix column. 90 degrees gives 1.0 quarters and passes; 45
// degrees gives 0.5, about 0.785 radians off the nearest quarter, and fails.
bool NwIcon::turnedByRightAngles() const {
    constexpr double tolerance = 1e-6;
    const auto& m = icons_.matrix();
    const double angle = std::atan2(double(m[2]), double(m[0]));
    const double quarters = angle / (std::numbers::pi / 2);
    return std::abs(quarters - std::round(quarters)) * (std::numbers::pi / 2) < tolerance;
}

// Scales by the ratio of the wanted to the present rectangle, then moves the object by what is
// left over. An empty rectangle on either side returns early, which also keeps zero out of the
// divisors.
void NwIcon::fitInto(const Rect& rect) {
    const std::optional<Rect> old = getIconRect(true);
    if (!old || old->right <= old->left || old->bottom <= old->top || rect.right <= rect.left ||
        rect.bottom <= rect.top)
        return;
    double fx = double(rect.right - rect.left) / (old->right - old->left);
    double fy = double(rect.bottom - rect.top) / (old->bottom - old->top);
    // Turned by a quarter, the icon's x column runs up or down the frame.
    const auto& m = icons_.matrix();
    // Example: a 40 by 20 rectangle drawn to 60 by 10 gives fx 1.5 and fy 0.5. After a quarter
    // turn the icon's x column shows as height, so it must take 0.5 and the y column 1.5.
    if (std::abs(m[2]) > std::abs(m[0]))
        std::swap(fx, fy);
    icons_.scaleColumns(float(fx), float(fy));
    propagateToDerivatives();
    // The corner follows the icon's reference point where the icon turns about it.
    const Rect now = getIconRect(true).value_or(*old);
    // The rectangle is measured again after scaling and the difference is the correction: with
    // rect.left 100 and now.left 97 the object moves 3 to the right.
    setPosition(positionX() + rect.left - now.left, positionY() + rect.top - now.top, true, true);
    notifyObservers((classNumber << 16) + NwIconMember::zoomX);
    notifyObservers((classNumber << 16) + NwIconMember::zoomY);
}

void NwIcon::beginFitDrag(const ObjCommand& command) {
    auto* frame = dynamic_cast<Network*>(getLocation());
    const std::optional<Rect> icon = getIconRect(true);
    if (!frame || !frame->windowRecord() || !icon)
        return;
    // Scaling the columns can fit an upright rectangle only if the icon's sides run along the
    // axes.
    if (!turnedByRightAngles()) {
        UiApplication::beep();
        return;
    }
    std::uint32_t edges =
        EdgeRects::edgesAt(icon->left, icon->top, icon->right, icon->bottom, command.x, command.y);
    // A command point that lies on no edge drags the right and bottom edges.
    if (edges == 0)
        edges = EdgeRects::right | EdgeRects::bottom;
    const EdgeRects::Rect start{std::int16_t(icon->left), std::int16_t(icon->top),
                                std::int16_t(icon->right - icon->left),
                                std::int16_t(icon->bottom - icon->top)};
    // The object may go while the rectangle is drawn.
    std::shared_ptr<ObjLink> link(getObjLink(), [](ObjLink* held) { held->forgetIt(); });
    MouseGrab::begin(std::make_unique<EdgeResize>(
        *frame, edges, start, [link, start](const EdgeRects::Rect& drawn) {
            // The callback holds the link, not the object, so an object that has gone shows up as
            // null here. The shared_ptr gives the link back through forgetIt once its last copy
            // goes.
            auto* object = static_cast<NwIcon*>(link->getOLObject());
            if (!object || drawn.width == 0 || drawn == start)
                return;
            object->fitInto({drawn.x, drawn.y, drawn.x + drawn.width, drawn.y + drawn.height});
        }));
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
        // Both zooms must be above the limit, so halving stops for both axes together and they
        // keep their ratio.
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
    // Derived icons that own neither turn nor size follow.
    propagateToDerivatives();
}
