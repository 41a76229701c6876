// Changing a unit's length, width, height and booking points: the test that the unit and the
// direct derivatives that inherit the value still fit where they lie, the hand-on of the value
// to every inheriting derivative and the re-laying of a unit lying along its line.
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/MatTokenDimensionsPage.h"
#include "KorvantCore/units/MatTokenMembers.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"
#include "KorvantCore/util/CommonMessages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <utility>

namespace {

constexpr std::uint32_t noRoomMessage = 8729;
constexpr std::uint32_t cannotShortenMessage = 8886;
constexpr std::uint32_t bookingPointOutsideMessage = 8646;

} // namespace

// One inherited value: its field, its own bit, whether it lies along the line in the odd
// orientations (the width) or the even ones, the members told of a change, and for a booking
// point the dimension it is a fraction of and the message for a fraction above 1.
struct MatToken::Dimension {
    double TokenMeasurements::*value;
    Flag own;
    bool alongWhenOdd;
    MatTokenMember::Id observed[2];
    double TokenMeasurements::*extentField;
    std::uint32_t aboveOneMessage;
    bool fitTested;

    static const Dimension length, width, height, bookPntL, bookPntW, bookPntH;
};

using Member = MatTokenMember::Id;
// clang-format off
const MatToken::Dimension MatToken::Dimension::length{&TokenMeasurements::length, ownLength, false, {Member::muLength, Member::muLength}, nullptr, 0, true};
const MatToken::Dimension MatToken::Dimension::width{&TokenMeasurements::width, ownWidth, true, {Member::muWidth, Member::muWidth}, nullptr, 0, true};
const MatToken::Dimension MatToken::Dimension::height{&TokenMeasurements::height, ownHeight, false, {Member::muHeight, Member::muHeight}, nullptr, 0, false};
const MatToken::Dimension MatToken::Dimension::bookPntL{&TokenMeasurements::bookPntLRel, ownBookPntL, false, {Member::bookPntL, Member::bookPntLRelative}, &TokenMeasurements::length, 8533, true};
const MatToken::Dimension MatToken::Dimension::bookPntW{&TokenMeasurements::bookPntWRel, ownBookPntW, true, {Member::bookPntW, Member::bookPntWRelative}, &TokenMeasurements::width, 9460, true};
const MatToken::Dimension MatToken::Dimension::bookPntH{&TokenMeasurements::bookPntHRel, ownBookPntH, false, {Member::bookPntH, Member::bookPntHRelative}, &TokenMeasurements::height, 9632, false};
// clang-format on

namespace {

// The derivatives of the object that are units (or unit classes) inheriting the value.
template <class Visit> void forEachInheriting(MatToken& object, MatToken::Flag own, Visit visit) {
    for (std::int32_t i = 0; i < object.derivativeCount(); ++i)
        if (NwObj* derived = object.derivativeAt(i);
            derived && derived->isKindOf(MatToken::Class()))
            if (auto* unit = static_cast<MatToken*>(derived); !unit->hasFlag(own))
                visit(*unit);
}

} // namespace

bool MatToken::changeLength(double value, double current, bool own, int mode, Refusal& refusal) {
    return changeDimension(Dimension::length, value, current, own, mode, refusal);
}

bool MatToken::changeWidth(double value, double current, bool own, int mode, Refusal& refusal) {
    return changeDimension(Dimension::width, value, current, own, mode, refusal);
}

bool MatToken::changeHeight(double value, double current, bool own, Refusal& refusal) {
    return changeDimension(Dimension::height, value, current, own, keepBookingPoint, refusal);
}

bool MatToken::changeBookPntLRel(double value, double current, bool own, Refusal& refusal) {
    return changeBookingPoint(Dimension::bookPntL, value, current, own, refusal);
}

bool MatToken::changeBookPntWRel(double value, double current, bool own, Refusal& refusal) {
    return changeBookingPoint(Dimension::bookPntW, value, current, own, refusal);
}

bool MatToken::changeBookPntHRel(double value, double current, bool own, Refusal& refusal) {
    return changeBookingPoint(Dimension::bookPntH, value, current, own, refusal);
}

