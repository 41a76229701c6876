// How a digital display shows itself in its frame: the value as text, as a bar or as a pie
// slice through the icon's placement, its caption below a bar or pie, and the repaints it asks
// of its frame's window; and the building blocks dropped onto it.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/displays/DisplayStyle.h"
#include "KorvantCore/displays/NwDigitDpy.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr DeviceContext::Color white = 0xFFFFFF;
constexpr DeviceContext::Color black = 0x000000;
// The bar's box and the pie's square before the placement.
constexpr double barWidth = 20;
constexpr double gaugeLength = 80;
// How many characters of the display text the digital mode shows.
constexpr std::size_t shownCharacters = 120;
// The caption's distance below a bar or pie.
constexpr std::int32_t commentGap = 6;

// Maps a point of the unplaced gauge (u across, v down from its top) to window pixels: matrix
// first, then the shift tx, ty, then the display's position.
struct Placement {
    double a, b, c, d, tx, ty;
    std::int32_t x, y;

    // Rounds only after matrix and shift are added, so shapes that share a corner get the same
    // pixel for it.
    DeviceContext::Point at(double u, double v) const {
        return {x + static_cast<std::int32_t>(std::lround(a * u + b * v + tx)),
                y + static_cast<std::int32_t>(std::lround(c * u + d * v + ty))};
    }
};

// The box of width x height placed by the matrix and shifted so that no corner lies left of or
// above the position.
Placement placeBox(const std::array<float, 4>& m, double width, double height, std::int32_t x,
                   std::int32_t y) {
    Placement p{m[0], m[1], m[2], m[3], 0, 0, x, y};
    // The smallest of the four transformed corners, negated, is the shift. For a quarter turn (0,
    // -1, 1, 0) and a 20 x 80 box the corners reach x = -80, so tx is 80 and ty is 0, and the box
    // covers 0 to 80 across and 0 to 20 down.
    p.tx = -std::min({0.0, p.a * width, p.b * height, p.a * width + p.b * height});
    p.ty = -std::min({0.0, p.c * width, p.d * height, p.c * width + p.d * height});
    return p;
}

// The pie keeps its square: the first column takes the second's length.
std::array<float, 4> squared(std::array<float, 4> m) {
    const double first = std::hypot(m[0], m[2]);
    const double second = std::hypot(m[1], m[3]);
    // Columns of equal length stay untouched, and a zero first column is left alone because it
    // would divide by zero. The matrix (2, 0, 0, 1) becomes (1, 0, 0, 1).
    if (std::abs(first - second) >= 1e-6 && first > 0) {
        m[0] = static_cast<float>(m[0] * second / first);
        m[2] = static_cast<float>(m[2] * second / first);
    }
    return m;
}

// Turns a share of 0 to 1 into a distance from the bar's top, so a larger value gives a smaller
// result: 1 gives 2, 0.5 gives 40, 0 gives 78. This leaves two units free at either end of the 80.
std::int32_t heightOf(double fraction) {
    return 2 + static_cast<std::int32_t>(std::floor((1 - fraction) * 76));
}

bool meets(const DrawRecord::Clip& clip, const NwObj::Rect& rect) {
    // A clip of no width and no height stands for no restriction, so everything is drawn.
    // Otherwise the rectangles must overlap; sharing just an edge is not enough.
    if (clip.width == 0 && clip.height == 0)
        return true;
    return rect.left < clip.x + clip.width && clip.x < rect.right &&
           rect.top < clip.y + clip.height && clip.y < rect.bottom;
}

// Returns what is appended to the object's name to read its statistic, or null when the object
// cannot be shown. An empty suffix is a valid answer, so callers must test for null. `counter`
// tells whether the statistic is a count, which makes takeDrop switch to observer mode.
const char* statisticSuffix(const NwObj& object, bool german, bool& counter) {
    const XQHRuntimeClass* kind = object.getClass();
    counter = true;
    if (kind == NwSource::Class())
        return german ? ".statAnzahlAus" : ".statNumOut";
    if (kind == Drain::Class() || kind == Place::Class())
        return german ? ".statAnzahlEin" : ".statNumIn";
    if (kind == NwLockoutZone::Class())
        return german ? ".statAngehaltenAnzahl" : ".statStoppedCount";
    counter = false;
    if (kind == EventCtl::Class())
        return german ? ".Zeit" : ".SimTime";
    if (kind == NwData::Class())
        return "";
    // The classes above must match exactly, whereas here a node qualifies through its carrier, and
    // classes derived from MatCarrier count too.
    const auto* node = dynamic_cast<const Node*>(&object);
    if (node && node->getCarrier() && node->getCarrier()->isKindOf(MatCarrier::Class())) {
        counter = true;
        return german ? ".AnzahlBEs" : ".numMU";
    }
    return nullptr;
}

