// How a unit drawn by its vector graphics shows itself in a frame: the rectangle of its length
// and width with its booking point on the unit's point, where it was drawn in each frame, and
// the frame's questions of what lies under a point and what the unit covers.
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "platform/ui/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Takes the place of the border colour, for outline and arrow alike, while the unit waits and its
// settings show the state.
constexpr DeviceContext::Color waitingColor = 0x00EBF5;
// In pixels. The half arrow is a quarter of the drawn length up to this limit: a unit drawn 20
// pixels long gets 5, one drawn 60 long gets 12 instead of 15.
constexpr double longestArrowHalf = 12;
// The strokes of the arrowhead: 3 pixels back and 3 aside.
constexpr double arrowheadStroke = 4.242640686;
// Serves both for the matrix entries in isIdentity and for the determinant below which
// coversDrawnAt does not invert a placement.
constexpr double identityTolerance = 1e-6;

// The frame that shows the unit: the first one up its locations.
Network* frameOf(const NwObj& object) {
    // The walk starts at the location, so an object that is itself a frame is not its own answer.
    // A unit lying on another is found through that one's locations; null when no frame is met.
    for (NwObj* place = object.location(); place; place = place->location())
        if (auto* frame = dynamic_cast<Network*>(place))
            return frame;
    return nullptr;
}

// The factor z of the functions below: metres divided by it give pixels, pixels times it give
// metres. Without a frame the default scale stands in.
double lengthPerPixel(const Network* frame) {
    return frame ? frame->metresPerPixel() : Network::defaultScaleFactor;
}

// Places drawn narrower than this show no units of their own.
constexpr double narrowestShownPlace = 3.5;
constexpr DeviceContext::Color hatchColor = 0x000000;

// A container whose places are drawn too small to show the units on them is hatched instead:
// one way while fewer than half of its places are taken, crossed from then on. None for a
// unit that carries nothing or on one place.
std::optional<DeviceContext::Hatch> containerHatch(const MatToken& unit, double z) {
    // The cast also yields null for a null carrier, so a unit without a load and one whose load is
    // no array leave by the same test.
    const auto* load = dynamic_cast<const ArrayCarrier*>(MatCarrier::carrierOf(&unit));
    if (!load || load->unitCount() == 0)
        return std::nullopt;
    // The product is formed in double, beyond integer overflow. The test for fewer than two places
    // must come first, as it keeps a zero dimension out of the divisions. One narrow side is
    // enough for hatching: 5 m at 0.2 m per pixel over 10 places gives 2.5 pixels a place, below
    // 3.5.
    const double places = double(load->xDim()) * load->yDim();
    if (places < 2 || (unit.length() / z / load->xDim() >= narrowestShownPlace &&
                       unit.width() / z / load->yDim() >= narrowestShownPlace))
        return std::nullopt;
    // With 10 places, 4 units give 0.4 and one direction of strokes, while 5 give 0.5 and the
    // crossed hatch.
    return load->unitCount() / places < 0.5 ? DeviceContext::backwardDiagonal
                                            : DeviceContext::diagonalCross;
}

// True for a placement that neither turns, scales nor mirrors; the entries are in the order m11,
// m12, m21, m22.
bool isIdentity(const std::array<float, 4>& m) {
    return std::fabs(m[0] - 1) < identityTolerance && std::fabs(m[1]) < identityTolerance &&
           std::fabs(m[2]) < identityTolerance && std::fabs(m[3] - 1) < identityTolerance;
}

// The unit's rectangle in metres about its booking point, before the placement turns it.
struct LocalRectangle {
    double left;
    double top;
    double right;
    double bottom;
};

// The booking point is the origin, so left and top are usually negative. A unit 4 m long with a
// relative booking point of 0.25 reaches from -1 to 3.
LocalRectangle localRectangle(const MatToken& unit) {
    return {-unit.bookPntLRel() * unit.length(), -unit.bookPntWRel() * unit.width(),
            (1 - unit.bookPntLRel()) * unit.length(), (1 - unit.bookPntWRel()) * unit.width()};
}

