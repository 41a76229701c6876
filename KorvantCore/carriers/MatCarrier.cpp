/*
 * Keeps a station's settings, lets derived stations inherit them and applies them while the
 * simulation runs. A setting has a value and a bit in ownMask_; the setters take the origin's
 * value when the caller gives up ownership, update the bit, change this carrier and pass the
 * change on to derived carriers whose bit is clear. The four times instead inherit by sharing a
 * generator. On top of these settings the code draws times, decides on set-ups, follows failures
 * and locks, wakes waiting units and queues the controls. Carriers are also chained in one global
 * list, which construction and destruction maintain.
 */
#include "KorvantCore/carriers/MatCarrier.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/StationEnergy.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/DistributionMessages.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/CommonMessages.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

XQHRuntimeClass MatCarrier::myXQHRuntimeClass = {&Carrier::myXQHRuntimeClass, 0, 0, "MatCarrier",
                                                 sizeof(MatCarrier)};
std::int32_t MatCarrier::classNumber = 0;
MatCarrier* MatCarrier::firstCarrier_ = nullptr;

namespace {

// The flag bits that a carrier copies from its template.
constexpr std::uint32_t copiedFlags = 0x2 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200 | 0x400 | 0x800 |
                                      0x1000 | 0x2000 | 0x4000 | 0x8000 | 0x10000 | 0x80000;
// Without a template these are cleared, then the defaults set.
constexpr std::uint32_t clearedWithoutTemplate =
    0x40 | 0x200 | 0x400 | 0x1000 | 0x2000 | 0x8000 | 0x10000 | 0x80000;
constexpr std::uint32_t setWithoutTemplate = 0x2 | 0x20 | 0x80 | 0x100 | 0x800 | 0x4000;

enum class Check { none, accumulating, entranceTrigger, exitTrigger };

// Links a setting to its bit in flags_ and its bit in ownMask_. Two settings may share an
// ownership bit: entryBegin and beforeAction both use ownEntryBegin, so making either own or
// inherited does the same to the other, and a change of either passes by a derived carrier that
// owns the bit.
struct FlagSettingRow {
    std::uint32_t flag;
    std::uint32_t ownBit;
    Check check;
    // 0: nobody is told.
    std::int32_t observedRow;
};

// In the order of MatCarrier::FlagSetting.
constexpr FlagSettingRow flagSettingRows[] = {
    {MatCarrier::jamable, MatCarrier::ownJamable, Check::accumulating,
     MatCarrierMember::accumulating},
    {MatCarrier::autoSetUp, MatCarrier::ownAutoSetUp, Check::none,
     MatCarrierMember::automaticSetup},
    {MatCarrier::emptySetUp, MatCarrier::ownEmptySetUp, Check::none,
     MatCarrierMember::setupOnlyWhenEmpty},
    {MatCarrier::entryBegin, MatCarrier::ownEntryBegin, Check::entranceTrigger, 0},
    {MatCarrier::beforeAction, MatCarrier::ownEntryBegin, Check::entranceTrigger, 0},
    {MatCarrier::entryEnd, MatCarrier::ownEntryEnd, Check::entranceTrigger, 0},
    {MatCarrier::exitBegin, MatCarrier::ownExitBegin, Check::exitTrigger, 0},
    {MatCarrier::exitEnd, MatCarrier::ownExitEnd, Check::exitTrigger, 0},
    {MatCarrier::exitControlOnce, MatCarrier::ownExitControlOnce, Check::none, 0},
    {MatCarrier::entranceLocked, MatCarrier::ownEntranceLocked, Check::none,
     MatCarrierMember::entranceLocked},
    {MatCarrier::exitLocked, MatCarrier::ownExitLocked, Check::none, MatCarrierMember::exitLocked},
    // The failure list tells the observers of FailureActive.
    {MatCarrier::failureActive, MatCarrier::ownFailureActive, Check::none, 0},
    {MatCarrier::setUpForType, MatCarrier::ownAttrNameSetUp, Check::none, 0},
};

bool isDerivingMode(int mode) {
    return mode == NwObj::modeDerive || mode == NwObj::modeDeriveClass;
}

// The profiles a new carrier copies: its template's with the mode, else, unless it is made for
// reading, its node's origin's as derived ones.
MatCarrier::FailureCopy failureCopyFor(Node& node, const MatCarrier* templateCarrier, int mode) {
    // A mode beyond copyKeepOwn2 is treated as that kind, so the failure manager does not get a
    // larger number.
    if (templateCarrier)
        return {&templateCarrier->failures(), std::min(mode, int{Failure::copyKeepOwn2})};
    // A carrier made for reading gets no source, so no profiles of the origin are copied into it.
    if (mode == NwObj::modeCopy)
        return {nullptr, mode};
    // An origin whose node has no unit-holding carrier gives a null source as well.
    MatCarrier* origin = MatCarrier::carrierOf(node.origin());
    return {origin ? &origin->failures() : nullptr, Failure::copyInherited};
}

} // namespace

MatCarrier* MatCarrier::carrierOf(const NwObj* object) {
    // By class number, as the node asks its carrier.
    if (!object || !object->isKindOf(Node::Class()))
        return nullptr;
    return carrierOf(static_cast<const Node*>(object));
}

MatCarrier* MatCarrier::carrierOf(const Node* node) {
    // The kind the node keeps with its carrier spares asking the carrier for its class.
    assert(!node || node->carrierHoldsUnits() ==
                        (node->getCarrier() && node->getCarrier()->isKindOf(Class())));
    return node && node->carrierHoldsUnits() ? static_cast<MatCarrier*>(node->getCarrier())
                                             : nullptr;
}

// The source and the kind of the failure copy depend on each other, so they are worked out
// together here and passed to the constructor that initializes failures_.
MatCarrier::MatCarrier(Node& node, const MatCarrier* templateCarrier, int mode)
    : MatCarrier(node, templateCarrier, mode, failureCopyFor(node, templateCarrier, mode)) {}