bool MatToken::setMeasurementsChecked(const TokenMeasurements& measures, TransientObject& refused) {
    Refusal refusal;
    if (!changeLength(measures.length, measures_->length, true, keepBookingPoint, refusal)) {
        setRefusalError(refused, refusal, MatTokenMessage::cannotChangeLength);
        return false;
    }
    if (!changeWidth(measures.width, measures_->width, true, keepBookingPoint, refusal)) {
        setRefusalError(refused, refusal, MatTokenMessage::cannotChangeWidth);
        return false;
    }
    if (!changeHeight(measures.height, measures_->height, true, refusal)) {
        setRefusalError(refused, refusal, MatTokenMessage::cannotChangeLength);
        return false;
    }
    using Change = bool (MatToken::*)(double, double, bool, Refusal&);
    const std::pair<Change, double TokenMeasurements::*> points[] = {
        {&MatToken::changeBookPntLRel, &TokenMeasurements::bookPntLRel},
        {&MatToken::changeBookPntWRel, &TokenMeasurements::bookPntWRel},
        {&MatToken::changeBookPntHRel, &TokenMeasurements::bookPntHRel}};
    for (const auto& [change, value] : points)
        if (!(this->*change)(measures.*value, (*measures_).*value, true, refusal)) {
            setBookingPointRefusalError(refused, refusal);
            return false;
        }
    return true;
}

bool MatToken::lengthFits(double value, double old, int mode, Refusal& refusal) {
    return dimensionFits(Dimension::length, value, old, mode, refusal);
}

bool MatToken::widthFits(double value, double old, int mode, Refusal& refusal) {
    return dimensionFits(Dimension::width, value, old, mode, refusal);
}

bool MatToken::bookPntLFits(double fraction, Refusal& refusal) {
    return bookingPointFits(Dimension::bookPntL, fraction, refusal);
}

bool MatToken::bookPntWFits(double fraction, Refusal& refusal) {
    return bookingPointFits(Dimension::bookPntW, fraction, refusal);
}

bool MatToken::inheritedValue(const Dimension& dimension, double& value) const {
    NwObj* from = origin();
    if (!from || !from->isKindOf(Class()))
        return false;
    value = (*static_cast<const MatToken*>(from)->measures_).*dimension.value;
    return true;
}

bool MatToken::changeDimension(const Dimension& dimension, double value, double current, bool own,
                               int mode, Refusal& refusal) {
    if (!own && !inheritedValue(dimension, value))
        own = true;
    if (value == current) {
        setFlag(dimension.own, own);
        return true;
    }
    // NaN or an endless extent would pass the fit tests below and leave the unit without one.
    if (!std::isfinite(value)) {
        refusal = {CommonMessages::outOfRange, this};
        return false;
    }
    if (value < 0) {
        refusal = {CommonMessages::negativeValue, this};
        return false;
    }
    if (dimension.fitTested) {
        if (!dimensionFits(dimension, value, current, mode, refusal))
            return false;
    } else if (EventCtl* controller = eventController()) {
        updatePosition(*controller, false);
    }
    setFlag(dimension.own, own);
    applyDimension(dimension, value, current, mode);
    return true;
}

bool MatToken::dimensionFits(const Dimension& dimension, double value, double old, int mode,
                             Refusal& refusal) {
    if (!fitsAlong(dimension, value, old, mode, refusal))
        return false;
    bool fits = true;
    forEachInheriting(*this, dimension.own, [&](MatToken& unit) {
        fits = fits &&
               unit.fitsAlong(dimension, value, (*unit.measures_).*dimension.value, mode, refusal);
    });
    return fits;
}

bool MatToken::fitsAlong(const Dimension& dimension, double value, double old, int mode,
                         Refusal& refusal) {
    if (isOnTurningElement()) {
        refusal = {0, this};
        return false;
    }
    if (EventCtl* controller = eventController())
        updatePosition(*controller, false);
    if (!content_ || ((currentOrientation_ & 1) != 0) != dimension.alongWhenOdd || value == old)
        return true;
    if (value < old ? shrinkFits(value, old, mode) : growFits(value, old, mode))
        return true;
    refusal = {value < old ? cannotShortenMessage : noRoomMessage, this};
    return false;
}

