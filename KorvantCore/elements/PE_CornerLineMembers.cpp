// The corner's settings as the rest of the system reaches them: its members, the setters that
// move the unit on it and pass a value on to the derived corners that do not own it, and its
// "pe_CornerLine" block.
#include "KorvantCore/elements/PE_CornerLine.h"
#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <cmath>
#include <string_view>

// Defined beside its only callers, the setters below.
template <class Visit> void PE_CornerLine::forEachDerivedCorner(CornerFlag own, Visit visit) const {
    // Visits the derived corners that take the value from this one. A corner with its own value is
    // passed over, so a change made here does not overwrite it.
    forEachDerivedCounterpart([&](ProdElement& element) {
        // Only this exact class passes, which is what makes the cast below valid; a counterpart of
        // another class has no corner values to receive.
        if (element.getClass() != &myXQHRuntimeClass)
            return;
        auto& corner = static_cast<PE_CornerLine&>(element);
        // The changing time has no bit among the corner flags: whether it is own is known by its
        // generator. The flag 0 stands for it, as in propagateChangingTime.
        const bool owns =
            own == 0 ? corner.changing_.time().ownsGenerator() : corner.ownsCornerValue(own);
        if (!owns)
            visit(corner);
    });
}

namespace PE_CornerLineMember {
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(PE_CornerLine::rowEntryLength, "EntryLength", english, dtLength).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowEntryLength, "Einfahrlänge", german, dtLength).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowExitLength, "ExitLength", english, dtLength).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowExitLength, "Ausfahrlänge", german, dtLength).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowEntrySpeed, "EntrySpeed", english, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowEntrySpeed, "Einfahrgeschwindigkeit", german, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowExitSpeed, "ExitSpeed", english, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowExitSpeed, "Ausfahrgeschwindigkeit", german, dtSpeed).observable().writable().in(categorySimulation),
    member(PE_CornerLine::rowMovingTime, "MovingTime", english, dtTime).writable().in(categorySimulation),
    member(PE_CornerLine::rowMovingTime, "Umsetzzeit", german, dtTime).writable().in(categorySimulation),
    member(PE_CornerLine::rowIsUp, "IsUp", english, dtBoolean).observable().in(categorySimulation),
    member(PE_CornerLine::rowIsUp, "IstAngehoben", german, dtBoolean).observable().in(categorySimulation),
    member(PE_CornerLine::rowCreateSensor, "createSensor", english, dtInteger).method().writable(),
    member(PE_CornerLine::rowCreateSensor, "erzeugeSensor", german, dtInteger).method().writable(),
    member(PE_CornerLine::rowSpeed, "Speed", english, dtSpeed).writable(),
    member(PE_CornerLine::rowSpeed, "Geschwindigkeit", german, dtSpeed).writable(),
    member(PE_CornerLine::rowSpeed, "v", outdated, dtSpeed).writable().help("Speed"),
    member(PE_CornerLine::rowLength, "Length", english, dtLength).writable(),
    member(PE_CornerLine::rowLength, "Länge", german, dtLength).writable(),
    member(PE_CornerLine::rowLength, "Laenge", outdated, dtLength).writable().help("Länge"),
    endOfRows(PE_CornerLine::members),
};
// clang-format on
} // namespace PE_CornerLineMember

// Rows with the same id are names of one member in different languages, so accessOwnMember has to
// look at the id alone. rowCreateSensor, rowSpeed and rowLength have rows here but no case there:
// they end in its default and answer that they are not supported, instead of reaching
// PE_ActiveLine.
constinit MemberTable PE_CornerLine::members("PE_CornerLine", PE_CornerLineMember::rows);

// The registered name is the same keyword with which writeTo opens the block.
const ElementFactory::Registration PE_CornerLine::factory = {
    "pe_CornerLine",
    [] { return static_cast<TolvaneObject*>(new PE_CornerLine(nullptr, NwObj::modeCopy)); }};

// Lengths

