/*
 * Holds what fluid objects have in common: material, set-up, locks, interruptions, processing,
 * statistics and the protocol by which outflow is offered, committed and withdrawn. An outflow
 * goes through two passes: successors are first asked what they accept, then the agreed rate is
 * committed, and a withdrawal later returns the same committed rate. Events end set-ups and drive
 * failures and pauses; when one of these ends, the predecessors are asked to offer again or a hook
 * for the derived class is called. Stops, pauses and failures may overlap, so the flow is
 * interrupted by the first and resumed by the last to end. State changes are mirrored in
 * statistics_, which may be null, and passed on to observers.
 */
#include "KorvantCore/fluids/NwFluidObj.h"

#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/FluidStatusLamps.h"
#include "KorvantCore/fluids/LentPredecessors.h"
#include "KorvantCore/fluids/MaterialsTable.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NotificationHold.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>

XQHRuntimeClass NwFluidObj::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwFluidObj",
                                                 sizeof(NwFluidObj)};
// Forms the upper part of each notification key: with class number 3, member 5 is announced as 3 *
// 65536 + 5 = 196613.
std::int32_t NwFluidObj::classNumber = 0;

namespace {

// Modes up to copyKeepOwn2 pass unchanged, and higher ones are lowered to it.
int fluidFailureCopyKind(int mode) {
    return std::min(mode, int{Failure::copyKeepOwn2});
}

} // namespace

// A stored value of 0 is not enough: a time with a generator of a kind other than 1 may still draw
// something else, so it does not count as zero.
bool NwFluidObj::isConstantZero(const DistributedTime& time) {
    const TimeGenerator* generator = time.getGenerator();
    return (!generator || generator->kindNumber() == 1) && time.getValue() == 0;
}

// Without a template the object gets its own settings and a new seed. With one, copies and
// duplicates keep the template's seed and local flags, while the other modes draw a seed of their
// own.
NwFluidObj::NwFluidObj(NwFluidObj* templateObject, int mode)
    : Node(templateObject, mode),
      failures_(*this, templateObject ? &templateObject->failures_ : nullptr,
                fluidFailureCopyKind(mode)),
      shiftLink_(templateObject ? &templateObject->shiftLink_ : nullptr, mode) {
    shiftLink_.setOwner(this);
    failures_.setModesRestricted(false);
    if (!templateObject) {
        entranceCtrl_ = PathVar::create();
        exitCtrl_ = PathVar::create();
        if (mode == modeCopy) {
            // The reader's shell: what the file does not give stays inherited or is assigned
            // after loading.
            prepTime_.shareZero();
            return;
        }
        localFlags_ = ownAll;
        statistics_ = std::make_unique<FluidStateStatistics>();
        prepTime_.setConstant(0);
        std::int32_t seed = 0;
        ObjectSeed::assignObjectSeed(randomStream_, seed);
        seedNumber_ = static_cast<std::uint32_t>(seed);
        return;
    }
    // Just the two locks are carried over; a user's stop or a held set-up end belongs to the
    // template's own run.
    stateFlags_ = templateObject->stateFlags_ & (entranceLocked | exitLocked);
    entranceCtrl_ = PathVar::createCopy(*templateObject->entranceCtrl_);
    exitCtrl_ = PathVar::createCopy(*templateObject->exitCtrl_);
    // The new object gets an empty record, not the template's figures.
    if (templateObject->statistics_)
        statistics_ = std::make_unique<FluidStateStatistics>();
    randomStream_ = templateObject->randomStream_;
    if (mode == modeCopy || mode == modeDuplicate) {
        // With the same stream and seed number a copy can repeat the template's random figures.
        seedNumber_ = templateObject->seedNumber_;
        localFlags_ = templateObject->localFlags_;
        // A time the template owns is copied; one the template itself shares stays shared with the
        // same generator.
        if (templateObject->prepTime_.ownsGenerator())
            prepTime_.assign(templateObject->prepTime_);
        else
            prepTime_.shareGenerator(templateObject->prepTime_);
        return;
    }
    std::int32_t seed = 0;
    ObjectSeed::assignObjectSeed(randomStream_, seed);
    seedNumber_ = static_cast<std::uint32_t>(seed);
    // A new class owns its settings and gets its own set-up time. In the remaining modes the
    // object shares the generator of its template.
    if (mode == modeNewClass) {
        localFlags_ = ownAll;
        prepTime_.assign(templateObject->prepTime_);
    } else {
        prepTime_.shareGenerator(templateObject->prepTime_);
    }
}

// A held set-up end goes first, since no event list would release it. The two control paths were
// created by the constructor and are destroyed here.
NwFluidObj::~NwFluidObj() {
    dropHeldSetupEnd();
    lockoutZones_.leaveAll(*this);
    shiftLink_.setOwner(nullptr);
    PathVar::destroy(entranceCtrl_);
    PathVar::destroy(exitCtrl_);
}