// A point of the rectangle's axes (metres) placed in the frame (pixels), rounded half away
// from zero.
DeviceContext::Point placed(const MatToken::AnimationPosition& position, double z, double x,
                            double y) {
    // The first matrix column carries the length axis and the second the width axis. Just the
    // offset is rounded, then added to the whole pixel of the booking point: 1.25 m at 0.5 m per
    // pixel is 2.5 and becomes 3, and -1.25 m becomes -3.
    const auto [m11, m12, m21, m22] = position.placement;
    return {position.x + std::int32_t(std::lround((m11 * x + m12 * y) / z)),
            position.y + std::int32_t(std::lround((m21 * x + m22 * y) / z))};
}

// The four corners, each side moved inwards by the pixels.
std::array<DeviceContext::Point, 4> corners(const MatToken& unit,
                                            const MatToken::AnimationPosition& position, double z,
                                            double insetPixels) {
    // The column lengths are the scales of the two axes. Dividing by them makes the inset come out
    // in screen pixels whatever the scale: 3 pixels at z 0.1 and scale 2 are 0.15 m here, which
    // the placement brings back to 3. A column of zero length gets no inset, which avoids the
    // division.
    const auto [m11, m12, m21, m22] = position.placement;
    const double columnX = std::hypot(m11, m21);
    const double columnY = std::hypot(m12, m22);
    const double insetX = columnX > 0 ? insetPixels * z / columnX : 0;
    const double insetY = columnY > 0 ? insetPixels * z / columnY : 0;
    const LocalRectangle r = localRectangle(unit);
    const double left = r.left + insetX;
    // An inset larger than half the side would swap the edges, so the side collapses to nothing
    // instead: from 0 to 1 m with 0.6 m inset, both edges end at 0.6.
    const double right = std::max(left, r.right - insetX);
    const double top = r.top + insetY;
    const double bottom = std::max(top, r.bottom - insetY);
    // In order around the rectangle, as the polygon calls need them.
    return {placed(position, z, left, top), placed(position, z, right, top),
            placed(position, z, right, bottom), placed(position, z, left, bottom)};
}

} // namespace

// A relative turn adds to the present angle, or with mirror subtracts the present angle from the
// given one and toggles the mirrored state. From 0.5, a relative turn by 1.0 leads to 1.5, or with
// mirror to 0.5. The load follows after the unit itself.
void MatToken::setIconAngle(double angle, bool mirror, bool relative) {
    turnIcon(relative ? (mirror ? angle - this->angle() : angle + this->angle()) : angle,
             relative ? mirror != hasFlag(mirrored) : mirror);
    if (const MatCarrier* load = MatCarrier::carrierOf(this)) {
        // One reference keeps the visit's function free of a heap copy.
        const struct {
            double angle;
            bool mirror;
            bool relative;
        } turn{angle, mirror, relative};
        // The request is passed on as it came, not as resolved for this unit: a relative turn thus
        // starts from the angle of the carried unit, and its own load is turned by the same
        // recursion.
        load->visitHeldUnits([&turn](MatToken& carried) {
            carried.setIconAngle(turn.angle, turn.mirror, turn.relative);
        });
    }
}

// The present angle and mirroring are read back from the icon matrix, and its scales are kept, so
// repeated turns do not change the size.
void MatToken::turnIcon(double target, bool targetMirrored) {
    const auto [m11, m12, m21, m22] = icons().matrix();
    // A negative determinant means mirrored. Mirroring negates the first column, so both of its
    // entries are negated again before the angle is taken from them.
    const bool isMirrored = double(m11) * m22 - double(m12) * m21 < 0;
    const double current = isMirrored ? std::atan2(-m21, -m11) : std::atan2(m21, m11);
    // The remainder makes angles a full turn apart count as equal, so turning from 0 to 2 pi
    // leaves the placement untouched.
    if (std::fabs(std::remainder(target - current, 2 * std::numbers::pi)) < tolerance &&
        targetMirrored == isMirrored)
        return;
    const double scaleX = std::hypot(m11, m21);
    const double scaleY = std::hypot(m12, m22);
    const double cosine = std::cos(target);
    const double sine = std::sin(target);
    std::array<float, 4> placement{float(cosine * scaleX), float(-sine * scaleY),
                                   float(sine * scaleX), float(cosine * scaleY)};
    // Mirroring flips the length axis after the rotation. A quarter turn at scale 1 is 0, -1, 1, 0
    // and becomes 0, -1, -1, 0, whose determinant of -1 is what the test above recognises next
    // time.
    if (targetMirrored) {
        placement[0] = -placement[0];
        placement[2] = -placement[2];
    }
    setIconPlacement(placement);
}

