// The station's side of its resource importers: whether it must wait for resources, and what
// happens to a unit when its resources come, go back or are given up for its exit.
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

#include <utility>

// Requests go from the station to the importers of its node, and the answer decides between
// booking a resource wait and going straight on. When the resources have come,
// setUpResourcesGranted starts the set-up, and unitEntered lets a waiting unit run on or start.
// interruptProcessing leaves a unit in the state that unitEntered later picks up: flagged as
// waiting, with a resource wait booked. Without a controller, interruptProcessing and restartUnit
// skip the statistics and the operating-time failures.
void MatCarrier::ensureImporters() {
    if (!node_->importers() && !node_->isKindOf(MatToken::Class()))
        node_->createImporters();
}

ResImporter* MatCarrier::setUpResourceImporter() const {
    return node_->setUpResourceImporter();
}

ImpPlace* MatCarrier::commonResourceImporter() const {
    return node_->commonResourceImporter();
}

ResImporter* MatCarrier::activeSetUpImporter() const {
    return node_->activeSetUpImporter();
}

// A true answer from the crews means that they are still to come, so the wait is booked here;
// otherwise the repair begins within the same call.
void MatCarrier::requestRepair(EventCtl* controller, bool resume) {
    if (repairCrews_.request(*node_, controller, failures_, resume))
        beginResourceWait(controller);
    else
        beginRepair(controller);
}

void MatCarrier::beginRepair(EventCtl* controller) {
    // The wait booked when the crews were asked for ends with their coming; inside the failure
    // it adds no waiting time.
    if (repairCrews_.begin(*node_, controller, failures_, hasFlag(anyFailed)))
        endResourceWait(controller);
}

// Returns true when the set-up has to wait. With neither a set-up importer nor a common one there
// is nothing to wait for and the answer is false, before any type is stored or waiting time begun.
bool MatCarrier::requestSetUpResources(EventCtl* controller, MatToken* unit,
                                       const std::optional<std::string>& type, bool fromControl) {
    ImporterCollection* importers = node_->importers();
    ResImporter* importer = activeSetUpImporter();
    // A call from a control goes to the set-up importer itself when that is a separate one,
    // whatever activeSetUpImporter has answered.
    if (fromControl && importers && importers->setUpImporter() != importers->processingImporter())
        importer = importers->setUpImporter();
    ImpPlace* common = importer ? nullptr : commonResourceImporter();
    if (common)
        importer = common;
    if (!importer)
        return false;
    // The type is kept for setUpResourcesGranted. A control that names no type leaves the one
    // already waiting; any other call without a type clears it.
    if (type || !fromControl)
        waitingSetUpType_ = type;
    if (statistics_ && controller) {
        settleHeldState();
        statistics_->begin(StationStatistics::waitSetUpExp, controller->absoluteTime());
    }
    // A request that holds nothing yet waits as well.
    return importer->requestServices(controller, unit,
                                     waitingSetUpType_ ? waitingSetUpType_->c_str() : nullptr,
                                     ResImporter::setupKind, fromControl) ||
           (importer->request() && !importer->holdsExporters());
}

// Returns null when no set-up request can be waited with. An importer that serves both set-up and
// processing counts only in set-up mode, because its request otherwise belongs to the processing.
ServiceRequestList* MatCarrier::waitingSetUpRequest() const {
    ImpPlace* processing = activeProcessingImporter();
    ResImporter* setUp = processing ? node_->importers()->setUpImporter() : nullptr;
    if (!setUp || (setUp == processing && processing->mode() != ImpPlace::setUpMode))
        return nullptr;
    return setUp->request();
}

void MatCarrier::waitWithSetUpRequest(MatToken& unit, ServiceRequestList& request) {
    unit.setWaiting(true);
    waitForSetUp(unit);
    // The unit waits in any case, but becomes the set-up unit only if there is none yet and the
    // request sets up for exactly its type.
    if (setUpUnit() || !request.settingUpFor() || request.settingUpFor() != setUpTypeOf(unit))
        return;
    setSetUpUnit(&unit);
    if (!request.unit())
        request.setUnit(&unit);
}

void MatCarrier::setUpResourcesGranted(EventCtl* controller, MatToken* unit,
                                       std::optional<std::string> type) {
    // Taking the stored type empties it even when the caller names another, so a later grant
    // cannot pick up an old type. A type given by the caller wins.
    std::optional<std::string> waited = std::exchange(waitingSetUpType_, std::nullopt);
    if (!type)
        type = std::move(waited);
    beginSetUp(controller, unit, std::move(type), false);
    // The resources are used for the set-up once they are all there.
    ResImporter* importer = setUpResourceImporter();
    if (importer && importer->request() && importer->allServicesReady())
        importer->request()->accumulateUsage(ResImporter::setupKind);
    if (!unit)
        nPrepParts_ = 0;
}