MatCarrier::MatCarrier(Node& node, const MatCarrier* templateCarrier, int mode,
                       FailureCopy failureCopy)
    : node_(&node), shiftLink_(templateCarrier ? &templateCarrier->shiftLink_ : nullptr, mode),
      failures_(*this, failureCopy.source, failureCopy.kind) {
    // A station counts its operating time, so its failures may follow it.
    failures_.setModesRestricted(false);
    // Puts the carrier at the head of the global list. The links run both ways, so the destructor
    // can take it out without a search.
    nextCarrier_ = std::exchange(firstCarrier_, this);
    if (nextCarrier_)
        nextCarrier_->previousCarrier_ = this;
    if (templateCarrier)
        copyFromTemplate(*templateCarrier, mode);
    else
        initWithoutTemplate(mode);
    // The failures copied with the manager, and the pause with the link, came without telling
    // the station.
    shiftLink_.setPauseFollower(this);
    shiftLink_.setOwner(this);
    renewStationWord();
}

// Copies the plain values for every mode and then splits. Deriving modes share the source's
// generators and return, with the control pointers still borrowed. Other modes also take over
// ownership and duplicate what they own. A value that needs a copy of its own belongs in the
// second part.
void MatCarrier::copyFromTemplate(const MatCarrier& source, int mode) {
    relaxTimeMode_ = source.relaxTimeMode_;
    resourceType_ = source.resourceType_;
    active_ = source.active_;
    capacity_ = source.capacity_;
    // Flags outside the mask start clear, so passing conditions of the source, unless listed
    // there, do not reach the copy.
    flags_ = source.flags_ & copiedFlags;
    nPartsSetUp_ = source.nPartsSetUp_;
    // A copy gathers its own figures from the start.
    if (source.statistics_)
        setStatisticsRecord(std::make_unique<StationStatistics>());
    if (source.energy_)
        setEnergyRecord(std::make_unique<StationEnergy>(*source.energy_, mode));
    attrNameSetUp_ = source.attrNameSetUp_;
    // Copies pointers, not paths. The end of this method replaces those that this carrier owns;
    // without that, two carriers would destroy the same path.
    std::copy(std::begin(source.controls_), std::end(source.controls_), controls_);
    if (source.exitStrategy_)
        exitStrategy_ =
            std::make_unique<MatCarrierSelection>(*node_, source.exitStrategy_.get(), mode);

    // A station copied in mode 0 is a new station with a stream of its own; a carrier of a unit
    // class's instances shares its class's numbers.
    const bool fromUnit = source.node_->isKindOf(MatToken::Class());
    if (mode == NwObj::modeDerive && !fromUnit)
        takeNewSeed();
    else
        seed_ = source.seed_;

    DistributedTime MatCarrier::*const times[] = {&MatCarrier::procTime_, &MatCarrier::prepTime_,
                                                  &MatCarrier::relaxTime_, &MatCarrier::cycleTime_};
    if (isDerivingMode(mode)) {
        for (DistributedTime MatCarrier::*time : times)
            (this->*time).shareGenerator(source.*time);
        return;
    }
    // A new class follows nobody, so it owns every setting. Another copy owns what its source
    // owned and goes on inheriting the rest.
    ownMask_ = mode == NwObj::modeNewClass ? std::uint32_t{allOwnBits} : source.ownMask_;
    for (DistributedTime MatCarrier::*time : times) {
        // A new class gets its own generator even for a time that the source inherited; a plain
        // copy of an inherited time goes on sharing.
        if (mode == NwObj::modeNewClass || (source.*time).ownsGenerator())
            (this->*time).assign(source.*time);
        else
            (this->*time).shareGenerator(source.*time);
    }
    // Runs after ownMask_ is set, because the mask decides which paths are duplicated. An
    // inherited path stays the origin's object.
    for (int i = 0; i < 4; ++i)
        if (owns(controlOwnBits[i]) && controls_[i])
            controls_[i] = PathVar::createCopy(*controls_[i]);
}

// Sets up a carrier that has no template. One made for reading gets flags and placeholder times
// and leaves the rest to the reader; any other owns all its settings and gets importers, an exit
// strategy, the default processing time and a statistics record.
void MatCarrier::initWithoutTemplate(int mode) {
    flags_ = (flags_ & ~clearedWithoutTemplate) | setWithoutTemplate;
    if (mode == NwObj::modeCopy) {
        // The reader fills it; a time saved as not owned follows the origin after loading.
        for (DistributedTime* time : {&procTime_, &prepTime_, &relaxTime_, &cycleTime_})
            time->shareZero();
        return; // the seed stays 0
    }
    ownMask_ = allOwnBits;
    ensureImporters();
    ensureExitStrategy();
    procTime_.setConstant(defaultProcTime);
    setStatisticsRecord(std::make_unique<StationStatistics>());
    // Applies to a newly made carrier; the reading case has returned before and keeps the flags
    // set at the top.
    flags_ = (flags_ & ~entryEnd) | entryBegin;
    // With an origin the carrier takes over its number; without one it gets a new number.
    if (MatCarrier* origin = carrierOf(node_->origin()))
        seed_ = origin->seed_;
    else
        takeNewSeed();
}

void MatCarrier::takeNewSeed() {
    std::int32_t number = 0;
    ObjectSeed::assignObjectSeed(stream_, number);
    seed_ = static_cast<std::uint32_t>(number);
}

// Numbers the carrier once; 0 means it has no number yet, so a second call does nothing. With
// seedCounter at 12 a station gets 12 and the counter goes to 13. The carrier's own stream and
// those of its failures are then seeded from the same number.
void MatCarrier::assignObjectSeed() {
    if (seed_ != 0)
        return;
    std::uint32_t number = 0;
    if (node_->getClass()->isKindOf_(MatToken::Class()) && !node_->isClass()) {
        // An instance of a unit class uses the number of its class, which is therefore numbered
        // first. This takes nothing from the counter for the instance; without a class carrier the
        // number is 1.
        MatCarrier* unitClass = carrierOf(node_->origin());
        if (unitClass)
            unitClass->assignObjectSeed();
        number = unitClass ? unitClass->seed_ : 1;
    } else {
        number = ObjectSeed::seedCounter++;
        // A source's random unit-kind choices draw from streams of the station's number.
        if (node_->getClass() == NwSource::Class())
            static_cast<NwSource*>(node_)->admin().reseed(static_cast<std::int32_t>(number));
    }
    seed_ = number;
    stream_.seedFromNumbers(number, -1, 0);
    failures_.seedStreams(number, 0);
}

