/*
 * Fills units with portions of fluid: it takes the flow offered through one chosen predecessor,
 * creates a unit in its station and counts the inflow until the set amount is reached and the unit
 * can leave. A supplier first probes with offerInflow and then commits with changeInflow, which
 * starts or stops the filling. One pending event, portion_.nextEvent, stands either for the end of
 * the portion or for a wait, and influxAllowed tells whether the portioner asks for and accepts
 * fluid. When the unit has left, unitLeft clears the portion and asks upstream for the next one.
 */
#include "KorvantCore/fluids/NwPortioner.h"

#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/fluids/FluidConnectors.h"
#include "KorvantCore/fluids/FluidNetwork.h"
#include "KorvantCore/fluids/FluidSupplier.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/fluids/NwPipe.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ArcList.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

XQHRuntimeClass NwPortioner::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwPortioner",
                                                  sizeof(NwPortioner)};
const ClassFactory::Registration NwPortioner::factory = {
    "NwPortioner", "NwPortioner",
    [](int mode) -> NwObj* { return new NwPortioner(nullptr, mode); }};
std::int32_t NwPortioner::classNumber = 0;

namespace {
constexpr double portionerTolerance = NwFluidObj::tolerance;
} // namespace

NwPortioner::NwPortioner(NwPortioner* templateObject, int mode)
    : FramedBlock(templateObject, mode) {
    if (templateObject) {
        amount_ = templateObject->amount_;
        predNo_ = templateObject->predNo_;
        // A new class owns all three settings. A copy or duplicate owns those its template owned,
        // and in any other mode none is marked as own, so that takeInheritedFrom keeps them in
        // step with the origin.
        const std::uint32_t own = ownMUPath | ownPredNo | ownAmount;
        flags_ |= mode == modeNewClass                        ? own
                  : mode == modeCopy || mode == modeDuplicate ? templateObject->flags_ & own
                                                              : 0;
        muPath_ = PathVar::createCopy(*templateObject->muPath_);
    } else {
        muPath_ = PathVar::create();
        // Without a template the settings count as own, as there is no origin to take them from,
        // and the station with its single place is built here. In modeCopy neither happens.
        if (mode != modeCopy) {
            flags_ |= ownMUPath | ownPredNo | ownAmount;
            BlockFrame::buildStation(*this, std::make_unique<PE_Point>(nullptr), 1,
                                     ClassKeywords::portionerName);
            selectIconByNameId(iconNameId);
        }
    }
    // curPredNo_ and portion_.needed are the values the current portion works with. They are kept
    // apart from the settings, so that a change of setting does not alter a portion already begun.
    curPredNo_ = predNo_;
    portion_.needed = amount_;
}

NwPortioner::~NwPortioner() {
    PathVar::destroy(muPath_);
}

const XQHRuntimeClass* NwPortioner::getClass() const {
    return &myXQHRuntimeClass;
}

NwObj* NwPortioner::cloneObject(int mode) {
    return new NwPortioner(this, mode);
}

MatCarrier* NwPortioner::station() const {
    return MatCarrier::carrierOf(this);
}

// Settings

std::uint32_t NwPortioner::setAmountPerMU(double amount) {
    // A portion of nothing would never be complete, and the fill level divides by it.
    if (!std::isfinite(amount) || amount <= 0)
        return notPositiveMessage;
    // Set even when the value stays the same: from now on a change at the origin no longer
    // overwrites it.
    flags_ |= ownAmount;
    if (amount != amount_) {
        amount_ = amount;
        // A begun portion keeps its size. If the setting goes from 10 to 20 with 4 already filled,
        // needed stays 10 until unitLeft or simReset takes over the 20.
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            portion_.needed = amount_;
        propagateToDerivatives();
    }
    return 0;
}