const XQHRuntimeClass* NwFluidObj::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t NwFluidObj::memUsage() const {
    return Node::memUsage() + (statistics_ ? sizeof(FluidStateStatistics) : 0) +
           2 * sizeof(PathVar) + flowTablesMemUsage() +
           predecessorBuffer_.capacity() * sizeof(BaseNode*);
}

// Without an event controller the time reads 0, so callers can compute with it without a check of
// their own.
double NwFluidObj::now() const {
    EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

bool NwFluidObj::inInitialisedRun() const {
    return FluidNetwork::inInitialisedRun(*this);
}

// These members are derived from the state and do not announce themselves, so whoever changes the
// state calls this afterwards.
void NwFluidObj::notifyResourceObservers() {
    for (std::int32_t id :
         {waitingMember, workingMember, blockedMember, setupMember, setupAliasMember})
        notifyObservers((classNumber << 16) + id);
}

// Values below the tolerance, negative ones included, become exactly 0. Adding and subtracting
// rates leaves rounding remainders, and without this cut tests such as inflowRate() > 0 would see
// a flow that has ended.
void NwFluidObj::setInflowRate(double rate) {
    curInFlowRate_ = rate < tolerance ? 0 : rate;
    notifyObservers((classNumber << 16) + inFlowMember);
}

void NwFluidObj::setMaterial(const ZYQ_TableString& name, std::uint32_t color, double density) {
    curMaterial_ = name;
    // An object without material has colour and density 0, whatever the caller passed.
    const bool none = isNoMaterial(name);
    color_ = none ? 0 : color;
    density_ = none ? 0 : density;
}

// Stop and locks

void NwFluidObj::stop() {
    // Stops nest: the first takes effect and later ones are just counted. After two stops a single
    // resume leaves the object stopped.
    if (stopCount_++ != 0)
        return;
    notifyObservers((classNumber << 16) + stoppedMember);
    EventCtl* controller = getEventCtl();
    // A pause or failure has already interrupted the flow and holds the failures' clocks, so
    // neither is done twice.
    if (!isPaused() && !isFailed()) {
        if (controller)
            failures_.suspendFailures(*controller);
        interrupt();
    }
    if (statistics_ && controller)
        statistics_->open(FluidStateStatistics::stopped, now());
    notifyResourceObservers();
}

void NwFluidObj::resume() {
    // A resume without a matching stop is ignored, which keeps the count from falling below zero.
    if (stopCount_ == 0 || --stopCount_ != 0)
        return;
    notifyObservers((classNumber << 16) + stoppedMember);
    EventCtl* controller = getEventCtl();
    // A pause or failure that outlasts the stop keeps the flow interrupted, and its own end
    // resumes it.
    if (!isPaused() && !isFailed())
        resumeAfterInterruption(afterPauseOrStop);
    if (controller && !failures_.clocksHeld())
        failures_.resumeFailures(*controller);
    if (statistics_ && controller)
        statistics_->close(FluidStateStatistics::stopped, now());
    notifyResourceObservers();
}

void NwFluidObj::setStoppedByUser(bool on) {
    // The user's stop adds at most one to the count, however often it is set, and so pairs with
    // exactly one resume.
    if (on == ((stateFlags_ & stoppedByUser) != 0))
        return;
    if (on) {
        stateFlags_ |= stoppedByUser;
        stop();
    } else {
        stateFlags_ &= ~stoppedByUser;
        resume();
    }
}

std::uint32_t NwFluidObj::setEntranceLock(bool on) {
    if (!canLockEntrance())
        return entranceLockMessage;
    // Setting the lock makes it the object's own, even at an unchanged value, and from then on the
    // origin's changes pass it by. The result is 0 or the id of the message for the refusal.
    localFlags_ |= ownEntranceLock;
    applyEntranceLock(on);
    return 0;
}

std::uint32_t NwFluidObj::setExitLock(bool on) {
    if (!canLockExit())
        return exitLockMessage;
    localFlags_ |= ownExitLock;
    applyExitLock(on);
    return 0;
}

void NwFluidObj::followOriginLocks(std::uint32_t locks) {
    const auto* from = dynamic_cast<const NwFluidObj*>(origin());
    if (!from)
        return;
    // The reverse of setting a lock: ownership is given up and the origin's present state taken
    // over. Without a fluid object as origin nothing changes.
    localFlags_ &= ~(locks & (ownEntranceLock | ownExitLock));
    if (locks & ownEntranceLock)
        applyEntranceLock(from->isEntranceLocked());
    if (locks & ownExitLock)
        applyExitLock(from->isExitLocked());
}

void NwFluidObj::applyEntranceLock(bool on) {
    if (on == isEntranceLocked())
        return;
    // The flag is switched before the flows are touched, because the offers that follow are
    // answered according to it.
    stateFlags_ = on ? stateFlags_ | entranceLocked : stateFlags_ & ~entranceLocked;
    if (inInitialisedRun()) {
        if (on)
            stopOutflow(1, this);
        else
            startOutflow(1, this);
    }
    notifyObservers((classNumber << 16) + entranceLockedMember);
    // Derived objects without a lock of their own follow, and each passes the change on in turn.
    // One already in the wanted state returns at once, and its own derivatives are then not
    // visited.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwFluidObj*>(derivativeAt(i));
            derived && !(derived->localFlags_ & ownEntranceLock))
            derived->applyEntranceLock(on);
}

