#include "KorvantCore/fluids/NwPortioner.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/PE_Point.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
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

XQHRuntimeClass NwPortioner::myXQHRuntimeClass = {&Node::myXQHRuntimeClass, 0, 0, "NwPortioner",
                                                  sizeof(NwPortioner)};
const ClassFactory::Registration NwPortioner::factory = {
    "NwPortioner", "NwPortioner",
    [](int mode) -> NwObj* { return new NwPortioner(nullptr, mode); }};
std::int32_t NwPortioner::classNumber = 0;

namespace {
constexpr double portionerTolerance = NwFluidObj::tolerance;
} // namespace

NwPortioner::NwPortioner(NwPortioner* templateObject, int mode) : Node(templateObject, mode) {
    if (templateObject) {
        amount_ = templateObject->amount_;
        predNo_ = templateObject->predNo_;
        const std::uint32_t own = ownMUPath | ownPredNo | ownAmount;
        flags_ |= mode == modeNewClass                        ? own
                  : mode == modeCopy || mode == modeDuplicate ? templateObject->flags_ & own
                                                              : 0;
        muPath_ = PathVar::createCopy(*templateObject->muPath_);
    } else {
        muPath_ = PathVar::create();
        if (mode != modeCopy) {
            flags_ |= ownMUPath | ownPredNo | ownAmount;
            BlockFrame::buildStation(*this, std::make_unique<PE_Point>(nullptr), 1,
                                     ClassKeywords::portionerName);
        }
    }
    curPredNo_ = predNo_;
    curNeededAmount_ = amount_;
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

void NwPortioner::resetLinks() {
    frame_.setEventCtl(nullptr);
    Node::resetLinks();
}

void NwPortioner::setDialogPosition(std::optional<Pair> position) {
    frame_.setDialogPosition(position);
}

// Settings

std::uint32_t NwPortioner::setAmountPerMU(double amount) {
    // A portion of nothing would never be complete, and the fill level divides by it.
    if (!(amount > 0))
        return notPositiveMessage;
    flags_ |= ownAmount;
    if (amount != amount_) {
        amount_ = amount;
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            curNeededAmount_ = amount_;
        propagateToDerivatives();
    }
    return 0;
}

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

void NwPortioner::takeInheritedFrom(const NwPortioner& origin) {
    if (!(flags_ & ownMUPath))
        muPath_->copyFrom(origin.muPath_);
    if (!(flags_ & ownAmount) && amount_ != origin.amount_) {
        amount_ = origin.amount_;
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            curNeededAmount_ = amount_;
    }
    if (!(flags_ & ownPredNo) && predNo_ != origin.predNo_) {
        predNo_ = origin.predNo_;
        if (fillFraction() == 0 && curInFlowRate_ == 0)
            curPredNo_ = predNo_;
    }
}

void NwPortioner::propagateToDerivatives() {
    for (std::int32_t i = 0; i < derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwPortioner*>(derivativeAt(i))) {
            derived->takeInheritedFrom(*this);
            derived->propagateToDerivatives();
        }
    Node::propagateToDerivatives();
}

// Amounts

double NwPortioner::now() const {
    const EventCtl* controller = getEventCtl();
    return controller ? controller->absoluteTime() : 0;
}

double NwPortioner::elapsed() const {
    return getEventCtl() ? now() - lastT_ : 0;
}

double NwPortioner::currentAmount() const {
    const double since = elapsed();
    return since > 0 ? curAmount_ + since * curInFlowRate_ : curAmount_;
}

double NwPortioner::fillFraction() const {
    const double since = elapsed();
    if (curInFlowRate_ != 0 && since > 0)
        return std::clamp(curAmount_ + since * curInFlowRate_, 0.0, curNeededAmount_) /
               curNeededAmount_;
    return fillLevel_ / 100;
}

void NwPortioner::normaliseAmount() {
    if (std::fabs(curAmount_) < portionerTolerance)
        curAmount_ = 0;
    else if (std::fabs(curAmount_ - curNeededAmount_) < portionerTolerance)
        curAmount_ = curNeededAmount_;
    fillLevel_ = curAmount_ / curNeededAmount_ * 100;
}

void NwPortioner::bringUpToDate() {
    if (!getEventCtl())
        return;
    const double since = elapsed();
    if (since > 0) {
        if (curInFlowRate_ != 0) {
            curAmount_ += since * curInFlowRate_;
            normaliseAmount();
        }
        lastT_ = now();
    }
}

void NwPortioner::cancelNextEvent() {
    if (!nextEvent_)
        return;
    EventRecord* pending = std::exchange(nextEvent_, nullptr);
    if (EventCtl* controller = getEventCtl())
        controller->cancelEvent(pending);
}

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

bool NwPortioner::prepareForMaterial(FluidSupplier&) {
    // The station's set-up works on units; a material alone never needs one here.
    return true;
}

void NwPortioner::offerInflow(FluidSupplier& supplier, double rate, double& sum,
                              const BaseNode& from) {
    double accepted = rate;
    MatCarrier* carrier = station();
    std::int32_t number = 0;
    const ArcList& arcs = predecessors();
    for (std::int32_t i = 0; i < arcs.count() && number == 0; ++i) {
        std::vector<BaseNode*> behind;
        arcs.at(i)->collectRealPreds(behind);
        if (std::find(behind.begin(), behind.end(), &from) != behind.end())
            number = i + 1;
    }
    if (!(rate > 0) || !carrier || carrier->hasFlag(MatCarrier::entranceLocked) ||
        (nextEvent_ && nextEvent_->type == waitEventType) || carrier->isInterrupted() ||
        !(flags_ & influxAllowed) || number != curPredNo_ || !prepareForMaterial(supplier)) {
        accepted = 0;
    } else if (!unitClass()) {
        const std::string text = muPath_->getPath().value_or("");
        ResMessage::loadUtf8With2(notAnMUMessage, MsgArg::fromString(getName()),
                                  MsgArg::fromString(text.c_str()))
            .reportErrorUtf8();
        accepted = 0;
    } else {
        flags_ &= ~waitingForResources;
    }
    supplier.flowRateAtTarget().push_back({this, accepted});
    sum += accepted;
}

void NwPortioner::changeInflow(FluidSupplier& supplier, double delta) {
    bringUpToDate();
    curInFlowRate_ += delta;
    if (std::fabs(curInFlowRate_) < portionerTolerance)
        curInFlowRate_ = 0;
    notifyObservers((classNumber << 16) + inFlowMember);
    if (curInFlowRate_ > 0) {
        startFilling(supplier);
        fillingTime_ = curNeededAmount_ / curInFlowRate_;
    } else {
        stopFilling();
        fillingTime_ = 0;
    }
    notifyObservers((classNumber << 16) + materialMember);
}

void NwPortioner::startFilling(FluidSupplier& supplier) {
    EventCtl* controller = getEventCtl();
    MatCarrier* carrier = station();
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    NwObj* made = unitClass();
    if (!controller || !(curInFlowRate_ > 0) || !place || !made)
        return;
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
        if (!insertUnit(*unit, nullptr, -1, MatToken::transferByInsert)) {
            copy->deleteObject();
            return;
        }
        unit->runConstructorCtrl();
        unit->setWaiting(false);
    }
    const double remaining = (curNeededAmount_ - curAmount_) / curInFlowRate_;
    if (nextEvent_ && !(nextEvent_->type == portionEventType &&
                        nextEvent_->time <= controller->now() + remaining + portionerTolerance))
        cancelNextEvent();
    if (!nextEvent_) {
        auto* record = (new EventRecord)->init(remaining, portionEventType, *this, this);
        nextEvent_ = controller->insertEvent(record) ? record : nullptr;
        unit->cancelPendingEvent(*controller);
    }
    // The full portion leaves through the station's exit at the same moment.
    unit->scheduleEvent(controller, remaining, MatToken::moveStepEventType, place, false);
}