// The number is the one-based position among predecessors() that offerInflow compares with the arc
// the fluid comes through. During a portion the old number stays in force, and unitLeft takes over
// the new one.
void NwPortioner::setPredecessorNumber(std::int32_t number) {
    flags_ |= ownPredNo;
    if (number == predNo_)
        return;
    predNo_ = number;
    if (fillFraction() == 0 && curInFlowRate_ == 0)
        curPredNo_ = predNo_;
    propagateToDerivatives();
}

void NwPortioner::setMUPath(const char* path) {
    muPath_->assignText(path);
    flags_ |= ownMUPath;
    propagateToDerivatives();
}

// Gives up ownership of the chosen settings and takes the origin's values at once. Bits other than
// the three settings are masked out, and without an origin of this class nothing changes.
void NwPortioner::followOrigin(std::uint32_t settings) {
    const auto* from = dynamic_cast<const NwPortioner*>(origin());
    if (!from)
        return;
    flags_ &= ~(settings & (ownMUPath | ownPredNo | ownAmount));
    takeInheritedFrom(*from);
    propagateToDerivatives();
}

// Takes only the settings this object does not own. The two numbers reach the current portion
// under the same condition as in their setters: nothing filled and no inflow.
void NwPortioner::takeInheritedFrom(const NwPortioner& origin) {
    if (!(flags_ & ownMUPath))
        muPath_->copyFrom(origin.muPath_);
    if (!(flags_ & ownAmount) && amount_ != origin.amount_) {
        amount_ = origin.amount_;
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            portion_.needed = amount_;
    }
    if (!(flags_ & ownPredNo) && predNo_ != origin.predNo_) {
        predNo_ = origin.predNo_;
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            curPredNo_ = predNo_;
    }
}

// Each derived object takes its values first and then hands on its own state, so an own setting
// stops the change there. With 5 here and an own 8 in a derived object, that object's derivatives
// keep 8.
void NwPortioner::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwPortioner*>(derivativeAt(i))) {
            derived->takeInheritedFrom(*this);
            derived->propagateToDerivatives();
        }
    Node::propagateToDerivatives();
}

// Amounts

void NwPortioner::bringUpToDate() {
    // Adds the inflow since the last call at the rate in force over that time: rate 2 over 3 time
    // units adds 6. It therefore has to run before curInFlowRate_ changes, or the past span would
    // be counted at the new rate.
    if (!getEventCtl())
        return;
    const double since = elapsed();
    if (since > 0) {
        if (curInFlowRate_ != 0) {
            portion_.amount += since * curInFlowRate_;
            normaliseAmount();
        }
        // Moved on even without inflow, so that an idle span is not counted later at a rate that
        // began after it.
        portion_.lastT = now();
    }
}

// Null when the path leads to nothing, to an object that is no MatToken, or to a worker.
// offerInflow then reports the path and refuses the fluid, and startFilling creates nothing.
NwObj* NwPortioner::unitClass() const {
    NwObj* found = muPath_->resolveObject(location());
    if (!found || !found->isKindOf(MatToken::Class()) || found->isKindOf(NwWorker::Class()))
        return nullptr;
    return found;
}

// Flow

void NwPortioner::updateFlows(bool restart, bool rebuild) {
    std::vector<BaseNode*> predecessors;
    FluidNetwork::realPredecessors(*this, predecessors);
    for (BaseNode* predecessor : predecessors)
        if (auto* pipe = dynamic_cast<NwPipe*>(predecessor))
            pipe->updateFlows(restart, rebuild);
}

// True when the station can take the supplier's material without a set-up. Otherwise the material
// is noted and a set-up started, whose result is the answer; stationSetUpEnded clears the note and
// asks for the flow again.
bool NwPortioner::prepareForMaterial(FluidSupplier& supplier) {
    MatCarrier* carrier = station();
    const std::optional<std::string> material = std::string(supplier.currentMaterial().getText());
    if (!carrier->needsSetUpFor(material, nullptr, 0))
        return true;
    mustPrepareFor_ = supplier.currentMaterial();
    return carrier->startSetUp(getEventCtl(), nullptr, material, false);
}

