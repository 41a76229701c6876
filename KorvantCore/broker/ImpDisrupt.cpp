#include "KorvantCore/broker/ImpDisrupt.h"

#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"

namespace {

// A station repairs through its material carrier, any other node by itself.
bool isFailed(Node& owner) {
    MatCarrier* station = MatCarrier::carrierOf(&owner);
    return station ? station->hasFlag(MatCarrier::anyFailed) : owner.failedForRepair();
}

void askForCrews(Node& owner, EventCtl* controller, bool resume) {
    if (MatCarrier* station = MatCarrier::carrierOf(&owner))
        station->requestRepair(controller, resume);
    else
        owner.requestRepair(controller, resume);
}

} // namespace

std::unique_ptr<ResImporter> ImpDisrupt::clone(Node& owner, Way way) const {
    return std::make_unique<ImpDisrupt>(owner, this, way);
}

bool ImpDisrupt::servicesComplete() {
    return ResImporter::servicesComplete() && startMainWork();
}

bool ImpDisrupt::startMainWork() {
    if (!isFailed(owner()) || !requestGranted())
        return false;
    // An engaged request knows no controller; the repair runs on the object's.
    if (MatCarrier* station = MatCarrier::carrierOf(&owner()))
        station->beginRepair(owner().getEventCtl());
    else
        owner().beginRepair(owner().getEventCtl());
    return true;
}

void ImpDisrupt::serviceWithdrawn(BrokerExporter&) {
    if (endsOnWithdrawal()) {
        endRepairRequest();
        return;
    }
    if (isFailed(owner()))
        askForCrews(owner(), request() ? request()->controller() : owner().getEventCtl(), false);
}

void ImpDisrupt::endRepairRequest() {
    EventCtl* controller = request()->controller();
    ResImporter::releaseExporters();
    if (isFailed(owner()))
        askForCrews(owner(), controller, false);
}

bool ImpDisrupt::finishJob(EventCtl*, MatToken*) {
    if (!request())
        return false;
    if (!holdsExporters()) {
        ResImporter::releaseExporters();
        return false;
    }
    // The repair is over, whenever the release control gives the crew back.
    request()->releaseUsage();
    if (hasFlag(releaseControlRunning) || queueControl(releaseControl, nullptr))
        return true;
    ResImporter::releaseExporters();
    return true;
}

bool ImpDisrupt::importFor(MatToken*, EventCtl* controller, int) {
    if (!broker())
        return false;
    setFlag(requestControlRunning, false);
    // A request control that asks once its failure has ended would hold the crew for no repair.
    if (!isFailed(owner()))
        return false;
    askForCrews(owner(), controller, true);
    return holdsExporters();
}