void NwFluidObj::applyExitLock(bool on) {
    if (on == isExitLocked())
        return;
    if (inInitialisedRun()) {
        // Side 1 stands for the entrance, side 0 for the object's own outflow. While fluid runs
        // in, the suppliers have to adjust, otherwise the outflow alone.
        const int side = curInFlowRate_ > 0 ? 1 : 0;
        if (on) {
            // The flow is withdrawn while the exit still reads open.
            stopOutflow(side, this);
            stateFlags_ |= exitLocked;
            // The suppliers' new offer restarted the outflow of an object that fills.
            if (side == 1)
                stopOutflow(0, this);
        } else {
            // The exit is opened first, because the outflow started next has to find it open;
            // updateFlows, for one, skips objects whose exit is locked.
            stateFlags_ &= ~exitLocked;
            startOutflow(side, this);
            startOutflow(1, this);
        }
    } else {
        stateFlags_ = on ? stateFlags_ | exitLocked : stateFlags_ & ~exitLocked;
    }
    notifyObservers((classNumber << 16) + exitLockedMember);
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwFluidObj*>(derivativeAt(i));
            derived && !(derived->localFlags_ & ownExitLock))
            derived->applyExitLock(on);
}

// Flow protocol

void NwFluidObj::updateFlows(bool restart, bool rebuild) {
    const LentPredecessors lent(predecessorBuffer_, *this);
    for (BaseNode* predecessor : lent.list()) {
        // A pipe passes the request on towards its own suppliers. Other fluid objects are asked
        // unless their exit is locked, and predecessors that are neither are passed over.
        if (auto* pipe = dynamic_cast<NwPipe*>(predecessor)) {
            pipe->updateFlows(restart, rebuild);
        } else if (auto* fluid = dynamic_cast<NwFluidObj*>(predecessor);
                   fluid && !fluid->isExitLocked()) {
            fluid->updateFlows(restart, rebuild);
        }
    }
}

// By default an object accepts nothing: it adds neither an entry to the supplier's list nor a
// share to the sum.
void NwFluidObj::offerInflow(FluidSupplier&, double, double&) {}

// The first supplier determines the material; later ones leave it as it is.
void NwFluidObj::adoptMaterial(FluidSupplier& supplier) {
    if (isNoMaterial(curMaterial_))
        setMaterial(supplier.currentMaterial(), supplier.materialColor(),
                    supplier.materialDensity());
}

void NwFluidObj::clearMaterial() {
    setMaterial(ZYQ_TableString(), 0, 0);
}

// From here to interrupt the hooks do nothing; a derived class overrides those its kind of flow
// needs.
void NwFluidObj::changeInflow(FluidSupplier&, double) {}
void NwFluidObj::startOutflow(int, NwObj*) {}
void NwFluidObj::stopOutflow(int, NwObj*) {}
void NwFluidObj::resumeAfterInterruption(int) {}
void NwFluidObj::interrupt() {}

void NwFluidObj::offerAndCommit(double rate) {
    // The innermost call runs first: the successors are asked what they take of the rate,
    // leaveOutFullTanks then works on that sum, and the result is committed. The targets are told
    // after that.
    commitOutflow(rate, leaveOutFullTanks(rate, offerToSuccessors(rate)));
    tellTargetsOffered();
}

void NwFluidObj::dropOffer() {
    // An offer of nothing lowers every route counter the refused offer raised.
    offerToSuccessors(0);
    // With the list empty, a later withdrawOutflow finds nothing to take back and returns at once.
    flowRateAtTarget().clear();
}

void NwFluidObj::commitOutflow(double rate, double total) {
    // Written this way the test also stops a total that is not a number.
    if (!(total > 0))
        return;
    // Its own observers too are told once the commit has been passed on: one that changes the
    // rate would otherwise withdraw what was not yet given.
    const NotificationHold held;
    if (EventCtl* controller = getEventCtl())
        beginWorking(*controller);
    curOutFlowRate_ = total < tolerance ? 0 : total;
    // The offered rate is kept beside the accepted one, because withdrawOutflow must hand back the
    // figure that was committed. If 10 is offered and 6 accepted, curOutFlowRate_ is 6 and
    // committedRate_ is 10.
    committedRate_ = rate;
    notifyObservers((classNumber << 16) + outFlowMember);
    notifyResourceObservers();
    commitToSuccessors(rate);
}