bool NwPortioner::setUpBlocksInflow(const MatCarrier& carrier) const {
    // A set-up end held while the station is paused lets fluid in.
    if (carrier.isSettingUp() && !carrier.hasFlag(MatCarrier::rememberedPrepEnd))
        return true;
    // A set-up that has asked for its resources but does not hold them yet shuts the fluid out
    // too.
    const ResImporter* importer = carrier.activeSetUpImporter();
    return importer && importer->request() && !importer->holdsExporters();
}

// The probe of a supplier. It changes no rate, but it can start a set-up or request processing
// resources. A refusal is recorded as a rate of 0, so the supplier gets an entry for this target
// in either case.
void NwPortioner::offerInflow(FluidSupplier& supplier, double rate, double& sum,
                              const BaseNode& from) {
    double accepted = rate;
    MatCarrier* carrier = station();
    // One-based position of the first arc that has the feeding object behind it, looking through
    // to the real predecessors: behind the second arc gives 2. It stays 0 when no arc leads there.
    std::int32_t number = 0;
    const ArcList& arcs = predecessors();
    for (std::int32_t i = 0; i < arcs.count() && number == 0; ++i) {
        std::vector<BaseNode*> behind;
        arcs.at(i)->collectRealPreds(behind);
        if (std::find(behind.begin(), behind.end(), &from) != behind.end())
            number = i + 1;
    }
    // The order matters: the carrier is tested for null before it is used, and prepareForMaterial
    // comes last because it can start a set-up, which must not happen for an offer refused for
    // another reason.
    if (!(rate > 0) || !carrier || carrier->hasFlag(MatCarrier::entranceLocked) ||
        (portion_.nextEvent && portion_.nextEvent->type == waitEventType) ||
        carrier->isInterrupted() || !(flags_ & influxAllowed) || setUpBlocksInflow(*carrier) ||
        number != curPredNo_ || !prepareForMaterial(supplier)) {
        accepted = 0;
    } else if (!unitClass()) {
        const std::string text = muPath_->getPath().value_or("");
        ResMessage::loadUtf8With2(notAnMUMessage, MsgArg::fromString(getName()),
                                  MsgArg::fromString(text.c_str()))
            .reportErrorUtf8();
        accepted = 0;
    } else if (!carrier->mayPassOn(getEventCtl(), nullptr)) {
        // The recovery or cycle time keeps the entrance shut: the wait asks again.
        accepted = 0;
    } else {
        // processingResourcesGranted reacts only while this flag is set, so it is renewed on each
        // offer that gets this far.
        flags_ &= ~waitingForResources;
        if (waitsForProcessingResources(*carrier)) {
            flags_ |= waitingForResources;
            accepted = 0;
        }
    }
    supplier.flowRateAtTarget().push_back({this, accepted});
    sum += accepted;
}

// The commit: delta is the change of the rate, negative for a withdrawal. The amount is brought up
// to date first, while the old rate still stands.
void NwPortioner::changeInflow(FluidSupplier& supplier, double delta) {
    bringUpToDate();
    curInFlowRate_ += delta;
    // Rates added and withdrawn leave rounding remains: 0.1 + 0.2 - 0.3 gives about 5.6e-17
    // instead of 0. A remainder below the tolerance counts as no inflow, so that the filling
    // stops.
    if (std::fabs(curInFlowRate_) < portionerTolerance)
        curInFlowRate_ = 0;
    notifyObservers((classNumber << 16) + inFlowMember);
    if (curInFlowRate_ > 0) {
        startFilling(supplier);
        fillingTimeFromInflow();
    } else {
        stopFilling();
        fillingTime_ = 0;
    }
    notifyObservers((classNumber << 16) + materialMember);
}

