#include "KorvantCore/broker/ImpSetup.h"

#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"

ImpSetup::ImpSetup(Node& owner, const ResImporter& processing)
    : ResImporter(owner, &processing, duplicateWay) {
    setFlag(commonResources | ownCommonResources, false);
}

std::unique_ptr<ResImporter> ImpSetup::clone(Node& owner, Way way) const {
    return std::make_unique<ImpSetup>(owner, this, way);
}

bool ImpSetup::servicesComplete() {
    return ResImporter::servicesComplete() && startSetupWork(false);
}

bool ImpSetup::startSetupWork(bool restart) {
    return beginStationSetUp(restart);
}

void ImpSetup::serviceWithdrawn(BrokerExporter&) {
    if (hasFlag(releaseAllServ)) {
        stopProcessing();
        return;
    }
    const ServiceRequestList& own = *request();
    if (MatCarrier* station = MatCarrier::carrierOf(&owner()))
        station->replanSetUp(own.controller(), own.efficiencyFactor(), own.settingUpFor(),
                             own.unit(), false);
    else
        owner().setUpResourcesWithdrawn();
}

bool ImpSetup::stopProcessing() {
    const ServiceRequestList* own = request();
    EventCtl* controller = own ? own->controller() : nullptr;
    MatToken* unit = own ? own->unit() : nullptr;
    const std::optional<std::string> type = own ? own->settingUpFor() : std::nullopt;
    if (!ResImporter::stopProcessing())
        return false;
    if (MatCarrier* station = MatCarrier::carrierOf(&owner()))
        station->replanSetUp(controller, 1, type, unit, false);
    else
        owner().setUpResourcesWithdrawn();
    return true;
}

bool ImpSetup::finishJob(EventCtl*, MatToken* unit) {
    if (!holdsExporters())
        return false;
    // The set-up is over, whenever the release control gives its resources back.
    request()->releaseUsage();
    if (!hasFlag(releaseControlRunning) && !queueControl(releaseControl, unit))
        ResImporter::releaseExporters();
    return true;
}

bool ImpSetup::importFor(MatToken* unit, EventCtl* controller) {
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    if (!station || !broker())
        return false;
    setFlag(requestControlRunning, false);
    if (!unit && request())
        unit = request()->unit();
    if (!station->requestSetUpResources(controller, unit, std::nullopt, true))
        station->setUpResourcesGranted(controller, unit, std::nullopt);
    return holdsExporters();
}
