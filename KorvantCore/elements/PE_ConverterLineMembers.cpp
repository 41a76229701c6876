// The converter element's settings as the rest of the system reaches them: its length,
// converting point and converting time as members, passed on to the derived converters that
// do not own them, and its "pe_ConverterLine" block.
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MsgArg.h"

#include <cmath>
#include <string>
#include <string_view>

namespace PE_ConverterLineMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_ConverterLine::rowLength, "Length", english, dtLength).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowLength, "Länge", german, dtLength).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowRelConvertingPointL, "RelConvertingPointL", english, dtReal).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowRelConvertingPointL, "RelUmsetzpunktL", german, dtReal).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowRelConvertingPointW, "RelConvertingPointW", english, dtReal).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowRelConvertingPointW, "RelUmsetzpunktW", german, dtReal).observable().writable().in(categorySimulation),
    member(PE_ConverterLine::rowMovingTime, "MovingTime", english, dtTime).writable().in(categorySimulation),
    member(PE_ConverterLine::rowMovingTime, "Umsetzzeit", german, dtTime).writable().in(categorySimulation),
    member(PE_ConverterLine::rowCreateSensor, "createSensor", english, dtInteger).method().writable(),
    member(PE_ConverterLine::rowCreateSensor, "erzeugeSensor", german, dtInteger).method().writable(),
    endOfRows(PE_ConverterLine::members),
};
// clang-format on
} // namespace PE_ConverterLineMember

// The English and the German row of a setting carry the same number, so both names reach the same
// case of accessOwnMember. constinit requires the table to be initialised at compile time, so it
// is ready before dynamic initialisation, whatever the order of the source files.
constinit MemberTable PE_ConverterLine::members("PE_ConverterLine", PE_ConverterLineMember::rows);

// Makes an empty shell without a carrier, in the mode whose constructor clears all flags, for
// readFrom to fill. The keyword has to match the block name in writeTo, or written elements would
// not be found again.
const ElementFactory::Registration PE_ConverterLine::factory = {
    "pe_ConverterLine",
    [] { return static_cast<TolvaneObject*>(new PE_ConverterLine(nullptr, NwObj::modeCopy)); }};

// Inheritance

PE_ConverterLine* PE_ConverterLine::originConverter() const {
    // The class is compared exactly, so an origin of a class derived from this one does not count.
    // Callers take null as having no origin, and the value in question then becomes an own one.
    PE_Line* origin = originElement();
    return origin && origin->getClass() == &myXQHRuntimeClass
               ? static_cast<PE_ConverterLine*>(origin)
               : nullptr;
}

template <class Visit>
void PE_ConverterLine::forEachDerivedConverter(ConverterFlag own, Visit visit) const {
    // The flag given takes out the converters that own the value. With ConverterFlag{0} the test
    // hasFlag(own) is false for every converter, so none is left out on account of its flags.
    forEachDerivedCounterpart([&](ProdElement& element) {
        if (element.getClass() == &myXQHRuntimeClass &&
            !static_cast<PE_ConverterLine&>(element).hasFlag(own))
            visit(static_cast<PE_ConverterLine&>(element));
    });
}

void PE_ConverterLine::copySettingsFrom(const ProdElement& origin) {
    if (origin.getClass() == &myXQHRuntimeClass) {
        const auto& other = static_cast<const PE_ConverterLine&>(origin);
        // Values this converter owns stay. The others are assigned directly, without the fit test,
        // the notice to observers and the hand-down that setCvLength and setRelPoint bring with
        // them.
        if (!hasFlag(ownCvLength))
            cvLength_ = other.cvLength_;
        if (!hasFlag(ownLPoint))
            relPointL_ = other.relPointL_;
        if (!hasFlag(ownWPoint))
            relPointW_ = other.relPointW_;
        if (!changing_.time().ownsGenerator())
            changing_.time().shareGenerator(other.changing_.time());
    }
    PE_ActiveLine::copySettingsFrom(origin);
}

