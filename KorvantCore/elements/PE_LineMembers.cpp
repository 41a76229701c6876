// What the rest of the system sees of a line: its members, its settings inherited from the
// line of the origin's station, and its keys in the station's block.
#include "KorvantCore/blocks/BlockingList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/SegmentChainCheck.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cmath>
#include <cstring>
#include <string_view>

namespace PE_LineMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_Line::rowCont, "Cont", english, dtObject).in(categorySimulation),
    member(PE_Line::rowCont, "Inhalt", german, dtObject).in(categorySimulation),
    member(PE_Line::rowLength, "Length", english, dtLength).observable().writable().in(categorySimulation),
    member(PE_Line::rowLength, "Länge", german, dtLength).observable().writable().in(categorySimulation),
    member(PE_Line::rowLength, "Laenge", outdated, dtLength).observable().writable().in(categorySimulation).help("Länge"),
    member(PE_Line::rowOccupiedLength, "OccupiedLength", english, dtLength).in(categorySimulation),
    member(PE_Line::rowOccupiedLength, "BelegteLänge", german, dtLength).in(categorySimulation),
    member(PE_Line::rowOccupiedLength, "BelegteLaenge", outdated, dtLength).in(categorySimulation).help("BelegteLänge"),
    member(PE_Line::rowBwEntranceCtrl, "BwEntranceCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(PE_Line::rowBwEntranceCtrl, "REinSt", german, dtMethod).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrl, "BwExitCtrl", english, dtMethod).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrl, "RAusSt", german, dtMethod).writable().expert().in(categoryControls),
    member(PE_Line::rowBwEntranceCtrlFront, "BwEntranceCtrlFront", english, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwEntranceCtrlFront, "REinStBug", german, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwEntranceCtrlRear, "BwEntranceCtrlRear", english, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwEntranceCtrlRear, "REinStHeck", german, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrlFront, "BwExitCtrlFront", english, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrlFront, "RAusStBug", german, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrlRear, "BwExitCtrlRear", english, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwExitCtrlRear, "RAusStHeck", german, dtBoolean).writable().expert().in(categoryControls),
    member(PE_Line::rowBwBlockList, "bwBlockList", english, dtAny).method().expert().in(categorySimulation).args({dtTable}, -1).help("([BackwardBlockingList:table]) -> void/object[ ]"),
    member(PE_Line::rowBwBlockList, "rBlockierliste", german, dtAny).method().expert().in(categorySimulation).args({dtTable}, -1).help("([RückwärtsBlockierliste:table]) -> void/object[ ]"),
    member(PE_Line::rowFull, "Full", english, dtBoolean).in(categorySimulation),
    member(PE_Line::rowFull, "Voll", german, dtBoolean).in(categorySimulation),
    member(PE_Line::rowDrawMUs, "drawMUs", english, dtVoid).method().expert(),
    member(PE_Line::rowDrawMUs, "zeichneBEs", german, dtVoid).method().expert(),
    endOfRows(PE_Line::members),
};
// clang-format on
} // namespace PE_LineMember

// Several names share one id: "Length", "Länge" and "Laenge" all carry rowLength, so the handlers
// below choose by id and need no case for each language. A new member needs both its rows here and
// a case in accessMember or accessLineMember.
constinit MemberTable PE_Line::members("PE_Line", PE_LineMember::rows);

// Members

bool PE_Line::accessMember(MemberAccess& request) {
    // The line's own table gets the first turn and calls the first function with the id it found.
    // The second one passes the request on to the sensors, and ProdElement is asked only if they
    // decline.
    return members.accessMember(
        request,
        [&](std::int32_t id) {
            TransientObject& result = *request.result;
            const bool write = request.mode == MemberAccess::assignment;
            if (id == rowCont) {
                result.setObject(exitUnitAt(0));
                return true;
            }
            if (id != rowLength)
                return accessLineMember(id, request);
            if (!write) {
                result.setLength(length_);
                // Ownership is answered as 1 for the line's own value and 0 for an inherited one,
                // the same way for the length, the backward controls and their ends.
                request.ownership = hasLineFlag(ownLength) ? 1 : 0;
                return true;
            }
            // Filled by writeLength when it refuses. The access still returns true then, because
            // the member was recognised; the failure travels in the result.
            std::uint32_t message = 0;
            // A refusal names the station whose units keep the length.
            if (!writeLength(request.assigned->numericValue(), message))
                result.setErrorIdObject(message, stationNode());
            return true;
        },
        [&] { return sensors_.accessMember(request) || ProdElement::accessMember(request); });
}

