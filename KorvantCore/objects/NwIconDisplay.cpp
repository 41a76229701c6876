// How an icon object shows itself in a frame's painting: its current icon through the
// placement, the outline the view may ask for, and the name and label under the icon.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/displays/DisplayPanel.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/util/HatchedFill.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Red sits in the lowest byte, as isBright unpacks it. White is both the background assumed when a
// record has no frame and the text colour on a dark background.
constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color systemTextColor = 0x000000;
constexpr const char* nameFont = "Tahoma";
constexpr int nameFontSize = 8;
// How far links of frames' animation points are followed.
constexpr int deepestLinkChain = 64;
// A structure lies under a point up to this squared distance.
constexpr std::int64_t underPointReach = 9;
// The strip over an icon's top that holds its state stripe.
constexpr std::int16_t stripeAreaHeight = 8;
// The frame's view option "Show Object Labels".
constexpr std::uint32_t labelsShownOption = 0x2;

// Weighs the channels 2:3:1, so the sum reaches 1530 for white. Pure green gives 765 and counts as
// bright; pure red gives 510 and pure blue 255, and both count as dark. The comparison is strict:
// a grey of 100 per channel gives exactly 600 and is still dark, 101 gives 606 and is bright.
bool isBright(DeviceContext::Color color) {
    const int red = int(color & 0xFF);
    const int green = int((color >> 8) & 0xFF);
    const int blue = int((color >> 16) & 0xFF);
    return 2 * red + 3 * green + blue > 600;
}

} // namespace

// Right and bottom lie just outside the icon. The choice of `scaled` affects only the size: the
// corner comes from iconCorner either way, so with rotateAroundRefPoint set it follows the
// placement even for the unscaled size.
std::optional<NwObj::Rect> NwIcon::getIconRect(bool scaled) const {
    if (!icons_.hasCurrent())
        return std::nullopt;
    const IconTable::Icon& icon = icons_.currentIcon();
    const DeviceContext::Size size =
        scaled ? icon.drawnSize(icons_.matrix()) : DeviceContext::Size{icon.width, icon.height};
    const TolvaneImage::Point corner = iconCorner({positionX(), positionY()}, false);
    return Rect{corner.x, corner.y, corner.x + size.width, corner.y + size.height};
}

// The point given is taken as a unit's, so the reference point lands on it whatever the
// rotateAroundRefPoint flag says. This matches how updateDisplay places a unit.
bool NwIcon::coversDrawnAt(TolvaneImage::Point reference, std::int32_t x, std::int32_t y) const {
    if (!icons_.hasCurrent())
        return false;
    return coversPoint(iconCorner(reference, true), x, y);
}

// The second return reads the current icon without a test, so callers check hasCurrent() first.
TolvaneImage::Point NwIcon::iconCorner(TolvaneImage::Point position, bool isUnit) const {
    if (!isUnit && !(iconFlags_ & rotateAroundRefPoint))
        return position;
    return icons_.currentIcon().topLeftFromReference(position, icons_.matrix());
}

// A seventh of the width, rounded and at most 6: 32 wide gives 4.57 and so 5, 100 wide gives 14
// and so 6. An icon up to 3 wide gives 0.
std::int32_t NwIcon::statusStripeHeight(std::int32_t iconWidth) {
    return std::min(static_cast<std::int32_t>(std::lround(iconWidth / 7.0)), 6);
}