MatCarrier::~MatCarrier() {
    (previousCarrier_ ? previousCarrier_->nextCarrier_ : firstCarrier_) = nextCarrier_;
    // Together with the line above this closes the gap in the global list. The head has no
    // predecessor, so there firstCarrier_ moves on instead.
    if (nextCarrier_)
        nextCarrier_->previousCarrier_ = previousCarrier_;
    // Needs ownMask_ as it stands, since the mask tells which paths may be destroyed.
    freeOwnControls();
    waiting_.destroy();
    if (realPrepToken_)
        realPrepToken_->forgetIt();
    // The event is discarded here when the flag says it is a remembered one; otherwise the
    // destructor leaves it alone.
    if (hasFlag(rememberedPrepEnd) && nextPrepEndEv_)
        nextPrepEndEv_->discardAndFree();
    // The station's zones forget it.
    lockoutZones_.leaveAll(*node_);
}

// Destroys the paths this carrier owns and clears all four slots. An inherited slot points to
// another carrier's path, which destroying here would pull away from its owner.
void MatCarrier::freeOwnControls() {
    for (int i = 0; i < 4; ++i) {
        if (owns(controlOwnBits[i]))
            PathVar::destroy(controls_[i]);
        controls_[i] = nullptr;
    }
}

const XQHRuntimeClass* MatCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t MatCarrier::memUsage() const {
    // The carrier itself and its observer list.
    std::size_t bytes = sizeof(MatCarrier) + TolvaneObject::memUsage() - Object::memUsage();
    // Controls and generators count where they are owned, so a sum over all carriers does not
    // count a shared one twice.
    for (int i = 0; i < 4; ++i)
        if (owns(controlOwnBits[i]) && controls_[i])
            bytes += sizeof(PathVar) + controls_[i]->contentSize();
    for (const DistributedTime* time : {&procTime_, &prepTime_, &relaxTime_, &cycleTime_})
        if (time->ownsGenerator())
            bytes += time->getGenerator()->memUsage();
    // Counts the capacity, as the vector keeps its storage after units have left.
    bytes += exitBlocked_.capacity() * sizeof(MatToken*);
    if (prepTokenType_)
        bytes += prepTokenType_->size() + 1;
    if (const char* name = attrNameSetUp_.getText(); owns(ownAttrNameSetUp) && name && *name)
        bytes += std::strlen(name) + 1;
    bytes += static_cast<std::size_t>(failures_.count()) * sizeof(Failure);
    if (statistics_)
        bytes += sizeof(StationStatistics);
    if (exitStrategy_)
        bytes += exitStrategy_->memUsage();
    return bytes;
}

TolvaneObject* MatCarrier::addBlocked(TolvaneObject* waiting) {
    waiting_.append(waiting);
    return this;
}

void MatCarrier::releaseBlocked(TolvaneObject* waiting) {
    waiting_.remove(waiting);
}

// Gives the first in line its chance to move. A unit gets a move-step event, anything else is
// moved directly. The entry is not removed here; releaseBlocked() does that.
void MatCarrier::wakeFirstWaiting(EventCtl& controller) {
    if (waiting_.empty())
        return;
    TolvaneObject* first = waiting_.at(0);
    if (!first->getClass()->isKindOf_(MatToken::Class())) {
        first->moveOn(&controller, this, true);
        return;
    }
    static_cast<MatToken*>(first)->scheduleEvent(&controller, 0, MatToken::moveStepEventType, node_,
                                                 true);
}

// Changes a flag together with what is computed from it: the station word for anyFailed and the
// state inputs for stateFlags. Writing flags_ directly skips both updates.
void MatCarrier::setRunFlag(Flag flag, bool on) {
    flags_ = on ? flags_ | flag : flags_ & ~flag;
    if (flag & anyFailed)
        renewStationWord();
    if (flag & stateFlags)
        markStateInputs();
}

// Answers the origin's carrier if it is of exactly the same class, else null. The setters take
// null as a reason to make the value own, so a carrier does not follow one of another class.
MatCarrier* MatCarrier::originCarrier() const {
    MatCarrier* origin = carrierOf(node_->origin());
    return origin && origin->getClass() == getClass() ? origin : nullptr;
}

NwObj* MatCarrier::shiftOwnerNode() {
    return &node();
}

ShiftManager* MatCarrier::originShiftLink() {
    MatCarrier* origin = originCarrier();
    return origin ? &origin->shiftLink() : nullptr;
}

void MatCarrier::forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) {
    forEachDerivedCarrier([&](MatCarrier& derived) { visit(derived.shiftLink()); });
}

std::int32_t MatCarrier::derivedCount() const {
    return node_->derivativeCount();
}

MatCarrier* MatCarrier::derivedCarrier(std::int32_t index) const {
    return carrierOf(node_->derivativeAt(index));
}

// Applies a change depth first to derived carriers that do not own the setting. An owner shields
// its whole branch: if B derives from A and C from B, and B owns the setting, a change of A
// reaches neither. The ownership bits of the followers stay clear, so they go on following.
template <typename Apply> void MatCarrier::handDown(OwnBit bit, Apply& apply) {
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (derived.owns(bit))
            return;
        apply(derived);
        derived.handDown(bit, apply);
    });
}

bool MatCarrier::flagSetting(FlagSetting setting) const {
    return hasFlag(static_cast<Flag>(flagSettingRows[static_cast<int>(setting)].flag));
}

bool MatCarrier::ownsFlagSetting(FlagSetting setting) const {
    return owns(static_cast<OwnBit>(flagSettingRows[static_cast<int>(setting)].ownBit));
}

