// How a worker carries units: it takes them in at a station whose units workers carry away,
// tells the transport importer when its load is complete, takes the units to the workplace of
// their target and hands them to that workplace's station.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/objects/KeptInUse.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/ResMessage.h"

#include <vector>

namespace {

ArrayCarrier* carriedUnitsOf(const NwWorker& worker) {
    return dynamic_cast<ArrayCarrier*>(worker.getCarrier());
}

void reportNoCarryTarget(const MatToken& unit) {
    ResMessage::loadUtf8With1(NwWorker::noCarryTargetMessage, MsgArg::fromString(unit.getName()))
        .reportErrorUtf8();
}

// A station may delete the unit as it takes it in (a drain does): the deletion waits until the
// unit's move has ended.
bool handOver(EventCtl* controller, MatToken& unit, Node& station) {
    const KeptInUse busy(unit);
    return unit.transferTo(controller, &station, nullptr, &station, -1, false,
                           MatToken::transferByMove);
}

} // namespace

std::uint32_t NwWorker::carriedCount() const {
    const ArrayCarrier* carrier = carriedUnitsOf(*this);
    return carrier ? carrier->countUnits() : 0;
}

MatToken* NwWorker::carriedUnit(std::uint32_t index) const {
    const ArrayCarrier* carrier = carriedUnitsOf(*this);
    return carrier ? carrier->nthUnit(index) : nullptr;
}

bool NwWorker::canAcceptUnit(MatToken& unit, ProdElement*, double) {
    if (endOfTimeEvent_ || !carriedUnitsOf(*this) || unit.isKindOf(NwWorker::Class()))
        return false;
    return MatToken::canAcceptUnit(unit, nullptr, -1);
}

bool NwWorker::insertUnit(MatToken& unit, ProdElement*, double, int mode) {
    if (!MatToken::insertUnit(unit, nullptr, -1, mode))
        return false;
    notifyAvailabilityObservers();
    // A loading under way finishes when its time is over.
    const bool loading = pendingEvent() && pendingEvent()->type == continueEventType;
    if (loading)
        startLoading(unit);
    else if (carriedUnitsOf(*this)->isFull())
        loadingFinished();
    return true;
}

void NwWorker::startLoading(MatToken& unit) {
    EventCtl* controller = getEventCtl();
    NwObj* here = stationNode();
    if (!controller || !here || !here->isKindOf(NwWorkplace::Class()) || !servesTransport())
        return;
    // An efficiency in percent above 100 loads faster, one below slower.
    const double loading =
        static_cast<NwWorkplace*>(here)->drawLoadTime(&unit) * 100.0 / exporter_->efficiency();
    if (loading <= 0)
        return;
    scheduleEndOfTimeEvent(controller, loading, unit);
    // The carry step comes once the unit is loaded.
    if (endOfTimeEvent_)
        scheduleContinueEvent(controller, loading);
}

bool NwWorker::servesTransport() const {
    const BrokerExporter* record = exporter_->record();
    return record && record->hasGrants() &&
           record->grants().front().request->importer().kind() == ResImporter::transportKind;
}

bool NwWorker::fetchNextUnit(EventCtl& controller) {
    const ArrayCarrier* carrier = carriedUnitsOf(*this);
    const BrokerExporter* record = exporter_->record();
    if (!carrier || carrier->isFull() || !record || !record->hasGrants())
        return false;
    ResImporter& importer = record->grants().front().request->importer();
    return importer.kind() == ResImporter::transportKind &&
           static_cast<ImpTransport&>(importer).fetchWaitingUnit(*this, &controller);
}

void NwWorker::loadingFinished() {
    const BrokerExporter* record = exporter_->record();
    if (record && record->hasGrants()) {
        const BrokerExporter::Grant& grant = record->grants().front();
        ResImporter& importer = grant.request->importer();
        if (importer.kind() == ResImporter::transportKind) {
            exporter_->setDeliveryService(grant.service.getText() ? grant.service.getText() : "");
            static_cast<ImpTransport&>(importer).workerLoaded(getEventCtl());
        }
    }
    record = exporter_->record();
    if (exporter_->isOperational() && !(record && record->hasGrants()))
        deliverCarriedUnits();
}

NwWorkplace* NwWorker::deliveryWorkplace(MatToken& unit, double& length) {
    length = FootpathSearch::unreachable;
    NwObj* target = unit.resolveDestination();
    if (target && target->isKindOf(NwWorkplace::Class())) {
        length = exporter_->walk().routeLength(*target);
        return static_cast<NwWorkplace*>(target);
    }
    if (!target || !target->isKindOf(Node::Class()) || !static_cast<Node*>(target)->importers())
        return nullptr;
    const std::string& service = exporter_->deliveryService();
    return exporter_->nearestWorkplace(*static_cast<Node*>(target),
                                       service.empty() ? nullptr : service.c_str(), &length);
}

