#include "KorvantCore/broker/ImpDisrupt.h"

#include "KorvantCore/broker/ServiceRequestList.h"

std::unique_ptr<ResImporter> ImpDisrupt::clone(Node& owner, Way way) const {
    return std::make_unique<ImpDisrupt>(owner, this, way);
}

bool ImpDisrupt::servicesComplete() {
    return ResImporter::servicesComplete() && startMainWork();
}

bool ImpDisrupt::startMainWork() {
    if (!owner().failedForRepair() || !requestGranted())
        return false;
    // An engaged request knows no controller; the repair runs on the object's.
    owner().beginRepair(owner().getEventCtl());
    return true;
}

void ImpDisrupt::serviceWithdrawn(BrokerExporter&) {
    if (endsOnWithdrawal()) {
        endRepairRequest();
        return;
    }
    if (owner().failedForRepair())
        owner().requestRepair(request() ? request()->controller() : owner().getEventCtl(), false);
}

void ImpDisrupt::endRepairRequest() {
    EventCtl* controller = request()->controller();
    ResImporter::releaseExporters();
    if (owner().failedForRepair())
        owner().requestRepair(controller, false);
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
    if (!owner().failedForRepair())
        return false;
    owner().requestRepair(controller, true);
    return holdsExporters();
}