void NwFluidObj::restartOwnOutflow(bool restart, bool rebuild) {
    stopOutflow(0, this);
    const NwObj* frame = getFrameOrFolder();
    // The stop above is carried out even for an object being deleted, but it must not start to
    // flow again.
    if (hasFlag(flagDeleted) || !frame || frame->hasFlag(flagDeleted))
        return;
    // A rebuild without restart ends with the outflow stopped. A rebuild with restart forgets the
    // route counts first, and without a rebuild the outflow starts again whatever restart says.
    if (rebuild) {
        if (!restart)
            return;
        sourceTransfers().clearRouteCounts();
    }
    startOutflow(0, this);
}

void NwFluidObj::withdrawOutflow() {
    // An empty list means that no offer is outstanding.
    if (flowRateAtTarget().empty())
        return;
    if (flowsOut()) {
        const NotificationHold held;
        if (EventCtl* controller = getEventCtl()) {
            // The amount must be booked before endWorking closes the interval it is measured from
            // and before the rate is set to 0. Working since 20 at a rate of 4, the object books
            // 30 * 4 = 120 at 50.
            if (statistics_ && statistics_->isOpen(FluidStateStatistics::working))
                bookDelivered((now() - statistics_->beginOf(FluidStateStatistics::working)) *
                              curOutFlowRate_);
            endWorking(*controller);
        }
        curOutFlowRate_ = 0;
        notifyObservers((classNumber << 16) + outFlowMember);
        notifyResourceObservers();
        withdrawFromSuccessors(committedRate_);
    }
    // The targets are told even if nothing flowed, since an offer alone has already put them on
    // the list.
    tellTargetsWithdrawn();
}

void NwFluidObj::beginWorking(EventCtl& controller) {
    const double at = now();
    if (statistics_) {
        FluidStateStatistics& record = *statistics_;
        if (!record.isOpen(FluidStateStatistics::working)) {
            // A wait that began at this very instant continues the earlier working interval.
            const bool sameInstant = record.isOpen(FluidStateStatistics::waiting) &&
                                     !(at > record.beginOf(FluidStateStatistics::waiting));
            // If work ends at 30 and starts again at 30, the waiting interval has no length, so
            // the earlier working interval is taken up again instead of a new one being opened.
            if (sameInstant && record.countOf(FluidStateStatistics::working) > 0)
                record.restartAt(FluidStateStatistics::working, at);
            else
                record.open(FluidStateStatistics::working, at);
        }
        record.close(FluidStateStatistics::waiting, at);
    }
    // Runs even without statistics, since the failures' operating time does not depend on them.
    failures_.resumeOperatingTime(controller);
}

void NwFluidObj::endWorking(EventCtl& controller) {
    const double at = now();
    if (statistics_) {
        statistics_->close(FluidStateStatistics::working, at);
        // An interval already open keeps its begin; opening it again is avoided.
        if (!statistics_->isOpen(FluidStateStatistics::waiting))
            statistics_->open(FluidStateStatistics::waiting, at);
    }
    failures_.pauseOperatingTime(controller);
}

bool NwFluidObj::acceptsMaterial(FluidSupplier& supplier) {
    if (!isNoMaterial(curMaterial_)) {
        // Name, colour and density must all match. The same name with another density is refused,
        // and the conflict is reported on the object.
        if (supplier.currentMaterial() == curMaterial_ && supplier.materialColor() == color_ &&
            supplier.materialDensity() == density_)
            return true;
        reportFluidError(*this, singleMaterialMessage);
        return false;
    }
    if (supplier.currentMaterial() == prepMaterial_)
        return true;
    if (isConstantZero(prepTime_))
        return true;
    // A set-up under way, or one waiting for resources, refuses further offers, so no second
    // set-up time is drawn for it.
    if (!getEventCtl() || isSettingUp() || awaitsSetUpResources())
        return false;
    // A set-up that takes time refuses the offer for now. When it ends, endSetup asks the
    // predecessors again, and the material then matches prepMaterial_.
    return !setUpFor(supplier.currentMaterial());
}

double NwFluidObj::drawSetUpTime() {
    DrawContext context{this};
    // A dash stands for "nothing prepared yet" as the material changed from. The material changed
    // to comes from mustPrepareFor_, so the caller sets that beforehand.
    const char* from = isNoMaterial(prepMaterial_) ? "-" : prepMaterial_.getText();
    const double delay =
        prepTime_.drawSetUp(randomStream_, context, nullptr, from, mustPrepareFor_.getText());
    if (context.message)
        context.reportOnObject();
    return delay;
}