void MatToken::applyDimension(const Dimension& dimension, double value, double old, int mode) {
    const bool along = content_ && ((currentOrientation_ & 1) != 0) == dimension.alongWhenOdd;
    measures_.set(dimension.value, value);
    if (along && dimension.fitTested)
        relaySegments(value, old, mode);
    if (&dimension == &Dimension::height)
        restack();
    notifyObservers((classNumber << 16) + dimension.observed[0]);
    forEachInheriting(*this, dimension.own, [&](MatToken& unit) {
        unit.applyDimension(dimension, value, (*unit.measures_).*dimension.value, mode);
        unit.measures_.shareIfEqual(measures_);
    });
}

// A unit lies along one element on a single segment without overhang: the part the mode keeps
// stays, the rest needs room up to the neighbours or the element's ends. A unit spread over
// several elements or beyond a line's end is not laid anew: its change is refused.
bool MatToken::layOnSegment(double value, double old, int mode, double& front, double& rear) const {
    if (!content_ || content_->nextOfUnit || (flags_ & (frontBeyondLine | backBeyondLine)) ||
        !content_->element)
        return false;
    const PosSeg& segment = *content_;
    const double sign = segment.differentDir ? -1 : 1;
    const double high = segment.pos;
    const double low = segment.pos - segment.stretch();
    const double oldFront = segment.differentDir ? low : high;
    const double oldRear = segment.differentDir ? high : low;
    const PosSeg* exitSide = segment.towardsExit();
    const PosSeg* entranceSide = segment.towardsEntrance();
    const double highBound = exitSide ? exitSide->rearCoordinate() : segment.element->length();
    const double lowBound = entranceSide ? entranceSide->pos : 0;
    const double change = value - old;
    switch (mode) {
    case keepFront:
        front = oldFront;
        rear = oldFront - sign * value;
        break;
    case keepRear:
        rear = oldRear;
        front = oldRear + sign * value;
        break;
    case keepMiddle:
        front = oldFront + sign * change / 2;
        rear = oldRear - sign * change / 2;
        break;
    default: {
        // Growing takes the room behind first; shrinking gives up the rear. The booking point
        // stays on the unit's only segment either way.
        double rearPart = change;
        if (change > 0) {
            const double roomBehind = sign > 0 ? oldRear - lowBound : highBound - oldRear;
            rearPart = std::clamp(roomBehind, 0.0, change);
        }
        rear = oldRear - sign * rearPart;
        front = oldFront + sign * (change - rearPart);
        break;
    }
    }
    return std::max(front, rear) <= highBound + tolerance &&
           std::min(front, rear) >= lowBound - tolerance;
}

bool MatToken::shrinkFits(double value, double old, int mode) const {
    double front = 0;
    double rear = 0;
    return value <= old && layOnSegment(value, old, mode, front, rear);
}

bool MatToken::growFits(double value, double old, int mode) const {
    double front = 0;
    double rear = 0;
    return value >= old && layOnSegment(value, old, mode, front, rear);
}

void MatToken::relaySegments(double value, double old, int mode) {
    double front = 0;
    double rear = 0;
    if (!layOnSegment(value, old, mode, front, rear))
        return;
    PosSeg& segment = *content_;
    segment.pos = segment.curPos = std::max(front, rear);
    segment.frontOffset = segment.curFrontOffset = 0;
    segment.rearOffset = segment.curRearOffset = value;
    clearSensorPositions();
    EventCtl* controller = eventController();
    replan(controller);
    wakeUnitBehind(controller);
}

bool MatToken::changeBookingPoint(const Dimension& point, double value, double current, bool own,
                                  Refusal& refusal) {
    if (!own && !inheritedValue(point, value))
        own = true;
    if (value == current) {
        setFlag(point.own, own);
        return true;
    }
    if (value < 0) {
        refusal = {CommonMessages::negativeValue, this};
        return false;
    }
    if (value > 1) {
        refusal = {point.aboveOneMessage, this};
        return false;
    }
    if (point.fitTested && !bookingPointFits(point, value, refusal))
        return false;
    setFlag(point.own, own);
    applyBookingPoint(point, value);
    return true;
}