bool MatCarrier::setFlagSetting(FlagSetting setting, bool value, bool own) {
    const FlagSettingRow& row = flagSettingRows[static_cast<int>(setting)];
    const auto bit = static_cast<OwnBit>(row.ownBit);
    // Both refusals come before anything is written, so a false answer leaves the value and its
    // ownership as they were.
    if (row.check == Check::entranceTrigger && !mayChangeEntranceTrigger())
        return false;
    if (row.check == Check::exitTrigger && !mayChangeExitTrigger())
        return false;
    if (!own) {
        // The value passed in is ignored when there is an origin to follow; without one the
        // setting becomes own and the passed value counts.
        if (MatCarrier* origin = originCarrier())
            value = origin->hasFlag(static_cast<Flag>(row.flag));
        else
            own = true;
    }
    if (row.check == Check::accumulating) {
        // An unchanged value alters just the ownership and is accepted without asking, even by a
        // carrier that may not change accumulating.
        if (value == hasFlag(jamable)) {
            ownMask_ = own ? ownMask_ | bit : ownMask_ & ~bit;
            return true;
        }
        if (!mayChangeAccumulating())
            return false;
    }
    auto apply = [&](MatCarrier& carrier) {
        // Read before the flag is written. Observers and the exit settings hear of every call, but
        // the reactions to locks and failures below run for a real change.
        const bool was = carrier.hasFlag(static_cast<Flag>(row.flag));
        carrier.flags_ = value ? carrier.flags_ | row.flag : carrier.flags_ & ~row.flag;
        carrier.exitSettingsChanged();
        if (row.flag == jamable)
            carrier.accumulatingChanged();
        else if (row.observedRow)
            carrier.notifyObservers(memberIdOf(row.observedRow));
        if (was == value)
            return;
        if (row.flag == entranceLocked || row.flag == exitLocked)
            carrier.lockChanged(static_cast<Flag>(row.flag), value);
        else if (row.flag == failureActive && carrier.failures_.failureActive() != value)
            carrier.failures_.toggleActive();
    };
    ownMask_ = own ? ownMask_ | bit : ownMask_ & ~bit;
    apply(*this);
    handDown(bit, apply);
    return true;
}

void MatCarrier::setResourceType(std::uint8_t type, bool own) {
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            type = origin->resourceType_;
        else
            own = true;
    }
    // Runs for this carrier and for each follower, so observers of a derived station are told as
    // well.
    auto apply = [&](MatCarrier& carrier) {
        carrier.resourceType_ = type;
        carrier.notifyObservers(memberIdOf(MatCarrierMember::resourceType));
    };
    ownMask_ = own ? ownMask_ | ownResourceType : ownMask_ & ~ownResourceType;
    apply(*this);
    handDown(ownResourceType, apply);
}

void MatCarrier::setRelaxTimeMode(std::uint8_t mode, bool own) {
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            mode = origin->relaxTimeMode_;
        else
            own = true;
    }
    // Stores the mode and tells the observers of the carrier it is applied to, this one or a
    // follower.
    auto apply = [&](MatCarrier& carrier) {
        carrier.relaxTimeMode_ = mode;
        carrier.notifyObservers(memberIdOf(MatCarrierMember::recoveryTimeMode));
    };
    ownMask_ = own ? ownMask_ | ownRelaxTimeMode : ownMask_ & ~ownRelaxTimeMode;
    apply(*this);
    handDown(ownRelaxTimeMode, apply);
}

void MatCarrier::setStatistics(bool on, bool own) {
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            on = origin->statisticsOn();
        else
            own = true;
    }
    ownMask_ = own ? ownMask_ | ownStatistics : ownMask_ & ~ownStatistics;
    // Switching on what is already on changes the ownership alone. Going on would replace the
    // record and lose the figures gathered so far.
    if (on == statisticsOn())
        return;
    auto apply = [&](MatCarrier& carrier) {
        if (!on) {
            carrier.setStatisticsRecord(nullptr);
            // The held state belongs to the record just dropped.
            carrier.heldState_ = StationStatistics::none;
            return;
        }
        carrier.setStatisticsRecord(std::make_unique<StationStatistics>());
        if (EventCtl* controller = carrier.eventController())
            carrier.resetStatistics(*controller);
        else
            carrier.statistics_->reset(0, static_cast<std::int32_t>(carrier.unitCount_));
    };
    apply(*this);
    handDown(ownStatistics, apply);
}

void MatCarrier::setControl(Control which, const PathVar* value, bool own) {
    const int index = static_cast<int>(which);
    const OwnBit bit = controlOwnBits[index];
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            value = origin->controls_[index];
        else
            own = true;
    }
    // An empty path counts as no control, so a slot does not keep it.
    if (value && value->isVoid())
        value = nullptr;
    PathVar*& slot = controls_[index];
    // An own value has three cases: none clears the slot, destroying the path if it was owned; an
    // own path is overwritten in place; anything else gets a new copy. An inherited slot must not
    // be overwritten, as that would change the origin's control.
    if (own) {
        if (!value) {
            if (owns(bit))
                PathVar::destroy(slot);
            slot = nullptr;
        } else if (owns(bit) && slot) {
            slot->copyFrom(value);
        } else {
            slot = PathVar::createCopy(*value);
        }
    } else {
        // Giving up ownership frees the own path and borrows the origin's pointer. The cast serves
        // to store the pointer; the path is not changed through it while it is inherited.
        if (owns(bit))
            PathVar::destroy(slot);
        slot = const_cast<PathVar*>(value);
    }
    ownMask_ = own ? ownMask_ | bit : ownMask_ & ~bit;
    exitSettingsChanged();
    // Followers borrow this same pointer. The handing down has to reach them whenever the slot
    // changes, or they would keep pointing to a path that has been destroyed.
    PathVar* shared = slot;
    auto apply = [&](MatCarrier& carrier) {
        carrier.controls_[index] = shared;
        carrier.exitSettingsChanged();
    };
    handDown(bit, apply);
}