// Runs on every commit that leaves a positive rate, so it both begins a portion and goes on with
// one. A unit already in the station is filled further, and a new one is created only when the
// place is empty.
void NwPortioner::startFilling(FluidSupplier& supplier) {
    EventCtl* controller = getEventCtl();
    MatCarrier* carrier = station();
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    NwObj* made = unitClass();
    if (!controller || !(curInFlowRate_ > 0) || !place || !made)
        return;
    // The material is taken over only when none is set; stopFilling clears it when the inflow
    // ends.
    if (NwFluidObj::isNoMaterial(curMaterial_))
        curMaterial_ = supplier.currentMaterial();
    MatToken* unit = place->unitAt(0);
    if (unit) {
        unit->setWaiting(false);
    } else {
        NwObj::setCreatingUnitsInBulk(true);
        NwObj* copy = made->cloneObject(modeDerive);
        NwObj::setCreatingUnitsInBulk(false);
        copy->resetLinks();
        unit = static_cast<MatToken*>(copy);
        // A unit the station does not take is deleted again, before an event is scheduled for it.
        if (!insertUnit(*unit, nullptr, -1, MatToken::transferByInsert)) {
            copy->deleteObject();
            return;
        }
        unit->runConstructorCtrl();
        unit->setWaiting(false);
        // Inserted, the unit would count as finished at once; it is processed until the
        // portion is full, and its station works meanwhile.
        unit->setFinishedTime(-1);
        carrier->setLastIn(controller->absoluteTime());
    }
    // The station works while fluid runs in, and its operating-time clocks run only then.
    carrier->updateState(controller->absoluteTime());
    carrier->advanceOperatingTimeFailures(*controller, 0);
    carrier->failures().resumeFailures(*controller);
    // Time for the rest at the present rate: 10 needed, 4 filled and rate 2 give 3. The rate was
    // checked to be positive above, and changeInflow has already brought the amount up to date.
    const double remaining = (portion_.needed - portion_.amount) / curInFlowRate_;
    if (portion_.nextEvent &&
        !(portion_.nextEvent->type == portionEventType &&
          portion_.nextEvent->time <= controller->now() + remaining + portionerTolerance))
        cancelNextEvent();
    if (!portion_.nextEvent) {
        auto* record = (new EventRecord)->init(remaining, portionEventType, *this, this);
        portion_.nextEvent = controller->insertEvent(record) ? record : nullptr;
        unit->cancelPendingEvent(*controller);
    }
    // The full portion leaves through the station's exit at the same moment.
    unit->scheduleEvent(controller, remaining, MatToken::moveStepEventType, place, false);
}

void NwPortioner::stopFilling() {
    // The rate must be updated before this call, as changeInflow does; with fluid still running
    // in, nothing is stopped.
    if (curInFlowRate_ > 0)
        return;
    curMaterial_ = ZYQ_TableString();
    EventCtl* controller = getEventCtl();
    // The inflow ends at the very moment the portion is due, so the portion is full. Its event is
    // cancelled below and will not reach onEvent, so the influx is shut here instead. This test
    // needs nextEvent and must come before cancelNextEvent.
    if (portion_.nextEvent && portion_.nextEvent->type == portionEventType && controller &&
        std::fabs(portion_.nextEvent->time - controller->now()) < portionerTolerance)
        flags_ &= ~influxAllowed;
    MatCarrier* carrier = station();
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    if (MatToken* unit = place ? place->unitAt(0) : nullptr) {
        unit->setWaiting(true);
        // Only an unfinished portion loses its unit's move. With the influx shut the portion is
        // full, and the unit keeps the event that takes it out.
        if ((flags_ & influxAllowed) && controller)
            unit->cancelPendingEvent(*controller);
    }
    cancelNextEvent();
    if (carrier && controller) {
        carrier->updateState(controller->absoluteTime());
        carrier->failures().suspendOperatingTime(*controller);
    }
}

// Requests the processing resources unless a request is already open, and tells whether the fluid
// has to wait for them. Without an importer there is nothing to wait for.
bool NwPortioner::waitsForProcessingResources(MatCarrier& carrier) {
    ImpPlace* importer = carrier.activeProcessingImporter();
    if (!importer)
        return false;
    if (!importer->request())
        importer->requestServices(getEventCtl(), nullptr, nullptr, ImpPlace::processingMode, false);
    // A grant made at once lets the fluid in now.
    const ServiceRequestList* asked = importer->request();
    return asked && (!importer->holdsExporters() || !asked->requestedServices().empty());
}

