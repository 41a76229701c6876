// A frame shown in its parent as a section of its contents instead of its icon: the section's
// place, size, hit test and painting.
#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NetworkMembers.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/NwGraphicBaseContainer.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Matrix entries this close to 0 count as 0 when the far edges are pulled in.
constexpr double zeroEntry = 1e-14;
// unitAxes divides and rounds to float, so an unturned icon's axes are compared with a tolerance,
// not exactly.
constexpr double identityTolerance = 1e-6;

// A section scaled far beyond any frame's area, or placed far out, ends this far out, so that
// sums and differences of its coordinates stay within 32 bits.
constexpr double coordinateBound = 1 << 28;

// No number (nothing times an endless scale) counts as 0.
std::int32_t roundedAway(double value) {
    // clamp would let NaN through, and converting that to an integer is undefined.
    if (std::isnan(value))
        return 0;
    return static_cast<std::int32_t>(
        std::round(std::clamp(value, -coordinateBound, coordinateBound)));
}

// The place at the rounded offset from an icon's coordinate, bounded as above.
std::int32_t placedFrom(std::int32_t coordinate, double offset) {
    return roundedAway(double(coordinate) + roundedAway(offset));
}

int signOf(double value) {
    return std::fabs(value) < zeroEntry ? 0 : (value < 0 ? -1 : 1);
}

} // namespace

void Network::setVisibility(std::uint8_t visibility) {
    visibility_ = visibility;
    ownFlags_ |= ownVisibility;
}

void Network::defaultSection() {
    const ContentRectangle extent = contentExtent(false);
    const bool empty = extent.width == 0 && extent.height == 0;
    // An empty frame's extent starts nowhere: the section is the origin alone then.
    const std::int32_t x = empty ? axesOrigin_.first : extent.x;
    const std::int32_t y = empty ? axesOrigin_.second : extent.y;
    // The section is the smallest rectangle around both the contents and the axes origin. Contents
    // from 50 to 150 with the origin at 20 give a start of 20 and a width of 130.
    const std::int32_t left = std::min(x, axesOrigin_.first);
    const std::int32_t top = std::min(y, axesOrigin_.second);
    const std::int32_t right = std::max(x + extent.width, axesOrigin_.first);
    const std::int32_t bottom = std::max(y + extent.height, axesOrigin_.second);
    auto held = [](std::int32_t value) {
        return static_cast<std::int16_t>(std::clamp(value, -extentLimit, extentLimit));
    };
    contentRectangle_ = {held(left), held(top), held(right - left), held(bottom - top)};
    ownFlags_ |= ownContentRectangle;
}

// The icon's matrix with each column, (m[0], m[2]) and (m[1], m[3]), brought to length 1: turning
// and mirroring stay, stretching goes. {0, -2, 2, 0} becomes {0, -1, 1, 0}, and {2, 0, 0, 3}
// becomes the identity. A column of length 0 has no direction, so the identity stands in and no
// division by 0 occurs.
std::array<float, 4> Network::unitAxes() const {
    const std::array<float, 4>& m = icons().matrix();
    const double first = std::hypot(m[0], m[2]);
    const double second = std::hypot(m[1], m[3]);
    if (first == 0.0 || second == 0.0)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    return {static_cast<float>(m[0] / first), static_cast<float>(m[1] / second),
            static_cast<float>(m[2] / first), static_cast<float>(m[3] / second)};
}

// Multiplies the quotients of inner to outer factor on the way out to the enclosing object: a
// frame of factor 50 in one of 100 gives 0.5. The walk ends early, with the product so far, at a
// container that is no Network or has no positive factor.
double Network::scaleRelativeTo(const NwObj* enclosing) const {
    double scale = 1.0;
    for (const Network* frame = this; frame && frame != enclosing;) {
        const auto* outer = dynamic_cast<const Network*>(frame->getLocation());
        if (!outer || outer->scaleFactor() <= 0.0)
            break;
        scale *= frame->scaleFactor() / outer->scaleFactor();
        frame = outer;
    }
    return scale;
}