// The object a drop stands for: a frame stands for the first object it holds.
const NwObj* droppedObject(const std::vector<NwObj*>& dropped) {
    if (dropped.size() != 1)
        return nullptr;
    const NwObj* object = dropped.front();
    // Just the first child is looked at, and it is not unpacked further if it is a frame itself;
    // an empty frame stands for nothing.
    if (const auto* frame = dynamic_cast<const Network*>(object))
        return frame->childCount() == 0 ? nullptr : frame->childAt(0);
    return object;
}

} // namespace

// Measuring and drawing both take their text from here, so the measured box belongs to the text
// that is drawn.
std::u16string NwDigitDpy::textShown() const {
    std::u16string text = BaseDLL::toUnicodeString(displayText().c_str());
    if (text.size() > shownCharacters)
        text.resize(shownCharacters);
    return text;
}

std::optional<NwObj::Rect> NwDigitDpy::getIconRect(bool scaled) const {
    if (!hasDisplayFlag(showing))
        return NwDisplay::getIconRect(scaled);
    const std::array<float, 4>& m = icons().matrix();
    std::int32_t width = 0;
    std::int32_t height = 0;
    if (mode_ == digital) {
        // The size of the last drawing is preferred, because that is the area covered on screen.
        // Zero means nothing is remembered, and the current text is measured instead.
        if (lastTextSize_[0] != 0) {
            width = lastTextSize_[0];
            height = lastTextSize_[1];
        } else {
            const DeviceContext::Size size = DisplayStyle::measure(font_, textShown());
            width = size.width;
            height = size.height;
        }
    } else if (mode_ == bar) {
        // The extent of the 20 x 80 box after the matrix, plus one pixel for the closing edge: 21
        // x 81 when unturned, 81 x 21 after a quarter turn.
        width =
            static_cast<std::int32_t>(std::abs(m[1] * gaugeLength) + std::abs(m[0] * barWidth) + 1);
        height =
            static_cast<std::int32_t>(std::abs(m[3] * gaugeLength) + std::abs(m[2] * barWidth) + 1);
    } else {
        // Uses the second column alone for both sides, matching squared(), which gives the first
        // column that length. Unturned this is 81 x 81; turned by 45 degrees it grows to 114 x
        // 114.
        width = height = static_cast<std::int32_t>(std::abs(m[3] * gaugeLength) +
                                                   std::abs(m[1] * gaugeLength) + 1);
    }
    return Rect{positionX(), positionY(), positionX() + width, positionY() + height};
}

NwObj* NwDigitDpy::hitTest(std::int32_t x, std::int32_t y) {
    if (!hasDisplayFlag(showing))
        return NwDisplay::hitTest(x, y);
    const std::optional<Rect> rect = getIconRect(true);
    // All four edges count as hits, and so does the whole box around a pie, not just its circle.
    // The caption lies outside the box and does not react.
    return rect && x >= rect->left && x <= rect->right && y >= rect->top && y <= rect->bottom
               ? this
               : nullptr;
}

// Works from the current mode, position and remembered text size, so it has to run before any of
// these change; afterwards the old area could no longer be found.
void NwDigitDpy::erase() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    if (mode_ == digital) {
        if (lastTextSize_[0] != 0)
            frame->addToUpdateRect(Rect{positionX(), positionY(), positionX() + lastTextSize_[0],
                                        positionY() + lastTextSize_[1]},
                                   1);
        // Forgotten only after the old area was reported. The next getIconRect then measures the
        // new text instead of returning the old box.
        lastTextSize_[0] = lastTextSize_[1] = 0;
        return;
    }
    // The box of a bar or pie does not depend on the value, so repainting it also removes the old
    // picture.
    redraw();
}

void NwDigitDpy::redraw() {
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !frame->windowRecord())
        return;
    const std::optional<Rect> rect = getIconRect(true);
    if (!rect)
        return;
    Rect area = *rect;
    if (hasDisplayFlag(showing) && mode_ != digital && comment_) {
        const DeviceContext::Size size =
            DisplayStyle::measure(font_, BaseDLL::toUnicodeString(comment_->c_str()));
        // The caption lies below the box that getIconRect returns, so its height and gap are added
        // here; otherwise an old caption would stay on screen.
        area.bottom += size.height + commentGap;
        const std::int32_t width = area.right - area.left;
        if (size.width > width) {
            // The caption is centred, so a wide one sticks out on both sides. For a gauge from 100
            // to 121 and a caption 60 wide, the area becomes 80 to 142, which covers the text
            // drawn from 80 to 140.
            area.left -= (size.width - width) / 2 + 1;
            area.right = area.left + size.width + 2;
        }
    }
    frame->addToUpdateRect(area, 0);
}