double MatCarrier::processingEfficiencyFactor() const {
    const ImpPlace* importer = activeProcessingImporter();
    const ServiceRequestList* request = importer ? importer->request() : nullptr;
    return request ? request->efficiencyFactor() : 1.0;
}

// A station without an active processing importer counts as ready, unless it waits for an action.
bool MatCarrier::importersReady() const {
    if (hasFlag(waitForAction))
        return false;
    ImpPlace* importer = activeProcessingImporter();
    return !importer || importer->allServicesReady();
}

// Returns true while resources are still lacking. A failure comes first: as long as one stands,
// only the failure importer decides, and set-up and processing are not looked at.
bool MatCarrier::checkImportedResources() const {
    ImporterCollection* importers = node_->importers();
    if (!importers)
        return false;
    const std::uint8_t switches = node_->importerSwitches();
    if (hasFlag(anyFailed))
        return (switches & Node::failureImporterActive) &&
               importers->failureImporter()->needsResources();
    ImpPlace* processing = importers->processingImporter();
    // A request without a valid choice counts as lacking even if its services are reported ready.
    // If nothing is lacking here, the set-up importer is still asked below.
    if ((switches & Node::importerActive) && processing->request() && processing->hasServices()) {
        const ServiceRequestList& request = *processing->request();
        if (!request.hasValidChoice() ||
            (!processing->allServicesReady() && processing->needsResources()))
            return true;
    }
    if (switches & Node::setupImporterActive) {
        if (processing->hasCommonResources())
            return false;
        ResImporter* setUp = importers->setUpImporter();
        return setUp->request() && setUp->needsResources();
    }
    return false;
}

void MatCarrier::requestForUnit(EventCtl* controller, MatToken& unit) {
    unit.setWaiting(true);
    beginResourceWait(controller);
    // The unit stays waiting only if the request was not served at once and the importer still
    // needs resources. Otherwise, also without an importer, the processing time starts now.
    if (ImpPlace* importer = activeProcessingImporter())
        if (importer->requestServices(controller, &unit, nullptr, ImpPlace::processingMode,
                                      false) &&
            importer->needsResources())
            return;
    if (controller)
        startTime(*controller, false, nullptr);
}

void MatCarrier::unitEntered(EventCtl* controller, MatToken* unit, bool) {
    if (!unit || !importersReady()) {
        partsChanged(controller);
        return;
    }
    setIcon(workingIcon);
    endResourceWait(controller);
    const bool remembered = unit->hasFlag(MatToken::rememberedEv);
    // A unit whose event is still pending, and which neither waits at a running station nor holds
    // a remembered event, is left alone, so that it is not started a second time.
    if (!((unit->hasFlag(MatToken::waiting) && !isHalted()) || remembered || !unit->pendingEvent()))
        return;
    // The unit goes on: with the move step it held, or with its processing.
    if (remembered && controller)
        unit->reinsertRememberedEvent(*controller);
    else
        node_->startProcessing(controller, *unit);
    // The importer may hold a request for another unit; usage is counted only for this one's.
    if (ImpPlace* importer = activeProcessingImporter();
        importer && importer->request() && importer->request()->unit() == unit)
        importer->request()->accumulateUsage(ImpPlace::processingMode);
    if (!controller)
        return;
    updateState(controller->absoluteTime());
    if (remembered)
        resumeFailureEvents(*controller);
    else
        advanceOperatingTimeFailures(*controller, *unit);
}

void MatCarrier::interruptProcessing(EventCtl* controller, double factor, MatToken& unit) {
    if (controller) {
        unit.pauseRemainingTime(*controller, factor);
        if (statistics_)
            statistics_->end(StationStatistics::work, controller->absoluteTime());
        freezeOperatingTimeFailures(*controller);
    }
    unit.setWaiting(true);
    beginResourceWait(controller);
    updateIcon();
}

void MatCarrier::partsChanged(EventCtl*) {}

// With force and no unit, the work statistics and operating-time failures are still stopped, but
// nothing is accepted. Without force, a unit with a pending event is accepted only if it also
// holds a remembered one.
void MatCarrier::restartUnit(EventCtl* controller, double, MatToken* unit, bool force) {
    if (!unit && !force)
        return;
    if (controller) {
        if (statistics_)
            statistics_->end(StationStatistics::work, controller->absoluteTime());
        freezeOperatingTimeFailures(*controller);
    }
    if (unit && (unit->hasFlag(MatToken::rememberedEv) || !unit->pendingEvent() || force))
        acceptUnit(controller, *unit, force);
}

bool MatCarrier::readyToRelease() const {
    if (isOutOfService())
        return false;
    ProdElement* element = getElement();
    MatToken* first = element ? element->exitUnitAt(0) : nullptr;
    // A finished time of -1 marks a unit that is not done yet. An empty exit place is not ready
    // either.
    return first && first->finishedTime() != -1;
}