bool NwPortioner::processingResourcesGranted(EventCtl*) {
    MatCarrier* carrier = station();
    if (!carrier || carrier->isInterrupted() || !(flags_ & waitingForResources))
        return false;
    // Cleared before asking for fluid, as a new offer may find resources lacking again and set it
    // anew.
    flags_ &= ~waitingForResources;
    requestInflow();
    return true;
}

bool NwPortioner::delayInflow(double delay, EventCtl& controller) {
    // Only one event can be pending, so the wait replaces whatever was there and the flow is
    // stopped. Without a pending event the flag can stay set, as offerInflow refuses fluid during
    // a wait anyway.
    if (portion_.nextEvent) {
        cancelNextEvent();
        flags_ &= ~influxAllowed;
        updateFlows(false, false);
    }
    // Ahead of the events of its time, which the record holds as the controller's time.
    auto* record = (new EventRecord)
                       ->init(controller.now() + std::max(delay, 0.0), waitEventType, *this, this);
    record->alwaysFirst = true;
    record->inserted = controller.now();
    portion_.nextEvent = controller.insertEventAtHead(record) ? record : nullptr;
    return true;
}

// Asks upstream without the checks of requestInflow; offerInflow makes them when the offer comes.
void NwPortioner::stationSetUpEnded() {
    mustPrepareFor_ = ZYQ_TableString();
    updateFlows(true, false);
}

// Asks the suppliers to offer again along their present routes, unless the influx is shut, the
// entrance locked or the station interrupted. Whether fluid is taken is decided in offerInflow.
void NwPortioner::requestInflow() {
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && carrier && !carrier->hasFlag(MatCarrier::entranceLocked) &&
        !carrier->isInterrupted())
        updateFlows(true, false);
}

// Run

void NwPortioner::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == portionEventType) {
        // Forgotten before the flows stop, so that stopFilling does not cancel the event being
        // handled.
        if (&record == portion_.nextEvent)
            portion_.nextEvent = nullptr;
        // Shut before the flows stop: stopFilling would otherwise take the portion for unfinished
        // and cancel the unit's move. It stays shut until unitLeft, the end of a wait or simReset
        // opens it.
        flags_ &= ~influxAllowed;
        updateFlows(false, false);
        return;
    }
    if (record.type == waitEventType && record.sender &&
        record.receiverObject() == static_cast<TolvaneObject*>(this) &&
        &record == portion_.nextEvent) {
        portion_.nextEvent = nullptr;
        // Opened even while the station is interrupted; stationResumes then asks for the fluid.
        flags_ |= influxAllowed;
        MatCarrier* carrier = station();
        if (carrier && !carrier->isInterrupted())
            requestInflow();
        return;
    }
    Node::onEvent(record, controller);
}

void NwPortioner::onEventRemoved(EventRecord& record) {
    // The record is going away, so the pointer to it must not outlive it.
    if (&record == portion_.nextEvent)
        portion_.nextEvent = nullptr;
    Node::onEventRemoved(record);
}

void NwPortioner::unitLeft(EventCtl* controller, MatToken&) {
    // The unit can leave while fluid still runs in. The flow is stopped before the amount is
    // cleared, so that the last inflow does not count towards the next portion.
    if (curInFlowRate_ > 0) {
        flags_ &= ~influxAllowed;
        updateFlows(false, false);
    }
    // The resources of a portion go back with it; the next portion asks anew.
    if (ImpPlace* importer = importers() ? importers()->importerHoldingProcessing() : nullptr)
        importer->finishJob(controller, nullptr);
    // A new portion begins here, and settings changed during the last one take effect.
    portion_.amount = 0;
    portion_.fillLevel = 0;
    curPredNo_ = predNo_;
    portion_.needed = amount_;
    if (!controller)
        return;
    portion_.lastT = now();
    // With an event pending, the influx is left as it is: the end of a wait opens it itself.
    // Outside an initialised run or during a deletion no fluid is asked for.
    if (portion_.nextEvent || !controller->isInitialized() || TolvaneObject::deletionRoot())
        return;
    flags_ |= influxAllowed;
    requestInflow();
}