void PE_ConverterLine::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    if (fromSource && source) {
        const ProdElement* element = counterpartIn(*source);
        if (element && element->getClass() == &myXQHRuntimeClass) {
            const auto& other = static_cast<const PE_ConverterLine&>(*element);
            std::uint32_t message = 0;
            // A length that does not fit the units present, here or on a derived converter that
            // follows, is left out quietly: the message is not used and the old length stays. The
            // converting time is copied in either case.
            if (other.cvLength_ != cvLength_ && lengthFits(other.cvLength_, message)) {
                setFlag(ownCvLength, true);
                setCvLength(other.cvLength_);
            }
            changing_.time().assign(other.changing_.time());
        }
    } else {
        // Walks up the chain of origins so that what one of them owns becomes this converter's
        // own, with the value it already has.
        for (PE_ConverterLine* origin = originConverter(); origin;
             origin = origin->originConverter()) {
            if (origin->hasFlag(ownCvLength))
                setFlag(ownCvLength, true);
            if (origin->changing_.time().ownsGenerator() && !changing_.time().ownsGenerator())
                changing_.time().makeOwn();
            // Tested at the end of the pass, so the converter of the source itself is still looked
            // at before the walk stops.
            if (origin->stationNode() == source)
                break;
        }
    }
    // Both settings have been dealt with above, so they are struck from the list before the base
    // class works through it.
    list.removeById(members, rowLength);
    list.removeById(members, rowMovingTime);
    PE_ActiveLine::copyMemberValuesFrom(source, list, fromSource);
}

bool PE_ConverterLine::setLengthFromDialog(double x, bool own, std::uint32_t& message) {
    if (!own) {
        if (const PE_ConverterLine* from = originConverter())
            x = from->cvLength_;
        else
            own = true;
    }
    // An unchanged length skips the tests and changes at most the ownership. A dialog page can
    // therefore be applied with units on the converter as long as the number stays the same.
    if (x == cvLength_) {
        setFlag(ownCvLength, own);
        return true;
    }
    // The number itself is judged first, then its fit to the units here and on the derived
    // converters. Neither the ownership nor the length changes before both tests have passed, so
    // false leaves the converter as it was.
    if (const std::uint32_t refused = lengthRefusal(x)) {
        message = refused;
        return false;
    }
    if (!lengthFits(x, message))
        return false;
    setFlag(ownCvLength, own);
    setCvLength(x);
    return true;
}

bool PE_ConverterLine::setRelPointFromDialog(bool lengthAxis, double x, bool own,
                                             std::uint32_t& message) {
    const ConverterFlag ownFlag = lengthAxis ? ownLPoint : ownWPoint;
    if (!own) {
        if (const PE_ConverterLine* from = originConverter())
            x = lengthAxis ? from->relPointL_ : from->relPointW_;
        else
            own = true;
    }
    // Comes before the test for units, so an unchanged point is accepted on an occupied converter.
    if (x == (lengthAxis ? relPointL_ : relPointW_)) {
        setFlag(ownFlag, own);
        return true;
    }
    // Both ends belong to the range: 0 and 1 are taken, 1.2 is refused.
    if (x < 0 || x > 1) {
        message = CommonMessages::outOfRange;
        return false;
    }
    if (!canChangeRelPoint(lengthAxis)) {
        message = onlyWhenEmptyMessage;
        return false;
    }
    setFlag(ownFlag, own);
    setRelPoint(lengthAxis, x);
    return true;
}

void PE_ConverterLine::setChangingTimeFromDialog(const DistributedTime& typed, bool own) {
    // Null stands for two cases, an own time wanted and no origin to share with; both end in an
    // own copy of what was typed.
    const PE_ConverterLine* from = own ? nullptr : originConverter();
    changing_.takeFromDialog(typed, from ? &from->changing_.time() : nullptr);
    propagateChangingTime();
}

void PE_ConverterLine::propagateChangingTime() {
    // No flag tells who owns a converting time; the time knows it itself. That is why all derived
    // converters are visited here and the test stands in the visitor.
    forEachDerivedConverter(ConverterFlag{0}, [&](PE_ConverterLine& derived) {
        if (!derived.changing_.time().ownsGenerator())
            derived.changing_.time().shareGenerator(changing_.time());
    });
}

void PE_ConverterLine::inheritSettings(const ProdElement& origin, bool changed) {
    PE_ActiveLine::inheritSettings(origin, changed);
    // The exact class test has to come before the cast below. An own length, or an origin that has
    // not changed, leaves nothing to take over.
    if (!changed || hasFlag(ownCvLength) || origin.getClass() != &myXQHRuntimeClass)
        return;
    const auto& other = static_cast<const PE_ConverterLine&>(origin);
    std::uint32_t message = 0;
    if (other.cvLength_ == cvLength_)
        return;
    // The test includes the derived converters that follow this one, and setCvLength then hands
    // the length on to the same ones.
    if (lengthFits(other.cvLength_, message)) {
        setCvLength(other.cvLength_);
        return;
    }
    // The units here do not allow the origin's length, so this converter keeps its present one as
    // its own. If the origin goes from 2 to 1 while the units need 2, the length stays 2 and no
    // longer follows.
    setFlag(ownCvLength, true);
    const Node* node = stationNode();
    const Node* originNode = origin.stationNode();
    if (node && originNode)
        MergeReport::reportDeactivatedInheritance(*node, *originNode, "Length");
}