namespace {

// Where the backward controls run, by member: the value bit and its own bit.
struct BackwardControlEnd {
    // One row per member, so that access, inheritance and ownership of the four ends share the
    // same pairing of value bit and own bit.
    std::int32_t row;
    PE_Line::LineFlag bit;
    PE_Line::LineFlag own;
};
// Front goes with the Begin bit and Rear with the End bit. For a unit travelling against the line,
// callEntranceControl tests the End bit and callEntranceControlRear the Begin bit, so swapping a
// pair here would move the control to the unit's other end.
constexpr BackwardControlEnd backwardControlEnds[] = {
    {PE_Line::rowBwEntranceCtrlFront, PE_Line::bwEntryBegin, PE_Line::ownBwEntryBegin},
    {PE_Line::rowBwEntranceCtrlRear, PE_Line::bwEntryEnd, PE_Line::ownBwEntryEnd},
    {PE_Line::rowBwExitCtrlFront, PE_Line::bwExitBegin, PE_Line::ownBwExitBegin},
    {PE_Line::rowBwExitCtrlRear, PE_Line::bwExitEnd, PE_Line::ownBwExitEnd},
};

} // namespace

// Returns false only for an id that is neither in the switch nor among the backward control ends.
// The length and the contents are dealt with in accessMember before this is called.
bool PE_Line::accessLineMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    switch (id) {
    case rowOccupiedLength:
        result.setLength(occupiedLength());
        return true;
    case rowFull:
        result.setBoolean(isFull());
        return true;
    case rowBwEntranceCtrl:
        return accessBackwardControl(BackwardControl::entrance, request);
    case rowBwExitCtrl:
        return accessBackwardControl(BackwardControl::exit, request);
    case rowBwBlockList: {
        // The list is answered empty before the first unit waited.
        static const BlockingList none;
        // A line without a station node answers under an empty name instead of following a null
        // pointer.
        const Node* node = stationNode();
        (bwBlockList_ ? *bwBlockList_ : none).answerMember(request, node ? node->getName() : "");
        return true;
    }
    case rowDrawMUs:
        // The units are drawn where they stand and their animation starts again from there.
        if (EventCtl* controller = eventController()) {
            // The pending event is cancelled and forgotten before the animation is refreshed, so
            // that nextAniEvent_ never points to a cancelled event while refreshAnimation runs.
            // Without an event controller the call does nothing and still answers void.
            if (nextAniEvent_)
                controller->cancelEvent(nextAniEvent_);
            nextAniEvent_ = nullptr;
            refreshAnimation(*controller);
            updateUnitMovement(controller);
        }
        result.setVoid();
        return true;
    default:
        break;
    }
    for (const BackwardControlEnd& end : backwardControlEnds) {
        if (end.row != id)
            continue;
        if (request.mode == MemberAccess::assignment) {
            // Assigning makes the end the line's own even if the value stays the same. With an
            // inherited true, assigning true sets only the own bit; assigning false also changes
            // the value bit and propagates it.
            setLineFlag(end.own, true);
            if (request.assigned->getBoolean() != hasLineFlag(end.bit)) {
                setLineFlag(end.bit, request.assigned->getBoolean());
                propagateControlEnd(end.bit, end.own);
            }
        } else {
            result.setBoolean(hasLineFlag(end.bit));
            request.ownership = hasLineFlag(end.own) ? 1 : 0;
        }
        return true;
    }
    return false;
}

