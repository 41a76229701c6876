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
    return ResImporter::servicesComplete() && allServicesReady() && startServedWork();
}

bool ImpSetup::startSetupWork(bool restart) {
    return beginStationSetUp(restart);
}

void ImpSetup::serviceWithdrawn(BrokerExporter& record) {
    markStationState();
    // The exporter taken back has already left the request: with nothing else to give back
    // the set-up stands all the same. Its time left counts at the efficiency it ran with, that
    // exporter's too.
    const ServiceRequestList& own = *request();
    const double factor = own.efficiencyFactorWith(record);
    if (endsOnWithdrawal()) {
        endWork(factor);
        return;
    }
    interruptStationSetUp(own.controller(), factor, own.settingUpFor(), own.unit());
}

void ImpSetup::releaseExporters() {
    EventCtl* controller = request() ? request()->controller() : nullptr;
    ResImporter::releaseExporters();
    if (MatCarrier* station = MatCarrier::carrierOf(&owner()))
        station->setUpResourcesReleased(controller);
}

void ImpSetup::endWork(double factor) {
    const ServiceRequestList& own = *request();
    EventCtl* controller = own.controller();
    MatToken* unit = own.unit();
    const std::optional<std::string> type = own.settingUpFor();
    ResImporter::releaseExporters();
    interruptStationSetUp(controller, factor, type, unit);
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

bool ImpSetup::importFor(MatToken* unit, EventCtl* controller, int) {
    return importStationSetUp(unit, controller);
}