bool PE_CornerLine::entryLengthFits(double x) const {
    // Only a unit before the turn can stand in the way of the entry leg. x is refused when the
    // shortening uses up the room behind the unit's rear r and the part of the unit on this leg is
    // longer than x. With entryLength_ 10, pos 8, r 3 and ro 0, x = 8 fits (10 - 8 is less than
    // 3), x = 6 fits (5 is less than 6), and x = 4 is refused (5 exceeds 4).
    PosSeg* segment = firstSegment();
    if (segment && !hasFlag(directionChanged)) {
        MatToken& unit = *segment->unit;
        // The test reads the unit's coordinates, so the unit is first brought to where it is now.
        // This happens even though the method is const and even if the length is then refused.
        if (EventCtl* controller = eventController())
            unit.updatePosition(*controller, false);
        // A unit that reaches back beyond the line, or has a further segment, covers this leg from
        // its start, so its rear counts as 0.
        const bool reachesOn = unit.hasFlag(MatToken::backBeyondLine) || segment->nextOfUnit;
        const double r = reachesOn ? 0 : segment->rearCoordinate();
        const double ro = unit.bookingOffset();
        if (entryLength_ - x - r > -tolerance && (segment->pos - r) - ro - x >= tolerance)
            return false;
    }
    bool fits = true;
    // The derived corners that would inherit x are asked too, and each asks its own. One unit in
    // the way anywhere refuses the length before any corner was changed.
    forEachDerivedCorner(
        ownEntryLength, [&](PE_CornerLine& derived) { fits = fits && derived.entryLengthFits(x); });
    return fits;
}

bool PE_CornerLine::exitLengthFits(double x) const {
    // The counterpart of entryLengthFits for a unit past the turn. q - entryLength_ is the way
    // covered on the exit leg. With exitLength_ 10, entryLength_ 5, q 8 and a booking offset of 7,
    // x = 8 fits because 10 - 8 is less than 3, while x = 6 is refused: 4 is more than 3, and the
    // offset 7 exceeds 6.
    PosSeg* segment = firstSegment();
    if (segment && hasFlag(directionChanged)) {
        MatToken& unit = *segment->unit;
        if (EventCtl* controller = eventController())
            unit.updatePosition(*controller, false);
        const double q = unit.bookingPosition();
        if (exitLength_ - x - (q - entryLength_) > -tolerance &&
            unit.bookingOffset() - x >= tolerance)
            return false;
    }
    bool fits = true;
    forEachDerivedCorner(ownExitLength,
                         [&](PE_CornerLine& derived) { fits = fits && derived.exitLengthFits(x); });
    return fits;
}

void PE_CornerLine::setEntryLength(double x) {
    // Checks nothing itself: takeLength has asked entryLengthFits before. The old length is kept
    // because the cases below compare the shortening old - x with the room around the unit. A
    // change smaller than the tolerance is stored without touching the unit.
    const double old = entryLength_;
    entryLength_ = x;
    PosSeg* segment = firstSegment();
    if (std::fabs(x - old) >= tolerance && segment && !hasFlag(directionChanged)) {
        MatToken& unit = *segment->unit;
        const double ro = unit.bookingOffset();
        const bool reachesOn = unit.hasFlag(MatToken::backBeyondLine) || segment->nextOfUnit;
        const double r = reachesOn ? 0 : segment->rearCoordinate();
        // Before the turn the used length is the booking offset plus the entry leg; after it,
        // setExitLength uses the exit leg alone.
        setUsedLength(ro + x);
        if (reachesOn) {
            rescheduleUnits();
        } else if ((old - x) - r <= -tolerance) {
            // There is room behind the rear, so the unit moves along with the end of the leg. From
            // 10 to 8 with pos 8 and r 3, pos becomes 6: the way left is 2 as before, which is why
            // nothing is rescheduled here.
            segment->pos += x - old;
            segment->curPos += x - old;
        } else if ((old - x) - (ro + old - segment->pos) <= -tolerance) {
            // The front can stay where it is because the new end still lies ahead of it, but the
            // way to that end has changed, so the events are planned anew. With ro 0, old 10, x 7,
            // pos 6 and r 3, 3 is cut off and 4 was left.
            rescheduleUnits();
        } else if ((segment->rearOffset - segment->frontOffset) - (ro + x) < tolerance) {
            // The new end would lie at or behind the front, yet the unit is not longer than the
            // leg, so its front is set exactly on the new end. pos and curPos have to agree.
            segment->pos = segment->curPos = ro + x;
            rescheduleUnits();
        }
    }
    // Observers are told after the unit was adjusted. The number carries the class in its upper 16
    // bits and the row in the lower ones. The derived corners are set afterwards, and each repeats
    // the whole procedure for its own unit and observers.
    notifyObservers((classNumber << 16) + rowEntryLength);
    forEachDerivedCorner(ownEntryLength,
                         [&](PE_CornerLine& derived) { derived.setEntryLength(x); });
}