// Any mode but assignment reads. The stored path is resolved from the frame or folder of the
// line's station, so a line without a control or without a station node answers a null object.
bool PE_Line::accessBackwardControl(BackwardControl which, MemberAccess& request) {
    TransientObject& result = *request.result;
    if (request.mode != MemberAccess::assignment) {
        const PathVar* control = backwardControl(which);
        Node* node = stationNode();
        result.setObject(control && node ? control->resolveObject(node->getFrameOrFolder())
                                         : nullptr);
        request.ownership = hasLineFlag(ownFlagOf(which)) ? 1 : 0;
        return true;
    }
    PathVar path;
    // A value that can't be stored as a path puts an error in the result and leaves the present
    // control and its ownership as they were.
    if (!request.assigned->storeInPathVar(path)) {
        result.setErrorId(incompatibleValueMessage);
        return true;
    }
    // The local path may end with this method, because setBackwardControl copies it. A void path
    // clears the control but still makes it the line's own, so the line no longer takes the
    // origin's control.
    setBackwardControl(which, &path, true);
    return true;
}

// An assigned length becomes the line's own once it is accepted; only the dialog can ask for the
// inherited one.
bool PE_Line::writeLength(double x, std::uint32_t& message) {
    return setLengthFromDialog(x, true, message);
}

// Gives 0 for a usable length, otherwise the id of the message. So 0 passes, -0.5 is refused as
// negative, and minus infinity as out of range, since the test for finite values comes first.
std::uint32_t PE_Line::lengthRefusal(double x) {
    // NaN passes every test against the units' positions, and no unit ever leaves an endless
    // line.
    if (!std::isfinite(x))
        return CommonMessages::outOfRange;
    return x < 0 ? CommonMessages::negativeValue : 0;
}

std::uint32_t PE_Line::unsetOrLengthRefusal(double x) {
    // Exactly -1 is let through as the unset value, while -2 is still refused as negative.
    return x == -1 ? 0 : lengthRefusal(x);
}

bool PE_Line::setLengthFromDialog(double x, bool own, std::uint32_t& message) {
    // With inheritance asked for, the value passed in is ignored and the origin's length is taken.
    // A line without an origin has nothing to inherit, so the value passed in is kept and becomes
    // its own.
    if (!own) {
        if (const PE_Line* origin = originElement())
            x = origin->length();
        else
            own = true;
    }
    // An unchanged length needs no check against the units, so ownership can be switched even
    // where canSetLength would refuse. NaN equals nothing and therefore goes on to the refusal
    // below.
    if (x == length_) {
        setLineFlag(ownLength, own);
        return true;
    }
    if (const std::uint32_t refused = lengthRefusal(x)) {
        message = refused;
        return false;
    }
    // Both checks come before the first change, so a refused length leaves value and ownership
    // untouched. For example, a line of own length 10 whose origin has 4 and that is told to
    // inherit is checked for 4, and only then loses its own flag and is shortened.
    if (!canSetLength(x, message))
        return false;
    setLineFlag(ownLength, own);
    setLength(x);
    return true;
}

// Looks in the line's table, then the sensors', then ProdElement's, the same order as
// accessMember. The three must agree, or a name found in two tables would report the kind of one
// and reach the other.
int PE_Line::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        return SensorList::members.memberKindOr(name,
                                                [&] { return ProdElement::memberKind(name); });
    });
}

std::int32_t PE_Line::memberId(const ZYQ_TableStringEntry* name) {
    // Each table is asked together with the class number of the class it belongs to, so the
    // sensors' members are looked up under SensorList's number and not the line's.
    return members.memberIdOr(name, classNumber, [&] {
        return SensorList::members.memberIdOr(name, SensorList::classNumber,
                                              [&] { return ProdElement::memberId(name); });
    });
}