// The frame's position marks where its axes origin lands, so the corner is the position plus the
// scaled offset of the section from that origin. Unturned, position 200, content.x 10, origin 30
// and scale 0.5 give 200 - 10 = 190.
DeviceContext::Point Network::sectionCornerInParent(const std::array<float, 4>& axes,
                                                    const ContentRectangle& content,
                                                    double scale) const {
    const Pair origin = axesOrigin_;
    double c = double(content.x) - origin.first;
    double d = double(content.y) - origin.second;
    const std::array<float, 4> identity = {1.0f, 0.0f, 0.0f, 1.0f};
    bool turned = false;
    for (int i = 0; i < 4; ++i)
        turned = turned || std::fabs(axes[i] - identity[i]) >= identityTolerance;
    if (turned) {
        // The corners transformed, each far edge pulled in by the sign of its entry.
        double minX = 0.0;
        double minY = 0.0;
        bool first = true;
        for (int farX = 0; farX < 2; ++farX)
            for (int farY = 0; farY < 2; ++farY) {
                // A far edge of 100 counts as 99 for a positive entry, 101 for a negative one and
                // 100 for 0. For axes {0, -1, 1, 0} and a 100 by 50 section starting at the
                // origin, the far y becomes 51, so the least x is -51 and the least y is 0.
                const double x0 = c + (farX ? content.width - signOf(axes[0]) : 0);
                const double y0 = d + (farY ? content.height - signOf(axes[1]) : 0);
                const double x1 = c + (farX ? content.width - signOf(axes[2]) : 0);
                const double y1 = d + (farY ? content.height - signOf(axes[3]) : 0);
                const double x = axes[0] * x0 + axes[1] * y0;
                const double y = axes[2] * x1 + axes[3] * y1;
                // The first corner replaces the starting 0, which would otherwise win whenever all
                // corners are positive.
                minX = first ? x : std::min(minX, x);
                minY = first ? y : std::min(minY, y);
                first = false;
            }
        c = minX;
        d = minY;
    }
    return {placedFrom(positionX(), c * scale), placedFrom(positionY(), d * scale)};
}

double Network::ratioInParent() const {
    const NwObj* enclosing = getLocation();
    return dynamic_cast<const Network*>(enclosing) ? scaleRelativeTo(enclosing) : 1.0;
}

// Width and height are those of the upright box around the turned section, hence the absolute
// values. A 100 by 50 section with axes {0, -1, 1, 0} at ratio 0.5 becomes 25 wide and 50 high.
NwObj::Rect Network::sectionRect(const std::array<float, 4>& axes, const ContentRectangle& content,
                                 double ratio) const {
    const double w = content.width;
    const double h = content.height;
    const std::int32_t width =
        roundedAway((std::fabs(h * axes[1]) + std::fabs(w * axes[0])) * ratio);
    const std::int32_t height =
        roundedAway((std::fabs(w * axes[2]) + std::fabs(h * axes[3])) * ratio);
    const DeviceContext::Point corner = sectionCornerInParent(axes, content, ratio);
    return Rect{corner.x, corner.y, corner.x + width, corner.y + height};
}

std::optional<NwObj::Rect> Network::getIconRect(bool scaled) const {
    if (visibility_ == 0)
        return Node::getIconRect(scaled);
    // A section's rectangle is the same for either value of scaled; only the icon's depends on it.
    return sectionRect(unitAxes(), contentRectangle_, ratioInParent());
}

NwObj* Network::hitTest(std::int32_t x, std::int32_t y) {
    if (visibility_ == 0)
        return Node::hitTest(x, y);
    const std::optional<Rect> rect = getIconRect(false);
    // The right and bottom edges lie outside: a rectangle from 10 to 20 is hit from 10 to 19. The
    // section answers as one object, and its contents are not searched.
    const bool inside =
        rect && x >= rect->left && x <= rect->right - 1 && y >= rect->top && y <= rect->bottom - 1;
    return inside ? this : nullptr;
}

NwObj* Network::objectAt(std::int32_t x, std::int32_t y, bool skipConnectors, bool skipUnits,
                         const NwObj* skip) const {
    if (!skipUnits && Palete::unitAnimation())
        for (std::size_t i = children_.size(); i-- > 0;)
            if (MatToken* unit = children_[i]->unitAt(x, y))
                return unit;
    // Selected children are tried before the others, so a selected one is found even under an
    // unselected one. Each pass runs backwards because paintSection draws the children forwards,
    // which leaves the last one on top.
    for (const bool selected : {true, false})
        for (std::size_t i = children_.size(); i-- > 0;) {
            NwObj* child = children_[i];
            if (child->hasFlag(flagSelected) != selected || child == skip ||
                (skipConnectors && child->isKindOf(NwArc::Class())))
                continue;
            if (NwObj* hit = child->hitTest(x, y))
                return hit;
        }
    return nullptr;
}