void NwWorker::deliverCarriedUnits() {
    const std::uint32_t count = carriedCount();
    if (count == 0)
        return;
    NwWorkplace* best = nullptr;
    double shortest = FootpathSearch::unreachable;
    for (std::uint32_t i = 0; i < count; ++i) {
        double length = FootpathSearch::unreachable;
        NwWorkplace* candidate = deliveryWorkplace(*carriedUnit(i), length);
        if (candidate && length < shortest) {
            best = candidate;
            shortest = length;
        }
    }
    MatToken& first = *carriedUnit(0);
    if (!best) {
        // No way leads to any target: the first unit's target decides, reached as the pool's
        // travel mode allows.
        NwObj* target = first.resolveDestination();
        if (target && target->isKindOf(NwWorkplace::Class())) {
            best = static_cast<NwWorkplace*>(target);
        } else if (target && target->isKindOf(Node::Class()) &&
                   static_cast<Node*>(target)->importers()) {
            const std::string& service = exporter_->deliveryService();
            const std::vector<NwWorkplace*>& workplaces =
                static_cast<Node*>(target)->importers()->workplaces();
            for (auto place = workplaces.rbegin(); place != workplaces.rend() && !best; ++place)
                if ((*place)->supportsService(service.empty() ? nullptr : service.c_str()))
                    best = *place;
        }
    }
    if (!best) {
        reportNoCarryTarget(first);
        return;
    }
    goToDeliveryTarget(*best);
}

void NwWorker::goToDeliveryTarget(NwWorkplace& workplace) {
    if (stationNode() == &workplace) {
        if (EventCtl* controller = getEventCtl();
            controller && pendingEvent() && pendingEvent()->type == moveStepEventType)
            cancelPendingEvent(*controller);
        handOverCarriedUnits(workplace);
        return;
    }
    // The worker leaves the workplace it loaded at for good.
    exporter_->bindWorkplace(nullptr);
    exporter_->walk().walkToWorkplaceUnreserved(workplace, false);
}

bool NwWorker::isDestinedFor(MatToken& unit, const NwWorkplace& workplace) {
    const NwObj* target = unit.resolveDestination();
    return target && (target == &workplace || target == workplace.station());
}

bool NwWorker::handOverCarriedUnits(NwWorkplace& workplace) {
    // A unit taken at once lets the next one follow within this round; the units that leave
    // later make the worker go on from unitLeft or from the end of their unloading.
    handingOver_ = true;
    HandOver handed = HandOver::none;
    bool anyHanded = false;
    while ((handed = handOverFirstUnit(workplace)) == HandOver::atOnce)
        anyHanded = true;
    handingOver_ = false;
    // What is left is for other targets.
    if (handed == HandOver::none && anyHanded && carriedCount() > 0)
        deliverCarriedUnits();
    return anyHanded || handed != HandOver::none;
}

NwWorker::HandOver NwWorker::handOverFirstUnit(NwWorkplace& workplace) {
    Node* station = workplace.station();
    MatToken* unit = nullptr;
    for (std::uint32_t i = 0; station && !unit && i < carriedCount(); ++i)
        if (isDestinedFor(*carriedUnit(i), workplace))
            unit = carriedUnit(i);
    if (!unit)
        return HandOver::none;
    EventCtl* controller = getEventCtl();
    MatCarrier* carrier = MatCarrier::carrierOf(station);
    ProdElement* place = carrier ? carrier->getElement() : nullptr;
    ProdElement* line = place && place->isLine() ? place : nullptr;
    // The unloading starts only once the station can take the unit. Until then the worker
    // waits at the station in the unit's stead: the station's wake-up reaches the worker, and
    // the unit's own moves know nothing of unloading.
    if (controller && !station->canAcceptUnit(*unit, line, -1)) {
        if (!hasRegistrations())
            registerAtStation(controller, *station);
        return HandOver::pending;
    }
    // An efficiency in percent above 100 unloads faster, one below slower.
    const double unloading =
        controller ? workplace.drawUnloadTime(unit) * 100.0 / exporter_->efficiency() : 0;
    if (unloading > 0) {
        if (line)
            putDownOnLine(*unit, *station, *line, unloading);
        else
            unloadAfter(controller, unloading, *unit, place);
        return HandOver::pending;
    }
    return handOver(controller, *unit, *station) ? HandOver::atOnce : HandOver::pending;
}

NwWorkplace* NwWorker::workplaceWokenBy(const EventRecord& record) const {
    NwObj* here = stationNode();
    if (carriedCount() == 0 || !here || !here->isKindOf(NwWorkplace::Class()))
        return nullptr;
    auto* workplace = static_cast<NwWorkplace*>(here);
    const Node* station = workplace->station();
    const OLObject* sender = record.sender ? record.sender->getOLObject() : nullptr;
    // The station wakes its waiters by itself or by the element that has room; the worker's
    // own steps come from where it stands.
    const bool fromStation =
        station && sender &&
        (sender == station || (sender->getClass()->isKindOf_(ProdElement::Class()) &&
                               static_cast<const ProdElement*>(sender)->stationNode() == station));
    return fromStation ? workplace : nullptr;
}

void NwWorker::handOverWhenWoken(NwWorkplace& workplace) {
    clearBlockingEntries();
    const BrokerExporter* record = exporter_->record();
    // Stopped meanwhile, the worker takes the units on when it goes on.
    if (endOfTimeEvent_ || (record && record->hasGrants()) || !exporter_->isOperational())
        return;
    unloadIsDone_ = false;
    if (!handOverCarriedUnits(workplace))
        deliverCarriedUnits();
}