// Works in two passes: the carrier and its followers are asked first, and the value is assigned
// after all have agreed. A refusal therefore leaves every capacity and the ownership unchanged.
bool MatCarrier::changeCapacity(std::int32_t value, bool own, std::uint32_t& error) {
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            value = origin->capacity_;
        else
            own = true;
    }
    // The same capacity needs no agreement and changes only who owns it.
    if (value == capacity_) {
        ownMask_ = own ? ownMask_ | ownCapacity : ownMask_ & ~ownCapacity;
        return true;
    }
    // -1 passes this test and goes on to canChangeCapacity(); -2 is refused here with a message.
    if (value < -1) {
        error = CommonMessages::negativeValue;
        return false;
    }
    if (!canChangeCapacity(value, error))
        return false;
    ownMask_ = own ? ownMask_ | ownCapacity : ownMask_ & ~ownCapacity;
    setCapacity(value);
    return true;
}

// Assigns without asking, so canChangeCapacity() must have agreed before. The old value is kept
// because capacityChanged() receives both, and the carrier itself is finished before its
// followers.
void MatCarrier::setCapacity(std::int32_t value) {
    const std::int32_t old = capacity_;
    assignCapacity(value);
    capacityChanged(value, old);
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (!derived.owns(ownCapacity))
            derived.setCapacity(value);
    });
}

// Asks the followers and has no objection itself. After the first refusal no further carrier is
// asked, so the error stays that of the one that refused.
bool MatCarrier::canChangeCapacity(std::int32_t value, std::uint32_t& error) {
    bool accepted = true;
    forEachDerivedCarrier([&](MatCarrier& derived) {
        if (accepted && !derived.owns(ownCapacity))
            accepted = derived.canChangeCapacity(value, error);
    });
    return accepted;
}

void MatCarrier::capacityChanged(std::int32_t, std::int32_t) {
    notifyObservers(memberIdOf(MatCarrierMember::capacity));
    // Whether the station is full depends on its capacity, so its observers are told too, although
    // no unit has moved.
    notifyObservers(memberIdOf(MatCarrierMember::full));
}

// With this answer setFlagSetting() accepts just the present value of accumulating, and
// memberTable() leaves the member out.
bool MatCarrier::mayChangeAccumulating() const {
    return false;
}

void MatCarrier::accumulatingChanged() {
    notifyObservers(memberIdOf(MatCarrierMember::accumulating));
}

bool MatCarrier::mayChangeEntranceTrigger() const {
    return true;
}

bool MatCarrier::mayChangeExitTrigger() const {
    return true;
}

// The answer depends on the carrier and not on the time passed. memberTable() relies on such
// checks to find out which times to list. A refusal here leaves `error` as it was.
bool MatCarrier::checkProcTime(const DistributedTime&, std::uint32_t&) {
    return active_ != 0;
}

bool MatCarrier::checkPrepTime(const DistributedTime&, std::uint32_t&) {
    return active_ != 0;
}

// Carriers of units have no recovery time, and checkCycleTime() refuses the cycle time by the same
// rule.
bool MatCarrier::checkRelaxTime(const DistributedTime&, std::uint32_t&) {
    return !node_->isKindOf(MatToken::Class());
}

bool MatCarrier::checkCycleTime(const DistributedTime&, std::uint32_t&) {
    return !node_->isKindOf(MatToken::Class());
}

void MatCarrier::procTimeChanged(DistributedTime&, double) {}

namespace {

// A negative time has a message of the station's own; any other message is reported on the object
// drawn for, and 0 reports nothing.
void reportDrawMessage(const DrawContext& context) {
    if (context.message == DistributionMessages::negativeTime)
        ResMessage::load(MatCarrier::negativeTimeMessage).reportError();
    else if (context.message)
        context.reportOnObject();
}

} // namespace

// Reports a problem of the draw but still returns the value, so a caller gets a number in either
// case.
double MatCarrier::drawInContext(DistributedTime& time, MatToken* unit) {
    DrawContext context{node_};
    const double value = time.draw(stream_, context, unit);
    reportDrawMessage(context);
    return value;
}

double MatCarrier::drawSetUpTime(MatToken* unit, const std::optional<std::string>& toType) {
    DrawContext context{node_};
    // A missing old or new type is passed as null, which keeps it apart from an empty name.
    const double value = prepTime_.drawSetUp(stream_, context, unit,
                                             prepTokenType_ ? prepTokenType_->c_str() : nullptr,
                                             toType ? toType->c_str() : nullptr);
    reportDrawMessage(context);
    return value;
}

double MatCarrier::procTimeFor(MatToken& unit) {
    // Looks for the work in three places: the time remaining, a time remembered for the unit, then
    // a new draw. A negative number means none, so a remaining time of 0 counts and draws nothing.
    double work = unit.remainingTime();
    if (work < 0) {
        work = unit.rememberedSpeedTime();
        if (work >= 0)
            unit.setRememberedSpeedTime(-1);
        else
            work = drawFrom(procTime_, &unit);
    }
    // A drawn time and one kept from an interruption are work at full efficiency: either shrinks
    // or grows with the efficiency of the resources that work it now.
    return work / processingEfficiencyFactor();
}

// Failures

NwObj& MatCarrier::getObject() {
    return *node_;
}

FailureManager* MatCarrier::originFailureManager() {
    MatCarrier* origin = originCarrier();
    return origin ? &origin->failures_ : nullptr;
}

void MatCarrier::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    forEachDerivedCarrier([&](MatCarrier& derived) { managers.push_back(&derived.failures_); });
}

void MatCarrier::onFailureBegin(EventCtl* controller) {
    finishEnergyTransition(StationEnergy::failed, false);
    // Set before the statistics, the icon and the state are brought up to date, as they follow
    // from it.
    setRunFlag(anyFailed, true);
    if (statistics_ && controller) {
        // A failure's end moves the begins of the periods open below it: the held state first.
        settleHeldState();
        // The fault period opens at the controller's time, so without a controller nothing is
        // recorded.
        statistics_->begin(StationStatistics::fault, controller->absoluteTime());
    }
    updateIcon();
    // Paused or stopped, the station was not at work before the failure either.
    if (!shiftLink_.inPause() && stopCount_ == 0)
        notifyObservers(memberIdOf(MatCarrierMember::operational));
    stateChanged();
    // Comes last, when the station is already marked as failed. A repair is requested if the
    // crews' bookkeeping answers that this failure needs one.
    if (repairCrews_.failureBegins(*node_, controller, failures_))
        requestRepair(controller, false);
}