// Null when the unit has no position kept for the frame. The pointer leads into the vector, so it
// holds only until a position is added or removed. The newest entries are searched first.
const MatToken::AnimationPosition* MatToken::animationPositionIn(const Network* frame) const {
    const std::vector<AnimationPosition>* positions = animationPositionsIfAny();
    if (!positions)
        return nullptr;
    for (auto entry = positions->rbegin(); entry != positions->rend(); ++entry)
        if (entry->frame.linksTo(frame))
            return &*entry;
    return nullptr;
}

// The position is stored before the drawing in both branches, because the carried units are placed
// relative to it. They are drawn last and so lie on top of the unit. A frame named in the record
// goes before the one found through the locations.
void MatToken::updateDisplay(const DrawRecord& record) {
    Network* frame = record.unitFrame ? record.unitFrame : frameOf(*this);
    if (!vectorGraphics_) {
        if (!frame || !record.dc) {
            Node::updateDisplay(record);
            return;
        }
        const AnimationPosition& position = storeAnimationPosition(*frame, record);
        Node::updateDisplay(record);
        drawCarriedUnits(record, position);
        return;
    }
    const NwObj* place = location();
    // The suppressing flag is set by applyKeptAnimationPositions while it erases; without this
    // test the repaint it triggers would draw the unit straight back.
    if (!record.dc || (flags_ & displaySuppressed) || !place ||
        place->isKindOf(NwObjFolder::Class()))
        return;
    if (frame) {
        const AnimationPosition& position = storeAnimationPosition(*frame, record);
        drawVectorGraphics(record, position);
        drawCarriedUnits(record, position);
    }
}

void MatToken::drawCarriedUnits(const DrawRecord& record, const AnimationPosition& position) {
    const MatCarrier* load = MatCarrier::carrierOf(this);
    if (!load || load->unitCount() == 0 || !Palete::unitAnimation())
        return;
    // The copy keeps the device context, clip and frame of the carrier's drawing; only the point
    // changes from unit to unit. storeAnimationPosition of the carried unit then takes that point
    // instead of the unit's own position.
    DrawRecord carried = record;
    const auto drawAt = [&carried](MatToken& unit, DeviceContext::Point at) {
        carried.unitX = at.x;
        carried.unitY = at.y;
        unit.updateDisplay(carried);
    };
    if (vectorGraphics_) {
        // In the middle of its place of the grid; none while the places are hatched.
        const auto* grid = dynamic_cast<const ArrayCarrier*>(load);
        const double z = lengthPerPixel(position.frame.frame());
        // A load that is no grid is tried as a line.
        if (!grid) {
            drawUnitsAlongLine(*load, position, carried);
            return;
        }
        // Both dimensions must be above zero before the divisions and the remainder below.
        if (grid->xDim() == 0 || grid->yDim() == 0 || containerHatch(*this, z))
            return;
        const LocalRectangle r = localRectangle(*this);
        const double placeLength = measures_->length / grid->xDim();
        const double placeWidth = measures_->width / grid->yDim();
        // Places are numbered along the length first. With 4 places in x, place 6 is column 2 of
        // row 1; on a unit 8 m long its centre lies 5 m from the left edge. Empty places are
        // skipped.
        for (std::uint32_t i = 0; i < grid->xDim() * grid->yDim(); ++i)
            if (MatToken* unit = grid->unitOnPlace(i))
                drawAt(*unit, placed(position, z, r.left + placeLength * (i % grid->xDim() + 0.5),
                                     r.top + placeWidth * (i / grid->xDim() + 0.5)));
        return;
    }
    // On the animation points of the icon where it was drawn, and along its lines as far as the
    // units have come along the line's place.
    if (!icons().hasCurrent())
        return;
    const IconTable::Icon& icon = icons().currentIcon();
    // The pixel of the picture's top left corner; the structure points, once placed, are counted
    // from it and not from the reference point.
    const TolvaneImage::Point corner =
        icon.topLeftFromReference(TolvaneImage::Point{position.x, position.y}, position.placement);
    const auto drawOn = [&](MatToken& unit, const AniObject& structure, double progress) {
        const AniObject::PointF at =
            icon.placePoint(structure.pointAtFraction(progress), position.placement);
        drawAt(unit, {corner.x + std::int32_t(std::lround(at.x)),
                      corner.y + std::int32_t(std::lround(at.y))});
    };
    // From the last structure to the first, so where units overlap, those of the lower index are
    // drawn later and lie on top.
    for (std::size_t i = icon.structures.size(); i-- > 0;) {
        const AniObject& structure = icon.structures[i];
        // Several points make a line, whose units come from the place along it. A line without a
        // place draws nothing and does not fall through to the single point case.
        if (structure.points().size() > 1) {
            if (const ProdElement* place = placeAlong(std::int32_t(i)))
                for (int k = place->unitCount(); k-- > 0;)
                    if (MatToken* unit = place->unitAt(k))
                        drawOn(*unit, structure, place->animationPosition(*unit));
            continue;
        }
        // A structure of one point holds a single unit, drawn at fraction 0. One without points is
        // left out, as it has nowhere to draw.
        if (MatToken* unit = load->unitShownAt(std::int32_t(i));
            unit && !structure.points().empty())
            drawOn(*unit, structure, 0);
    }
}

