/*
 * Obtains the services for a station's set-up and processing and starts, interrupts or ends that
 * work as they come and go. With common resources one request serves both: mode_ tells which work
 * it stands for now, and setUpEnded turns it over to processing. Complete services lead from
 * servicesComplete through startServedWork to the set-up or the main work. finishJob gives the
 * services back at once or leaves that to the release control, in which case the station's exit
 * stays shut until releaseExporters opens it. A service lost on the way interrupts the work with
 * the efficiency it had until then.
 */
#include "KorvantCore/broker/ImpPlace.h"

#include "KorvantCore/broker/BrokerExporter.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ResExporter.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"

#include <algorithm>
#include <optional>
#include <string>

ImpPlace::ImpPlace(Node& owner, const ImpPlace* origin, Way way) : ResImporter(owner, origin, way) {
    // A shell about to be read gets the default without owning it, because the file holds "common"
    // only for an own value and readOwnKey then sets the ownership. With an origin neither flag is
    // set here.
    if (!origin)
        setFlag(way == readShellWay ? commonResources : commonResources | ownCommonResources, true);
}

void ImpPlace::setCommonResources(bool on, bool own) {
    // Set ahead of the early return: assigning the value already in force still changes whether it
    // is the importer's own, though nothing needs handing down then.
    setFlag(ownCommonResources, own);
    if (on == hasCommonResources())
        return;
    switchCommonResources(on);
    // The derived importers get the value through switchCommonResources, not setCommonResources,
    // so their ownership flag stays as it is and they go on following. The cast relies on an
    // ImpPlace handing down to its own kind only.
    handDown(ownCommonResources, [on](ResImporter& derived) {
        static_cast<ImpPlace&>(derived).switchCommonResources(on);
        derived.owner().refreshOpenDialog();
    });
}

void ImpPlace::switchCommonResources(bool on) {
    setFlag(commonResources, on);
    if (ImporterCollection* importers = owner().importers())
        importers->commonResourcesChanged();
}

bool ImpPlace::accessCommonResources(MemberAccess& request) {
    if (request.mode == MemberAccess::assignment) {
        setCommonResources(request.assigned->getBoolean(), true);
        return true;
    }
    request.result->setBoolean(hasCommonResources());
    request.ownership = hasFlag(ownCommonResources) ? 1 : 0;
    return true;
}

std::unique_ptr<ResImporter> ImpPlace::clone(Node& owner, Way way) const {
    return std::make_unique<ImpPlace>(owner, this, way);
}

bool ImpPlace::requestServices(EventCtl* controller, MatToken* unit, const char* setupType,
                               int mode, bool fromControl) {
    // Stored before the base class makes the request, since startGrantedWork and startServedWork
    // choose the work by it.
    mode_ = mode;
    // A request that has all its services is turned to the new work in place: a set-up gives it
    // the type and books the usage as set-up, processing gives it the unit. One that still waits
    // for a service is left as it is.
    if (ServiceRequestList* held = request();
        held && hasCommonResources() && held->requestedServices().empty()) {
        if (mode == setUpMode) {
            held->setSettingUpFor(setupType);
            held->accumulateUsage(setupKind);
        } else if (unit) {
            held->setUnit(unit);
        }
    }
    return ResImporter::requestServices(controller, unit, setupType, mode, fromControl);
}

bool ImpPlace::finishJob(EventCtl*, MatToken* unit) {
    ServiceRequestList* own = request();
    // Only the unit the request was made for may end it; another unit's end leaves the services
    // where they are. A null unit matches a request without a unit.
    if (!own || !broker() || own->unit() != unit)
        return false;
    // The processing is over, whenever the release control gives the resources back.
    own->releaseUsage();
    // The release control decides when the unit goes: the station's exit stays shut until then.
    if (!hasFlag(releaseControlRunning) && queueControl(releaseControl, unit)) {
        if (MatCarrier* station = MatCarrier::carrierOf(&owner()))
            station->holdExitForRelease(true);
        return true;
    }
    // Reached when no release control could be queued, or one runs already: the services go back
    // now, and false tells the caller that nothing is left to wait for.
    broker()->releaseRequest(*own);
    return false;
}