void MatCarrier::onFailureEnd(EventCtl* controller, Failure*, bool) {
    // Cleared first, so that what follows sees a station without a failure.
    setRunFlag(anyFailed, false);
    repairCrews_.release(*node_, controller);
    energyAfterFailure();
    if (controller) {
        const double now = controller->absoluteTime();
        // The fault period is closed before updateState() may open another one at the same time.
        // During a pause or a stop the state is left alone, since the end of the failure does not
        // put the station back to work.
        if (statistics_)
            statistics_->end(StationStatistics::fault, now);
        if (!shiftLink_.inPause() && stopCount_ == 0)
            updateState(now);
    }
    if (!shiftLink_.inPause() && stopCount_ == 0)
        notifyObservers(memberIdOf(MatCarrierMember::operational));
    updateIcon();
    stateChanged();
}

ProdElement* MatCarrier::elementAt(std::int32_t x, std::int32_t y) const {
    // A carrier with one element has the single place (1, 1); other coordinates give null.
    return x == 1 && y == 1 ? getElement() : nullptr;
}

MatToken* MatCarrier::unitShownAt(std::int32_t point) const {
    const ProdElement* element = getElement();
    return element && point >= 0 && point < element->unitCount() ? element->unitAt(point) : nullptr;
}

bool MatCarrier::placeOf(const ProdElement& element, std::int32_t& x, std::int32_t& y) const {
    // For an element of another carrier x and y keep the values they had.
    if (&element != getElement())
        return false;
    x = y = 1;
    return true;
}

bool MatCarrier::isWorking() const {
    const ProdElement* element = getElement();
    if (!element)
        return false;
    // A unit that waits, for its set-up, for resources or a portioner's can for fluid, is not at
    // work.
    for (int i = 0; i < element->unitCount(); ++i)
        if (const MatToken* unit = element->unitAt(i);
            unit && unit->finishedTime() == -1 && !unit->hasFlag(MatToken::waiting))
            return true;
    return false;
}

EventCtl* MatCarrier::eventController() {
    return nodeController();
}

EventCtl* MatCarrier::findNodeController() const {
    EventCtl* controller = node_->getEventCtl();
    // Any other node searches the frames above it, which a unit's moves change.
    if (node_->keepsEventCtl()) {
        keptController_ = controller;
        keptControllerAt_ = BlockFrame::linkChanges();
    }
    return controller;
}

// Energy

void MatCarrier::setEnergy(bool on, bool own) {
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            on = origin->energyOn();
        else
            own = true;
    }
    ownMask_ = own ? ownMask_ | ownEnergy : ownMask_ & ~ownEnergy;
    // Each carrier switches a record of its own; followers inherit the setting, not the energy
    // figures.
    auto apply = [&](MatCarrier& carrier) { carrier.switchEnergyRecord(on); };
    apply(*this);
    handDown(ownEnergy, apply);
}

// Set-up

void MatCarrier::setSetUpType(const char* type) {
    if (type)
        prepTokenType_ = type;
    else
        prepTokenType_.reset();
}

void MatCarrier::setSetUpAttributeName(const char* name, bool own) {
    // A null name becomes the empty one, with which setUpTypeOf() uses the unit's own name as the
    // type.
    ZYQ_TableString value(name ? name : "");
    if (!own) {
        if (MatCarrier* origin = originCarrier())
            value = origin->attrNameSetUp_;
        else
            own = true;
    }
    ownMask_ = own ? ownMask_ | ownAttrNameSetUp : ownMask_ & ~ownAttrNameSetUp;
    auto apply = [&](MatCarrier& carrier) { carrier.attrNameSetUp_ = value; };
    apply(*this);
    handDown(ownAttrNameSetUp, apply);
}

// The count and its mode share one ownership bit and travel together. With `own` false both come
// from the origin; otherwise the count is the one passed and the mode is the carrier's present
// one.
void MatCarrier::setSetUpAfterParts(std::int32_t parts, bool own) {
    bool afterProcessing = hasFlag(nPartsSetUpMode);
    if (!own) {
        if (MatCarrier* origin = originCarrier()) {
            parts = origin->nPartsSetUp_;
            afterProcessing = origin->hasFlag(nPartsSetUpMode);
        } else {
            own = true;
        }
    }
    ownMask_ = own ? ownMask_ | ownNPartsSetUp : ownMask_ & ~ownNPartsSetUp;
    auto apply = [&](MatCarrier& carrier) {
        carrier.nPartsSetUp_ = parts;
        carrier.setRunFlag(nPartsSetUpMode, afterProcessing);
    };
    apply(*this);
    handDown(ownNPartsSetUp, apply);
}

void MatCarrier::setSetUpAfterPartsMode(bool afterProcessing) {
    // The flag is set first because setSetUpAfterParts() reads the mode from it and hands it down
    // with the count. The call makes both own.
    setRunFlag(nPartsSetUpMode, afterProcessing);
    setSetUpAfterParts(nPartsSetUp_, true);
}

// Finds the type a unit needs: its name when no attribute is chosen, else the text of that
// attribute. A missing attribute or one that is not a text is reported and gives no type, which
// needsSetUpOfType() takes as no set-up.
std::optional<std::string> MatCarrier::setUpTypeOf(MatToken& unit) {
    if (*attrNameSetUp_.getText() == '\0')
        return std::string(unit.getName());
    const FreeAttr* attribute = unit.findAttribute(attrNameSetUp_.getEntry());
    if (!attribute || attribute->type() != FreeAttr::typeString) {
        const std::string station = node_->getPath().value_or("");
        const std::string path = unit.getPath().value_or("");
        ResMessage::loadUtf8With3(missingSetUpAttributeMessage, MsgArg::fromString(station.c_str()),
                                  MsgArg::fromString(path.c_str()),
                                  MsgArg::fromString(attrNameSetUp_.getText()))
            .showErrorUtf8();
        return std::nullopt;
    }
    return attribute->asString();
}

