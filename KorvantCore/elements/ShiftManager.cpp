/*
 * Moves a station in and out of pauses and keeps it registered with the shift calendar that its
 * path names. Member calls, pause events and calendar reports end in beginPause, beginUnplanned or
 * endPause, which return at once when the state they lead to already holds. The pause and
 * unplanned flags are shared by these methods, and the calendar path is either owned or borrowed
 * from the link this one derives from. A calendar change therefore moves the registration first,
 * while the old path can still be resolved, then replaces the path and passes the new pointer down
 * to the borrowing links.
 */
#include "KorvantCore/elements/ShiftManager.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/IShiftManager.h"
#include "KorvantCore/elements/PauseFollower.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/infoflow/NwShift.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"

#include <cstring>

std::int32_t ShiftManager::classNumber = 0;

namespace ShiftManagerMember {
using namespace MemberRows;
using Row = ShiftManager::MemberRow;

// clang-format off
constinit const MemberRow rows[] = {
    member(Row::rowCalendar, "ShiftcalendarObject", english, dtPath).writable().expert().in(categorySimulation),
    member(Row::rowCalendar, "SchichtkalenderObjekt", german, dtPath).writable().expert().in(categorySimulation),
    member(Row::rowStartPause, "startPause", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("[TimeSpan:time]"),
    member(Row::rowStartPause, "pausieren", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("[TimeSpan:time]"),
    member(Row::rowEndPause, "endPause", english, dtVoid).method().expert().in(categorySimulation),
    member(Row::rowEndPause, "entpausieren", german, dtVoid).method().expert().in(categorySimulation),
    member(Row::rowStartPauseIn, "startPauseIn", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("StartPauseIn:time"),
    member(Row::rowStartPauseIn, "pausierenIn", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("StartPauseIn:time"),
    member(Row::rowEndPauseIn, "endPauseIn", english, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("EndPauseIn:time"),
    member(Row::rowEndPauseIn, "entpausierenIn", german, dtVoid).method().expert().in(categorySimulation).args({dtTime}, 1).help("EndPauseIn:time"),
    member(Row::rowErasePauseEvents, "erasePauseEvents", english, dtVoid).method().expert().in(categorySimulation),
    member(Row::rowErasePauseEvents, "löschePausenereignisse", german, dtVoid).method().expert().in(categorySimulation),
    member(Row::rowPause, "Pause", both, dtBoolean).observable().writable().expert().in(categorySimulation),
    member(Row::rowUnplanned, "Unplanned", english, dtBoolean).observable().writable().expert().in(categorySimulation),
    member(Row::rowUnplanned, "Ungeplant", german, dtBoolean).observable().writable().expert().in(categorySimulation),
    // Outdated names.
    member(Row::rowAvailable, "Verfuegbar", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(Row::rowAvailable, "Available", outdated, dtBoolean).writable().expert().in(categorySimulation),
    member(Row::rowErasePauseEvents, "loeschePausenereignisse", outdated, dtVoid).method().expert().in(categorySimulation).help("löschePausenereignisse"),
    member(Row::rowStartPause, "setInactive", outdated, dtVoid).method().expert().in(categorySimulation).args({dtTime}, -1).help("startPause"),
    member(Row::rowEndPause, "setActive", outdated, dtVoid).method().expert().in(categorySimulation).help("endPause"),
    member(Row::rowEndPause, "arbeiten", outdated, dtVoid).method().expert().in(categorySimulation).help("endPause"),
    member(Row::rowPause, "inactive", outdated, dtBoolean).observable().writable().expert().in(categorySimulation).help("Pause"),
    endOfRows(ShiftManager::members),
};
// clang-format on
} // namespace ShiftManagerMember

// Several names lead to one row id, so the English, German and outdated spellings of a member end
// in the same case of accessOwnMember.
constinit MemberTable ShiftManager::members("ShiftManager", ShiftManagerMember::rows);

// Without a template the member defaults stand: no owner, no pause and no calendar.
ShiftManager::ShiftManager(const ShiftManager* templateLink, int mode) {
    if (!templateLink)
        return;
    inUnplanned_ = templateLink->inUnplanned_;
    // No follower yet: it takes the state from the link as it starts following.
    inPause_ = templateLink->inPause_;
    if (!templateLink->calendar_)
        return;
    // Deriving borrows the path even where the template owns it. The other modes borrow only what
    // the template itself borrows; from an owning template they get a separate path, so a later
    // change in one link does not reach the other.
    const bool derived = mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass;
    if (derived || !templateLink->ownCalendar_) {
        calendar_ = templateLink->calendar_;
        return;
    }
    calendar_ = PathVar::createCopy(*templateLink->calendar_);
    ownCalendar_ = true;
}

// A borrowed path belongs to a link further up, and destroying it here would leave that link and
// its other borrowers with a freed pointer.
ShiftManager::~ShiftManager() {
    if (ownCalendar_)
        PathVar::destroy(calendar_);
}

void ShiftManager::setPause(bool on) {
    setInPause(on);
    if (!on)
        inUnplanned_ = false;
}

// Asked for outside a pause, the request is dropped, so a caller that sets both states has to call
// setPause(true) first.
void ShiftManager::setUnplanned(bool on) {
    inUnplanned_ = on && inPause_;
}

// The flag is stored before the follower is called, so the follower can already read the new
// state. It is called even when the value stays the same.
void ShiftManager::setInPause(bool on) {
    inPause_ = on;
    if (follower_)
        follower_->pauseStateSet();
}

bool ShiftManager::mayChange() const {
    return !owner_ || owner_->mayChangeShiftState();
}

// The class number fills the bits above the lower 16 and the row the lower ones: class number 5
// and rowPause, which is 8, give 5 * 65536 + 8 = 327688.
void ShiftManager::notifyOwner(MemberRow row) const {
    if (owner_)
        owner_->shiftOwner().notifyObservers((classNumber << 16) + row);
}

// The state changes

void ShiftManager::beginPause(EventCtl* controller, double duration) {
    // A second begin is ignored as a whole: its duration does not replace the one of the pause
    // under way, and nobody is told.
    if (inPause_)
        return;
    NwObj* node = owner_ ? owner_->shiftOwnerNode() : nullptr;
    // What the pause tells others may delete the node, which stays until they are told.
    const KeptInUse kept(node);
    // The control is called before the flag changes, so inPause() still answers false at that
    // moment.
    if (node && node->controls())
        node->controls()->callControl(node, duration);
    setInPause(true);
    if (owner_)
        owner_->pauseBegins(controller, duration, false);
    // The cast gives null both for a missing node and for one that is not a Node, so neither case
    // needs its own test.
    if (Node* station = dynamic_cast<Node*>(node))
        station->carrierPauseBegins(controller);
    notifyOwner(rowPause);
}

void ShiftManager::beginUnplanned(EventCtl* controller, double duration) {
    if (inUnplanned_)
        return;
    NwObj* node = owner_ ? owner_->shiftOwnerNode() : nullptr;
    const KeptInUse kept(node);
    // Unplanned time needs a pause around it, so a working station enters one first. The steps of
    // beginPause are repeated here because the owner must get true as the last argument of
    // pauseBegins, where beginPause passes false. A station already in a pause goes straight to
    // the unplanned part.
    if (!inPause_) {
        if (node && node->controls())
            node->controls()->callControl(node, duration);
        setInPause(true);
        if (owner_)
            owner_->pauseBegins(controller, duration, true);
        if (Node* station = dynamic_cast<Node*>(node))
            station->carrierPauseBegins(controller);
        notifyOwner(rowPause);
    }
    if (node && node->controls())
        node->controls()->callUnplannedControl(node, duration);
    // As with the pause, the flag follows the control and precedes the calls to the owner, the
    // station and the observers.
    inUnplanned_ = true;
    if (owner_)
        owner_->unplannedBegins(controller, duration);
    if (Node* station = dynamic_cast<Node*>(node))
        station->carrierUnplannedBegins(controller);
    notifyOwner(rowUnplanned);
}

void ShiftManager::endPause(EventCtl* controller, bool flag) {
    if (!inPause_)
        return;
    NwObj* node = owner_ ? owner_->shiftOwnerNode() : nullptr;
    const KeptInUse kept(node);
    // Both controls are called while the two flags still hold the old state; the second one only
    // if the pause was unplanned.
    if (node && node->controls()) {
        node->controls()->callControl(node, -1);
        if (inUnplanned_)
            node->controls()->callUnplannedControl(node, -1);
    }
    setInPause(false);
    if (owner_)
        owner_->pauseEnds(controller, flag);
    if (Node* station = dynamic_cast<Node*>(node))
        station->carrierPauseEnds(controller);
    notifyOwner(rowPause);
    // Unplanned time cannot outlast its pause. Its flag is cleared after the observers of Pause
    // have been told, and those of Unplanned hear of it only if it was set.
    if (inUnplanned_) {
        inUnplanned_ = false;
        notifyOwner(rowUnplanned);
    }
}

void ShiftManager::changeState(bool pause, bool begin, double duration, bool flag) {
    EventCtl* controller = owner_ ? owner_->shiftController() : nullptr;
    if (!mayChange())
        return;
    if (pause) {
        if (begin)
            beginPause(controller, duration);
        else
            endPause(controller, flag);
        return;
    }
    // A report that repeats the current unplanned state is ignored. In particular, an end of
    // unplanned time that arrives during a planned pause must not end that pause.
    if (begin == inUnplanned_)
        return;
    // The end of unplanned time ends the whole pause; the station does not fall back into a
    // planned one.
    if (begin)
        beginUnplanned(controller, duration);
    else
        endPause(controller, flag);
}

// The begin event brings no length that is used here, so the pause starts with -1, as it does for
// a startPause call without an argument. Other event types are ignored.
void ShiftManager::onPauseEvent(const EventRecord& record, EventCtl& controller) {
    if (record.type == pauseBeginEventType)
        beginPause(&controller, -1);
    else if (record.type == pauseEndEventType)
        endPause(&controller, true);
}

void ShiftManager::reset(EventCtl& controller) {
    // Outside the reset phase the states stay as they are and only the registration below is done.
    // In the phase, both rows are reported even if neither flag was set.
    if (controller.hasFlag(EventCtl::flagResetPhase)) {
        inUnplanned_ = false;
        setInPause(false);
        notifyOwner(rowPause);
        notifyOwner(rowUnplanned);
    }
    Node* node = ownerNode();
    if (NwShift* shift = node ? shiftCalendar() : nullptr)
        shift->registerObject(*node);
}

// The calendar reference

Node* ShiftManager::ownerNode() const {
    NwObj* node = owner_ ? owner_->shiftOwnerNode() : nullptr;
    // The kind test makes the static cast valid. An owner of another kind counts as having no
    // node, and is then not registered with a calendar.
    return node && node->isKindOf(Node::Class()) ? static_cast<Node*>(node) : nullptr;
}

// Null covers three cases: no path, a path that resolves to nothing, and a path that names an
// object other than a shift calendar.
NwShift* ShiftManager::shiftCalendarOf(const PathVar* value, NwObj* context) {
    NwObj* object = value ? value->resolveObject(context) : nullptr;
    return object && object->isKindOf(NwShift::Class()) ? static_cast<NwShift*>(object) : nullptr;
}

NwObj* ShiftManager::calendarContext() const {
    NwObj* place = owner_ ? owner_->shiftOwnerNode() : nullptr;
    // The walk starts at the node's location, not at the node, and climbs until it meets a frame
    // or folder. It gives null when the chain ends before that.
    for (place = place ? place->getLocation() : nullptr; place && !place->isFrameOrFolder();
         place = place->getLocation()) {
    }
    return place;
}

NwShift* ShiftManager::shiftCalendar() const {
    return shiftCalendarOf(calendar_, calendarContext());
}

void ShiftManager::changeCalendar(const PathVar& value) {
    if (Node* node = ownerNode()) {
        // The old calendar is found through calendar_, so this must run before the path is
        // overwritten or freed; otherwise the node would stay registered with the calendar it
        // leaves.
        if (NwShift* old = shiftCalendar())
            old->unregisterObject(*node);
        if (NwShift* next = shiftCalendarOf(&value, calendarContext()))
            next->registerObject(*node);
    }
    if (!owner_)
        return;
    // Each borrowing link resolves the value from its own place, so one path may name different
    // calendars for the origin and for a derived station. Links with their own path, and those
    // below them, are not reached.
    owner_->forEachDerivedShiftLink([&](ShiftManager& derived) {
        if (!derived.ownCalendar_)
            derived.changeCalendar(value);
    });
}

void ShiftManager::setOwnCalendar(const PathVar& value) {
    changeCalendar(value);
    // A borrowed path must not be written to, since that would change the calendar of the link
    // that owns it. A new one is made first; a path already owned is overwritten in place.
    if (!ownCalendar_ || !calendar_) {
        calendar_ = PathVar::create();
        ownCalendar_ = true;
    }
    *calendar_ = value;
    propagateCalendar();
}

void ShiftManager::followCalendarOf(const ShiftManager& origin) {
    // A link that already borrows has nothing to give up.
    if (!ownCalendar_)
        return;
    // The registrations move while the own path still exists, because the derived links resolve
    // their old calendar through the same pointer. An origin without a calendar is treated as an
    // empty path.
    changeCalendar(origin.calendar_ ? *origin.calendar_ : PathVar());
    PathVar::destroy(calendar_);
    calendar_ = origin.calendar_;
    ownCalendar_ = false;
    // Until this call the derived links still hold the pointer to the path just freed, so nothing
    // may use them in between.
    propagateCalendar();
}

void ShiftManager::propagateCalendar() {
    if (!owner_)
        return;
    owner_->forEachDerivedShiftLink([&](ShiftManager& derived) {
        // A link with its own path ends the descent: the links below it borrow from that one, not
        // from here.
        if (derived.ownCalendar_)
            return;
        derived.calendar_ = calendar_;
        derived.propagateCalendar();
    });
}

void ShiftManager::reconcileWith(NwObj* other, MemberList& rows, bool adopt) {
    if (adopt) {
        MatCarrier* station = MatCarrier::carrierOf(other);
        // A missing station or a station without a calendar leaves this link as it is; its own
        // calendar is not cleared.
        const PathVar* theirs = station ? station->shiftLink().calendar() : nullptr;
        const bool differs = theirs && (!calendar_ || !(*calendar_ == *theirs));
        if (differs)
            setOwnCalendar(*theirs);
    } else if (owner_ && !ownCalendar_) {
        // With a chain of this link, A, B and the other node, only A and B are examined. If one of
        // them owns its calendar, the value this link sees differs in origin from the other
        // node's, and it is fixed here as an own copy.
        for (ShiftManager* above = owner_->originShiftLink(); above && above->owner_;
             above = above->owner_->originShiftLink()) {
            // The other node is tested before its ownership, so a calendar that it owns itself
            // does not count.
            if (above->owner_->shiftOwnerNode() == other)
                break;
            if (above->ownCalendar_) {
                if (calendar_) {
                    const PathVar current = *calendar_;
                    setOwnCalendar(current);
                }
                break;
            }
        }
    }
    rows.removeById(members, rowCalendar);
    // Assigning this row would begin or end a pause, so it is taken out along with the calendar.
    rows.removeById(members, rowAvailable);
}

// Members

bool ShiftManager::accessMember(MemberAccess& request) {
    // The row is looked up first because the permission depends on its id: the calendar can be
    // reached even where the pause state may not be changed.
    const ::MemberRow* row = members.find(request.name);
    if (!row)
        return false;
    // The pause rows are not the link's to answer where the owner may not change its state.
    if (row->id != rowCalendar && !mayChange())
        return false;
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [] { return false; });
}

bool ShiftManager::schedulePauseEvent(std::int32_t type, double delay, MemberAccess& request) {
    // A delay of 0 is accepted; only negative times are refused.
    if (delay < 0) {
        request.result->setErrorId(CommonMessages::negativeTimeValue);
        return false;
    }
    EventCtl* controller = owner_ ? owner_->shiftController() : nullptr;
    if (!controller || !owner_) {
        request.result->setErrorId(CommonMessages::noController);
        return false;
    }
    auto* record = (new EventRecord)->init(delay, type, owner_->shiftOwner(), nullptr);
    if (!controller->insertEvent(record))
        return false;
    return true;
}

bool ShiftManager::accessOwnMember(std::int32_t id, MemberAccess& request) {
    EventCtl* controller = owner_ ? owner_->shiftController() : nullptr;
    const bool write = request.mode == MemberAccess::assignment;
    TransientObject& result = *request.result;
    switch (id) {
    case rowCalendar:
        if (write) {
            const PathVar value = PathVar::fromValue(*request.assigned);
            // Assigning the value that a borrowed path already has still makes the path own, so
            // later changes at the origin no longer reach this link. Only an equal value on an own
            // path changes nothing.
            if (!ownCalendar_ || !calendar_ || !(*calendar_ == value))
                setOwnCalendar(value);
            return true;
        }
        result.setObjectFromPath(calendar_, calendarContext());
        // Tells the caller whether the value is the link's own, 1, or comes from its origin, 0.
        request.ownership = ownCalendar_ ? 1 : 0;
        return true;
    case rowAvailable:
        if (!write)
            return true;
        // The value is the opposite of Pause: true ends a pause and false begins one.
        if (request.assigned->getBoolean())
            endPause(controller, true);
        else
            beginPause(controller, -1);
        return true;
    case rowStartPause: {
        if (request.argumentCount == 0) {
            beginPause(controller, -1);
            return true;
        }
        const double duration = request.arguments[0]->numericValue();
        if (duration < 0) {
            result.setErrorId(CommonMessages::negativeTimeValue);
            return true;
        }
        // The end is scheduled before the pause begins, so a failure leaves the station working
        // instead of in a pause without an end. For startPause(60) the end event is inserted with
        // a delay of 60, then the pause begins with that duration. During a pause no event is
        // added, and the call below has no effect.
        if (!inPause_ && !schedulePauseEvent(pauseEndEventType, duration, request))
            return true;
        beginPause(controller, duration);
        return true;
    }
    case rowEndPause:
        endPause(controller, true);
        return true;
    case rowStartPauseIn:
    case rowEndPauseIn:
        // A failure puts its message into the result; the row still counts as answered.
        schedulePauseEvent(id == rowStartPauseIn ? pauseBeginEventType : pauseEndEventType,
                           request.arguments[0]->numericValue(), request);
        return true;
    case rowErasePauseEvents:
        // Only events still waiting are removed. A pause under way goes on, and if its end event
        // was among them it lasts until something else ends it.
        if (controller && owner_) {
            controller->cancelEventsOfType(&owner_->shiftOwner(), pauseBeginEventType);
            controller->cancelEventsOfType(&owner_->shiftOwner(), pauseEndEventType);
        }
        return true;
    case rowPause:
        if (!write) {
            result.setBoolean(inPause_);
            return true;
        }
        if (request.assigned->getBoolean())
            beginPause(controller, -1);
        else
            endPause(controller, true);
        return true;
    default:
        if (!write) {
            result.setBoolean(inUnplanned_);
            return true;
        }
        // Without this test, assigning false during a planned pause would reach endPause and end
        // it.
        if (request.assigned->getBoolean() == inUnplanned_)
            return true;
        if (request.assigned->getBoolean())
            beginUnplanned(controller, -1);
        else
            endPause(controller, true);
        return true;
    }
}

int ShiftManager::memberKind(const ZYQ_TableStringEntry* name) const {
    return members.memberKind(name);
}

std::int32_t ShiftManager::memberId(const ZYQ_TableStringEntry* name) const {
    return members.memberId(name, classNumber);
}

std::unique_ptr<MemberList> ShiftManager::memberTable() const {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    // The loop relies on the ids from rowStartPause to rowUnplanned, 3 to 9, being consecutive. A
    // new row for the pause has to lie in this range to be hidden with the others.
    if (!mayChange())
        for (std::int32_t id = rowStartPause; id <= rowUnplanned; ++id)
            list->removeById(members, id);
    return list;
}

// Persistence

void ShiftManager::writeTo(ObjFileWriter& writer) const {
    if (!inPause_ && !inUnplanned_ && !ownCalendar_)
        return;
    writer.beginBlock("shiftManager");
    writer.writeKeyword("inUnplanned");
    writer.writeBool(inUnplanned_);
    writer.writeKeyword("inPause");
    writer.writeBool(inPause_);
    // A borrowed path is not written, so the block does not turn it into an own one when read
    // back.
    if (ownCalendar_) {
        writer.writeKeyword("shiftCalendar");
        PathVar::writeTo(calendar_, writer);
    }
    writer.endBlock();
}

bool ShiftManager::readFrom(ObjFileReader& reader) {
    if (std::strcmp(reader.peekKeyword(), "shiftManager") != 0)
        return false;
    reader.consumeKeyword();
    // Keywords may come in any order, and one that is not known is skipped so that the rest of the
    // block is still read.
    while (const char* keyword = reader.nextBlockKeyword()) {
        const bool unplanned = std::strcmp(keyword, "inUnplanned") == 0;
        if (unplanned || std::strcmp(keyword, "inPause") == 0) {
            reader.consumeKeyword();
            const bool on = reader.readBool();
            // The flag is set directly because writeTo puts inUnplanned before inPause:
            // setUnplanned would find no pause yet and drop the value. The pause goes through
            // setInPause so that the follower hears of it.
            if (unplanned)
                inUnplanned_ = on;
            else
                setInPause(on);
        } else if (std::strcmp(keyword, "shiftCalendar") == 0) {
            reader.consumeKeyword();
            readOwnCalendar(reader);
        } else {
            reader.skipKeyword();
        }
    }
    return true;
}

void ShiftManager::readOwnCalendar(ObjFileReader& reader) {
    // Only an own path is freed; a borrowed one is merely replaced. The node is not registered
    // here, which is left to reset.
    if (ownCalendar_)
        PathVar::destroy(calendar_);
    calendar_ = PathVar::readNew(reader);
    ownCalendar_ = calendar_ != nullptr;
}