void ImpPlace::releaseExporters() {
    // Unit and controller are taken out first, because the request must not be relied on once the
    // base class has released it.
    const ServiceRequestList* own = request();
    MatToken* unit = own ? own->unit() : nullptr;
    EventCtl* controller = own ? own->controller() : nullptr;
    ResImporter::releaseExporters();
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    if (!station || !station->exitHeldForRelease())
        return;
    // The unit the release control held goes on.
    station->holdExitForRelease(false);
    // The exit has to be open again before the unit is sent on, else it would meet the very hold
    // that is being lifted. Waking the blocked units comes last and needs a controller.
    if (unit)
        station->releaseForExit(controller, *unit);
    if (controller)
        station->wakeBlockedUnits(*controller);
}

bool ImpPlace::servicesComplete() {
    // Workers still on their way start the work when the last of them arrives.
    if (!ResImporter::servicesComplete() || !allServicesReady())
        return false;
    return startServedWork();
}

bool ImpPlace::startServedWork() {
    // Any mode but set-up goes to startMainWork, which itself refuses everything but processing.
    return mode_ == setUpMode ? startSetupWork(false) : startMainWork();
}

bool ImpPlace::startGrantedWork(bool restart) {
    // Services granted for processing may meet a unit the station must first be set up for. As the
    // common request covers both, only the mode changes, and the base class then starts the set-up
    // with the same services.
    if (mode_ == processingMode && hasCommonResources() && requestGranted()) {
        MatCarrier* station = MatCarrier::carrierOf(&owner());
        MatToken* unit = request()->unit();
        if (station && unit && station->needsSetUp(unit, 0))
            mode_ = setUpMode;
    }
    return ResImporter::startGrantedWork(restart);
}

bool ImpPlace::startSetupWork(bool restart) {
    return beginStationSetUp(restart);
}

void ImpPlace::setUpEnded(MatToken* unit) {
    // Changed even without a request, as startMainWork starts nothing in another mode. A null unit
    // keeps the one the request already has.
    mode_ = processingMode;
    ServiceRequestList* own = request();
    if (!own)
        return;
    own->continueUsageForProcessing();
    if (unit)
        own->setUnit(unit);
}

bool ImpPlace::startMainWork() {
    // The last worker may have just arrived.
    markStationState();
    ServiceRequestList* own = request();
    // A request that lost services waits for them again first.
    if (!own || mode_ != processingMode || !own->requestedServices().empty())
        return false;
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    MatToken* unit = request()->unit();
    // Without a unit the node asked for its own work (fluid it takes in).
    if (!station || !unit)
        return owner().processingResourcesGranted(own->controller());
    // A unit that does not stand on an element of this very station is not started; the request
    // keeps its services.
    if (!unit->element() || unit->element()->carrier() != station)
        return false;
    station->unitEntered(request()->controller(), unit, false);
    return true;
}

void ImpPlace::serviceWithdrawn(BrokerExporter& record) {
    markStationState();
    ServiceRequestList& own = *request();
    // The exporter taken back has already left the request. The time left counts at the
    // efficiency the work ran with, that exporter's too.
    const double factor = own.efficiencyFactorWith(record);
    // Processing on an object without a material carrier never ends on a withdrawal, whatever
    // endsOnWithdrawal would say; a set-up can.
    const bool fluidProcessing = mode_ != setUpMode && !MatCarrier::carrierOf(&owner());
    if (!fluidProcessing && endsOnWithdrawal()) {
        endWork(factor);
        return;
    }
    if (mode_ == setUpMode) {
        interruptStationSetUp(own.controller(), factor, own.settingUpFor(), own.unit());
        return;
    }
    // A fluid object's processing runs on, its request waiting for every service again.
    if (hasFlag(releaseAllServ) && broker())
        while (!own.mediatedExporters().empty()) {
            // The front is fetched anew each round because the release takes it off the list; the
            // loop ends only through that. Each exporter's own broker is told, which need not be
            // this importer's. The factor was computed before, while these exporters still
            // counted.
            BrokerExporter& other = *own.mediatedExporters().front();
            broker()->releaseExporterFromRequest(own, other);
            other.exporter().broker()->exporterFreed(other);
        }
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    MatToken* unit = own.unit();
    if (mode_ != processingMode || !station || !unit || !unit->element() ||
        unit->element()->carrier() != station)
        return;
    station->interruptProcessing(own.controller(), factor, *unit);
}

