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
#include "KorvantCore/elements/FootpathSearch.h"
#include "KorvantCore/events/EventRecord.h"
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
    if (carriedUnitsOf(*this)->isFull() && !loading)
        loadingFinished();
    return true;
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
        if (workplace.station())
            handOverCarriedUnits(*workplace.station());
        return;
    }
    // The worker leaves the workplace it loaded at for good.
    exporter_->bindWorkplace(nullptr);
    exporter_->walk().walkToWorkplaceUnreserved(workplace, false);
}

void NwWorker::handOverCarriedUnits(Node& station) {
    EventCtl* controller = getEventCtl();
    // A unit taken in leaves the carrier, so the units are collected first.
    std::vector<MatToken*> units;
    for (std::uint32_t i = 0; i < carriedCount(); ++i)
        units.push_back(carriedUnit(i));
    for (MatToken* unit : units)
        unit->transferTo(controller, &station, nullptr, &station, -1, false, transferByMove);
}

void NwWorker::unitLeft(EventCtl*, MatToken& unit) {
    releaseTargetPE(unit);
    const bool deleted = unit.hasFlag(flagDeleted);
    // Letting go of a deleted unit tells them below.
    if (!deleted)
        notifyAvailabilityObservers();
    if (carriedCount() == 0) {
        // The target was the carrying's; the unit is there now.
        unit.setDestination(nullptr);
        const BrokerExporter* record = exporter_->record();
        if (!(record && record->hasGrants())) {
            exporter_->carryingBooked(ExporterStatistics::workerFreed);
            exporter_->setDeliveryService("");
            // Letting go of a deleted unit ends the job.
            if (!deleted)
                exporter_->jobDone();
        }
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
        exporter_->jobDone();
        return;
    }
    NwWorkplace* bound = exporter_->workplace();
    if (!bound) {
        deliverCarriedUnits();
    } else if (bound == stationNode()) {
        if (bound->station())
            handOverCarriedUnits(*bound->station());
        if (carriedCount() > 0)
            deliverCarriedUnits();
    }
}
