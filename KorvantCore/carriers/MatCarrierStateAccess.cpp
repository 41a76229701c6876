// The station's state, controls and set-up progress as the method language reads them: what it
// holds and whether it waits, works or is blocked, the four control methods, the type it is set
// up for and the time its set-up has left, and its random seed.
#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

namespace {

constexpr std::uint32_t incompatibleAssignment = 8048;
constexpr std::uint32_t noUnitMessage = 8799;
constexpr std::uint32_t invalidArgumentMessage = 8523;
constexpr std::uint32_t notEmptyForSetUpMessage = 8801;

// Read-only switches of the station's state.
struct StateRow {
    std::int32_t id;
    bool (*answer)(const MatCarrier& station);
};

const StateRow stateRows[] = {
    {MatCarrierMember::empty, [](const MatCarrier& s) { return s.unitCount() == 0; }},
    {MatCarrierMember::occupied, [](const MatCarrier& s) { return s.unitCount() != 0; }},
    {MatCarrierMember::full, [](const MatCarrier& s) { return s.isFull(); }},
    {MatCarrierMember::resWaiting, [](const MatCarrier& s) { return s.isWaitingForUnits(); }},
    {MatCarrierMember::resWorking, [](const MatCarrier& s) { return s.isWorkingOnUnits(); }},
    {MatCarrierMember::resBlocked, [](const MatCarrier& s) { return s.isBlockedByUnits(); }},
    {MatCarrierMember::operational, [](const MatCarrier& s) { return !s.isBlockedByUnits(); }},
    {MatCarrierMember::resSetup, [](const MatCarrier& s) { return s.isSetUpTimeRunning(); }},
    {MatCarrierMember::setup, [](const MatCarrier& s) { return s.isSettingUp(); }},
    {MatCarrierMember::ready,
     [](const MatCarrier& s) { return s.unitCount() > 0 && s.readyToRelease(); }},
    {MatCarrierMember::stopped, [](const MatCarrier& s) { return s.stopCount() > 0; }},
};

// The user's stop is one request among the others: setting it twice stops once.
void setStoppedByUser(MatCarrier& station, bool on) {
    if (station.hasFlag(MatCarrier::stoppedByUser) == on)
        return;
    station.setRunFlag(MatCarrier::stoppedByUser, on);
    if (on)
        station.stop(station.eventController());
    else
        station.resume(station.eventController());
}

struct ControlRow {
    std::int32_t id;
    MatCarrier::Control control;
    // The entrance and exit controls are found from the station's location, the set-up and
    // pull controls from its frame.
    bool fromLocation;
};

constexpr ControlRow controlRows[] = {
    {MatCarrierMember::entranceCtrl, MatCarrier::Control::entry, true},
    {MatCarrierMember::exitCtrl, MatCarrier::Control::exit, true},
    {MatCarrierMember::setupCtrl, MatCarrier::Control::setUp, false},
    {MatCarrierMember::pullCtrl, MatCarrier::Control::pull, false},
};

} // namespace

bool MatCarrier::isSetUpTimeRunning() const {
    return isSettingUp() && !hasFlag(rememberedPrepEnd);
}

double MatCarrier::remainingSetUpTime() {
    if (!isSettingUp())
        return remainingPrepTime_;
    // A held set-up end keeps the time left as its delay.
    if (hasFlag(rememberedPrepEnd))
        return nextPrepEndEv_->time;
    const EventCtl* controller = eventController();
    if (!controller)
        return remainingPrepTime_;
    return controller->timeBase() + nextPrepEndEv_->time - controller->absoluteTime();
}

void MatCarrier::setUpForRequested(MemberAccess& request) {
    TransientObject& result = *request.result;
    const TransientObject& what = *request.arguments[0];
    MatToken* unit = nullptr;
    std::optional<std::string> type;
    if (what.getKind() == TransientObject::kindString) {
        type = what.getString();
    } else {
        NwObj* object = what.getObjectInContext();
        if (!object || !object->isKindOf(MatToken::Class())) {
            result.setErrorId(noUnitMessage);
            return;
        }
        unit = static_cast<MatToken*>(object);
        // A class is set up for by its name.
        type = unit->isClass() ? std::optional<std::string>(unit->getName()) : setUpTypeOf(*unit);
    }
    const bool perform = request.argumentCount < 2 || request.arguments[1]->getBoolean();
    const bool answer = !isBlockedByUnits();
    if (!perform) {
        if (type)
            setSetUpType(type->c_str());
        result.setBoolean(answer);
        return;
    }
    // Set up by type for the question alone.
    const bool byType = hasFlag(setUpForType);
    setRunFlag(setUpForType, true);
    const bool needed = needsSetUp(unit && !unit->isClass() ? unit : nullptr, 0) ||
                        (type && prepTokenType_ != type && !hasZeroSetUpTime());
    setRunFlag(setUpForType, byType);
    if (!needed) {
        result.setBoolean(answer);
        return;
    }
    if (isSettingUp()) {
        result.setBoolean(false);
        return;
    }
    if (hasFlag(emptySetUp) && unitCount_ > 0) {
        result.setErrorIdObject(notEmptyForSetUpMessage, node_);
        return;
    }
    startSetUp(eventController(), unit && !unit->isClass() ? unit : nullptr, type, true);
    result.setBoolean(answer);
}