// Needs vectorGraphics_ to be set, as the direction is read from it; drawCarriedUnits calls it in
// that branch alone. The record passed in is overwritten for each unit.
void MatToken::drawUnitsAlongLine(const MatCarrier& load, const AnimationPosition& position,
                                  DrawRecord& carried) {
    // A load whose element is missing or is no line draws none of its units here.
    const auto* line = dynamic_cast<const PE_Line*>(load.getElement());
    if (!line)
        return;
    // As far along the length, or across the width, as the unit has come along the line,
    // in the middle of the other side.
    const struct {
        const PE_Line& line;
        const AnimationPosition& position;
        DrawRecord& record;
        LocalRectangle r;
        double z;
        bool crosswise;
    } along{*line,
            position,
            carried,
            localRectangle(*this),
            lengthPerPixel(position.frame.frame()),
            vectorGraphics_->anilineDirection == 2};
    load.visitHeldUnits([&along](MatToken& unit) {
        // The progress is a fraction of the side: 0.25 on a length from -4 to 4 m gives -2.
        const double progress = along.line.unitProgress(unit);
        const LocalRectangle& r = along.r;
        const DeviceContext::Point at =
            along.crosswise
                ? placed(along.position, along.z, (r.left + r.right) / 2,
                         r.top + progress * (r.bottom - r.top))
                : placed(along.position, along.z, r.left + progress * (r.right - r.left),
                         (r.top + r.bottom) / 2);
        along.record.unitX = at.x;
        along.record.unitY = at.y;
        unit.updateDisplay(along.record);
    });
}

// Keeps one entry per frame: a later drawing in the same frame overwrites it, the first one there
// appends it. Appending can move the entries, so a reference returned earlier for this unit must
// not be used afterwards.
MatToken::AnimationPosition& MatToken::storeAnimationPosition(Network& frame,
                                                              const DrawRecord& record) {
    std::unique_ptr<std::vector<AnimationPosition>>& stored = extras().animationPositions;
    if (!stored)
        stored = std::make_unique<std::vector<AnimationPosition>>();
    std::vector<AnimationPosition>& positions = *stored;
    auto entry = std::find_if(positions.rbegin(), positions.rend(),
                              [&](const AnimationPosition& e) { return e.frame.linksTo(&frame); });
    AnimationPosition* position = nullptr;
    if (entry != positions.rend()) {
        position = &*entry;
    } else {
        position = &positions.emplace_back();
        position->frame = FrameLink(frame);
    }
    // A negative x in the record means that it names no point, and the unit's own position is used
    // for both coordinates.
    const bool placedByRecord = record.unitX >= 0;
    position->x = std::int16_t(placedByRecord ? record.unitX : positionX());
    position->y = std::int16_t(placedByRecord ? record.unitY : positionY());
    // Kept as it was at this drawing, so that erasing and hit testing still find the old area
    // after the icon has been turned.
    position->placement = icons().matrix();
    return *position;
}