bool MatToken::bookingPointFits(const Dimension& point, double fraction, Refusal& refusal) {
    auto fits = [&](MatToken& unit) {
        if (EventCtl* controller = unit.eventController())
            unit.updatePosition(*controller, false);
        const PosSeg* booking = unit.bookPos_;
        if (!booking || ((unit.currentOrientation_ & 1) != 0) != point.alongWhenOdd)
            return true;
        // Measured from the unit's front, as the segment's offsets are; a turned unit counts
        // its booking point from the other end.
        const double dimension = (*unit.measures_).*point.extentField;
        const double offset =
            unit.currentOrientation_ >= 2 ? (1 - fraction) * dimension : fraction * dimension;
        const bool behindFront =
            (unit.flags_ & frontBeyondLine) || offset >= booking->curFrontOffset - tolerance;
        const bool beforeRear =
            (unit.flags_ & backBeyondLine) || offset <= booking->curRearOffset + tolerance;
        if (behindFront && beforeRear)
            return true;
        refusal = {bookingPointOutsideMessage, &unit};
        return false;
    };
    bool all = fits(*this);
    forEachInheriting(*this, point.own, [&](MatToken& unit) { all = all && fits(unit); });
    return all;
}

void MatToken::applyBookingPoint(const Dimension& point, double value) {
    measures_.set(point.value, value);
    if (content_ && prod_ && ((currentOrientation_ & 1) != 0) == point.alongWhenOdd)
        replan(eventController());
    for (Member member : point.observed)
        notifyObservers((classNumber << 16) + member);
    forEachInheriting(*this, point.own, [&](MatToken& unit) {
        unit.applyBookingPoint(point, value);
        unit.measures_.shareIfEqual(measures_);
    });
}

void MatToken::takeOriginSettings(Node& originNode) {
    static constexpr const Dimension* handed[] = {
        &Dimension::length,   &Dimension::bookPntL, &Dimension::width,
        &Dimension::bookPntW, &Dimension::height,   &Dimension::bookPntH,
    };
    const auto& origin = static_cast<const MatToken&>(originNode);
    for (const Dimension* dimension : handed)
        if (!hasFlag(dimension->own))
            measures_.set(dimension->value, (*origin.measures_).*dimension->value);
    measures_.shareIfEqual(origin.measures_);
    if (!hasFlag(ownDestination))
        destination_ = origin.destination_;
    if (!hasFlag(ownVectorgraphic))
        vectorGraphics_ = origin.vectorGraphics_;
    else if (vectorGraphics_ && origin.vectorGraphics_ && vectorGraphics_ != origin.vectorGraphics_)
        vectorGraphics_->takeUnownedFrom(*origin.vectorGraphics_);
    Node::takeOriginSettings(originNode);
}

void MatToken::inheritFrom(NwObj* newOrigin, bool takeValues) {
    Node::inheritFrom(newOrigin, takeValues);
    if (!takeValues || !newOrigin || !newOrigin->isKindOf(Class()))
        return;
    const auto& from = static_cast<const MatToken&>(*newOrigin);
    struct Taken {
        const Dimension& dimension;
        const char* member;
    };
    static const Taken taken[] = {
        {Dimension::length, "MULength"},
        {Dimension::width, "MUWidth"},
        {Dimension::bookPntL, "BookPntL"},
        {Dimension::bookPntW, "BookPntW"},
    };
    for (const Taken& t : taken) {
        const Dimension& dimension = t.dimension;
        const double value = (*from.measures_).*dimension.value;
        const double current = (*measures_).*dimension.value;
        if (hasFlag(dimension.own) || value == current)
            continue;
        Refusal refusal;
        const bool isPoint = dimension.extentField != nullptr;
        const bool fits = isPoint
                              ? bookingPointFits(dimension, value, refusal)
                              : dimensionFits(dimension, value, current, keepBookingPoint, refusal);
        if (!fits) {
            setFlag(dimension.own, true);
            MergeReport::reportDeactivatedInheritance(*this, from, t.member);
        } else if (isPoint) {
            applyBookingPoint(dimension, value);
        } else {
            applyDimension(dimension, value, current, keepBookingPoint);
        }
    }
}

void MatToken::setHeightWithContent(double height) {
    setExtraValue(&Extras::heightWithContent, height);
    notifyObservers((classNumber << 16) + MatTokenMember::muHeightWithContent);
    restack();
}