// An arc belongs to the section only when both its end nodes exist and lie in it. Other objects
// are judged by their position alone, edges included, so an icon may stick out of a section that
// holds it; sectionRectInParent allows for that.
bool Network::liesInSection(const NwObj& object) const {
    if (object.isKindOf(NwArc::Class())) {
        const auto& arc = static_cast<const NwArc&>(object);
        return arc.drawPredNode() && arc.drawSuccNode() && liesInSection(*arc.drawPredNode()) &&
               liesInSection(*arc.drawSuccNode());
    }
    const ContentRectangle& c = contentRectangle_;
    return object.positionX() >= c.x && object.positionX() <= c.x + c.width &&
           object.positionY() >= c.y && object.positionY() <= c.y + c.height;
}

// Starts from the stored section and grows it by the icon rectangles of the children it holds: a
// section ending at 100 with an icon reaching to 120 is measured up to 120. contentRectangle_
// itself stays as it is, so hitTest still goes by the ungrown section.
NwObj::Rect Network::sectionRectInParent(const std::array<float, 4>& axes, double ratio) const {
    std::int32_t left = contentRectangle_.x;
    std::int32_t top = contentRectangle_.y;
    std::int32_t right = left + contentRectangle_.width;
    std::int32_t bottom = top + contentRectangle_.height;
    for (NwObj* child : children_) {
        if (!liesInSection(*child))
            continue;
        if (const std::optional<Rect> rect = child->getIconRect(false)) {
            left = std::min(left, rect->left);
            top = std::min(top, rect->top);
            right = std::max(right, rect->right);
            bottom = std::max(bottom, rect->bottom);
        }
    }
    right = std::min(right, extentLimit);
    bottom = std::min(bottom, extentLimit);
    const ContentRectangle grown{static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                 static_cast<std::int16_t>(right - left),
                                 static_cast<std::int16_t>(bottom - top)};
    return sectionRect(axes, grown, ratio);
}

void Network::updateDisplay(const DrawRecord& record) {
    if (visibility_ == 0) {
        Node::updateDisplay(record);
        return;
    }
    auto* parent = dynamic_cast<Network*>(getLocation());
    const Rect rect = sectionRectInParent(unitAxes(), ratioInParent());
    if (!paintingInProgress()) {
        // Outside a painting the parent's window repaints the section at its next pass.
        if (parent)
            parent->addToUpdateRect(rect, 1);
        return;
    }
    const DrawRecord::Clip& clip = record.clip;
    // The clip is compared only in a window painting of the parent itself, where it and rect share
    // the same coordinates. A clip of no width and no height means no clipping, which is how
    // paintSection passes its record on.
    const bool clipped = record.kind == DrawRecord::windowPainting &&
                         (clip.width != 0 || clip.height != 0) && record.frame == parent;
    if (clipped && (rect.right <= clip.x || rect.left >= clip.x + clip.width ||
                    rect.bottom <= clip.y || rect.top >= clip.y + clip.height))
        return;
    // Selection marks come with the frame's editing; a section has none to draw yet.
    if (record.selectionMarks[0] >= 0 || !record.dc)
        return;
    paintSection(record);
    // The name and label stand under the section as under an icon of its size.
    drawTexts(record, rect.left, rect.bottom, true);
}