void NwPortioner::stationLockChanged(bool entrance, bool locked) {
    if (!entrance)
        return;
    // A lock stops the flow but keeps the amount filled so far, so that the portion goes on after
    // unlocking.
    if (locked) {
        if (curInFlowRate_ > 0)
            updateFlows(false, false);
        return;
    }
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && curInFlowRate_ == 0 && carrier && !carrier->isInterrupted())
        requestInflow();
}

// influxAllowed is not cleared here, so that stationResumes can tell that the portion still wants
// fluid.
void NwPortioner::stationHalts() {
    if ((flags_ & influxAllowed) && curInFlowRate_ != 0)
        updateFlows(false, false);
}

void NwPortioner::stationResumes(bool fully) {
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && carrier && !carrier->hasFlag(MatCarrier::entranceLocked)) {
        // Going on in standby or off, the station starts none of its failure clocks.
        const FailureManager::SwitchedOff clocksHeld(carrier->failures(), !fully);
        updateFlows(true, false);
    }
    // The station goes on with its can, which waits again while no fluid runs in.
    if (ProdElement* place = carrier ? carrier->getElement() : nullptr;
        place && !(curInFlowRate_ > 0))
        if (MatToken* unit = place->unitAt(0))
            unit->setWaiting(true);
}

// Refuses each unit offered from outside; the unit to be filled is created and inserted by
// startFilling.
bool NwPortioner::canAcceptUnit(MatToken&, ProdElement*, double) {
    return false;
}

void NwPortioner::simReset(EventCtl& controller) {
    Node::simReset(controller);
    portion_.lastT = controller.absoluteTime();
    // Cancelled before the influx is opened, so that a wait or portion end from before the reset
    // cannot act on the new portion.
    cancelNextEvent();
    flags_ |= influxAllowed;
    curPredNo_ = predNo_;
    portion_.needed = amount_;
    portion_.amount = 0;
    portion_.fillLevel = 0;
    mustPrepareFor_ = ZYQ_TableString();
    curMaterial_ = ZYQ_TableString();
}

void NwPortioner::simInit(EventCtl& controller) {
    Node::simInit(controller);
    // The reset leaves the rate alone; it is cleared here, before suppliers commit new rates as
    // changes to it.
    curInFlowRate_ = 0;
}

void NwPortioner::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
    // Counts the inflow up to this moment, so that the amount is current when the new statistics
    // period begins.
    bringUpToDate();
}

void NwPortioner::prepareDelete(TolvaneObject* root) {
    FluidNetwork::prepareDelete(*this);
    Node::prepareDelete(root);
}

void NwPortioner::predecessorArcAttached(NwArc* arc) {
    Node::predecessorArcAttached(arc);
    if (arc)
        FluidNetwork::predecessorArcAttached(*this, *arc);
}

void NwPortioner::predecessorArcRemoved(NwArc* arc) {
    Node::predecessorArcRemoved(arc);
    if (arc)
        FluidNetwork::predecessorArcRemoved(*this, *arc);
}

namespace {
constexpr FluidConnectors::Sides nwPortionerSides{FluidConnectors::Side::top,
                                                  FluidConnectors::Side::right};
} // namespace

NwObj::Pair NwPortioner::connectorPoint(const NwArc& arc) const {
    // Falls back on the point of Node when FluidConnectors gives none. The argument of value_or is
    // computed in either case.
    return FluidConnectors::of(*this, arc, nwPortionerSides).value_or(Node::connectorPoint(arc));
}

std::optional<NwObj::Pair> NwPortioner::endPosition(int end) const {
    return FluidConnectors::end(*this, end, nwPortionerSides);
}