std::unique_ptr<MemberList> PE_Line::memberTable() {
    // Built from the inside out: the list of TolvaneObject is extended by the members of
    // ProdElement, then of the sensors, and last of the line.
    return members.collectVisibleMembers(SensorList::members.collectVisibleMembers(
        ProdElement::members.collectVisibleMembers(TolvaneObject::memberTable())));
}

bool PE_Line::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return SensorList::members.allowsUserAttribute(
            name, [&] { return ProdElement::canAddUserAttribute(name); });
    });
}

// Inheritance

PE_Line* PE_Line::originElement() const {
    // A null answer means that nothing can be inherited, and the callers then treat the values as
    // the line's own. The origin counts only if its station's carrier is of the same class and the
    // element matching this one there is a line too.
    const Node* node = stationNode();
    const NwObj* origin = node ? node->origin() : nullptr;
    const MatCarrier* own = carrier();
    const MatCarrier* other = origin ? MatCarrier::carrierOf(origin) : nullptr;
    if (!own || !other || own->getClass() != other->getClass())
        return nullptr;
    ProdElement* element = counterpartIn(*origin);
    return element && element->isLine() ? static_cast<PE_Line*>(element) : nullptr;
}

void PE_Line::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    // Two directions: with fromSource the line takes the source's length; otherwise it keeps its
    // value and only works out whether that value must become its own.
    if (fromSource && source) {
        ProdElement* element = counterpartIn(*source);
        // An equal length is left alone, so the line doesn't gain ownership of a value it already
        // has.
        if (element && element->isLine() && element->length() != length_) {
            setLineFlag(ownLength, true);
            setLength(element->length());
        }
    } else if (!hasLineFlag(ownLength)) {
        // Climbs the chain of origins up to the source. An inherited length that comes from an
        // origin owning it becomes the line's own. The source is included, because ownership is
        // tested before the walk stops there.
        for (PE_Line* origin = originElement(); origin; origin = origin->originElement()) {
            if (origin->hasLineFlag(ownLength)) {
                setLineFlag(ownLength, true);
                break;
            }
            if (origin->stationNode() == source)
                break;
        }
    }
    // The length was settled above, so its entry leaves the list whether or not anything changed.
    list.removeById(members, rowLength);
    if (source)
        sensors_.copySettingsFrom(*source, fromSource);
}

void PE_Line::copySettingsFrom(const ProdElement& origin) {
    if (!origin.isLine())
        return;
    // The cast is needed because backwardControlSlot is not const; the origin is only read here.
    auto& line = const_cast<PE_Line&>(static_cast<const PE_Line&>(origin));
    // Written straight to the field: neither canSetLength nor setLength runs, so units on the line
    // aren't considered.
    if (!hasLineFlag(ownLength))
        length_ = line.length();
    for (BackwardControl which : {BackwardControl::entrance, BackwardControl::exit})
        if (!hasLineFlag(ownFlagOf(which)))
            backwardControlSlot(which) = line.backwardControlSlot(which);
    for (const BackwardControlEnd& end : backwardControlEnds)
        if (!hasLineFlag(end.own))
            setLineFlag(end.bit, line.hasLineFlag(end.bit));
}

void PE_Line::inheritSettings(const ProdElement& origin, bool changed) {
    if (!origin.isLine())
        return;
    const auto& line = static_cast<const PE_Line&>(origin);
    // The sensors follow the new origin's by id; an own sensor always leaves an id the origin
    // uses, or the list would hold two sensors of one id.
    sensors_.relinkToOrigin(line, true);
    sensors_.inheritFrom(line.sensors());
    sensors_.refresh();
    // The sensors are brought in line in any case; the length follows only if the origin changed
    // and the line has no length of its own.
    if (!changed || hasLineFlag(ownLength))
        return;
    std::uint32_t message = 0;
    if (canSetLength(origin.length(), message)) {
        setLength(origin.length());
        return;
    }
    // The length was refused, so the line keeps its old one and must own it; left as inherited, it
    // would claim a value its origin doesn't have. The message is dropped, and the merge report
    // tells of it if both stations are known.
    setLineFlag(ownLength, true);
    const Node* node = stationNode();
    const Node* originNode = origin.stationNode();
    if (node && originNode)
        MergeReport::reportDeactivatedInheritance(*node, *originNode, "Length");
}

