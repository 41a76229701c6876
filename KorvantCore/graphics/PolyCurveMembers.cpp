// The attributes of a poly-curve that methods and attribute lists reach through its node.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/graphics/NwArcGraphic.h"
#include "KorvantCore/graphics/NwLineGraphic.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/graphics/PolycurveTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>

namespace PolyCurveMember {
// The ids tie the rows below to the branches of accessCurveMember. Several names may share one id,
// such as the English and German spellings, so a new name for an existing member needs a row only.
enum Id : std::int32_t {
    color = 1,
    curveWidth = 2,
    penColor = 3,
    penWidth = 4,
    segmentsTable = 5,
    midLine = 6,
    rotateMovables = 7,
    transferLength = 8,
    animationDivider = 9,
    transparent = 10,
    objectAngle = 11,
    objectMirrored = 12,
    baseHeight = 13,
    mirrorVertically = 14,
    mirrorHorizontally = 15,
    rotate = 16,
    getCurveSegments = 17,
    setCurveSegments = 18,
    cornerPoints = 19,
    drawLineSegment = 20,
    coordinatesOfPosition = 21,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(color, "Color", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(color, "Farbe", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(curveWidth, "CurveWidth", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(curveWidth, "KurvenBreite", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(penColor, "PenColor", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(penColor, "Stiftfarbe", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(penWidth, "PenWidth", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(penWidth, "Stiftbreite", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(segmentsTable, "SegmentsTable", english, dtTable).writable().expert().in(categoryUserInterface),
    member(segmentsTable, "SegmenteTabelle", german, dtTable).writable().expert().in(categoryUserInterface),
    member(midLine, "MidLine", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(midLine, "MittelLinie", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(rotateMovables, "RotateMovables", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(rotateMovables, "BEsDrehen", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(transferLength, "TransferLengthToObject", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(transferLength, "LängeZumObjektÜbertragen", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(animationDivider, "AnimateOnEveryXthPixel", english, dtInteger).writable().expert().in(categoryUserInterface),
    member(animationDivider, "AnimiereAufJedemXtenPixel", german, dtInteger).writable().expert().in(categoryUserInterface),
    member(transparent, "Transparent", both, dtBoolean).writable().expert().in(categoryUserInterface),
    member(objectAngle, "ObjectAngle", english, dtReal).writable().expert().in(categoryUserInterface),
    member(objectAngle, "ObjektWinkel", german, dtReal).writable().expert().in(categoryUserInterface),
    member(objectMirrored, "ObjectMirrored", english, dtBoolean).writable().expert().in(categoryUserInterface),
    member(objectMirrored, "ObjektGespiegelt", german, dtBoolean).writable().expert().in(categoryUserInterface),
    member(baseHeight, "BaseHeight", english, dtReal).writable().expert().in(categoryUserInterface),
    member(baseHeight, "Basishöhe", german, dtReal).writable().expert().in(categoryUserInterface),
    member(mirrorVertically, "mirrorY", english, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorVertically, "spiegelnY", german, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorVertically, "mirrorVertically", english, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorVertically, "spiegelnVertikal", german, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorHorizontally, "mirrorX", english, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorHorizontally, "spiegelnX", german, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorHorizontally, "mirrorHorizontally", english, dtVoid).method().expert().in(categoryUserInterface),
    member(mirrorHorizontally, "spiegelnHorizontal", german, dtVoid).method().expert().in(categoryUserInterface),
    member(rotate, "rotate", english, dtVoid).method().expert().in(categoryUserInterface).args({dtReal}, 1).help("(Angle:real)"),
    member(cornerPoints, "CornerPoints", english, dtTable).writable().expert().in(categoryUserInterface),
    member(cornerPoints, "Stützpunkte", german, dtTable).writable().expert().in(categoryUserInterface),
    member(cornerPoints, "Stuetzpunkte", german, dtTable).writable().expert().in(categoryUserInterface),
    member(drawLineSegment, "drawLineSegment", english, dtVoid).method().expert().in(categoryUserInterface).args({dtReal, dtReal, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -7, 5).help("(From:real, To:real, Color:integer, Layer:integer, Width:integer [, Lane:integer [, Arrow:integer]])"),
    member(drawLineSegment, "zeichneLinienAbschnitt", german, dtVoid).method().expert().in(categoryUserInterface).args({dtReal, dtReal, dtInteger, dtInteger, dtInteger, dtInteger, dtInteger}, -7, 5).help("(Von:real, Bis:real, Farbe:integer, Ebene:integer, Breite:integer [, Spur:integer [, Pfeil:integer]])"),
    member(coordinatesOfPosition, "getCoordinatesOfPosition", english, dtVoid).method().expert().in(categoryUserInterface).args({dtReal, dtInteger, dtInteger, dtInteger}, -4, 3).help("(Position:real [, Lane:integer], X:integer, Y:integer)"),
    member(coordinatesOfPosition, "holePositionsKoordinaten", german, dtVoid).method().expert().in(categoryUserInterface).args({dtReal, dtInteger, dtInteger, dtInteger}, -4, 3).help("(Position:real [, Spur:integer], X:integer, Y:integer)"),
    member(getCurveSegments, "getCurveSegments", english, dtVoid).method().expert().in(categoryUserInterface).args({dtTable}, 1).help("(Target:table)"),
    member(getCurveSegments, "holeKurvenSegmente", german, dtVoid).method().expert().in(categoryUserInterface).args({dtTable}, 1).help("(Ziel:table)"),
    member(setCurveSegments, "setCurveSegments", english, dtVoid).method().expert().in(categoryUserInterface).args({dtTable}, 1).help("(Source:table)"),
    member(setCurveSegments, "setzeKurvenSegmente", german, dtVoid).method().expert().in(categoryUserInterface).args({dtTable}, 1).help("(Quelle:table)"),
    member(rotate, "drehen", german, dtVoid).method().expert().in(categoryUserInterface).args({dtReal}, 1).help("(Winkel:real)"),
    endOfRows(PolyCurve::members),
};
// clang-format on
} // namespace PolyCurveMember

// Constant initialization makes the table usable from other static initializers, whatever order
// they run in.
constinit MemberTable PolyCurve::members("PolyCurve", PolyCurveMember::rows);

namespace {

// Angles are held in radians while scripts give and receive degrees: a script's 90 is multiplied
// to pi/2, and dividing by this turns it back.
constexpr double degree = CurveMath::pi / 180;
// 9095 "Cannot change '%'."
constexpr std::uint32_t cannotChangeMessage = 9095;

// Clamping comes before the rounding because a result outside the range of long is unspecified,
// and long may have 32 bits; one billion fits both types. Halves round away from zero.
std::int32_t pixel(double value) {
    return std::int32_t(std::lround(std::clamp(value, -1e9, 1e9)));
}

// A curve without an owner is not a pipe, so callers need no null test of their own.
bool isPipe(const NwPolyNode* owner) {
    return owner && owner->isKindOf(NwPipe::Class());
}

} // namespace

// Adds one graphic to the owner's frame for each segment that the stretch touches. The ends from
// and to are lengths along the lane; they are turned into fractions of its length and then into
// positions, and the loop walks the segments between the two.
void PolyCurve::drawLaneStretch(double from, double to, std::uint32_t color, std::int32_t layer,
                                std::int32_t width, std::int32_t lane, std::int32_t arrow) const {
    NwPolyNode* owner = owner_;
    auto* frame = owner ? dynamic_cast<Network*>(owner->location()) : nullptr;
    // The comparison is written so that a length that is not a number fails it as well as zero. A
    // stretch wholly before the start or beyond the end draws nothing.
    const double length = laneLength(lane);
    if (!frame || !(length > 0) || from / length > 1 || to / length < 0)
        return;
    // Without computed lanes both lane numbers draw along the curve itself; with them, 1 is the
    // backward lane and any other number the forward one.
    const PolyCurvePointArray& points =
        forwardLane() ? *(lane == 1 ? backwardLane() : forwardLane()) : drawnPoints();
    if (points.size() < 2)
        return;
    // A stretch reaching over an end is cut there: on a length of 200, from -50 to 100 becomes the
    // fractions 0 and 0.5.
    const Position start = pointAtFraction(lane, std::max(from / length, 0.0));
    Position end;
    if (to / length <= 1) {
        end = pointAtFraction(lane, to / length);
    } else {
        const PolyCurvePoint& last = points[points.lastIndex()];
        // Segments are numbered by their first point, so the last one is lastIndex() - 1.
        end = {last.coord.x, last.coord.y, 0, points.lastIndex() - 1};
    }
    // The curve's points are relative to its owner, whereas the frame's graphics need positions in
    // the frame.
    const double originX = owner->positionX();
    const double originY = owner->positionY();
    double x = start.x;
    double y = start.y;
    // The first segment starts at the cut position in x and y, not at its own point; later ones
    // start where the previous one ended.
    for (std::int32_t i = std::max(start.segment, 0); i <= end.segment && i < points.lastIndex();
         ++i) {
        const PolyCurvePoint& point = points[i];
        const bool last = i == end.segment;
        const double toX = last ? end.x : points[i + 1].coord.x;
        const double toY = last ? end.y : points[i + 1].coord.y;
        // A last piece under half a pixel both ways would add a graphic with nothing to see, as
        // happens when the stretch ends just at a corner.
        if (std::fabs(toX - x) < 0.5 && std::fabs(toY - y) < 0.5 && last)
            break;
        std::unique_ptr<NwGraphicBase> graphic;
        // Tested against the cut end of this piece; an arc that does not pass through it is drawn
        // as a straight line.
        if (!point.isArc() || point.isArcOffCircle(toX, toY)) {
            auto line =
                std::make_unique<NwLineGraphic>(pixel(originX + x), pixel(originY + y),
                                                pixel(originX + toX), pixel(originY + toY), width);
            // Each straight piece gets the arrow; arcs carry none.
            line->setArrow(arrow);
            graphic = std::move(line);
        } else {
            // The box encloses the outer edge of the pen, half a width beyond the circle on each
            // side. Radius 50 with width 4 gives a side of 104, starting 52 left of and above the
            // centre.
            const double side = 2 * point.radius + width;
            auto arc = std::make_unique<NwArcGraphic>(
                pixel(originX + point.center.x - point.radius - width / 2.0),
                pixel(originY + point.center.y - point.radius - width / 2.0), pixel(side),
                pixel(side), width);
            // The arc runs counter-clockwise from its first radial point.
            if (point.arcAngle <= -CurveMath::tolerance)
                arc->setArcPoints(pixel(originX + x), pixel(originY + y), pixel(originX + toX),
                                  pixel(originY + toY));
            else
                arc->setArcPoints(pixel(originX + toX), pixel(originY + toY), pixel(originX + x),
                                  pixel(originY + y));
            graphic = std::move(arc);
        }
        // The frame takes ownership here, so the graphic must be complete before the call.
        frame->addGraphic(std::move(graphic), layer, color);
        // The next piece starts from the very same values, so both ends round to the same pixel
        // and no gap opens between them.
        x = toX;
        y = toY;
    }
}

// Gives code outside this file the id, whose enum is declared only here.
std::int32_t PolyCurve::curveWidthMemberId() {
    return PolyCurveMember::curveWidth;
}

// Takes the entries out of the given list only; accessCurveMember still answers to these ids.
void PolyCurve::removeAppearanceMembers(MemberList& list) {
    for (std::int32_t id :
         {PolyCurveMember::color, PolyCurveMember::curveWidth, PolyCurveMember::penColor,
          PolyCurveMember::penWidth, PolyCurveMember::midLine})
        list.removeById(members, id);
}

// Serves the tables and methods first, each returning at its end, and then the plain attributes,
// which share one path: markOf finds the marks, a read fills the result, a write stores the value
// and marks it local. A refused request also returns true, with the error set in the result. A new
// plain attribute needs its case in markOf and, unless it is a mere switch, in both the read and
// the write switch.
bool PolyCurve::accessCurveMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (id == PolyCurveMember::segmentsTable || id == PolyCurveMember::cornerPoints) {
        // Both tables go through the same two functions; this flag alone tells them apart.
        const bool posed = id == PolyCurveMember::segmentsTable;
        if (request.mode == MemberAccess::assignment)
            writePointTable(posed, *request.assigned, result);
        else
            readPointTable(posed, request);
        return true;
    }
    // Axis 0 is the vertical mirroring, which a change of objectMirrored uses too.
    if (id == PolyCurveMember::mirrorVertically || id == PolyCurveMember::mirrorHorizontally) {
        mirror(id == PolyCurveMember::mirrorVertically ? 0 : 1);
        return true;
    }
    if (id == PolyCurveMember::drawLineSegment) {
        const auto argument = [&](std::int32_t index) {
            return request.arguments[index]->numericValue();
        };
        // Scripts count lanes from 1, the drawing from 0. Any value but 2, or no argument at all,
        // means the first lane.
        const std::int32_t lane =
            request.argumentCount > 5 && truncatedInt32(argument(5)) == 2 ? 1 : 0;
        // Styles from -2 to 2 count by their absolute value, so -1 draws as 1, while 3 or more
        // either way means no arrow.
        const std::int32_t arrow = request.argumentCount > 6 ? truncatedInt32(argument(6)) : 0;
        drawLaneStretch(argument(0), argument(1), std::uint32_t(truncatedInt32(argument(2))),
                        truncatedInt32(argument(3)), truncatedInt32(argument(4)), lane,
                        arrow > -3 && arrow < 3 ? std::abs(arrow) : 0);
        return true;
    }
    if (id == PolyCurveMember::coordinatesOfPosition) {
        // The window position goes into the caller's last two variables.
        const bool withLane = request.argumentCount > 3;
        // The lane is optional in the middle of the list, so its presence moves X and Y one place
        // on: three arguments are position, X, Y and four are position, lane, X, Y.
        TransientObject* x = request.arguments[withLane ? 2 : 1];
        TransientObject* y = request.arguments[withLane ? 3 : 2];
        // Both are tested before either is written, so a refused call changes neither variable.
        if (!x->isVariable() || !y->isVariable()) {
            result.setErrorId(ProdElement::expectingVariableMessage);
            return true;
        }
        const std::int32_t lane =
            withLane && truncatedInt32(request.arguments[1]->numericValue()) == 2 ? 1 : 0;
        // A position without coordinates gives -1 for both variables and no error.
        const CurveMath::PixelPoint at =
            coordinatesOfPosition(request.arguments[0]->numericValue(), lane)
                .value_or(CurveMath::PixelPoint{-1, -1});
        x->writeRealResult(at.x);
        y->writeRealResult(at.y);
        return true;
    }
    if (id == PolyCurveMember::getCurveSegments) {
        // The cast gives null both for a missing list and for a list that is not a Table, so one
        // test covers the two.
        auto* target = dynamic_cast<Table*>(request.arguments[0]->getList());
        if (!target) {
            result.setErrorId(PolycurveTable::notATableMessage);
            return true;
        }
        // An owner that has not been placed yet, like no owner, puts the origin at zero; testing
        // the X coordinate stands for all three.
        const DCoordinate3d origin =
            owner_ && owner_->coordinateX() != NwObj::unsetCoordinate
                ? DCoordinate3d{owner_->coordinateX(), owner_->coordinateY(), owner_->coordinateZ()}
                : DCoordinate3d{};
        // A curve without segments is passed on as empty data; reading does not create any for it.
        PolycurveTable::segmentsToTable(target, segments_ ? *segments_ : PolycurveData(), nullptr,
                                        drawingBaseHeight(), origin, objectAngle_, {0, 0, -1},
                                        {1, 1, 1}, hasSwitch(objectMirrored) ? 1 : 0);
        return true;
    }
    if (id == PolyCurveMember::setCurveSegments) {
        // Read into a separate object first, so a table that is refused leaves the present
        // segments as they were.
        PolycurveData read;
        if (!PolycurveTable::segmentsFromTable(request.arguments[0]->getList(), owner_, read,
                                               nullptr, result))
            return true;
        // Repainting is asked for twice: here while the old segments still define the area, and
        // again after the change for the new one. Without the first call the old picture could
        // remain where the new curve does not reach.
        if (owner_)
            owner_->invalidateCurveArea();
        // The owner's derivatives and the 3D engine are told below, after this assignment, so that
        // they meet the new segments.
        ownSegments() = std::move(read);
        if (owner_) {
            owner_->propagateToDerivatives();
            owner_->invalidateCurveArea();
        }
        notify3DEngine();
        return true;
    }
    if (id == PolyCurveMember::rotate) {
        const double angle = request.arguments[0]->numericValue() * degree;
        // Tested after the conversion, so that infinity and values that are no number do not reach
        // the rotation.
        if (!std::isfinite(angle))
            result.setErrorId(CommonMessages::outOfRange);
        else
            rotateBy(angle);
        return true;
    }
    const bool write = request.mode == MemberAccess::assignment;
    struct Held {
        // Tells whether the value is the curve's own; it is reported on a read and set after a
        // write.
        Flag mark;
        // The switch that holds a boolean attribute. For the other attributes it repeats the mark
        // and is not used.
        Flag flag;
    };
    // Maps an attribute to its mark and switch. The default belongs to baseHeight, so an id
    // without a case here would share that mark.
    const auto markOf = [](std::int32_t member) -> Held {
        switch (member) {
        case PolyCurveMember::color:
            return {localColor, localColor};
        case PolyCurveMember::curveWidth:
            return {localCurveWidth, localCurveWidth};
        case PolyCurveMember::penColor:
            return {localPenColor, localPenColor};
        case PolyCurveMember::penWidth:
            return {localPenWidth, localPenWidth};
        case PolyCurveMember::midLine:
            return {localMidLine, localMidLine};
        case PolyCurveMember::rotateMovables:
            return {localRotateMovables, PolyCurve::rotateMovables};
        case PolyCurveMember::transferLength:
            return {localTransferLength, transferLengthToObject};
        case PolyCurveMember::animationDivider:
            return {localAnimationDivider, localAnimationDivider};
        case PolyCurveMember::transparent:
            return {localTransparent, PolyCurve::transparent};
        case PolyCurveMember::objectAngle:
            return {localObjectAngle, localObjectAngle};
        case PolyCurveMember::objectMirrored:
            return {localObjectMirrored, PolyCurve::objectMirrored};
        default:
            return {localBaseHeight, localBaseHeight};
        }
    };
    const Held held = markOf(id);
    if (!write) {
        // Set before the value itself, for whichever attribute is read.
        request.ownership = isLocal(held.mark) ? 1 : 0;
        switch (id) {
        case PolyCurveMember::color:
            // The colour is unsigned inside and a signed integer for scripts; the write casts it
            // back the same way.
            result.setInteger(std::int32_t(color_));
            break;
        case PolyCurveMember::curveWidth:
            result.setInteger(curveWidth_);
            break;
        case PolyCurveMember::penColor:
            result.setInteger(std::int32_t(penColor_));
            break;
        case PolyCurveMember::penWidth:
            result.setInteger(penWidth_);
            break;
        case PolyCurveMember::midLine:
            result.setInteger(midLine_);
            break;
        case PolyCurveMember::animationDivider:
            result.setInteger(animationDivider_);
            break;
        case PolyCurveMember::objectAngle:
            // Back to degrees, the unit in which it is assigned.
            result.setNumber(TransientObject::kindReal, objectAngle_ / degree);
            break;
        case PolyCurveMember::baseHeight:
            result.setNumber(TransientObject::kindReal, baseHeight_);
            break;
        default:
            // The boolean attributes need no case of their own, because markOf has already picked
            // their switch.
            result.setBoolean(hasSwitch(held.flag));
        }
        return true;
    }
    // From here on a break leads to the local mark at the end, while a return skips it. Refusals
    // therefore return, and the mark stays as it was.
    const TransientObject& value = *request.assigned;
    switch (id) {
    case PolyCurveMember::color:
        color_ = std::uint32_t(truncatedInt32(value.numericValue()));
        break;
    case PolyCurveMember::curveWidth:
        // A converter that draws its own width keeps the curve as wide as itself.
        if (owner_ && hasSwitch(transferLengthToObject) && owner_->isKindOf(NwConverter::Class())) {
            // Refused before anything is stored, so the width remains the old one.
            result.setErrorId(NwPolyNode::widthRefusedMessage);
            return true;
        }
        // Large numbers saturate instead of wrapping round, and the width then stops at the 16-bit
        // limit: 40000 is stored as 32767. Zero and negative numbers leave the width alone.
        if (const std::int32_t width = saturatedInt32(value.numericValue()); width > 0) {
            // A narrower curve no longer covers its old edges, so the old area is invalidated
            // while the old width still applies.
            if (width < curveWidth_ && owner_)
                owner_->invalidateCurveArea();
            curveWidth_ = std::int16_t(std::min<std::int32_t>(width, INT16_MAX));
            // The owner's width follows in the scale of the frame: a curve width of 20 at a scale
            // of 0.5 sets 10. The capped value is used, not the one assigned.
            if (hasSwitch(transferLengthToObject) && owner_) {
                std::uint32_t message = 0;
                owner_->setWidth(curveWidth_ * frameScale(), message);
            }
        }
        break;
    case PolyCurveMember::penColor:
        setPenColor(std::uint32_t(truncatedInt32(value.numericValue())));
        // The owner's outline is updated after the pen colour is set, so that it can take up the
        // new value.
        if (owner_)
            owner_->updateOutlineColor();
        break;
    case PolyCurveMember::penWidth:
        // Unlike the curve width, a pen beyond the widest is ignored rather than cut down to it,
        // and there is no lower bound of zero; the number is only kept within 16 bits.
        if (const std::int32_t width = saturatedInt32(value.numericValue());
            width <= PolyCurve::widestPen) {
            // The same order as for the curve width: a thinner pen leaves old edges behind, so
            // they are invalidated before the change.
            if (width < penWidth_ && owner_)
                owner_->invalidateCurveArea();
            penWidth_ = std::int16_t(std::max<std::int32_t>(width, INT16_MIN));
        }
        break;
    case PolyCurveMember::midLine:
        if (isPipe(owner_)) {
            // The attribute's name, as requested, fills the gap in the message.
            result.setErrorIdName(cannotChangeMessage, request.name);
            return true;
        }
        // A style outside the known range is passed over without an error, and the old one stays.
        if (const std::int32_t style = truncatedInt32(value.numericValue());
            style >= noMidLine && style <= PolyCurve::lastMidLineStyle)
            midLine_ = style;
        break;
    case PolyCurveMember::animationDivider:
        // Less than 1 is reported as out of range here, not passed over as with the middle line.
        if (const std::int32_t divider = truncatedInt32(value.numericValue()); divider < 1) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        } else {
            animationDivider_ = divider;
        }
        break;
    case PolyCurveMember::objectAngle:
        if (const double angle = value.numericValue() * degree; !std::isfinite(angle)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        } else {
            // Only the difference is turned: from 30 degrees to 90 the curve rotates by 60,
            // expressed in radians. Assigning the present angle rotates by zero.
            rotateBy(angle - objectAngle_);
        }
        break;
    case PolyCurveMember::baseHeight:
        // A height that is no number would reach the 3D engine and the saved file.
        if (const double height = value.numericValue(); !std::isfinite(height)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        } else {
            // Stored in the curve first and whether or not an engine is installed; the engine
            // hears of it only if it has a 3D object for the owner.
            baseHeight_ = height;
            if (Vantrix3dAPI* engine = Vantrix3dAPI::installed();
                engine && owner_ && engine->has3DObject(owner_))
                engine->setBaseHeight(owner_, height, true);
        }
        break;
    case PolyCurveMember::objectMirrored:
        // Mirroring turns the geometry over, so it may run only when the state really changes;
        // assigning the same value twice must not flip the curve back. After mirroring, the return
        // skips the switch and mark below, while an unchanged value goes on to the mark.
        if (value.getBoolean() != hasSwitch(objectMirrored)) {
            mirror(0);
            return true;
        }
        break;
    case PolyCurveMember::transparent:
        // Pipes refuse any assignment, even of the present value; other owners fall through to the
        // common switch.
        if (isPipe(owner_)) {
            result.setErrorIdName(cannotChangeMessage, request.name);
            return true;
        }
        [[fallthrough]];
    default:
        // Shared by the boolean attributes whose change needs no more than the switch itself.
        setSwitch(held.flag, value.getBoolean());
    }
    // Reached after the value has been dealt with, so the next read reports the attribute as the
    // curve's own.
    setLocal(held.mark, true);
    return true;
}