void NwDigitDpy::updateDisplay(const DrawRecord& record) {
    if (!hasDisplayFlag(showing)) {
        NwDisplay::updateDisplay(record);
        return;
    }
    if (!record.dc)
        return;
    // Sampling starts with the first drawing while the flag is clear. The flag is set even if the
    // conditions below fail, so later drawings do not try again until it has been cleared.
    if (!hasDisplayFlag(samplingPending)) {
        flags_ |= samplingPending;
        EventCtl* controller = getEventCtl();
        if (hasDisplayFlag(sampler) && smpPeriod_ > 0 && controller &&
            controller->isInitialized() &&
            !controller->eventList().findEvent(this, refreshEventType))
            scheduleRefresh(0, this);
    }
    if (mode_ == digital)
        drawDigital(record, positionX(), positionY());
    else
        drawGauge(record, positionX(), positionY());
}

void NwDigitDpy::drawDigital(const DrawRecord& record, std::int32_t x, std::int32_t y) {
    DeviceContext& dc = *record.dc;
    const std::u16string text = textShown();
    // The font is selected before the extent is taken, since the extent depends on it.
    DisplayStyle::selectFont(dc, font_);
    const DeviceContext::Size size = dc.textExtent(text);
    if (!meets(record.clip, Rect{x, y, x + size.width, y + size.height}))
        return;
    // Remembered only when the text is really drawn, past the clip test; erase and getIconRect
    // rely on it as the area on screen.
    lastTextSize_[0] = static_cast<std::int16_t>(size.width);
    lastTextSize_[1] = static_cast<std::int16_t>(size.height);
    const std::uint32_t background = record.frame ? record.frame->bgColor() : white;
    // A selected display is drawn opaque in the frame's title colour, even when it is set to
    // transparent.
    if (NwObj::hasFlag(flagSelected)) {
        dc.setTextColor(white);
        dc.setBackgroundColor(record.frame ? record.frame->getTitleColor() : black);
        dc.setBackgroundTransparent(false);
    } else {
        dc.setTextColor(color_);
        dc.setBackgroundColor(background);
        dc.setBackgroundTransparent(hasDisplayFlag(transparent));
    }
    dc.text({x, y}, text);
}

void NwDigitDpy::drawGauge(const DrawRecord& record, std::int32_t x, std::int32_t y) {
    DeviceContext& dc = *record.dc;
    const std::optional<Rect> rect = getIconRect(true);
    if (!rect)
        return;
    const bool isPie = mode_ == pie;
    const std::array<float, 4> matrix = isPie ? squared(icons().matrix()) : icons().matrix();
    const double width = isPie ? gaugeLength : barWidth;
    const Placement p = placeBox(matrix, width, gaugeLength, x, y);
    // Clears the previous level or slice before the new one is drawn, so this must come first. A
    // transparent display leaves the background as it is.
    if (!hasDisplayFlag(transparent))
        dc.fillRect(rect->left, rect->top, rect->right, rect->bottom,
                    record.frame ? record.frame->bgColor() : white);
    dc.setPen(0, 1, color_);
    dc.setBrush(color_);
    if (!isPie) {
        // The filled part reaches from the level down to 78. At half the range h is 40, so it
        // covers 40 to 78, inset two units from the outline.
        const std::int32_t h = heightOf(fractionOf(currentVal_));
        const DeviceContext::Point level[] = {p.at(2, h), p.at(18, h), p.at(18, 78), p.at(2, 78)};
        dc.polygon(level);
    }
    const DeviceContext::Point outline[] = {p.at(0, 0), p.at(width, 0), p.at(width, gaugeLength),
                                            p.at(0, gaugeLength), p.at(0, 0)};
    dc.polyline(outline);
    if (!isPie) {
        // The mark of the smallest value lies inside the filled part, so it needs a contrasting
        // colour: a fill of mean brightness above 127 gets black, a darker one white. The mark of
        // the largest value lies at or above the level and can use the display's own colour.
        const std::uint32_t mean =
            ((color_ & 0xFF) + ((color_ >> 8) & 0xFF) + ((color_ >> 16) & 0xFF)) / 3;
        if (!hasDisplayFlag(minUndefined)) {
            const std::int32_t h = heightOf(fractionOf(currentMin_));
            dc.setPen(0, 1, mean > 127 ? black : white);
            dc.line(p.at(1, h), p.at(20, h));
        }
        if (!hasDisplayFlag(maxUndefined)) {
            const std::int32_t h = heightOf(fractionOf(currentMax_));
            dc.setPen(0, 1, color_);
            dc.line(p.at(1, h), p.at(20, h));
        }
    } else {
        const double sweep = fractionOf(currentVal_) * 360;
        const double radius = std::hypot(matrix[1], matrix[3]) * 40 + 0.5;
        const DeviceContext::Point centre{(rect->left + rect->right) / 2,
                                          (rect->top + rect->bottom) / 2};
        const bool mirrors = matrix[0] * matrix[3] - matrix[1] * matrix[2] < 0;
        const double turn = std::atan2(matrix[2], matrix[0]) * 180 / std::numbers::pi;
        // Unmirrored, the slice begins at three o'clock and grows counterclockwise; a quarter of
        // the range gives a sweep of 90 and ends at twelve. The turn is subtracted because the
        // matrix turns clockwise on a screen whose y grows downward.
        const double start = (mirrors ? 180 - sweep : 0) - turn;
        const auto r = static_cast<std::int32_t>(radius);
        auto onCircle = [&](double degrees) {
            const double angle = degrees * std::numbers::pi / 180;
            // y is subtracted so that growing angles run counterclockwise on the screen.
            return DeviceContext::Point{
                centre.x + static_cast<std::int32_t>(std::lround(radius * std::cos(angle))),
                centre.y - static_cast<std::int32_t>(std::lround(radius * std::sin(angle)))};
        };
        // For a full circle the arc's start and end would coincide, so an ellipse is drawn
        // instead. A sweep of zero draws no slice, just the outline.
        if (sweep >= 360) {
            dc.ellipse(centre.x - r, centre.y - r, centre.x + r, centre.y + r);
        } else if (sweep > 0) {
            const DeviceContext::PathElement slice[] = {
                {DeviceContext::PathElement::moveTo, centre, {}, 0, true},
                {DeviceContext::PathElement::lineTo, onCircle(start), {}, 0, true},
                {DeviceContext::PathElement::arcTo, onCircle(start + sweep), centre, r, false},
                {DeviceContext::PathElement::lineTo, centre, {}, 0, true},
            };
            dc.path(slice, true, true);
        }
    }
    if (NwObj::hasFlag(flagSelected))
        drawSelectionMark(record, rect->left, rect->top,
                          {rect->right - rect->left, rect->bottom - rect->top});
    drawComment(record, *rect);
}