// Persistence

bool PE_Line::writeLineKeys(ObjFileWriter& writer) {
    // Only own values are written. readLineKey sets the own flag for each of these keys it meets,
    // so a missing key is what marks a value as inherited.
    if (hasLineFlag(ownLength)) {
        writer.writeKeyword("length");
        writer.writeSpacedDouble(length_);
    }
    static constexpr struct {
        const char* keyword;
        BackwardControl which;
    } controls[] = {{"bwEntryCtrl", BackwardControl::entrance},
                    {"bwExitCtrl", BackwardControl::exit}};
    for (const auto& control : controls)
        if (hasLineFlag(ownFlagOf(control.which))) {
            // An own control may be empty. Its key is written all the same, so that the line
            // doesn't fall back to the origin's control after loading.
            writer.writeKeyword(control.keyword);
            PathVar::writeTo(backwardControl(control.which), writer);
        }
    static constexpr struct {
        const char* keyword;
        LineFlag bit;
        LineFlag own;
    } positions[] = {{"bwEntryBegin", bwEntryBegin, ownBwEntryBegin},
                     {"bwEntryEnd", bwEntryEnd, ownBwEntryEnd},
                     {"bwExitBegin", bwExitBegin, ownBwExitBegin},
                     {"bwExitEnd", bwExitEnd, ownBwExitEnd}};
    for (const auto& position : positions)
        if (hasLineFlag(position.own)) {
            writer.writeKeyword(position.keyword);
            // A false is written too, since an own false may differ from the origin's true.
            writer.writeBool(hasLineFlag(position.bit));
        }
    // A failure here ends the writing at once: the sensors, the pending event, the backward block
    // list and the base's keys are then not written.
    if (!PosSeg::writeList(writer, firstSegment()))
        return false;
    if (!sensors_.empty()) {
        writer.beginBlock("Sensorlist");
        sensors_.writeTo(writer);
        writer.endBlock();
    }
    if (nextAniEvent_) {
        writer.writeKeyword("nextAniEvent");
        // Saved as an identity rather than a pointer; relocate looks the event up again by it.
        writer.writeObjectRef(nextAniEvent_->savedIdentity());
    }
    writeBackwardBlockList(writer);
    return ProdElement::writeTo(writer);
}