bool ImpPlace::importFor(MatToken* unit, EventCtl* controller, int phase) {
    // The unit is sought in the argument, then in the request, then at the station.
    if (!unit && request())
        unit = request()->unit();
    if (!unit)
        unit = stationFirstUnit();
    if (phase == setUpMode)
        return importStationSetUp(unit, controller);
    // A node without a material carrier (a fluid object) asks anew for its running processing.
    if (!MatCarrier::carrierOf(&owner()) && broker()) {
        mode_ = processingMode;
        const ServiceRequestList* own = request();
        // Without a request the processing is rescaled at the full factor 1.0. If there is nothing
        // to rescale, the call goes on as an ordinary import.
        if (owner().rescaleProcessing(own ? own->efficiencyFactor() : 1.0))
            return holdsExporters();
    }
    return ResImporter::importFor(unit, controller, phase);
}

int ImpPlace::importPhase(MatToken* unit, TolvaneObject* sender, std::uint32_t& error) const {
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    // Without common resources or with no set-up time the answer is processing, even if no unit is
    // known. Past this point a unit is required: the one passed, else the sender if it is one,
    // else the error is set and 0 returned.
    if (!hasCommonResources() || !station || station->hasZeroSetUpTime())
        return processingMode;
    if (!unit && sender && sender->isKindOf(MatToken::Class()))
        unit = static_cast<MatToken*>(sender);
    if (!unit) {
        error = noUnitMessage;
        return 0;
    }
    return station->needsSetUp(unit, 0) ? setUpMode : processingMode;
}

void ImpPlace::endWork(double factor) {
    // This reference is good only until releaseExporters below, so controller, unit and a copy of
    // the set-up type are taken from it first.
    const ServiceRequestList& own = *request();
    EventCtl* controller = own.controller();
    MatToken* unit = own.unit();
    const std::optional<std::string> type = own.settingUpFor();
    ResImporter::releaseExporters();
    if (mode_ == setUpMode) {
        interruptStationSetUp(controller, factor, type, unit);
        return;
    }
    MatCarrier* station = MatCarrier::carrierOf(&owner());
    if (mode_ != processingMode || !station || !unit || !unit->element() ||
        unit->element()->carrier() != station)
        return;
    station->interruptProcessing(controller, factor, *unit);
    // Here the services have been released, so the interrupted unit is also started anew;
    // serviceWithdrawn, which keeps the request waiting, only interrupts it.
    station->restartUnit(controller, 1, unit, false);
}

void ImpPlace::takeValuesFromOrigin(const ResImporter* origin) {
    // Sets the flag alone, without telling the importer collection; followOrigin goes through
    // switchCommonResources and does so only when the value really changes.
    if (origin && !hasFlag(ownCommonResources))
        setFlag(commonResources, origin->hasFlag(commonResources));
    ResImporter::takeValuesFromOrigin(origin);
}

void ImpPlace::followOrigin(const ResImporter& origin) {
    if (const bool on = origin.hasFlag(commonResources);
        !hasFlag(ownCommonResources) && on != hasCommonResources())
        switchCommonResources(on);
    ResImporter::followOrigin(origin);
}

void ImpPlace::writeOwnKeys(ObjFileWriter& writer) const {
    writer.writeKeyword("impMode");
    writer.writeSpacedInt(mode_);
    // An inherited value is left out, since reading "common" makes it the importer's own and would
    // cut it off from its origin.
    if (hasFlag(ownCommonResources)) {
        writer.writeKeyword("common");
        writer.writeBool(hasCommonResources());
    }
}

bool ImpPlace::readOwnKey(std::string_view keyword, ObjFileReader& reader) {
    auto is = [&](std::string_view expected) {
        // The lengths are compared first, because std::equal gets no end for the second text and
        // would read past it.
        return keyword.size() == expected.size() &&
               std::equal(keyword.begin(), keyword.end(), expected.begin(), [](char a, char b) {
                   return KeywordTable::foldLatin1(static_cast<unsigned char>(a)) ==
                          KeywordTable::foldLatin1(static_cast<unsigned char>(b));
               });
    };
    if (is("impMode")) {
        reader.consumeKeyword();
        mode_ = reader.readInt();
        return true;
    }
    if (is("common")) {
        reader.consumeKeyword();
        setFlag(commonResources, reader.readBool());
        setFlag(ownCommonResources, true);
        return true;
    }
    return false;
}