// Has the areas where the unit was drawn repainted, in one frame or, with a null frame, in
// whichever it was drawn. With drop the positions are forgotten too. When units are not animated,
// the kept positions go at once, whatever the arguments say.
void MatToken::applyKeptAnimationPositions(const Network* frame, bool drop) {
    if (!Palete::unitAnimation()) {
        if (extras_) {
            extras_->animationPositions.reset();
            dropEmptyExtras();
        }
        return;
    }
    if (std::vector<AnimationPosition>* stored = animationPositionsIfAny()) {
        std::vector<AnimationPosition>& positions = *stored;
        // Must stay set for the whole loop, since eraseAt can make the frame draw at once.
        flags_ |= displaySuppressed;
        // Backwards, so that removing an entry does not shift those still to be visited.
        for (std::size_t i = positions.size(); i-- > 0;) {
            const AnimationPosition& position = positions[i];
            // Null when the frame no longer exists. There is nothing to repaint then, and the
            // entry is removed even without drop.
            Network* shownIn = position.frame.frame();
            if (shownIn && frame && shownIn != frame)
                continue;
            if (shownIn)
                eraseAt(*shownIn, position);
            if (drop || !shownIn)
                positions.erase(positions.begin() + std::ptrdiff_t(i));
        }
        flags_ &= ~displaySuppressed;
        // An empty vector is given back together with extras that hold nothing else. The reference
        // to the positions is dead from here on.
        if (positions.empty()) {
            extras_->animationPositions.reset();
            dropEmptyExtras();
        }
    }
    // The units it carries were drawn with it; most units carry none and hold no station.
    if (const MatCarrier* load = getCarrier() ? MatCarrier::carrierOf(this) : nullptr;
        load && load->unitCount() > 0) {
        const struct {
            const Network* frame;
            bool drop;
        } request{frame, drop};
        // Goes through the public step of the carried unit, which in turn reaches what that unit
        // carries.
        load->visitHeldUnits([&request](MatToken& carried) {
            carried.applyAnimationPositions(request.frame, request.drop);
        });
    }
}

// Erasing works from the kept positions and drops them in whichever frame they lie. Drawing only
// marks the unit's area at its present location for repaint, and does nothing where that location
// is no icon.
void MatToken::redraw(Redraw mode) {
    if (!Palete::unitAnimation())
        return;
    if (mode == Redraw::erase) {
        applyAnimationPositions(nullptr, true);
        return;
    }
    if (NwObj* where = location(); where && where->isKindOf(NwIcon::Class()))
        static_cast<const NwIcon*>(where)->invalidateUnitArea(*this);
}

// The area to repaint, with right and bottom one past the last pixel. It is larger than the bounds
// used for hit testing.
NwObj::Rect MatToken::areaDrawnAt(const AnimationPosition& position) const {
    if (vectorGraphics_) {
        const Rect r = vectorGraphicsBounds(position);
        // A pixel more than the border on each side.
        const std::int32_t margin = std::max(vectorGraphics_->borderWidth + 1, 2);
        return {r.left - margin, r.top - margin, r.right + margin + 1, r.bottom + margin + 1};
    }
    // Without a current icon nothing was drawn, and the empty rectangle adds no area.
    if (!icons().hasCurrent())
        return {0, 0, 0, 0};
    const IconTable::Icon& icon = icons().currentIcon();
    const DeviceContext::Size size = icon.drawnSize(position.placement);
    const TolvaneImage::Point corner =
        icon.topLeftFromReference(TolvaneImage::Point{position.x, position.y}, position.placement);
    // A pixel more on each side for what rounds beyond the picture.
    return {corner.x - 1, corner.y - 1, corner.x + size.width + 1, corner.y + size.height + 1};
}

// Paints nothing over the unit itself: it adds the area to the frame's update rectangle and lets a
// visible frame redraw what belongs there. The rectangle is handed over as corner and size.
void MatToken::eraseAt(Network& frame, const AnimationPosition& position) const {
    const Rect area = areaDrawnAt(position);
    frame.addToUpdateRect(std::int16_t(area.left), std::int16_t(area.top),
                          std::int16_t(area.right - area.left),
                          std::int16_t(area.bottom - area.top));
    // Outside a painting a section only asks its parent's window for the repaint.
    if (frame.visibility() != 0)
        frame.updateDisplay(DrawRecord{});
}

// The upright box around the four corners, the edges included. For a turned unit it is larger than
// the unit, so coversDrawnAt tests more closely after it.
NwObj::Rect MatToken::vectorGraphicsBounds(const AnimationPosition& position) const {
    const auto points = corners(*this, position, lengthPerPixel(position.frame.frame()), 0);
    Rect bounds{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const DeviceContext::Point& point : points) {
        bounds.left = std::min(bounds.left, point.x);
        bounds.top = std::min(bounds.top, point.y);
        bounds.right = std::max(bounds.right, point.x);
        bounds.bottom = std::max(bounds.bottom, point.y);
    }
    return bounds;
}