// Asks the same question as setUpTypeOf() but quietly: a unit without a usable attribute counts as
// set up for and no message appears. A station that has not been set up for any type yet is set up
// for no unit.
bool MatCarrier::isSetUpFor(MatToken& unit) const {
    if (!hasFlag(setUpForType))
        return true;
    if (!prepTokenType_)
        return false;
    if (*attrNameSetUp_.getText() == '\0')
        return *prepTokenType_ == unit.getName();
    const FreeAttr* attribute = unit.findAttribute(attrNameSetUp_.getEntry());
    return !attribute || attribute->type() != FreeAttr::typeString ||
           *prepTokenType_ == attribute->asString();
}

MatToken* MatCarrier::setUpUnit() const {
    OLObject* unit = realPrepToken_ ? realPrepToken_->getOLObject() : nullptr;
    return unit ? static_cast<MatToken*>(unit) : nullptr;
}

void MatCarrier::setSetUpUnit(MatToken* unit) {
    // The old link is given back before the new one is taken, so the carrier holds at most one.
    if (realPrepToken_)
        realPrepToken_->forgetIt();
    // The unit's own link, so that it reads empty once the unit is deleted.
    realPrepToken_ = unit ? unit->getObjLink() : nullptr;
}

bool MatCarrier::needsSetUpOfType(MatToken* unit, std::int32_t countOffset) {
    // Without a unit the type stays empty, so just the count of parts can ask for a set-up.
    std::optional<std::string> type;
    if (unit) {
        type = setUpTypeOf(*unit);
        if (!type)
            return false;
    }
    return needsSetUpFor(type, unit, countOffset);
}

// Decides whether a set-up is due, by a change of type or by the number of parts. When none is due
// but the type differs, it records the new type, so the question can change the carrier.
bool MatCarrier::needsSetUpFor(const std::optional<std::string>& type, MatToken* unit,
                               std::int32_t countOffset) {
    // A station without a set-up time answers before the types are compared, so its recorded type
    // stays as it is.
    if (hasZeroSetUpTime())
        return false;
    bool changesWithoutSetUp = false;
    // A station with no recorded type counts as different from every type.
    if (type && prepTokenType_ != type) {
        if (hasFlag(setUpForType))
            return true;
        changesWithoutSetUp = true;
    }
    // countOffset adds parts not counted yet: with a limit of 10 and 9 parts done, an offset of 1
    // makes the set-up due and 0 does not. The unit the station is set up for is exempt, or it
    // would ask for another set-up itself. A limit of 0 switches the rule off.
    if (nPartsSetUp_ > 0 && countOffset + nPrepParts_ >= nPartsSetUp_ &&
        (!unit || unit != setUpUnit()))
        return true;
    // Left until here because a set-up that is due by the count must find the old type still
    // recorded.
    if (changesWithoutSetUp)
        prepTokenType_ = type;
    return false;
}

double MatCarrier::setUpTimeFor(MatToken* unit) {
    // No time is drawn unless a set-up is due, so the random stream is not used up by units that
    // need none.
    if (!unit || !needsSetUp(unit, 0))
        return 0;
    return drawSetUpTime(unit, setUpTypeOf(*unit));
}

// Controls

MethodCore* MatCarrier::controlMethod(Control which, std::uint32_t nameText, NwObj* frame) {
    // The slot must hold a control; both callers test that first. A path that leads to no method
    // is reported with the control's name, its path and the station, and gives null.
    const PathVar* control = controls_[static_cast<int>(which)];
    MethodCore* method = control->resolveMethod(frame, node_);
    if (!method) {
        const std::string path = control->getPath().value_or("");
        const std::string station = node_->getPath().value_or("");
        ResMessage::loadUtf8With3(
            missingControlMessage, MsgArg::fromString(loadResourceStringAsUtf8(nameText)),
            MsgArg::fromString(path.c_str()), MsgArg::fromString(station.c_str()))
            .reportErrorUtf8();
    }
    return method;
}

bool MatCarrier::callEntranceControl(NwObj* context) {
    const PathVar* control = controls_[static_cast<int>(Control::entry)];
    if (!control || control->isVoid())
        return false;
    MethodCore* method = controlMethod(Control::entry, entranceControlName,
                                       context ? context : node_->getFrameOrFolder());
    if (!method)
        return false;
    CallFrame* call = Interpreter::queueCall(*method, node_);
    // A failed call is reported but still answered with true, since the control was found and
    // queued.
    if (call->failed())
        ResMessage::loadUtf8With2(CallFrame::controlErrorMessage,
                                  MsgArg::fromString(loadResourceStringAsUtf8(entranceControlName)),
                                  MsgArg::fromString(call->errorText().c_str()))
            .reportErrorUtf8();
    return true;
}

bool MatCarrier::callExitControl(MatToken* unit, TolvaneObject* argument) {
    const PathVar* control = controls_[static_cast<int>(Control::exit)];
    if (!control || control->isVoid())
        return false;
    // While objects are being deleted no control is queued, but the caller gets the same answer as
    // if it had been.
    if (TolvaneObject::deletionRoot())
        return true;
    MethodCore* method = controlMethod(Control::exit, exitControlName, node_->getFrameOrFolder());
    if (!method)
        return false;
    Interpreter::Arguments arguments;
    // A method without parameters gets no argument. One with parameters gets a value even when
    // there is no suitable object, in which case no object is set in it.
    if (method->parameterCount() > 0) {
        TransientObject* value = TransientObject::allocate();
        if (argument && argument->isKindOf(NwObj::Class()))
            value->setObject(static_cast<NwObj*>(argument));
        arguments.push_back(value);
    }
    Interpreter::queueCallWithArgs(*method, node_, unit, std::move(arguments));
    return true;
}

// Locks