// Each unit stacked on another lies on the height (with content, when it has one) of the one
// below.
void MatToken::restack() {
    for (MatToken* below = this; MatToken* above = below->stackAbove(); below = above)
        above->setStackZ(below->stackZ() + (below->heightWithContent() >= 0
                                                ? below->heightWithContent()
                                                : below->measures_->height));
}

// The dialog's dimensions page

namespace {

using PageField = MatTokenDimensionsPage::Field;

void report(MatTokenDimensionsPage& page, const TransientObject& refused) {
    if (const char* text = refused.getErrorText())
        page.showMessage(text);
}

} // namespace

// Each dimension beside its booking point, and the text that refuses the dimension when its
// setter gives none.
struct MatToken::DimensionsPageRow {
    PageField extentField;
    const Dimension& extent;
    std::uint32_t refusedExtent;
    PageField pointField;
    const Dimension& point;
};

const MatToken::DimensionsPageRow MatToken::dimensionsPageRows[] = {
    {PageField::length, Dimension::length, MatTokenMessage::cannotChangeLength, PageField::bookPntL,
     Dimension::bookPntL},
    {PageField::width, Dimension::width, MatTokenMessage::cannotChangeWidth, PageField::bookPntW,
     Dimension::bookPntW},
    {PageField::height, Dimension::height, MatTokenMessage::cannotChangeLength, PageField::bookPntH,
     Dimension::bookPntH},
};

void MatToken::fillDimensionsPage(MatTokenDimensionsPage& page) const {
    for (const DimensionsPageRow& row : dimensionsPageRows)
        showDimensionsPageRow(page, row, (*measures_).*row.extent.value, hasFlag(row.extent.own),
                              (*measures_).*row.point.value, hasFlag(row.point.own));
}

void MatToken::showDimensionsPageRow(MatTokenDimensionsPage& page, const DimensionsPageRow& row,
                                     double extent, bool ownExtent, double fraction,
                                     bool ownPoint) {
    const PredestSettings::Unit unit = PredestSettings::lengthUnitInEffect();
    const double metresPerUnit = unit.factor > 0 ? unit.factor : 1;
    page.show(row.extentField, extent, ownExtent);
    page.show(row.pointField, fraction, ownPoint);
    char absolute[64];
    std::snprintf(absolute, sizeof absolute, "(%.2f %s)", fraction * extent / metresPerUnit,
                  unit.name);
    page.showAbsolute(row.pointField, absolute);
}

void MatToken::showDimensionsFrom3D(MatTokenDimensionsPage& page) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    std::array<double, 3> extents{};
    std::array<double, 3> bookingPoints{};
    if (!engine || !engine->graphicsMeasures(this, extents, bookingPoints))
        return;
    // To 7 places, halves away from zero; the unit takes them when the page is applied.
    auto rounded = [](double value) { return std::round(value * 1e7) / 1e7; };
    for (std::size_t i = 0; i < std::size(dimensionsPageRows); ++i) {
        const double point = std::isnan(bookingPoints[i]) ? 0 : bookingPoints[i];
        showDimensionsPageRow(page, dimensionsPageRows[i], rounded(extents[i]), true,
                              rounded(point), true);
    }
}

void MatToken::applyDimensionsPage(MatTokenDimensionsPage& page) {
    for (const DimensionsPageRow& row : dimensionsPageRows) {
        const bool ownExtent = page.own(row.extentField);
        double extent = page.value(row.extentField);
        if (!ownExtent)
            inheritedValue(row.extent, extent);
        auto applyExtent = [&] {
            Refusal refusal;
            if (changeDimension(row.extent, page.value(row.extentField),
                                (*measures_).*row.extent.value, ownExtent, keepBookingPoint,
                                refusal))
                return;
            TransientObject refused;
            setRefusalError(refused, refusal, row.refusedExtent);
            report(page, refused);
        };
        auto applyPoint = [&] {
            Refusal refusal;
            if (changeBookingPoint(row.point, page.value(row.pointField),
                                   (*measures_).*row.point.value, page.own(row.pointField),
                                   refusal))
                return;
            TransientObject refused;
            setBookingPointRefusalError(refused, refusal);
            report(page, refused);
        };
        if (extent >= (*measures_).*row.extent.value) {
            applyExtent();
            applyPoint();
        } else {
            applyPoint();
            applyExtent();
        }
    }
}