void MatToken::drawVectorGraphics(const DrawRecord& record, const AnimationPosition& position) {
    if (!vectorGraphics_) {
        Node::updateDisplay(record);
        return;
    }
    const Rect bounds = vectorGraphicsBounds(position);
    const DrawRecord::Clip& clip = record.clip;
    // A clip with neither width nor height means no clip. Otherwise the far clip edge is
    // exclusive: with x 100 and width 50, a unit ending at 99 or starting at 150 is skipped.
    if ((clip.width || clip.height) &&
        (bounds.right < clip.x || bounds.left >= clip.x + clip.width || bounds.bottom < clip.y ||
         bounds.top >= clip.y + clip.height))
        return;
    const MatTokenVectorGraphics& settings = *vectorGraphics_;
    const double z = lengthPerPixel(position.frame.frame());
    DeviceContext& dc = *record.dc;
    const auto outline = corners(*this, position, z, 0);
    // The outline of the filling takes the fill colour, so no other colour shows where the
    // settings ask for no border.
    dc.setPen(DeviceContext::solid, 0, settings.fillColor);
    if (const std::optional<DeviceContext::Hatch> hatch = containerHatch(*this, z)) {
        // An opaque background fills the gaps between the hatch strokes with the unit's colour.
        dc.setBackgroundTransparent(false);
        dc.setBackgroundColor(settings.fillColor);
        dc.setHatchBrush(*hatch, hatchColor);
    } else {
        dc.setBrush(settings.fillColor);
    }
    dc.polygon(outline);
    const std::uint32_t borderColor =
        settings.showState && hasFlag(waiting) ? waitingColor : settings.borderColor;
    // A negative width means no border, while 0 still draws one.
    if (settings.borderWidth >= 0) {
        const int width = settings.borderWidth;
        // Moves the outline inwards by about half the pen, so that a wide border does not spread
        // over the neighbours: widths 2 and 3 move by 1 pixel, 4 and 5 by 2, below 2 none.
        const double inset = width >= 2 ? std::floor((width - 1) / 2.0 + 0.5) : 0;
        dc.setPen(DeviceContext::solid, width, borderColor);
        // Without a brush the second polygon leaves the filling or hatch in place.
        dc.setNoBrush();
        dc.polygon(corners(*this, position, z, inset));
    }
    if (settings.directionArrow) {
        // Along the length through the centre, its head at the front.
        const LocalRectangle r = localRectangle(*this);
        const double centreX = (r.left + r.right) / 2;
        const double centreY = (r.top + r.bottom) / 2;
        // The limit is compared in pixels and the result turned back into metres, because placed
        // expects metres.
        const double half = std::min(longestArrowHalf, measures_->length / z / 4) * z;
        // The diagonal stroke split over both axes: 4.24 divided by the root of 2 is 3 pixels.
        // Being laid out in the unit's axes, the head turns with it.
        const double stroke = arrowheadStroke / std::sqrt(2.0) * z;
        const double headX = centreX + half;
        dc.setPen(DeviceContext::solid, 0, borderColor);
        dc.line(placed(position, z, centreX - half, centreY), placed(position, z, headX, centreY));
        dc.line(placed(position, z, headX, centreY),
                placed(position, z, headX - stroke, centreY - stroke));
        dc.line(placed(position, z, headX, centreY),
                placed(position, z, headX - stroke, centreY + stroke));
    }
    // A unit shrunk to a pixel in either direction gets no texts.
    if (bounds.right - bounds.left > 1 && bounds.bottom - bounds.top > 1)
        drawTexts(record, bounds.left, bounds.bottom + 1, false);
}

// The carried units are asked first, since they are drawn over their carrier.
NwObj* MatToken::hitTest(std::int32_t x, std::int32_t y) {
    if (MatToken* carried = carriedUnitAt(x, y))
        return carried;
    if (!vectorGraphics_)
        return Node::hitTest(x, y);
    return coversDrawnAt({x, y}, x, y) ? this : nullptr;
}