void MatCarrier::unblockUnit(MatToken& unit) {
    double* blockBegin = nullptr;
    BlockedByList* blockers = unit.blockedByList(blockBegin);
    if (!blockers || blockers->empty())
        return;
    EventCtl* controller = eventController();
    if (unitCount_ >= 2)
        scheduleUnblock(0, controller);
    // The unit goes on towards this station when it waits for it.
    ProdElement* towards = nullptr;
    for (std::uint32_t i = 0; i < blockers->count(); ++i) {
        TolvaneObject* blocker = blockers->at(i);
        const bool here = blocker == this || blocker == node_ ||
                          (blocker->isKindOf(ProdElement::Class()) &&
                           static_cast<ProdElement*>(blocker)->carrier() == this);
        if (here) {
            towards = blocker->isKindOf(ProdElement::Class()) ? static_cast<ProdElement*>(blocker)
                                                              : getElement();
            break;
        }
    }
    unit.startMove(controller, towards, false);
}

bool MatCarrier::accessState(std::int32_t id, MemberAccess& request) {
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    for (const StateRow& row : stateRows) {
        if (row.id != id)
            continue;
        if (write && id == MatCarrierMember::stopped)
            setStoppedByUser(*this, request.assigned->getBoolean());
        else if (write)
            MemberDescriptor::setNotInThisVersion(result, request.name->getText());
        else
            result.setBoolean(row.answer(*this));
        return true;
    }
    for (const ControlRow& row : controlRows) {
        if (row.id != id)
            continue;
        if (write) {
            PathVar path;
            if (request.assigned->storeInPathVar(path))
                setControl(row.control, &path, true);
            else
                result.setErrorId(incompatibleAssignment);
            return true;
        }
        const PathVar* control = this->control(row.control);
        NwObj* context = row.fromLocation ? node_->location() : node_->getFrameOrFolder();
        result.setObject(control ? control->resolveObject(context) : nullptr);
        request.ownership = owns(controlOwnBits[static_cast<int>(row.control)]) ? 1 : 0;
        return true;
    }
    switch (id) {
    case MatCarrierMember::numMU:
    case MatCarrierMember::numMUParts:
        result.setInteger(static_cast<std::int32_t>(unitCount_));
        return true;
    case MatCarrierMember::entranceOpen:
        result.setBoolean(timeUntilEntranceOpen(eventController()) <= 0);
        return true;
    case MatCarrierMember::timeUntilEntranceOpen:
        result.setNumber(TransientObject::kindReal, timeUntilEntranceOpen(eventController()));
        return true;
    case MatCarrierMember::entranceFree:
        result.setBoolean(hasFreePlace(eventController()));
        return true;
    case MatCarrierMember::exitFree:
        result.setBoolean(hasRoomAtEntrance(eventController()));
        return true;
    case MatCarrierMember::numPartsSinceSetup:
        result.setInteger(nPrepParts_);
        return true;
    case MatCarrierMember::isSetupFor:
        result.setString(prepTokenType_ ? prepTokenType_->c_str() : "");
        return true;
    case MatCarrierMember::remainingSetupTime:
        result.setTime(remainingSetUpTime());
        return true;
    case MatCarrierMember::setupAttrName:
        if (write) {
            setSetUpAttributeName(request.assigned->getString(), true);
        } else {
            result.setString(setUpAttributeName());
            request.ownership = owns(ownAttrNameSetUp) ? 1 : 0;
        }
        return true;
    case MatCarrierMember::endSetupIn: {
        const double delay = request.arguments[0]->numericValue();
        EventCtl* controller = eventController();
        if (delay < 0)
            result.setErrorId(CommonMessages::negativeTimeValue);
        else if (!controller)
            result.setErrorId(CommonMessages::noController);
        else
            scheduleSetUpEnd(delay, controller);
        return true;
    }
    case MatCarrierMember::setupFor:
        setUpForRequested(request);
        return true;
    case MatCarrierMember::receptive:
    case MatCarrierMember::unblock: {
        NwObj* object = request.arguments[0]->getObjectInContext();
        const bool isUnit = object && object->isKindOf(MatToken::Class());
        if (!isUnit && (id == MatCarrierMember::unblock || object)) {
            result.setErrorIdArgs2(invalidArgumentMessage,
                                   MsgArg::fromString(request.name->getText()), MsgArg::fromInt(1));
            return true;
        }
        auto* unit = static_cast<MatToken*>(object);
        if (id == MatCarrierMember::unblock)
            unblockUnit(*unit);
        else
            result.setBoolean(unit ? node_->canAcceptUnit(*unit, nullptr, -1)
                                   : !isFull() && isEntranceOpen());
        return true;
    }
    case MatCarrierMember::randomSeed:
        if (!write) {
            result.setInteger(static_cast<std::int32_t>(seed_));
            return true;
        }
        // Only seeds already handed out are in use; the stream takes it at the next reset.
        if (const std::uint32_t number = ObjectSeed::givenOut(request.assigned->numericValue()))
            seed_ = number;
        else
            result.setErrorId(ObjectSeed::seedOutOfRangeMessage);
        return true;
    default:
        return false;
    }
}