// Length and converting point

bool PE_ConverterLine::canChangeRelPoint(bool lengthAxis) const {
    if (firstSegment())
        return false;
    bool can = true;
    // A derived converter with its own point is passed over, since the change would not reach it.
    // Each one that follows asks its own derived converters in turn, and a single occupied one
    // makes the answer false.
    forEachDerivedConverter(lengthAxis ? ownLPoint : ownWPoint, [&](PE_ConverterLine& derived) {
        can = can && derived.canChangeRelPoint(lengthAxis);
    });
    return can;
}

// Makes no test of its own: the range and canChangeRelPoint have to be checked before, as
// setRelPointFromDialog does.
void PE_ConverterLine::setRelPoint(bool lengthAxis, double x) {
    (lengthAxis ? relPointL_ : relPointW_) = x;
    // Observers get the class number in the upper half and the row in the lower, 2 for the length
    // axis and 3 for the width axis. Each derived converter reached below sends its own notice.
    notifyObservers((classNumber << 16) +
                    (lengthAxis ? rowRelConvertingPointL : rowRelConvertingPointW));
    forEachDerivedConverter(lengthAxis ? ownLPoint : ownWPoint,
                            [&](PE_ConverterLine& derived) { derived.setRelPoint(lengthAxis, x); });
}

template <class Visit> void PE_ConverterLine::forEachConverterTakingTheWidth(Visit visit) const {
    forEachDerivedCounterpart([&](ProdElement& element) {
        // The width and its ownership belong to the node, not to the element's flags, so the
        // node's kind has to be tested before it is asked.
        const Node* node = element.stationNode();
        if (element.getClass() == &myXQHRuntimeClass && node &&
            node->isKindOf(NwPolyNode::Class()) &&
            !static_cast<const NwPolyNode*>(node)->ownsWidth())
            visit(static_cast<PE_ConverterLine&>(element));
    });
}

bool PE_ConverterLine::widthAxisCurrent() const {
    const NwConverter* node = converter();
    if (!firstSegment() || !node)
        return false;
    // Sides 1 and 3 are odd and lie on the width axis. A unit going from side 0 to side 1 gives 0
    // % 2 = 0 before the level change, the length axis, and 1 % 2 = 1 after it, the width axis.
    return (hasFlag(directionChanged) ? node->currentExit() : node->currentEntrance()) % 2 != 0;
}

bool PE_ConverterLine::widthFits(double x, std::uint32_t& message) {
    // A width matters to the units here only while they travel across; otherwise the answer rests
    // on the derived converters alone.
    if (widthAxisCurrent() && !canSetLength(x, message))
        return false;
    bool fits = true;
    forEachConverterTakingTheWidth(
        [&](PE_ConverterLine& derived) { fits = fits && derived.widthFits(x, message); });
    return fits;
}

void PE_ConverterLine::applyWidth(double x) {
    // Nothing is stored here, because width() reads it from the node. A lowered converter needs no
    // change now: enter and onConvertingTimeOver fetch the width when a unit next travels across.
    if (isUp()) {
        if (std::fabs(x - length()) >= tolerance)
            setLength(x);
        setUsedLength(x);
    }
    forEachConverterTakingTheWidth([&](PE_ConverterLine& derived) { derived.applyWidth(x); });
}

bool PE_ConverterLine::lengthFits(double x, std::uint32_t& message) {
    // widthAxisCurrent is also false for an empty converter, so the segment is asked for as well.
    // Without units any length fits here.
    const bool lengthAxisCurrent = firstSegment() && !widthAxisCurrent();
    if (lengthAxisCurrent && !canSetLength(x, message))
        return false;
    bool fits = true;
    forEachDerivedConverter(ownCvLength, [&](PE_ConverterLine& derived) {
        fits = fits && derived.lengthFits(x, message);
    });
    return fits;
}