bool PE_Line::readLineKey(ObjFileReader& reader, const char* keyword, bool& failed) {
    // Only a view of the keyword's text. Each branch compares it before moving the reader on and
    // then returns, so it isn't used after that.
    const std::string_view key(keyword);
    static constexpr struct {
        std::string_view keyword;
        LineFlag bit;
        LineFlag own;
    } positions[] = {{"bwEntryBegin", bwEntryBegin, ownBwEntryBegin},
                     {"bwEntryEnd", bwEntryEnd, ownBwEntryEnd},
                     {"bwExitBegin", bwExitBegin, ownBwExitBegin},
                     {"bwExitEnd", bwExitEnd, ownBwExitEnd}};
    for (const auto& position : positions)
        if (key == position.keyword) {
            reader.consumeKeyword();
            setLineFlag(position.own, true);
            setLineFlag(position.bit, reader.readBool());
            return true;
        }
    for (BackwardControl which : {BackwardControl::entrance, BackwardControl::exit})
        if (key == (which == BackwardControl::entrance ? "bwEntryCtrl" : "bwExitCtrl")) {
            reader.consumeKeyword();
            // The value read stays registered for relocation: the line keeps it.
            PathVar*& control = backwardControlSlot(which);
            // Only an own control is destroyed. An inherited one belongs to the origin, so its
            // pointer is simply replaced.
            if (hasLineFlag(ownFlagOf(which)))
                PathVar::destroy(control);
            control = PathVar::readNew(reader);
            // A void path is turned into null, yet the own flag is set below: the line then has
            // its own empty control.
            if (control && control->isVoid()) {
                PathVar::destroy(control);
                control = nullptr;
            }
            setLineFlag(ownFlagOf(which), true);
            return true;
        }
    if (key == "length") {
        reader.consumeKeyword();
        const double value = reader.readDouble();
        // A damaged length fails the element rather than leaving a line of no sense.
        const bool damaged = lengthRefusal(value) != 0;
        // Damage is only ever added to failed, so an earlier failure isn't lost. A length of -3
        // sets failed and leaves length_ as it was, but the key still counts as recognised.
        failed = failed || damaged;
        length_ = damaged ? length_ : value;
        setLineFlag(ownLength, true);
        return true;
    }
    if (key == "nextAniEvent") {
        reader.consumeKeyword();
        if (!load_)
            load_ = std::make_unique<LoadState>();
        // Kept in load_ until relocate, which turns the saved identity into the event.
        load_->nextAniEvent = reader.readHex64();
        return true;
    }
    // The keyword isn't consumed here, unlike in most branches, but left to PosSeg::readList. Once
    // the line has segments, a further such key is not taken and falls through to the final false,
    // so the first chain isn't overwritten.
    if (key == "PosSeg" && !firstSegment()) {
        bool damaged = false;
        PosSeg* first = PosSeg::readList(reader, damaged);
        setFirstSegment(first);
        if (!load_)
            load_ = std::make_unique<LoadState>();
        // Set even for a damaged list, so that relocate still works on the segments that were
        // read.
        load_->segmentsRead = true;
        failed = failed || damaged;
        return true;
    }
    if (key == "bwBlkLst") {
        reader.consumeKeyword();
        readBackwardBlockList(reader);
        return true;
    }
    if (key == "Sensorlist") {
        reader.consumeKeyword();
        // Read even after a failure, so that the block is passed over whole.
        const bool read = sensors_.readFrom(reader) != 0;
        failed = failed || !read;
        return true;
    }
    if (key == "Ptr") {
        const bool read = readElementKeys(reader);
        failed = failed || !read;
        return true;
    }
    return false;
}

void PE_Line::relocate() {
    // load_ exists only if the keys read left something to resolve. An event that can't be found
    // is reported, and nextAniEvent_ stays null.
    if (load_ && load_->nextAniEvent) {
        nextAniEvent_ = static_cast<EventRecord*>(ObjFileReader::lookupSavedRecord(
            load_->nextAniEvent, ObjFileReader::SavedRecordKind::event));
        if (!nextAniEvent_)
            reportMissingRelocation(load_->nextAniEvent);
    }
    if (load_)
        dropPartlyCopiedUnits();
    if (load_ && load_->segmentsRead) {
        // The chain may begin with another segment afterwards, so the first one is set anew before
        // the list is noted and counted.
        setFirstSegment(PosSeg::relocateList(firstSegment()));
        SegmentChainCheck::noteList(*this);
        segmentCount_ = 0;
        for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
            ++segmentCount_;
    }
    // Dropped once used, so that a second call can't relocate the same segments again.
    load_.reset();
    sensors_.relocate();
    if (bwBlockList_)
        bwBlockList_->relinkAfterLoad();
    ProdElement::relocate();
}

void PE_Line::afterLoad(int phase) {
    SegmentChainCheck::runPending();
    // A line without an origin owns all its values. The flags are added to those already set;
    // without them writeLineKeys would leave out the length and the backward controls.
    if (phase == 0 && !originElement())
        lineFlags_ |= ownValueFlags;
    PosSeg::checkAfterLoad(firstSegment(), *this, phase);
    sensors_.afterLoad(phase);
    if (phase == 0) {
        // Counted again because checkAfterLoad has just worked on the chain, so the count matches
        // what it left. A chain of three segments gives 3, an empty one 0.
        segmentCount_ = 0;
        for (PosSeg* segment = firstSegment(); segment; segment = segment->towardsEntrance())
            ++segmentCount_;
    }
}