void PE_CornerLine::setExitLength(double x) {
    const double old = exitLength_;
    exitLength_ = x;
    PosSeg* segment = firstSegment();
    // Only a unit past the turn lies on the exit leg. The cases follow the order of
    // setEntryLength: move along with the end, stay and replan, or be set on the new end.
    if (std::fabs(x - old) >= tolerance && segment && hasFlag(directionChanged)) {
        MatToken& unit = *segment->unit;
        const double q = unit.bookingPosition();
        setUsedLength(x);
        if ((old - x) - (q - entryLength_) <= -tolerance) {
            segment->pos += x - old;
            segment->curPos += x - old;
        } else if ((old - x) - (old - segment->pos) <= -tolerance) {
            rescheduleUnits();
        } else if (unit.bookingOffset() - x < tolerance) {
            // Reached when the cut takes away the front's place; the unit is put at the new end
            // provided its booking offset does not exceed x.
            segment->pos = segment->curPos = x;
            rescheduleUnits();
        }
    }
    notifyObservers((classNumber << 16) + rowExitLength);
    forEachDerivedCorner(ownExitLength, [&](PE_CornerLine& derived) { derived.setExitLength(x); });
}

// Speeds

std::uint32_t PE_CornerLine::speedRefusal(double x) {
    // The corner's own row of this number masks the belt's speed.
    return motionRefusal(PE_ActiveLine::rowSpeed, x);
}

// The corner has no field for the entry speed: it is the belt's configured speed, and its own
// state is ownSpeed of the base rather than a corner flag.
void PE_CornerLine::setEntrySpeed(double x) {
    // Before the turn, or empty, the belt takes it at once.
    setSpeed(x);
    notifyObservers((classNumber << 16) + rowEntrySpeed);
}

void PE_CornerLine::setExitSpeed(double x) {
    exitSpeed_ = x;
    EventCtl* controller = eventController();
    // The exit speed drives the belt only while a unit is past the turn in an initialized run.
    // Otherwise it is just stored.
    if (hasFlag(directionChanged) && firstSegment() && controller && controller->isInitialized()) {
        // The motion is brought up to now before the speed changes, so that the way already
        // covered is not reckoned at the new speed.
        advanceMotion(controller);
        setCurrentSpeed(x, controller, true, false);
    }
    notifyObservers((classNumber << 16) + rowExitSpeed);
    forEachDerivedCorner(ownExitSpeed, [&](PE_CornerLine& derived) { derived.setExitSpeed(x); });
}

// Corners without an own changing time share this corner's generator rather than copy it. They
// have to be linked again when the generator here may have changed, so the methods that write the
// time or change its ownership end with this call.
void PE_CornerLine::propagateChangingTime() {
    forEachDerivedCorner(CornerFlag{0}, [&](PE_CornerLine& derived) {
        derived.changing_.time().shareGenerator(changing_.time());
        derived.propagateChangingTime();
    });
}

// Members

bool PE_CornerLine::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return PE_ActiveLine::accessMember(request); });
}