void NwWorker::putDownOnLine(MatToken& unit, Node& station, ProdElement& line, double time) {
    EventCtl& controller = *getEventCtl();
    // The time runs from before the unit leaves, so that the last unit down does not end the
    // delivery before its unloading is over.
    scheduleEndOfTimeEvent(&controller, time, unit);
    setTargetPE(&line);
    if (!handOver(&controller, unit, station)) {
        // The unit waits at the line as at any station that did not take it.
        setTargetPE(nullptr);
        cancelEndOfTimeEvent(controller);
        return;
    }
    unit.updatePosition(controller, false);
    unit.halt(controller, true);
    unit.setUserStopped(true);
}

MatToken* NwWorker::endOfTimeUnit() const {
    OLObject* sender = endOfTimeEvent_ && endOfTimeEvent_->sender
                           ? endOfTimeEvent_->sender->getOLObject()
                           : nullptr;
    return sender && sender->getClass()->isKindOf_(MatToken::Class())
               ? static_cast<MatToken*>(sender)
               : nullptr;
}

bool NwWorker::putsDownOnLine() const {
    const ProdElement* line = targetPE();
    if (!endOfTimeEvent_ || !line || !line->isLine())
        return false;
    const MatToken* unit = endOfTimeUnit();
    // A unit deleted on the line leaves the time to run out.
    return !unit || !carries(*unit);
}

void NwWorker::releaseUnitPutDown(EventCtl& controller) {
    ProdElement* line = targetPE();
    MatToken* unit = endOfTimeUnit();
    setTargetPE(nullptr);
    if (!unit || unit->element() != line)
        return;
    unit->updatePosition(controller, false);
    unit->setUserStopped(false);
    unit->restartMoving(controller, true);
}

void NwWorker::endUnloading(EventCtl& controller, MatToken* unit) {
    if (unit && carries(*unit)) {
        NwObj* here = stationNode();
        // unitLeft goes on with the next unit.
        if (Node* station = here && here->isKindOf(NwWorkplace::Class())
                                ? static_cast<NwWorkplace*>(here)->station()
                                : nullptr)
            handOver(&controller, *unit, *station);
        return;
    }
    unloadIsDone_ = false;
    if (carriedCount() > 0)
        deliverCarriedUnits();
    else
        deliveryDone(false);
}

void NwWorker::deliveryDone(bool deleted) {
    const BrokerExporter* record = exporter_->record();
    if (record && record->hasGrants())
        return;
    exporter_->carryingBooked(ExporterStatistics::workerFreed);
    exporter_->setDeliveryService("");
    // Letting go of a deleted unit ends the job.
    if (!deleted)
        exporter_->jobDone();
}

void NwWorker::unitLeft(EventCtl*, MatToken& unit) {
    releaseTargetPE(unit);
    const bool deleted = unit.hasFlag(flagDeleted);
    // Letting go of a deleted unit tells them below.
    if (!deleted)
        notifyAvailabilityObservers();
    NwObj* here = stationNode();
    auto* workplace =
        here && here->isKindOf(NwWorkplace::Class()) ? static_cast<NwWorkplace*>(here) : nullptr;
    // The target was the carrying's; the unit is there now.
    if (carriedCount() == 0 || (workplace && isDestinedFor(unit, *workplace)))
        unit.setDestination(nullptr);
    const BrokerExporter* record = exporter_->record();
    const bool job = record && record->hasGrants();
    // The unloaded unit has gone.
    if (!job)
        unloadIsDone_ = false;
    if (carriedCount() == 0) {
        // A unit put down onto a line ends the delivery when its unloading is over.
        if (!putsDownOnLine())
            deliveryDone(deleted);
    } else if (workplace && !deleted && !job && !handingOver_ && !endOfTimeEvent_ &&
               exporter_->isOperational()) {
        if (!handOverCarriedUnits(*workplace))
            deliverCarriedUnits();
    }
    if (deleted)
        letGoOf(unit);
}

void NwWorker::letGoOf(MatToken& unit) {
    unit.setDestination(nullptr);
    if (endOfTimeEvent_) {
        // The time at another unit goes on.
        const ObjLink* named = endOfTimeEvent_->sender;
        if (!named || named->getOLObject() != &unit)
            return;
        if (EventCtl* controller = getEventCtl())
            cancelEndOfTimeEvent(*controller);
    }
    notifyAvailabilityObservers();
    const BrokerExporter* record = exporter_->record();
    if (record && record->hasGrants())
        return;
    unloadIsDone_ = false;
    if (carriedCount() == 0) {
        // Nothing is left to hand over at the station it waited at.
        if (hasRegistrations())
            clearBlockingEntries();
        exporter_->jobDone();
        return;
    }
    NwWorkplace* bound = exporter_->workplace();
    if (!bound) {
        deliverCarriedUnits();
    } else if (bound == stationNode() && !handOverCarriedUnits(*bound)) {
        deliverCarriedUnits();
    }
}