void NwPortioner::stopFilling() {
    if (curInFlowRate_ > 0)
        return;
    curMaterial_ = ZYQ_TableString();
    EventCtl* controller = getEventCtl();
    if (nextEvent_ && nextEvent_->type == portionEventType && controller &&
        std::fabs(nextEvent_->time - controller->now()) < portionerTolerance)
        flags_ &= ~influxAllowed;
    MatCarrier* carrier = station();
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    if (MatToken* unit = place ? place->unitAt(0) : nullptr) {
        unit->setWaiting(true);
        if ((flags_ & influxAllowed) && controller)
            unit->cancelPendingEvent(*controller);
    }
    cancelNextEvent();
}

void NwPortioner::requestInflow() {
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && carrier && !carrier->hasFlag(MatCarrier::entranceLocked) &&
        !carrier->isInterrupted())
        updateFlows(true, false);
}

// Run

void NwPortioner::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type == portionEventType) {
        if (&record == nextEvent_)
            nextEvent_ = nullptr;
        flags_ &= ~influxAllowed;
        updateFlows(false, false);
        return;
    }
    if (record.type == waitEventType && record.sender &&
        record.receiverObject() == static_cast<TolvaneObject*>(this) && &record == nextEvent_) {
        nextEvent_ = nullptr;
        flags_ |= influxAllowed;
        MatCarrier* carrier = station();
        if (carrier && !carrier->isInterrupted())
            requestInflow();
        return;
    }
    Node::onEvent(record, controller);
}