void NwIcon::updateDisplay(const DrawRecord& record) {
    // Without a current icon nothing at all appears, neither the name and label nor the display
    // panel.
    if (!record.dc || !icons_.hasCurrent())
        return;
    // A unit stands where the record places it, by its reference point.
    const bool isUnit = record.unitX >= 0;
    const TolvaneImage::Point position = isUnit ? TolvaneImage::Point{record.unitX, record.unitY}
                                                : TolvaneImage::Point{positionX(), positionY()};
    const TolvaneImage::Point corner = iconCorner(position, isUnit);
    const IconTable::Icon& icon = icons_.currentIcon();
    TolvaneImage::DrawContext context;
    context.dc = record.dc;
    context.topLeft = {corner.x, corner.y};
    context.clipX = record.clip.x;
    context.clipY = record.clip.y;
    context.clipWidth = record.clip.width;
    context.clipHeight = record.clip.height;
    context.outline = (record.viewFlags & DrawRecord::iconOutlines) != 0;
    icon.drawInFrame(context, icons_.matrix());
    const DeviceContext::Size drawn = icon.drawnSize(icons_.matrix());
    // Painted after the icon so that the hatching lies over it. The selection belongs to the
    // object in its own frame, so a unit drawn on a station's point is not marked here.
    if (!isUnit && hasFlag(flagSelected))
        drawSelectionMark(record, corner.x, corner.y, drawn);
    if (Palete::iconAnimation() && !showsStatusWithIcons()) {
        // This painting answers the repaint that invalidateStatusStripe asked for. Were the flag
        // left set, that method would return at once and later state changes would queue no
        // repaint.
        setFlag(flagStripePending, false);
        const std::int32_t stripe = statusStripeHeight(drawn.width);
        // The inset is what seven dots take beyond the icon's width, plus one. An icon 32 wide has
        // dots of 5, and 35 - 32 + 1 gives 4; one 30 wide has dots of 4, and 28 - 30 + 1 gives -1.
        drawStatusStripe(record, stripe, 7 * stripe - drawn.width + 1);
    }
    if (!isUnit && Palete::unitAnimation())
        drawUnits(record);
    // A unit's name needs both view flags: unitNamesShown here and namesShown in drawTexts. Its
    // label depends on neither.
    const bool namesShown = !isUnit || (record.viewFlags & DrawRecord::unitNamesShown) != 0;
    drawTexts(record, corner.x, corner.y + drawn.height, namesShown);
    // Drawn last, over the icon and its texts, and placed from the object's position rather than
    // the icon's corner, which can differ when the icon turns about its reference point.
    if (panel_ && !isUnit && panel_->isActive() && record.frame &&
        record.frame->showsDisplayPanels())
        panel_->draw(*record.dc, {position.x, position.y});
}

// Without a frame the mark is drawn as for an inactive window at zoom 1. The record's device
// context must be there; updateDisplay has tested it.
void NwIcon::drawSelectionMark(const DrawRecord& record, std::int32_t x, std::int32_t y,
                               DeviceContext::Size drawn) {
    const FrameWindowRecord* window = record.frame ? record.frame->windowRecord() : nullptr;
    const bool active = window && window->view->isActive();
    const double zoom = record.frame ? record.frame->zoom() : 1.0;
    HatchedFill::fillHatchedRect(*record.dc, active, zoom, x, y, drawn.width, drawn.height);
}

// The pending flag merges many state changes between two paintings into one repaint request.
void NwIcon::invalidateStatusStripe() {
    if (hasFlag(flagStripePending))
        return;
    Network* frame = nullptr;
    // Climbs to the nearest enclosing frame. A folder met on the way ends the search, since an
    // object in a folder is not drawn in a frame.
    for (NwObj* place = location(); place && !frame; place = place->location()) {
        if (place->isKindOf(NwObjFolder::Class()))
            return;
        frame = dynamic_cast<Network*>(place);
    }
    if (!frame)
        return;
    const std::optional<Rect> area = getIconRect(true);
    // The flag is set only when an area was really queued. Setting it with no window open would
    // block the requests made after one opens, as no painting would come to clear it.
    if (frame->windowRecord() && area) {
        frame->addToUpdateRect(std::int16_t(area->left), std::int16_t(area->top),
                               std::int16_t(area->right - area->left), stripeAreaHeight);
        setFlag(flagStripePending, true);
    }
    // Outside a painting a section only asks its parent's window for the repaint.
    if (frame->visibility() != 0)
        frame->updateDisplay(DrawRecord{});
}

// Units on animation points

MatToken* NwIcon::unitAtAnimationPoint(std::int32_t) const {
    return nullptr;
}