bool NwFluidObj::setUpFor(const ZYQ_TableString& material) {
    mustPrepareFor_ = material;
    const double delay = drawSetUpTime();
    // The negated test also treats negative times and a value that is not a number as no set-up.
    if (!(delay >= tolerance)) {
        // No time to set up: the material is taken at once.
        prepMaterial_ = mustPrepareFor_;
        mustPrepareFor_ = ZYQ_TableString();
        return false;
    }
    // The time must be stored before the request, because resources granted at once begin the
    // set-up within it. In that case beginSetup finds the end event in place and returns.
    remainingPrepTime_ = delay;
    if (!requestSetUpResources())
        beginSetup(mustPrepareFor_);
    return true;
}

// True means that the set-up has to wait. Without an importer there is nothing to wait for, while
// a request that holds no exporters yet counts as waiting.
bool NwFluidObj::requestSetUpResources() {
    ResImporter* importer = setUpResourceImporter();
    // A grant made at once begins the set-up before the request returns.
    return importer && (importer->requestServices(getEventCtl(), nullptr, mustPrepareFor_.getText(),
                                                  ResImporter::setupKind, false) ||
                        (importer->request() && !importer->holdsExporters()));
}

bool NwFluidObj::setUpResourcesGranted(EventCtl*) {
    // A grant the object is not waiting for is turned down, which also keeps a running set-up from
    // being begun twice.
    if (!awaitsSetUpResources())
        return false;
    beginSetup(mustPrepareFor_);
    if (ResImporter* importer = setUpResourceImporter(); importer && importer->request())
        importer->request()->accumulateUsage(ResImporter::setupKind);
    return true;
}

void NwFluidObj::setUpResourcesWithdrawn(double factor) {
    if (setUpResourceImporter())
        rescaleSetup(factor);
}

void NwFluidObj::beginSetup(const ZYQ_TableString& material) {
    if (prepEndEvent_)
        return;
    // A set-up that lost its time (a damaged model file) draws it anew.
    if (remainingPrepTime_ < 0)
        remainingPrepTime_ = drawSetUpTime();
    // Assigned after the draw above, which still needs the old material as its starting point.
    prepMaterial_ = material;
    if (EventCtl* controller = getEventCtl()) {
        // Resources of lesser efficiency take longer.
        const ResImporter* importer = setUpResourceImporter();
        const double efficiency =
            importer && importer->request() ? importer->request()->efficiencyFactor() : 1.0;
        // A negative time counts as 0. A set-up of 60 at an efficiency of 0.5 takes 120, and an
        // efficiency of 0 or less leaves the time as it is.
        double delay = std::max(remainingPrepTime_, 0.0);
        if (efficiency > 0)
            delay /= efficiency;
        prepEndEvent_ =
            controller->insertEvent((new EventRecord)->init(delay, setupEndEventType, *this, this));
        // From here the event carries the time; -1 marks that none is stored.
        remainingPrepTime_ = -1;
    }
    // An object that is already interrupted opens no set-up interval. Its interrupt hook is called
    // again instead, now that an end event exists.
    if (!isInterrupted()) {
        if (statistics_) {
            statistics_->close(FluidStateStatistics::waiting, now());
            statistics_->open(FluidStateStatistics::setUp, now());
        }
        notifyResourceObservers();
    } else {
        interrupt();
    }
}

bool NwFluidObj::holdSetupEnd() {
    // The result tells whether there is a set-up end at all, so it is also true if that end is
    // already held.
    if (!prepEndEvent_)
        return false;
    EventCtl* controller = getEventCtl();
    if (controller && !(stateFlags_ & prepEndRemembered)) {
        // Out of the list, the record stays with the object and its time is the remaining delay,
        // as rescaleSetup reads it; the flag tells the two readings apart.
        prepEndEvent_ = controller->removeFromList(prepEndEvent_);
        stateFlags_ |= prepEndRemembered;
        notifyResourceObservers();
    }
    return true;
}

bool NwFluidObj::releaseSetupEnd() {
    if (!(stateFlags_ & prepEndRemembered))
        return false;
    // The flag goes before the record returns to the list, where its time is no longer a remaining
    // delay.
    stateFlags_ &= ~prepEndRemembered;
    if (EventCtl* controller = getEventCtl())
        prepEndEvent_ = controller->insertEvent(prepEndEvent_);
    notifyResourceObservers();
    return true;
}