// The innermost unit under the point wins. Positions are looked up in the carrier's frame, so a
// carried unit not drawn there is passed over along with its load.
MatToken* MatToken::carriedUnitAt(std::int32_t x, std::int32_t y) const {
    const MatCarrier* load = MatCarrier::carrierOf(this);
    if (!load || load->unitCount() == 0 || !Palete::unitAnimation())
        return nullptr;
    const Network* frame = frameOf(*this);
    MatToken* hit = nullptr;
    load->visitHeldUnits([&](MatToken& carried) {
        // The visit runs on after a hit; the null position then makes the remaining calls return,
        // so the first hit stands.
        const AnimationPosition* position = hit ? nullptr : carried.animationPositionIn(frame);
        if (!position)
            return;
        if (MatToken* inner = carried.carriedUnitAt(x, y))
            hit = inner;
        else if (carried.coversDrawnAt({position->x, position->y}, x, y))
            hit = &carried;
    });
    return hit;
}

// The reference point matters only for a unit drawn by its icon; with vector graphics the position
// kept for the frame is used.
bool MatToken::coversDrawnAt(TolvaneImage::Point reference, std::int32_t x, std::int32_t y) const {
    if (!vectorGraphics_)
        return Node::coversDrawnAt(reference, x, y);
    // Where the unit was drawn counts, not where it would be drawn now.
    const AnimationPosition* position = animationPositionIn(frameOf(*this));
    if (!position)
        return false;
    const Rect bounds = vectorGraphicsBounds(*position);
    if (x < bounds.left || x > bounds.right || y < bounds.top || y > bounds.bottom)
        return false;
    // Without turning or scaling the box is the rectangle itself, and the box test has already
    // decided.
    if (isIdentity(position->placement))
        return true;
    // Turned back into the rectangle's axes.
    const auto [m11, m12, m21, m22] = position->placement;
    // A placement squeezed flat has no inverse, so such a unit covers no point.
    const double determinant = double(m11) * m22 - double(m12) * m21;
    if (std::fabs(determinant) < identityTolerance)
        return false;
    const double z = lengthPerPixel(position->frame.frame());
    const double dx = (x - position->x) * z;
    const double dy = (y - position->y) * z;
    // The inverse of the placement applied to the offset in metres from the booking point. For a
    // quarter turn of 0, -1, 1, 0, a point 2 m straight below gives localX 2 and localY 0, so it
    // lies along the length.
    const double localX = (m22 * dx - m12 * dy) / determinant;
    const double localY = (m11 * dy - m21 * dx) / determinant;
    const LocalRectangle r = localRectangle(*this);
    return localX >= r.left && localX <= r.right && localY >= r.top && localY <= r.bottom;
}

// With vector graphics the place where the unit was last drawn in its frame goes first. If there
// is none, a temporary position is built from its present point and placement and not stored, so
// asking does not make the unit count as drawn.
std::optional<NwObj::Rect> MatToken::getIconRect(bool scaled) const {
    if (!vectorGraphics_)
        return Node::getIconRect(scaled);
    Network* frame = frameOf(*this);
    if (const AnimationPosition* position = animationPositionIn(frame))
        return vectorGraphicsBounds(*position);
    AnimationPosition own;
    if (frame)
        own.frame = FrameLink(*frame);
    own.x = std::int16_t(positionX());
    own.y = std::int16_t(positionY());
    own.placement = icons().matrix();
    return vectorGraphicsBounds(own);
}
// With vector graphics the code is not used: the state shows in the border colour, which
// drawVectorGraphics picks anew, so a repaint is enough. Other units change their icon if they
// have state icons, and are otherwise redrawn when icons are animated.
void MatToken::showStateIcon(int code) {
    if (vectorGraphics_) {
        // With icons animated the station draws the unit again where it now lies.
        if (Palete::iconAnimation())
            redrawWhereItLies();
        else
            applyAnimationPositions(nullptr, false);
        return;
    }
    if (!showsStatusWithIcons())
        return;
    if (icons().stateIconMask() != 0)
        setIcon(code);
    else if (Palete::iconAnimation())
        redrawWhereItLies();
}

// Erasing comes first, as it needs the positions kept from the old place and drops them. The
// second call then asks for the unit at its present location.
void MatToken::redrawWhereItLies() {
    redraw(Redraw::erase);
    redraw(Redraw::draw);
}