void PE_ConverterLine::setCvLength(double x) {
    const bool lengthAxisCurrent = !isUp();
    // Compares with the old length, so it has to stand before the assignment. Differences below
    // the tolerance do not move the units.
    if (lengthAxisCurrent && std::fabs(x - cvLength_) >= tolerance)
        setLength(x);
    // On a raised converter the length is just stored; it becomes the used length when the
    // converter has gone down again or a unit enters along the length axis.
    cvLength_ = x;
    if (lengthAxisCurrent)
        setUsedLength(x);
    notifyObservers((classNumber << 16) + rowLength);
    forEachDerivedConverter(ownCvLength,
                            [&](PE_ConverterLine& derived) { derived.setCvLength(x); });
}

// Members

bool PE_ConverterLine::accessMember(MemberAccess& request) {
    // The first function serves the names in this class's rows, the second hands all others to the
    // conveyor.
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return PE_ActiveLine::accessMember(request); });
}

bool PE_ConverterLine::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case rowLength: {
        if (!write) {
            result.setLength(cvLength_);
            request.ownership = hasFlag(ownCvLength) ? 1 : 0;
            return true;
        }
        std::uint32_t message = 0;
        // A value written by a script always becomes an own one, also when it equals the inherited
        // length.
        if (!setLengthFromDialog(request.assigned->numericValue(), true, message)) {
            // These two messages stand alone, while the others are reported with the station they
            // concern. A refusal without a message of its own gets the general one.
            if (message == CommonMessages::negativeValue || message == CommonMessages::outOfRange)
                result.setErrorId(message);
            else
                result.setErrorIdObject(message != 0 ? message : cannotChangeLengthMessage,
                                        stationNode());
        }
        // True says that the member was handled, even when the value was refused; the refusal lies
        // in the result as an error.
        return true;
    }
    case rowRelConvertingPointL:
    case rowRelConvertingPointW: {
        const bool lengthAxis = id == rowRelConvertingPointL;
        const ConverterFlag own = lengthAxis ? ownLPoint : ownWPoint;
        double& point = lengthAxis ? relPointL_ : relPointW_;
        if (!write) {
            result.setNumber(TransientObject::kindReal, point);
            request.ownership = hasFlag(own) ? 1 : 0;
            return true;
        }
        std::uint32_t message = 0;
        if (!setRelPointFromDialog(lengthAxis, request.assigned->numericValue(), true, message)) {
            // This message has a place for a name and gets the element's path; the range message
            // has none.
            if (message == onlyWhenEmptyMessage)
                result.setErrorIdString(message, getPath().value_or(std::string{}).c_str());
            else
                result.setErrorId(message);
        }
        return true;
    }
    case rowMovingTime: {
        // The time works on a copy of the request with the member's name removed, so the caller's
        // request keeps its name. The ownership is therefore entered in request and not in the
        // copy.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = changing_.time().ownsGenerator() ? 1 : 0;
            return changing_.time().getFromLanguage(value, stationNode());
        }
        const bool handled = changing_.time().setFromLanguage(value, stationNode());
        // Derived converters without their own time would otherwise go on with the one they shared
        // before.
        propagateChangingTime();
        return handled;
    }
    default:
        // Sensors are not placed on a converter.
        result.setErrorId(notSupportedMessage);
        return true;
    }
}

int PE_ConverterLine::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_ActiveLine::memberKind(name); });
}

std::int32_t PE_ConverterLine::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_ActiveLine::memberId(name); });
}

std::unique_ptr<MemberList> PE_ConverterLine::memberTable() {
    // The conveyor's table is built first, and this class's rows are then added to it.
    return members.collectVisibleMembers(PE_ActiveLine::memberTable());
}

bool PE_ConverterLine::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return PE_ActiveLine::canAddUserAttribute(name); });
}

// Persistence

bool PE_ConverterLine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_ConverterLine");
    if (!PE_ActiveLine::writeTo(writer))
        return false;
    // The conveyor's keys are in the block by now; those of the converter follow them.
    changing_.writeTimeTo(writer);
    // Inherited values are left out. Reading one of these keys sets the matching own flag again,
    // so writing an inherited value would cut the converter off from its origin at the next load.
    if (hasFlag(ownCvLength))
        writer.writeKeyedDouble("cvLength", cvLength_);
    if (hasFlag(ownLPoint))
        writer.writeKeyedDouble("cvLRelChangingPoint", relPointL_);
    if (hasFlag(ownWPoint))
        writer.writeKeyedDouble("cvWRelChangingPoint", relPointW_);
    // These states have no value: the keyword is there when the flag is set, and a missing one
    // leaves the flag clear in the shell being read.
    for (const auto& [flag, keyword] :
         {std::pair{converterEventDone, "converterEventDone"},
          std::pair{directionChanged, "directionChanged"}, std::pair{up, "isUp"}})
        if (hasFlag(flag))
            writer.writeKeyword(keyword);
    changing_.writeRemainingTo(writer);
    if (hasFlag(changingTimeStarted))
        writer.writeKeyword("changingTimeStarted");
    writer.endBlock();
    return true;
}

