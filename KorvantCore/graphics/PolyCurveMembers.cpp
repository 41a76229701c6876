// The attributes of a poly-curve that methods and attribute lists reach through its node.
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/graphics/PolyCurve.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace PolyCurveMember {
enum Id : std::int32_t {
    color = 1,
    curveWidth = 2,
    penColor = 3,
    penWidth = 4,
    midLine = 6,
    rotateMovables = 7,
    transferLength = 8,
    animationDivider = 9,
    transparent = 10,
    objectAngle = 11,
    objectMirrored = 12,
    baseHeight = 13,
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
    endOfRows(PolyCurve::members),
};
// clang-format on
} // namespace PolyCurveMember

constinit MemberTable PolyCurve::members("PolyCurve", PolyCurveMember::rows);

namespace {

constexpr double degree = CurveMath::pi / 180;

} // namespace

std::int32_t PolyCurve::curveWidthMemberId() {
    return PolyCurveMember::curveWidth;
}

void PolyCurve::removeAppearanceMembers(MemberList& list) {
    for (std::int32_t id :
         {PolyCurveMember::color, PolyCurveMember::curveWidth, PolyCurveMember::penColor,
          PolyCurveMember::penWidth, PolyCurveMember::midLine})
        list.removeById(members, id);
}

bool PolyCurve::accessCurveMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    struct Held {
        Flag mark;
        Flag flag;
    };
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
        request.ownership = isLocal(held.mark) ? 1 : 0;
        switch (id) {
        case PolyCurveMember::color:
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
            result.setNumber(TransientObject::kindReal, objectAngle_ / degree);
            break;
        case PolyCurveMember::baseHeight:
            result.setNumber(TransientObject::kindReal, baseHeight_);
            break;
        default:
            result.setBoolean(hasSwitch(held.flag));
        }
        return true;
    }
    const TransientObject& value = *request.assigned;
    switch (id) {
    case PolyCurveMember::color:
        color_ = std::uint32_t(truncatedInt32(value.numericValue()));
        break;
    case PolyCurveMember::curveWidth:
        if (const std::int32_t width = saturatedInt32(value.numericValue()); width > 0) {
            curveWidth_ = std::int16_t(std::min<std::int32_t>(width, INT16_MAX));
            if (hasSwitch(transferLengthToObject) && owner_) {
                std::uint32_t message = 0;
                owner_->setWidth(curveWidth_ * frameScale(), message);
            }
        }
        break;
    case PolyCurveMember::penColor:
        setPenColor(std::uint32_t(truncatedInt32(value.numericValue())));
        if (owner_)
            owner_->updateOutlineColor();
        break;
    case PolyCurveMember::penWidth:
        if (const std::int32_t width = saturatedInt32(value.numericValue());
            width <= PolyCurve::widestPen)
            penWidth_ = std::int16_t(std::max<std::int32_t>(width, INT16_MIN));
        break;
    case PolyCurveMember::midLine:
        if (const std::int32_t style = truncatedInt32(value.numericValue());
            style >= noMidLine && style <= PolyCurve::lastMidLineStyle)
            midLine_ = style;
        break;
    case PolyCurveMember::animationDivider:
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
            rotateBy(angle - objectAngle_);
        }
        break;
    case PolyCurveMember::baseHeight:
        // A height that is no number would reach the 3D engine and the saved file.
        if (const double height = value.numericValue(); !std::isfinite(height)) {
            result.setErrorId(CommonMessages::outOfRange);
            return true;
        } else {
            baseHeight_ = height;
        }
        break;
    default:
        setSwitch(held.flag, value.getBoolean());
    }
    setLocal(held.mark, true);
    return true;
}