void MatCarrier::lockChanged(Flag lock, bool locked) {
    EventCtl* controller = eventController();
    // The node hears of locking and unlocking alike, but not before the controller is initialized.
    // Waking, further down, follows an unlocking only.
    if (controller && controller->isInitialized())
        node_->stationLockChanged(lock == entranceLocked, locked);
    if (locked || !controller || !controller->isInitialized())
        return;
    if (lock == entranceLocked) {
        // A station that keeps its own waiting units lets them in by its own path, which gives
        // each of them its turn in order; a single wake would leave the rest waiting.
        if (hasOwnBlockedUnits())
            admitWaitingUnits(*controller, true, nullptr);
        else
            wakeFirstWaiting(*controller);
        // A single place keeps what waits for it in its element, which lets the first in.
        if (ProdElement* element = getElement())
            element->tryPassOn(controller, false);
    } else
        wakeBlockedUnits(*controller);
}

// The exit blocking list

void MatCarrier::addBlockedUnit(MatToken* unit) {
    exitBlocked_.push_back(unit);
}

void MatCarrier::eraseBlockedUnit(const MatToken* unit) {
    // Removes one entry, the first for this unit; a unit that is not in the list is no error.
    auto found = std::find(exitBlocked_.begin(), exitBlocked_.end(), unit);
    if (found != exitBlocked_.end())
        exitBlocked_.erase(found);
}

MatCarrierSelection::RequestWorkerData* MatCarrier::workerRequestData() const {
    // Null when the exit strategy keeps data of another kind. The strategy itself must exist.
    return dynamic_cast<MatCarrierSelection::RequestWorkerData*>(exitStrategy_->data());
}

void MatCarrier::wakeFirstWaitingUnit(EventCtl* controller, OLObject* sender) {
    MatCarrierSelection::RequestWorkerData* waiting = unitsWaitingForWorkers();
    if (!waiting || waiting->waiting.empty())
        return;
    MatToken* unit = waiting->waiting.front();
    // Taken off the list before the event is scheduled, so the next call picks the unit behind it.
    waiting->waiting.erase(waiting->waiting.begin());
    if (controller)
        unit->scheduleEvent(controller, 0, MatToken::moveStepEventType, sender, false);
}

void MatCarrier::wakeBlockedUnits(EventCtl& controller) {
    // Nothing is woken while the station is interrupted or its exit closed; the units stay listed
    // for a later call.
    if (isInterrupted() || exitBlocked_.empty() || exitClosed())
        return;
    // A woken unit may enter the list again while it starts; it stays for the next wake.
    std::vector<MatToken*> woken;
    woken.swap(exitBlocked_);
    // Starts from the back: units listed as a, b, c are started in the order c, b, a.
    for (auto unit = woken.rbegin(); unit != woken.rend(); ++unit)
        (*unit)->startMove(&controller, nullptr, false);
}

// Members

std::unique_ptr<MemberList> MatCarrier::memberTable() {
    namespace Row = MatCarrierMember;
    // Starts from all visible members and takes out what this station does not offer, then merges
    // the tables of its parts.
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    std::vector<std::int32_t> left;
    const bool ofUnit = node_->isKindOf(MatToken::Class());
    // Collects the members first and removes them together below. An id may be collected twice, as
    // procTime is for an inactive carrier.
    auto leaveOut = [&](bool condition, std::initializer_list<std::int32_t> ids) {
        if (condition)
            left.insert(left.end(), ids);
    };
    // The checks need somewhere to put a message; here only their answer counts, so it is not
    // shown.
    std::uint32_t error = 0;
    leaveOut(!mayChangeAccumulating(), {Row::accumulating});
    leaveOut(!node_->offersEntranceLock(), {Row::entranceLocked});
    leaveOut(!node_->offersExitLock(), {Row::exitLocked});
    leaveOut(ofUnit, {Row::automaticSetup, Row::setupOnlyWhenEmpty, Row::randomSeed});
    leaveOut(!mayChangeEntranceTrigger(), {Row::entranceCtrlFront, Row::entranceCtrlRear});
    leaveOut(!mayChangeExitTrigger(), {Row::exitCtrlFront, Row::exitCtrlRear});
    // An inactive carrier (a unit's, a store's) processes nothing and declines both times.
    leaveOut(!active(), {Row::procTime, Row::setupTime});
    leaveOut(!checkProcTime(procTime_, error), {Row::procTime});
    leaveOut(!checkCycleTime(cycleTime_, error), {Row::cycleTime});
    leaveOut(!checkRelaxTime(relaxTime_, error), {Row::recoveryTime, Row::recoveryTimeMode});
    leaveOut(!checkPrepTime(prepTime_, error),
             {Row::setupTime, Row::setupAttrName, Row::setupCtrl, Row::endSetupIn, Row::setup,
              Row::setupFor, Row::isSetupFor, Row::remainingSetupTime, Row::numPartsSinceSetup,
              Row::setupAfterNumParts, Row::setupAfterNPartsMode, Row::setupForType});
    leaveOut(!node_->offersPullControl(), {Row::pullCtrl, Row::unblock});
    leaveOut(!node_->offersEntranceControlBeforeActions(), {Row::entranceCtrlBeforeActions});
    leaveOut(!supportsEnergy(),
             {Row::energyActive, Row::energyCurrentState, Row::energyTargetState, Row::powerInput});
    for (std::int32_t id : left)
        list->removeById(members, id);
    if (exitStrategy_) {
        std::unique_ptr<MemberList> settings = exitStrategy_->memberTable();
        list->mergeAndFree(settings);
    }
    std::unique_ptr<MemberList> shift = shiftLink_.memberTable();
    list->mergeAndFree(shift);
    std::unique_ptr<MemberList> failures = FailureManager::members.collectVisibleMembers();
    list->mergeAndFree(failures);
    // The energy members appear once the station has an energy record, unlike the four rows above,
    // which depend on whether it supports energy at all.
    if (energy_) {
        std::unique_ptr<MemberList> energy = StationEnergy::members.collectVisibleMembers();
        list->mergeAndFree(energy);
    }
    // The members of the base class are merged last, behind those of the station and its parts.
    std::unique_ptr<MemberList> base = TolvaneObject::memberTable();
    list->mergeAndFree(base);
    return list;
}