void PE_ConverterLine::keepReadPointInRange(double& point, const char* keyword) const {
    // The ends are allowed: 1 stays, while 1.2 is reported and replaced by 0.5.
    if (point >= 0 && point <= 1)
        return;
    const std::string note = std::string("pe_ConverterLine: ") + keyword + " " +
                             std::to_string(point) + " is out of range; " + std::to_string(centre) +
                             " is used.";
    consoleWriteLine(note.c_str(), consoleMessage);
    point = centre;
}

bool PE_ConverterLine::readConverterKey(ObjFileReader& reader, const char* keyword, bool& failed) {
    const std::string_view key(keyword);
    // Each entry joins a keyword with the field it fills and the flag it sets, so another keyed
    // number needs one more entry here and its counterpart in writeTo.
    static constexpr struct {
        std::string_view keyword;
        double PE_ConverterLine::*field;
        ConverterFlag own;
    } reals[] = {{"cvLength", &PE_ConverterLine::cvLength_, ownCvLength},
                 {"cvLRelChangingPoint", &PE_ConverterLine::relPointL_, ownLPoint},
                 {"cvWRelChangingPoint", &PE_ConverterLine::relPointW_, ownWPoint}};
    static constexpr struct {
        std::string_view keyword;
        ConverterFlag flag;
    } states[] = {{"converterEventDone", converterEventDone},
                  {"directionChanged", directionChanged},
                  {"isUp", up},
                  {"changingTimeStarted", changingTimeStarted}};
    if (reader.readTableKey(key, reals, [&](const auto& entry) {
            // The number is read before it is judged, so the reader stands behind it even when it
            // is damaged.
            const double value = reader.readDouble();
            flags_ |= entry.own;
            // A damaged value fails the element, as a damaged length of a line does; a point
            // merely outside the converter takes its centre.
            const bool isLength = entry.own == ownCvLength;
            const bool damaged = isLength ? lengthRefusal(value) != 0 : !std::isfinite(value);
            // Adds to what earlier keys reported: a later intact value does not take a failure
            // back.
            failed = failed || damaged;
            if (damaged)
                return;
            this->*entry.field = value;
            if (!isLength)
                keepReadPointInRange(this->*entry.field, keyword);
        }))
        return true;
    if (reader.readTableKey(key, states, [&](const auto& entry) { setFlag(entry.flag, true); }))
        return true;
    if (key == "cvWidth") {
        // Older files kept the converter's width here; it belongs to this converter's node.
        reader.consumeKeyword();
        const double width = reader.readDouble();
        const bool damaged = lengthRefusal(width) != 0;
        failed = failed || damaged;
        // Kept until afterLoad, where the node is given the width.
        if (!damaged)
            load_->oldWidth = width;
        return true;
    }
    // Whatever is left may be a key of the converting time; its answer also tells whether the key
    // was known.
    return changing_.readKey(reader, keyword, failed);
}

int PE_ConverterLine::readFrom(ObjFileReader& reader) {
    // Has to exist before the first key is read, since the branch for cvWidth writes into it.
    load_ = std::make_unique<LoadState>();
    return readBlockWith(reader, [&](const char* keyword, bool& failed) {
        return readConverterKey(reader, keyword, failed);
    });
}

void PE_ConverterLine::afterLoad(int phase) {
    // The initial -1 means that the file held no such width, and the node keeps the one it has.
    if (load_ && load_->oldWidth >= 0) {
        if (NwConverter* node = converter()) {
            std::uint32_t message = 0;
            node->setWidth(load_->oldWidth, message);
        }
    }
    // Dropped after use, so that a further call for another phase does not set the width again.
    load_.reset();
    if (PE_ConverterLine* origin = originConverter()) {
        // A converter whose time is not its own takes the origin's now, in place of the zero its
        // shell began with.
        if (!changing_.time().ownsGenerator())
            changing_.time().shareGenerator(origin->changing_.time());
    } else {
        // With no origin to follow, both points and the converting time have to be this
        // converter's own; writeTo would otherwise leave the points out the next time.
        flags_ |= ownLPoint | ownWPoint;
        if (!changing_.time().ownsGenerator())
            changing_.time().makeOwn();
    }
    PE_ActiveLine::afterLoad(phase);
}