// Needs a current icon, which updateDisplay has tested. Going from the last structure to the first
// paints units at lower indexes over those at higher ones where they overlap.
void NwIcon::drawUnits(const DrawRecord& record) {
    const std::vector<AniObject>& structures = icons_.currentIcon().structures;
    for (std::size_t i = structures.size(); i-- > 0;) {
        if (structures[i].points().size() > 1) {
            drawUnitsAlong(std::int32_t(i), record);
            continue;
        }
        // A linked point (a frame's icon) shows the unit of the point it leads to.
        const NwIcon* holder = this;
        std::int32_t point = std::int32_t(i);
        if (structures[i].link()) {
            // Resolving overwrites `point` with the number at the far end, while the unit is still
            // placed at `i` on this icon. If point 2 here links to point 5 of a station, the
            // station is asked for its unit at 5, and that unit is drawn at 2.
            NwObj* behind = resolveAnimationPoint(point);
            if (!behind || !behind->isKindOf(NwIcon::Class()))
                continue;
            holder = static_cast<const NwIcon*>(behind);
        }
        if (MatToken* unit = holder->unitAtAnimationPoint(point))
            placeUnit(*unit, std::int32_t(i), record);
    }
}

std::int32_t NwIcon::laneCount() const {
    // No current icon gives 0, which differs from the -1 for an icon with a line.
    if (!icons_.hasCurrent())
        return 0;
    return icons_.currentIcon().laneCount();
}

// The reverse of resolveAnimationPoint, for one link only. When several points carry the same
// link, the lowest index is the answer.
std::int32_t NwIcon::animationPointLinkedTo(const NwObj* source, std::int32_t number) const {
    if (!icons_.hasCurrent())
        return -1;
    const std::vector<AniObject>& structures = icons_.currentIcon().structures;
    for (std::size_t i = 0; i < structures.size(); ++i)
        if (structures[i].link() == source && structures[i].linkIndex() == number)
            return std::int32_t(i);
    return -1;
}

// Tests nothing: the caller makes sure that there is a current icon and that the point is within
// its structures. Halves round away from zero, so an offset of 12.5 from position 100 gives 113.
TolvaneImage::Point NwIcon::unitPointAt(std::int32_t point, double progress) const {
    const IconTable::Icon& icon = icons_.currentIcon();
    const AniObject::PointF at = icon.structures[std::size_t(point)].pointAtFraction(progress);
    const AniObject::PointF placed =
        (iconFlags_ & rotateAroundRefPoint) ? icon.placePoint(at, icons_.matrix()) : at;
    return {positionX() + std::int32_t(std::lround(placed.x)),
            positionY() + std::int32_t(std::lround(placed.y))};
}

// The checked way to unitPointAt. An object in a folder has no drawn unit points, even with a
// valid icon.
std::optional<TolvaneImage::Point> NwIcon::drawnUnitPointAt(std::int32_t point,
                                                            double progress) const {
    const NwObj* place = location();
    if (!place || place->isKindOf(NwObjFolder::Class()) || point < 0 || !icons_.hasCurrent() ||
        std::size_t(point) >= icons_.currentIcon().structures.size())
        return std::nullopt;
    return unitPointAt(point, progress);
}

void NwIcon::placeUnit(MatToken& unit, std::int32_t point, const DrawRecord& record,
                       double progress) {
    const std::optional<TolvaneImage::Point> at = drawnUnitPointAt(point, progress);
    if (!at)
        return;
    // The copy keeps the device context, clip and view flags. Setting unitX is what makes
    // updateDisplay treat the receiver as a unit placed by its reference point.
    DrawRecord unitRecord = record;
    unitRecord.unitX = at->x;
    unitRecord.unitY = at->y;
    unitRecord.unitFrame =
        at && location()->isKindOf(Network::Class()) ? static_cast<Network*>(location()) : nullptr;
    unit.updateDisplay(unitRecord);
}