// Needs a device context, which updateDisplay has checked. Children are drawn in the frame's own
// coordinates under a changed world transform; a child shown as a section comes back here through
// updateDisplay and adds its transform to this one.
void Network::paintSection(const DrawRecord& caller) {
    DeviceContext& dc = *caller.dc;
    DrawRecord record = caller;
    // The frame's view options stand in for the parent's, but for the names shown.
    constexpr std::uint32_t parentsOwn = DrawRecord::namesShown | DrawRecord::unitNamesShown;
    record.viewFlags = (caller.viewFlags & parentsOwn) | (networkFlags_ & ~parentsOwn);
    auto* parent = dynamic_cast<Network*>(getLocation());
    // Until the second swap at the end the parent holds this frame's colour, which is why
    // background is read from there. A return in between would leave the two colours exchanged and
    // the transform changed.
    if (parent)
        std::swap(parent->bgColor_, bgColor_);
    const std::uint32_t background = parent ? parent->bgColor_ : bgColor_;

    // Frame point p lands at the position + k R (p - axes origin) before the parent's transform.
    const DeviceContext::Transform outer = dc.worldTransform();
    const std::array<float, 4> a = unitAxes();
    const auto k = static_cast<float>(ratioInParent());
    const Pair origin = axesOrigin_;
    // Chosen so that the axes origin lands on the frame's position. Unturned with position 200,
    // origin 30 and k 0.5, dx is 185, and point 30 maps to 15 + 185 = 200.
    const float dx =
        float(positionX()) - k * (a[0] * float(origin.first) + a[1] * float(origin.second));
    const float dy =
        float(positionY()) - k * (a[2] * float(origin.first) + a[3] * float(origin.second));
    // The transform takes x from m11 and m21, while the axes keep x's two entries side by side, so
    // a[1] goes to l21 and a[2] to l12. Exchanging them would turn the section the other way.
    const float l11 = k * a[0];
    const float l21 = k * a[1];
    const float l12 = k * a[2];
    const float l22 = k * a[3];
    // The local transform applies first and the outer one to its result, so the local shift is
    // itself turned and scaled by the outer matrix.
    dc.setWorldTransform({outer.m11 * l11 + outer.m21 * l12, outer.m12 * l11 + outer.m22 * l12,
                          outer.m11 * l21 + outer.m21 * l22, outer.m12 * l21 + outer.m22 * l22,
                          outer.m11 * dx + outer.m21 * dy + outer.dx,
                          outer.m12 * dx + outer.m22 * dy + outer.dy});

    const ContentRectangle& content = contentRectangle_;
    const std::int32_t right = content.x + content.width;
    const std::int32_t bottom = content.y + content.height;
    // Only the third mode fills the area; with visibility_ 1 what the parent has drawn shows
    // through. The picture reaches one unit beyond the section on each side.
    if (visibility_ == 2) {
        dc.fillRect(content.x, content.y, right, bottom, background);
        drawBackgroundPicture(dc, content.x - 1, content.y - 1, content.width + 2,
                              content.height + 2);
    }
    const GraphicRect contentRect{content.x, content.y, right, bottom};
    if (graphics_)
        graphics_->drawBackground(background, dc, &contentRect, nullptr);
    // The caller's clip is in the parent's coordinates and would cut wrongly in this frame's, so
    // it is emptied.
    record.clip = {};
    for (NwObj* child : children_) {
        if (!liesInSection(*child))
            continue;
        const auto* section = dynamic_cast<const Network*>(child);
        record.insideSection = section && section->visibility_ != 0;
        // Set to -1 for each child because updateDisplay paints no section while the first mark is
        // 0 or more.
        record.selectionMarks[0] = record.selectionMarks[1] = -1;
        child->updateDisplay(record);
    }
    if (graphics_)
        graphics_->drawForeground(background, dc, &contentRect, nullptr);
    // Read from the caller's flags because the copy in record now carries this frame's own
    // options.
    if (caller.viewFlags & DrawRecord::iconOutlines) {
        dc.setPen(DeviceContext::solid, 0, 0x000000);
        dc.setNoBrush();
        const DeviceContext::Point border[] = {{content.x, content.y},
                                               {right, content.y},
                                               {right, bottom},
                                               {content.x, bottom},
                                               {content.x, content.y}};
        dc.polyline(border);
    }
    // Restored before returning, as updateDisplay then draws the texts in the parent's
    // coordinates.
    dc.setWorldTransform(outer);
    if (parent)
        std::swap(parent->bgColor_, bgColor_);
}

