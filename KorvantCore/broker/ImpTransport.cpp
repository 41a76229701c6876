#include "KorvantCore/broker/ImpTransport.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/transport/NwWorker.h"

std::unique_ptr<ResImporter> ImpTransport::clone(Node& owner, Way way) const {
    return std::make_unique<ImpTransport>(owner, this, way);
}

NwWorker* ImpTransport::firstWorker() const {
    const ServiceRequestList* own = request();
    if (!own || own->mediatedExporters().empty())
        return nullptr;
    Node& holder = own->mediatedExporters().front()->exporter().owner();
    return holder.isKindOf(NwWorker::Class()) ? static_cast<NwWorker*>(&holder) : nullptr;
}

bool ImpTransport::servicesComplete() {
    // Workers still on their way start when the last of them arrives.
    if (!ResImporter::servicesComplete() || !allServicesReady())
        return false;
    return startMainWork();
}

bool ImpTransport::startMainWork() {
    NwWorker* worker = firstWorker();
    if (!worker)
        return false;
    EventCtl* controller = request()->controller();
    if (!controller)
        controller = owner().getEventCtl();
    // With no unit left to fetch the empty load ends the job.
    if (!fetchWaitingUnit(*worker, controller))
        worker->scheduleContinueEvent(controller, 0);
    return true;
}

bool ImpTransport::fetchWaitingUnit(NwWorker& worker, EventCtl* controller) {
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    const auto* waiting = station ? station->unitsWaitingForWorkers() : nullptr;
    if (!waiting || waiting->waiting.empty())
        return false;
    station->wakeFirstWaitingUnit(controller, &worker);
    // Behind the fetched unit's step, which comes first at this time; the unit's loading,
    // begun as it enters the worker, puts the carry step off to its end.
    worker.scheduleContinueEvent(controller, 0);
    return true;
}

void ImpTransport::workerLoaded(EventCtl* controller) {
    releaseExporters();
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    const auto* waiting = station ? station->unitsWaitingForWorkers() : nullptr;
    if (waiting && !waiting->waiting.empty())
        requestServices(controller, waiting->waiting.front(), nullptr, usageKind(), false);
}