// `point` is both input and output and is rewritten at each link, also on a chain that breaks
// later. Its value means something only when the result is not null.
NwObj* NwIcon::resolveAnimationPoint(std::int32_t& point) const {
    const NwIcon* holder = this;
    // Links of frames that lead back to a frame already passed would never end.
    for (int depth = 0; depth < deepestLinkChain; ++depth) {
        if (!holder->icons_.hasCurrent())
            return nullptr;
        const std::vector<AniObject>& structures = holder->icons_.currentIcon().structures;
        if (point < 0 || std::size_t(point) >= structures.size())
            return nullptr;
        const AniObject& structure = structures[std::size_t(point)];
        NwObj* linked = structure.link();
        if (!linked)
            return nullptr;
        point = structure.linkIndex();
        // Only a frame passes the search on, to the point of its own icon that the link named. Any
        // other linked object ends it and is the answer.
        auto* frame = dynamic_cast<const Network*>(linked);
        if (!frame)
            return linked;
        holder = frame;
    }
    return nullptr;
}

NwObj* NwIcon::animationPointObjectAt(std::int32_t x, std::int32_t y) const {
    if (!icons_.hasCurrent())
        return nullptr;
    const std::vector<AniObject>& structures = icons_.currentIcon().structures;
    // Measured from the object's position, without undoing a turn or stretch of the icon.
    const std::int32_t imageX = x - positionX();
    const std::int32_t imageY = y - positionY();
    std::int32_t point = AniObject::nearestStructure(structures, imageX, imageY);
    // The limit is a squared distance, so the reach is 3 pixels: an offset of (2, 2) gives 8 and
    // counts, (3, 1) gives 10 and does not.
    if (point < 0 || structures[std::size_t(point)].distanceTo(imageX, imageY) > underPointReach)
        return nullptr;
    if (!dynamic_cast<const Network*>(this))
        return const_cast<NwIcon*>(this);
    return resolveAnimationPoint(point);
}

// Asks only for units on this object's own points and lines; unlike drawUnits it follows no links.
MatToken* NwIcon::unitAt(std::int32_t x, std::int32_t y) const {
    if (!icons_.hasCurrent())
        return nullptr;
    const std::vector<AniObject>& structures = icons_.currentIcon().structures;
    for (std::size_t i = structures.size(); i-- > 0;) {
        const auto point = std::int32_t(i);
        MatToken* hit = nullptr;
        if (structures[i].points().size() > 1)
            hit = unitAlongAt(point, x, y);
        else if (MatToken* unit = unitAtAnimationPoint(point))
            hit = unitHitAt(*unit, point, 0, x, y);
        if (hit)
            return hit;
    }
    return nullptr;
}

MatToken* NwIcon::unitHitAt(MatToken& unit, std::int32_t point, double progress, std::int32_t x,
                            std::int32_t y) const {
    const std::optional<TolvaneImage::Point> at = drawnUnitPointAt(point, progress);
    if (!at)
        return nullptr;
    // The units a container carries lie over it.
    if (MatToken* carried = unit.carriedUnitAt(x, y))
        return carried;
    return unit.coversDrawnAt(*at, x, y) ? &unit : nullptr;
}