bool PE_CornerLine::writeLengthMember(std::int32_t id, double x, MemberAccess& request) {
    TransientObject& result = *request.result;
    // A length written through a member becomes the corner's own, hence the fixed true. Only the
    // refusal caused by units names the station. The access counts as handled even when it is
    // refused.
    const std::uint32_t refused = takeLength(id == rowEntryLength, x, true);
    if (refused == lengthBlockedByUnitsMessage)
        result.setErrorIdObject(refused, stationNode());
    else if (refused)
        result.setErrorId(refused);
    return true;
}

// Shared by the dialog and the members. Returns 0 when the length was taken, otherwise the number
// of the message, with length and own state left as they were. The caller reports the message.
std::uint32_t PE_CornerLine::takeLength(bool entry, double x, bool own) {
    if (!own) {
        // An inherited length replaces the given x. Without an origin there is nothing to inherit,
        // so the value becomes own whatever the caller asked for.
        if (const PE_CornerLine* from = originCorner())
            x = entry ? from->entryLength_ : from->exitLength_;
        else
            own = true;
    }
    const double old = entry ? entryLength_ : exitLength_;
    const CornerFlag ownFlag = entry ? ownEntryLength : ownExitLength;
    // With an equal length only the own state can change. If the corner owns 5 and its origin also
    // has 5, clearing the box clears the flag without a check, a notification or a move of the
    // unit.
    if (x == old) {
        setFlag(ownFlag, own);
        return 0;
    }
    if (const std::uint32_t refused = lengthRefusal(x))
        return refused;
    // Asked before the flag is set, because a refusal must not leave the corner marked as owner of
    // a length it did not take.
    if (!(entry ? entryLengthFits(x) : exitLengthFits(x)))
        return lengthBlockedByUnitsMessage;
    setFlag(ownFlag, own);
    if (entry)
        setEntryLength(x);
    else
        setExitLength(x);
    return 0;
}

void PE_CornerLine::setChangingTimeFromDialog(const DistributedTime& typed, bool own) {
    // The origin's time is passed only if the box is not own and there is an origin; in the other
    // cases takeFromDialog gets null and has only the typed time to work with.
    const PE_CornerLine* from = own ? nullptr : originCorner();
    changing_.takeFromDialog(typed, from ? &from->changing_.time() : nullptr);
    propagateChangingTime();
}

bool PE_CornerLine::accessOwnMember(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    auto answer = [&](bool own) { request.ownership = own ? 1 : 0; };
    switch (id) {
    case rowEntryLength:
    case rowExitLength: {
        const bool entry = id == rowEntryLength;
        if (write)
            return writeLengthMember(id, request.assigned->numericValue(), request);
        result.setLength(entry ? entryLength_ : exitLength_);
        answer(ownsCornerValue(entry ? ownEntryLength : ownExitLength));
        return true;
    }
    case rowEntrySpeed:
    case rowExitSpeed: {
        const bool entry = id == rowEntrySpeed;
        if (!write) {
            const double speed = entry ? configuredSpeed() : exitSpeed_;
            // An infinite speed is shown to the language as -1, as there is no number for it.
            result.setSpeed(std::isinf(speed) ? -1 : speed);
            answer(entry ? ownsValue(ownSpeed) : ownsCornerValue(ownExitSpeed));
            return true;
        }
        const double x = request.assigned->numericValue();
        if (const std::uint32_t refused = speedRefusal(x)) {
            result.setErrorId(refused);
            return true;
        }
        if (entry) {
            setEntrySpeed(typedSpeed(x));
        } else {
            // The exit speed's own state is a corner flag and setExitSpeed does not touch it, so
            // it is set here; otherwise the next copySettingsFrom would overwrite the speed.
            setFlag(ownExitSpeed, true);
            setExitSpeed(typedSpeed(x));
        }
        return true;
    }
    case rowMovingTime: {
        // The time gets a copy of the request without the name. The ownership answer therefore has
        // to be written to the original request; result is a pointer and reaches the caller
        // through the copy too.
        MemberAccess value = request;
        value.name = nullptr;
        if (!write) {
            request.ownership = changing_.time().ownsGenerator() ? 1 : 0;
            // Even a read can change whether the generator is own, so the state is compared before
            // and after, and the derived corners are linked again only if it differs.
            const bool owned = changing_.time().ownsGenerator();
            const bool handled = changing_.time().getFromLanguage(value, stationNode());
            if (owned != changing_.time().ownsGenerator())
                propagateChangingTime();
            return handled;
        }
        const bool handled = changing_.time().setFromLanguage(value, stationNode());
        propagateChangingTime();
        return handled;
    }
    case rowIsUp:
        result.setBoolean(isUp());
        return true;
    default:
        // What a corner does not have.
        result.setErrorId(notSupportedMessage);
        return true;
    }
}