// Changes nothing, so moveAxesOrigin can ask before it touches a frame. dx and dy are old origin
// minus new: from 10 to 30 dx is -20, and an object at 5 is tested at 25. Derived frames that
// share the section must have room as well, since shiftContents will move their contents too.
bool Network::checkMovable(std::int64_t dx, std::int64_t dy, Pair origin) const {
    if (visibility_ != 0) {
        // The section widens to hold the new origin and must stay within the frame's area.
        const auto holds = [](std::int64_t start, std::int64_t extent, std::int64_t origin) {
            return std::min(start, origin) >= 0 && std::max(start + extent, origin) <= extentLimit;
        };
        if (!holds(contentRectangle_.x, contentRectangle_.width, origin.first) ||
            !holds(contentRectangle_.y, contentRectangle_.height, origin.second))
            return false;
    }
    for (const NwObj* child : children_) {
        if (child->isKindOf(NwArc::Class()))
            continue;
        // Moved by (-dx, -dy) every object stays within the frame's area.
        const std::int64_t x = std::int64_t{child->positionX()} - dx;
        const std::int64_t y = std::int64_t{child->positionY()} - dy;
        // A position equal to positionLimit is already outside.
        if (x < 0 || y < 0 || x >= positionLimit || y >= positionLimit)
            return false;
    }
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        const auto* derived = dynamic_cast<const Network*>(derivativeAt(i));
        if (derived && !derived->owns(ownContentRectangle) &&
            !derived->checkMovable(dx, dy, origin))
            return false;
    }
    return true;
}

bool Network::moveAxesOrigin(Pair origin) {
    const Pair old = getAxesOrigin();
    ownFlags_ |= ownContentRectangle;
    // Taken in 64 bits because the old origin may be far out, where a 32-bit difference could
    // overflow.
    const std::int64_t dx = std::int64_t{old.first} - origin.first;
    const std::int64_t dy = std::int64_t{old.second} - origin.second;
    const auto inArea = [](std::int32_t value) {
        return value >= -extentLimit && value <= extentLimit;
    };
    if (!inArea(origin.first) || !inArea(origin.second) || !checkMovable(dx, dy, origin))
        return false;
    // Stored before the shift, because shiftContents widens the section to the new origin and
    // copies it to derived frames.
    axesOrigin_ = origin;
    // An origin read from a file may lie anywhere: the contents move by at most the 32-bit range.
    shiftContents(saturatedInt32(static_cast<double>(dx)), saturatedInt32(static_cast<double>(dy)));
    return true;
}

// Expects axesOrigin_ to hold its new value already. dx and dy are what the coordinates lose, so a
// dx of -20 moves the children right by 20.
void Network::shiftContents(std::int32_t dx, std::int32_t dy) {
    for (NwObj* child : children_)
        child->moveBy(-dx, -dy);
    if (graphics_ && owns(ownGraphics))
        graphics_->moveBy(-dx, -dy);
    if (visibility_ != 0) {
        // The section keeps holding the axes origin.
        ContentRectangle& section = contentRectangle_;
        // Unlike holdOrigin in the representation dialog, this keeps the far end: start 10, extent
        // 20 and origin 5 give 5 and 25, still ending at 30. The extent is computed first because
        // it needs the old start. A section that already holds the origin returns early and does
        // not become the frame's own.
        auto widen = [this](std::int16_t& start, std::int16_t& extent, std::int32_t origin) {
            if (origin < start) {
                extent = static_cast<std::int16_t>(extent + (start - origin));
                start = static_cast<std::int16_t>(origin);
            } else if (origin > start + extent) {
                extent = static_cast<std::int16_t>(origin - start);
            } else {
                return;
            }
            ownFlags_ |= ownContentRectangle;
        };
        widen(section.x, section.width, axesOrigin_.first);
        widen(section.y, section.height, axesOrigin_.second);
    }
    notifyObservers((classNumber << 16) + NetworkMember::xPosOrigin3D);
    notifyObservers((classNumber << 16) + NetworkMember::yPosOrigin3D);
    invalidateWindow();
    // The empty record has no device context: outside a painting updateDisplay only adds the
    // section's rectangle to the parent's update area.
    if (visibility_ != 0)
        updateDisplay(DrawRecord{});
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        auto* derived = dynamic_cast<Network*>(derivativeAt(i));
        if (!derived || derived->owns(ownContentRectangle))
            continue;
        // A derived frame sharing the section takes the new origin before its own contents shift,
        // for the same reason as above. Its section is not copied but only widened, and if that
        // changes it the frame owns it from then on and later shifts pass it by.
        derived->axesOrigin_ = axesOrigin_;
        derived->shiftContents(dx, dy);
    }
}