void NwFluidObj::rescaleSetup(double factor) {
    EventCtl* controller = getEventCtl();
    if (!controller || !prepEndEvent_)
        return;
    if (statistics_)
        statistics_->close(FluidStateStatistics::setUp, now());
    if (ResImporter* importer = setUpResourceImporter(); importer && importer->request())
        importer->request()->releaseUsage();
    const bool remembered = (stateFlags_ & prepEndRemembered) != 0;
    // A held event stores the remainder itself, one in the list its due time. Due at 500 with the
    // time now 440, 60 remain, and a factor of 2 makes that 120.
    const double remaining =
        remembered ? prepEndEvent_->time : prepEndEvent_->time - controller->now();
    // A set-up due to end now ends with its own event: there is nothing left to go on with.
    if (!(remaining > 0))
        return;
    remainingPrepTime_ = remaining * factor;
    EventRecord* pending = prepEndEvent_;
    // Cleared before the event is removed, so that onEventRemoved does not take it for the current
    // one and beginSetup is free to schedule the rest.
    prepEndEvent_ = nullptr;
    stateFlags_ &= ~prepEndRemembered;
    // A held event is in no list and is freed directly; any other has to be cancelled through the
    // controller.
    if (remembered)
        pending->discardAndFree();
    else
        controller->cancelEvent(pending);
    notifyResourceObservers();
    // The resources the importer holds, or those it asks for anew, set the pace of the rest.
    if (!requestSetUpResources())
        setUpResourcesGranted(controller);
}

void NwFluidObj::beginProcessing() {
    EventCtl* controller = getEventCtl();
    ImpPlace* importer = activeProcessingImporter();
    ServiceRequestList* granted = importer ? importer->request() : nullptr;
    // A request still waiting for its resources holds the processing back, also when the
    // object goes on after an interruption.
    if (!controller || isInterrupted() ||
        (importer && (!importer->allServicesReady() ||
                      (awaitsProcessingResources_ && !importer->requestGranted()))))
        return;
    double duration = processingTime();
    // A negative duration means that there is nothing to process.
    if (duration < 0)
        return;
    awaitsProcessingResources_ = false;
    // Resources of lesser efficiency take longer.
    if (granted && granted->efficiencyFactor() > 0)
        duration /= granted->efficiencyFactor();
    beginWorking(*controller);
    // At most one processing end may be pending, so an earlier one is cancelled before its pointer
    // is overwritten.
    if (nextEvent_)
        controller->cancelEvent(nextEvent_);
    nextEvent_ = controller->insertEvent(
        (new EventRecord)->init(duration, processingEndEventType, *this, this));
    notifyResourceObservers();
    if (granted)
        granted->accumulateUsage(ResImporter::processingKind);
}

bool NwFluidObj::requestProcessingResources(bool fromControl) {
    ImpPlace* importer = activeProcessingImporter();
    if (!importer)
        return false;
    // Raised before the request, because processingResourcesGranted turns down a grant nobody
    // waits for, and that grant can arrive while the request is still running.
    awaitsProcessingResources_ = true;
    // A grant made at once begins the processing before the request returns.
    const bool waits = importer->requestServices(getEventCtl(), nullptr, nullptr,
                                                 ImpPlace::processingMode, fromControl) ||
                       (importer->request() && !importer->holdsExporters());
    if (!waits)
        awaitsProcessingResources_ = false;
    return waits;
}

bool NwFluidObj::processingResourcesGranted(EventCtl*) {
    if (!awaitsProcessingResources())
        return false;
    // Lowered first, so that the wait for resources no longer holds beginProcessing back.
    awaitsProcessingResources_ = false;
    beginProcessing();
    return true;
}

void NwFluidObj::releaseProcessingResources() {
    // Looks for the importer that holds the resources, which need not be the one active now.
    if (ImpPlace* importer = importers() ? importers()->importerHoldingProcessing() : nullptr)
        importer->finishJob(getEventCtl(), nullptr);
}

void NwFluidObj::endProcessing() {
    if (ImpPlace* importer = activeProcessingImporter(); importer && importer->request())
        importer->request()->releaseUsage();
    if (EventCtl* controller = getEventCtl())
        endWorking(*controller);
    notifyResourceObservers();
}

bool NwFluidObj::rescaleProcessing(double factor) {
    if (!holdsProcessing())
        return false;
    // The current stretch is closed before the remaining time is rescaled, so usage and working
    // time up to now are accounted for at the old pace.
    endProcessing();
    rescaleRemainingProcessingTime(factor);
    // A request that lost resources holds the processing until they are back.
    if (!requestProcessingResources(true))
        beginProcessing();
    return true;
}

void NwFluidObj::dropFlowTables() {
    // The rate is dropped without booking an amount or telling anyone, unlike in withdrawOutflow.
    curOutFlowRate_ = 0;
    FluidSupplier::dropFlowTables();
}

void NwFluidObj::endSetup() {
    if (statistics_) {
        statistics_->close(FluidStateStatistics::setUp, now());
        if (!statistics_->isOpen(FluidStateStatistics::waiting))
            statistics_->open(FluidStateStatistics::waiting, now());
    }
    // What remains is prepMaterial_, by which acceptsMaterial recognises the material when it is
    // offered next.
    mustPrepareFor_ = ZYQ_TableString();
    notifyResourceObservers();
    // What the set-up held goes back, through the importer's release control when it has one,
    // also from an importer switched off meanwhile.
    if (ResImporter* importer = importers() ? importers()->importerEndingSetUp() : nullptr)
        importer->endJob(getEventCtl(), nullptr);
    // Comes last: the suppliers refused during the set-up offer again and must find it finished
    // and its resources returned.
    updateFlows(true, false);
}