// Like the three methods below, it looks in the corner's own table first and asks PE_ActiveLine
// only as the fallback.
int PE_CornerLine::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return PE_ActiveLine::memberKind(name); });
}

std::int32_t PE_CornerLine::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return PE_ActiveLine::memberId(name); });
}

std::unique_ptr<MemberList> PE_CornerLine::memberTable() {
    return members.collectVisibleMembers(PE_ActiveLine::memberTable());
}

bool PE_CornerLine::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name,
                                       [&] { return PE_ActiveLine::canAddUserAttribute(name); });
}

// Inheritance

void PE_CornerLine::copySettingsFrom(const ProdElement& origin) {
    // Writes the fields directly: no unit is moved and no observer told, unlike in the setters.
    // Own values stay, and the base's settings are copied whatever class the origin has.
    if (origin.getClass() == &myXQHRuntimeClass) {
        const auto& other = static_cast<const PE_CornerLine&>(origin);
        if (!ownsCornerValue(ownEntryLength))
            entryLength_ = other.entryLength_;
        if (!ownsCornerValue(ownExitLength))
            exitLength_ = other.exitLength_;
        if (!ownsCornerValue(ownExitSpeed))
            exitSpeed_ = other.exitSpeed_;
        if (!changing_.time().ownsGenerator())
            changing_.time().shareGenerator(other.changing_.time());
    }
    PE_ActiveLine::copySettingsFrom(origin);
}

void PE_CornerLine::copyMemberValuesFrom(NwObj* source, MemberList& list, bool fromSource) {
    // There are two ways. From a source, its values are copied here, and a length that differs
    // becomes own. Otherwise the values stay as they are and only ownership is gathered from the
    // origins.
    if (fromSource && source) {
        ProdElement* element = counterpartIn(*source);
        if (element && element->getClass() == &myXQHRuntimeClass) {
            const auto& other = static_cast<const PE_CornerLine&>(*element);
            if (other.entryLength_ != entryLength_) {
                entryLength_ = other.entryLength_;
                setFlag(ownEntryLength, true);
            }
            if (other.exitLength_ != exitLength_) {
                exitLength_ = other.exitLength_;
                setFlag(ownExitLength, true);
            }
            changing_.time().assign(other.changing_.time());
        }
    } else {
        // Walks up the origins as far as the station that is the source, or to the end of the
        // chain if it is not met. What any of them owns becomes own here. The mask ownCornerValues
        // lets no other flag of an origin through.
        for (PE_CornerLine* origin = originCorner(); origin; origin = origin->originCorner()) {
            flags_ |= origin->flags_ & ownCornerValues;
            if (origin->changing_.time().ownsGenerator() && !changing_.time().ownsGenerator())
                changing_.time().makeOwn();
            if (origin->stationNode() == source)
                break;
        }
    }
    // These members are dealt with above, so they leave the list before the base works through the
    // rest.
    list.removeById(members, rowEntryLength);
    list.removeById(members, rowExitLength);
    list.removeById(members, rowMovingTime);
    PE_ActiveLine::copyMemberValuesFrom(source, list, fromSource);
}