void NwPortioner::onEventRemoved(EventRecord& record) {
    if (&record == nextEvent_)
        nextEvent_ = nullptr;
    Node::onEventRemoved(record);
}

void NwPortioner::unitLeft(EventCtl* controller, MatToken&) {
    if (curInFlowRate_ > 0) {
        flags_ &= ~influxAllowed;
        updateFlows(false, false);
    }
    curAmount_ = 0;
    fillLevel_ = 0;
    curPredNo_ = predNo_;
    curNeededAmount_ = amount_;
    if (!controller)
        return;
    lastT_ = now();
    if (nextEvent_ || !controller->isInitialized() || TolvaneObject::deletionRoot())
        return;
    flags_ |= influxAllowed;
    requestInflow();
}

void NwPortioner::stationLockChanged(bool entrance, bool locked) {
    if (!entrance)
        return;
    if (locked) {
        if (curInFlowRate_ > 0)
            updateFlows(false, false);
        return;
    }
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && curInFlowRate_ == 0 && carrier && !carrier->isInterrupted())
        requestInflow();
}

void NwPortioner::stationHalts() {
    if ((flags_ & influxAllowed) && curInFlowRate_ != 0)
        updateFlows(false, false);
}

void NwPortioner::stationResumes() {
    MatCarrier* carrier = station();
    if ((flags_ & influxAllowed) && carrier && !carrier->hasFlag(MatCarrier::entranceLocked))
        updateFlows(true, false);
}

bool NwPortioner::canAcceptUnit(MatToken&, ProdElement*, double) {
    return false;
}

void NwPortioner::simReset(EventCtl& controller) {
    Node::simReset(controller);
    lastT_ = controller.absoluteTime();
    cancelNextEvent();
    flags_ |= influxAllowed;
    curPredNo_ = predNo_;
    curNeededAmount_ = amount_;
    curAmount_ = 0;
    fillLevel_ = 0;
    mustPrepareFor_ = ZYQ_TableString();
    curMaterial_ = ZYQ_TableString();
}

void NwPortioner::simInit(EventCtl& controller) {
    Node::simInit(controller);
    curInFlowRate_ = 0;
}

void NwPortioner::resetStatistics(EventCtl& controller) {
    Node::resetStatistics(controller);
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