void NwDigitDpy::drawComment(const DrawRecord& record, const Rect& gauge) {
    if (!comment_ || comment_->empty())
        return;
    DeviceContext& dc = *record.dc;
    const std::u16string text = BaseDLL::toUnicodeString(comment_->c_str());
    DisplayStyle::selectFont(dc, font_);
    const DeviceContext::Size size = dc.textExtent(text);
    // Centred under the gauge; a caption wider than the gauge begins left of it, which redraw
    // allows for.
    const std::int32_t x = (gauge.left + gauge.right - size.width) / 2;
    if (NwObj::hasFlag(flagSelected)) {
        dc.setTextColor(white);
        dc.setBackgroundColor(record.frame ? record.frame->getTitleColor() : black);
        dc.setBackgroundTransparent(false);
    } else {
        dc.setTextColor(color_);
        dc.setBackgroundColor(record.frame ? record.frame->bgColor() : white);
        dc.setBackgroundTransparent(hasDisplayFlag(transparent));
    }
    dc.text({x, gauge.bottom + commentGap}, text);
}

// Drops

std::string NwDigitDpy::dropHint(const std::vector<NwObj*>& dragged) const {
    bool counter = false;
    const NwObj* object = droppedObject(dragged);
    // Applies the same tests as takeDrop, so the hint appears for exactly those objects a drop
    // would accept. The counter result is not needed here.
    if (!object || !statisticSuffix(*object, Palete::modelLanguageCode() == memberGerman, counter))
        return {};
    return loadResourceStringUtf8(displaysObjectHint);
}

bool NwDigitDpy::takeDrop(const std::vector<NwObj*>& dropped) {
    const NwObj* object = droppedObject(dropped);
    bool counter = false;
    const char* suffix =
        object ? statisticSuffix(*object, Palete::modelLanguageCode() == memberGerman, counter)
               : nullptr;
    if (!suffix)
        return false;
    // Within the same frame the bare name is enough: a source named Src gives Src.statNumOut when
    // the model language is not German. An object elsewhere is addressed by its path.
    std::string text = object->location() == location() ? std::string(object->getName())
                                                        : object->getPath().value_or("");
    text += suffix;
    // A count is observed rather than sampled. The switch must precede bindChannel, which reads
    // the sampler choice, and it becomes the display's own so that the origin does not override
    // it.
    if (counter && hasDisplayFlag(sampler)) {
        flags_ = (flags_ & ~sampler) | ownSampler;
        rescheduleSampling();
    }
    expression_ = text;
    flags_ |= ownExpression;
    bindChannel();
    // An active display is brought up to date along with its derived ones; an inactive one is
    // switched on, so a drop leaves the display active either way.
    if (hasDisplayFlag(active)) {
        recomputeShowing();
        propagateToDerivatives();
        updateVisit();
    } else {
        setActive(true);
    }
    UiApplication::beep();
    return true;
}