// Persistence

bool PE_CornerLine::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("pe_CornerLine");
    if (!PE_ActiveLine::writeTo(writer))
        return false;
    changing_.writeTimeTo(writer);
    // The three values are written only if they are own. readCornerKey sets the own flag when it
    // meets the key, so the mere presence of a key carries the own state.
    if (ownsCornerValue(ownExitSpeed))
        writer.writeKeyedDouble("exitSpeed", exitSpeed_);
    if (ownsCornerValue(ownEntryLength))
        writer.writeKeyedDouble("entryLength", entryLength_);
    if (ownsCornerValue(ownExitLength))
        writer.writeKeyedDouble("exitLength", exitLength_);
    if (hasFlag(cornerEventDone))
        writer.writeKeyword("cornerEventDone");
    if (hasFlag(directionChanged))
        writer.writeKeyword("directionChanged");
    changing_.writeRemainingTo(writer);
    if (hasFlag(changingTimeStarted))
        writer.writeKeyword("changingTimeStarted");
    writer.endBlock();
    return true;
}

// Takes one keyword of the block. The two tables cover the values and the flags, and whatever is
// in neither goes to changing_. A new corner value needs a row here as well as its line in
// writeTo.
bool PE_CornerLine::readCornerKey(ObjFileReader& reader, const char* keyword, bool& failed) {
    const std::string_view key(keyword);
    static constexpr struct {
        std::string_view keyword;
        double PE_CornerLine::*field;
        CornerFlag own;
        // Why a method could not write the value.
        std::uint32_t (*refusal)(double);
    } reals[] = {{"entryLength", &PE_CornerLine::entryLength_, ownEntryLength, lengthRefusal},
                 {"exitLength", &PE_CornerLine::exitLength_, ownExitLength, lengthRefusal},
                 {"exitSpeed", &PE_CornerLine::exitSpeed_, ownExitSpeed, speedRefusal}};
    static constexpr struct {
        std::string_view keyword;
        CornerFlag flag;
    } states[] = {{"cornerEventDone", cornerEventDone},
                  {"directionChanged", directionChanged},
                  {"changingTimeStarted", changingTimeStarted}};
    if (reader.readTableKey(key, reals, [&](const auto& entry) {
            // The number is read before it is judged, so the reader stands behind it either way. A
            // damaged value leaves the field unchanged and sets failed, while an earlier failure
            // is kept. The own flag is set in both cases.
            const double value = reader.readDouble();
            // A damaged leg or exit speed fails the element, as a damaged length does.
            const bool damaged = entry.refusal(value) != 0;
            failed = failed || damaged;
            // Only the exit speed passes through typedSpeed; the lengths are taken as they were
            // written. The own flag tells the rows apart.
            const double taken = entry.own == ownExitSpeed ? typedSpeed(value) : value;
            this->*entry.field = damaged ? this->*entry.field : taken;
            flags_ |= entry.own;
        }))
        return true;
    if (reader.readTableKey(key, states, [&](const auto& entry) { setFlag(entry.flag, true); }))
        return true;
    return changing_.readKey(reader, keyword, failed);
}

int PE_CornerLine::readFrom(ObjFileReader& reader) {
    return readBlockWith(reader, [&](const char* keyword, bool& failed) {
        return readCornerKey(reader, keyword, failed);
    });
}

void PE_CornerLine::afterLoad(int phase) {
    // The generator's sharing is not part of the block, so it is set up again here from the
    // origin. A corner without an origin has nobody to inherit from: its values all become own,
    // and so does its generator.
    if (PE_CornerLine* origin = originCorner()) {
        if (!changing_.time().ownsGenerator())
            changing_.time().shareGenerator(origin->changing_.time());
    } else {
        flags_ |= ownCornerValues;
        if (!changing_.time().ownsGenerator())
            changing_.time().makeOwn();
    }
    PE_ActiveLine::afterLoad(phase);
}