// Run

void NwFluidObj::dropHeldSetupEnd() {
    // A set-up end held out of the event list belongs to the object alone.
    if ((stateFlags_ & prepEndRemembered) && prepEndEvent_)
        prepEndEvent_->release();
    stateFlags_ &= ~prepEndRemembered;
    // An end still in the event list is merely forgotten here, not released.
    prepEndEvent_ = nullptr;
}

void NwFluidObj::simReset(EventCtl& controller) {
    clearMaterial();
    prepMaterial_ = ZYQ_TableString();
    mustPrepareFor_ = ZYQ_TableString();
    remainingPrepTime_ = -1;
    awaitsProcessingResources_ = false;
    repairCrews_.setWaiting(false);
    // A held end is in no event list, so a reset of events alone would not reach it.
    dropHeldSetupEnd();
    Node::simReset(controller);
    // The stream is set anew from the object's seed number, so random figures drawn in an earlier
    // run do not influence the next.
    randomStream_.seedFromVariant(controller, seedNumber_);
    failures_.seedStreams(seedNumber_, 0);
}

void NwFluidObj::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    if (!statistics_)
        return;
    const double at = controller.absoluteTime();
    FluidStateStatistics& record = *statistics_;
    record.renew(at);
    // While the controller itself is resetting, the shift state is not carried into the new
    // record.
    if (!controller.hasFlag(EventCtl::flagResetting)) {
        if (shiftLink_.inUnplanned())
            record.open(FluidStateStatistics::unplanned, at);
        if (shiftLink_.inPause())
            record.open(FluidStateStatistics::pause, at);
    }
    // One main state is opened, the first that applies: an object both failed and stopped is
    // recorded as failed. Pause and unplanned, opened above, may run beside it.
    if (isFailed())
        record.open(FluidStateStatistics::failure, at);
    else if (isStopped())
        record.open(FluidStateStatistics::stopped, at);
    else if (isWorking() || flowsOut())
        // The outflow's withdraw closes this interval as the run's own flow start would have.
        record.open(FluidStateStatistics::working, at);
    else if (isBlocked())
        record.open(FluidStateStatistics::blocked, at);
    else if (isSettingUp())
        record.open(FluidStateStatistics::setUp, at);
    else if (isWaiting())
        record.open(FluidStateStatistics::waiting, at);
    notifyObservers((classNumber << 16) + statisticsStartMember);
    notifyResourceObservers();
    notifyObservers((classNumber << 16) + stoppedMember);
}

void NwFluidObj::onEvent(EventRecord& record, EventCtl& controller) {
    // The event has fired, so its pointer is cleared before it is handled; the handling may
    // schedule a successor and must not cancel this one.
    if (&record == nextEvent_)
        nextEvent_ = nullptr;
    switch (record.type) {
    case eventFailureBegins:
    case eventFailureEnds:
        failures_.handleEvent(record, controller);
        return;
    case ShiftManager::pauseBeginEventType:
    case ShiftManager::pauseEndEventType:
        shiftLink_.onPauseEvent(record, controller);
        return;
    case setupEndEventType:
        // A set-up end other than the awaited one has no effect.
        if (&record == prepEndEvent_) {
            // Must be cleared before endSetup: the offers made there can lead to the next set-up,
            // and beginSetup returns while an end event is set.
            prepEndEvent_ = nullptr;
            endSetup();
        }
        return;
    default:
        Node::onEvent(record, controller);
    }
}

void NwFluidObj::onEventRemoved(EventRecord& record) {
    // A record that leaves the list must not stay referenced here, so the failures, the processing
    // end and the set-up end each let go of it.
    failures_.eventRemoved(record);
    if (&record == nextEvent_) {
        nextEvent_ = nullptr;
    } else if (&record == prepEndEvent_) {
        prepEndEvent_ = nullptr;
        stateFlags_ &= ~prepEndRemembered;
    }
    Node::onEventRemoved(record);
}

void NwFluidObj::resetRandomStreams() {
    randomStream_.setDefaultState();
    failures_.resetStreams();
    Node::resetRandomStreams();
}

bool NwFluidObj::changeShiftState(int kind, bool on, double delay, bool initial) {
    // Kind 1 is handed on as true and other kinds as false. The change always counts as handled.
    shiftLink_.changeState(kind == 1, on, delay, initial);
    return true;
}

void NwFluidObj::prepareDelete(TolvaneObject* root) {
    // The flow network is dealt with first, while the base has not yet begun its own preparations.
    FluidNetwork::prepareDelete(*this);
    Node::prepareDelete(root);
}

void NwFluidObj::successorArcAttached(NwArc* arc) {
    Node::successorArcAttached(arc);
    FluidNetwork::successorArcAttached(*this);
}