void NwIcon::invalidateAnimatedUnitArea(const MatToken& unit) const {
    // Every unit entering or leaving a station passes here: the class tag, not a cast.
    NwObj* where = location();
    // The test for a current icon also covers invalidateLinkedUnitAreas, which reads the icon
    // without asking.
    if (!where || !where->isKindOf(Network::Class()) || !icons_.hasCurrent())
        return;
    auto* frame = static_cast<Network*>(where);
    // Comes before the window test because this frame may be closed while a parent's open window
    // shows its icon with the unit on a linked point.
    invalidateLinkedUnitAreas(unit);
    const bool shownAsSection = frame->visibility() != 0;
    if (!frame->windowRecord() && !shownAsSection)
        return;
    const std::vector<AniObject>& structures = icons_.currentIcon().structures;
    MatToken::AnimationPosition position;
    position.frame = FrameLink(*frame);
    position.placement = unit.icons().matrix();
    // Every structure's area is queued, whether or not the unit stands there. On a line that does
    // not show the unit the progress is 0, so the area at the line's start is queued.
    for (std::size_t i = 0; i < structures.size(); ++i) {
        const auto point = std::int32_t(i);
        const double progress =
            structures[i].points().size() > 1 ? unitProgressAlong(point, unit) : 0;
        const TolvaneImage::Point at = unitPointAt(point, progress);
        position.x = std::int16_t(at.x);
        position.y = std::int16_t(at.y);
        const Rect r = unit.areaDrawnAt(position);
        frame->addToUpdateRect(std::int16_t(r.left), std::int16_t(r.top),
                               std::int16_t(r.right - r.left), std::int16_t(r.bottom - r.top));
    }
    // Outside a painting a section only asks its parent's window for the repaint.
    if (shownAsSection)
        frame->updateDisplay(DrawRecord{});
}

void NwIcon::invalidateLinkedUnitAreas(const MatToken& unit) const {
    // Up the frames shown by their icons whose points link to this object's points.
    const NwIcon* source = this;
    const std::size_t points = icons_.currentIcon().structures.size();
    for (std::size_t i = 0; i < points; ++i) {
        const NwIcon* shown = source;
        std::int32_t point = std::int32_t(i);
        for (int depth = 0; depth < deepestLinkChain; ++depth) {
            // A frame shown as a section ends the climb, as does an object that is not directly in
            // a frame.
            auto* frame = dynamic_cast<Network*>(shown->location());
            if (!frame || frame->visibility() != 0)
                break;
            // From here `point` counts in the frame's own icon. A result of 0 or more also proves
            // that the frame has a current icon with that point, which the unchecked unitPointAt
            // below relies on.
            point = frame->animationPointLinkedTo(shown, point);
            auto* parent = point >= 0 ? dynamic_cast<Network*>(frame->location()) : nullptr;
            if (!parent)
                break;
            if (parent->windowRecord()) {
                const TolvaneImage::Point at = frame->unitPointAt(point);
                MatToken::AnimationPosition position;
                position.frame = FrameLink(*parent);
                position.placement = unit.icons().matrix();
                position.x = std::int16_t(at.x);
                position.y = std::int16_t(at.y);
                const Rect r = unit.areaDrawnAt(position);
                parent->addToUpdateRect(std::int16_t(r.left), std::int16_t(r.top),
                                        std::int16_t(r.right - r.left),
                                        std::int16_t(r.bottom - r.top));
            }
            // The climb goes on even when the parent has no window, since a frame farther up may
            // have one open.
            shown = frame;
        }
    }
}

// Each line drawn moves `y` down by its height, so the label takes the name's place when no name
// is drawn.
void NwIcon::drawTexts(const DrawRecord& record, std::int32_t x, std::int32_t y, bool namesShown,
                       bool rightAligned) {
    DeviceContext& dc = *record.dc;
    const std::uint32_t background = record.frame ? record.frame->bgColor() : white;
    dc.setFont(nameFont, nameFontSize);
    dc.setBackgroundTransparent(false);
    dc.setBackgroundColor(background);
    dc.setTextColor(isBright(background) ? systemTextColor : white);
    auto drawLine = [&](std::u16string_view text) {
        const auto extent = dc.textExtent(text);
        dc.text({rightAligned ? x - extent.width : x, y}, text);
        y += extent.height;
    };
    // getName never answers null, so its first character can be read directly; an unnamed object
    // takes up no line.
    if (namesShown && (record.viewFlags & DrawRecord::namesShown) && *getName())
        drawLine(BaseDLL::toUnicodeString(getName()));
    // Labels are an option of the frame, so a record without a frame shows none, though it may
    // still show the name.
    const bool labelsShown = record.frame && (record.frame->networkFlags() & labelsShownOption);
    if (labelsShown && label() && label()[0]) {
        y += 2;
        drawLine(label());
    }
}