void NwFluidObj::successorArcRemoved(NwArc* arc) {
    // The base updates its arcs first, and the flow network then adapts to them.
    Node::successorArcRemoved(arc);
    FluidNetwork::successorArcRemoved(*this, *arc);
}

void NwFluidObj::predecessorArcAttached(NwArc* arc) {
    Node::predecessorArcAttached(arc);
    FluidNetwork::predecessorArcAttached(*this, *arc);
}

void NwFluidObj::predecessorArcRemoved(NwArc* arc) {
    Node::predecessorArcRemoved(arc);
    FluidNetwork::predecessorArcRemoved(*this, *arc);
}

void NwFluidObj::drawStatusStripe(const DrawRecord& record, std::int32_t size, std::int32_t inset) {
    // Without a drawing context or an icon area nothing is drawn.
    const std::optional<Rect> area = getIconRect(true);
    if (record.dc && area)
        FluidStatusLamps::draw(*record.dc, {area->left, area->top}, size, inset, *this);
}

// Failures

FailureManager* NwFluidObj::originFailureManager() {
    auto* origin = dynamic_cast<NwFluidObj*>(this->origin());
    // The result is null if there is no origin or if it is not a fluid object.
    return origin ? &origin->failures_ : nullptr;
}

void NwFluidObj::collectDerivedManagers(std::vector<FailureManager*>& managers) {
    // Direct derivatives alone are collected, not theirs in turn.
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwFluidObj*>(derivativeAt(i)))
            managers.push_back(&derived->failures_);
}

void NwFluidObj::onFailureBegin(EventCtl* controller) {
    // If a pause or stop already holds the flow, the failure adds its statistics and the repair
    // but no second interruption.
    if (!isPaused() && !isStopped())
        interrupt();
    if (statistics_ && controller)
        statistics_->open(FluidStateStatistics::failure, now());
    notifyResourceObservers();
    // Asked after the interruption and the bookkeeping, so a repair that begins at once finds the
    // failure fully in force.
    if (repairCrews_.failureBegins(*this, controller, failures_))
        requestRepair(controller, false);
}

void NwFluidObj::onFailureEnd(EventCtl* controller, Failure*, bool) {
    // The repair crew is released before the flow resumes.
    repairCrews_.release(*this, controller);
    if (!isPaused() && !isStopped())
        resumeAfterInterruption(afterFailure);
    if (statistics_ && controller)
        statistics_->close(FluidStateStatistics::failure, now());
    notifyResourceObservers();
}

void NwFluidObj::requestRepair(EventCtl* controller, bool resume) {
    // If the request does not have to wait, the repair begins here.
    if (!repairCrews_.request(*this, controller, failures_, resume))
        beginRepair(controller);
}

void NwFluidObj::beginRepair(EventCtl* controller) {
    repairCrews_.begin(*this, controller, failures_, failures_.inFailure());
}

// Shifts

ShiftManager* NwFluidObj::originShiftLink() {
    auto* origin = dynamic_cast<NwFluidObj*>(this->origin());
    // The origin must be of exactly the same class, which is stricter than for failures, where any
    // fluid object will do.
    return origin && origin->getClass() == getClass() ? &origin->shiftLink_ : nullptr;
}

void NwFluidObj::forEachDerivedShiftLink(const std::function<void(ShiftManager&)>& visit) {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwFluidObj*>(derivativeAt(i)))
            visit(derived->shiftLink_);
}

void NwFluidObj::unplannedBegins(EventCtl* controller, double) {
    // Just the statistics change: the flow goes on, and pauseEnds closes the interval.
    if (statistics_ && controller)
        statistics_->open(FluidStateStatistics::unplanned, now());
}

void NwFluidObj::pauseBegins(EventCtl* controller, double, bool) {
    // The clocks are suspended even if the object is already failed or stopped, whereas the flow
    // is interrupted only if neither holds it yet.
    if (controller)
        failures_.suspendFailures(*controller);
    if (!isFailed() && !isStopped())
        interrupt();
    if (statistics_ && controller)
        statistics_->open(FluidStateStatistics::pause, now());
    notifyResourceObservers();
}

void NwFluidObj::pauseEnds(EventCtl* controller, bool) {
    // A failure or a stop that outlasts the pause holds the flow and the failures' clocks on;
    // its end lets them go.
    if (!isFailed() && !isStopped())
        resumeAfterInterruption(afterPauseOrStop);
    if (controller && !failures_.clocksHeld())
        failures_.resumeFailures(*controller);
    if (statistics_ && controller) {
        statistics_->close(FluidStateStatistics::pause, now());
        // An unplanned time still in force when the pause ends is closed together with it.
        if (shiftLink_.inUnplanned())
            statistics_->close(FluidStateStatistics::unplanned, now());
    }
    notifyResourceObservers();
}
