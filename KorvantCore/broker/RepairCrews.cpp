/*
 * Keeps track of whether a repair is waiting for crews. A request holds the repairs and asks the
 * node's failure importer, begin starts the durations once the crews are ready, and release ends
 * the wait. One flag records the wait, the other that a request is still being made.
 */
#include "KorvantCore/broker/RepairCrews.h"

#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ServiceRequestList.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/objects/Node.h"

namespace {

ResImporter* anyFailureImporter(const Node& node) {
    return node.importers() ? node.importers()->failureImporter() : nullptr;
}

} // namespace

bool RepairCrews::request(Node& node, EventCtl* controller, FailureManager& failures, bool resume) {
    if (controller)
        failures.holdRepairs(*controller);
    ResImporter* importer = resume ? anyFailureImporter(node) : node.activeFailureImporter();
    if (!importer)
        return false;
    // A grant made at once begins the repair before the request returns; a request that holds
    // nothing, such as one whose crew was taken, waits as well.
    waiting_ = true;
    asking_ = true;
    const bool asked =
        importer->requestServices(controller, nullptr, nullptr, ImpDisrupt::repairMode, resume);
    asking_ = false;
    // If begin ran inside the request it has cleared waiting_, so the answer is false even when
    // asked is true.
    return (asked || (importer->request() && !importer->holdsExporters())) && waiting_;
}

bool RepairCrews::failureBegins(const Node& node, EventCtl* controller, FailureManager& failures) {
    if (controller && node.activeFailureImporter())
        return true;
    failures.repairBegins(); // nothing to wait for
    return false;
}

bool RepairCrews::begin(Node& node, EventCtl* controller, FailureManager& failures, bool failed) {
    ResImporter* importer = anyFailureImporter(node);
    // Leaving before waiting_ is cleared keeps the wait alive until the last service is ready.
    if (importer && !importer->allServicesReady())
        return false;
    // Must be read before the flag is cleared: waiting while asking gives false, waiting
    // afterwards gives true.
    const bool awaited = waiting_ && !asking_;
    waiting_ = false;
    if (!controller || !failed)
        return awaited;
    failures.startRepairs(*controller);
    failures.repairBegins();
    if (importer && importer->request())
        importer->request()->accumulateUsage(ImpDisrupt::repairMode);
    return awaited;
}

void RepairCrews::release(Node& node, EventCtl* controller) {
    // The wait ends even when there is no importer or request to finish.
    waiting_ = false;
    if (ResImporter* importer = anyFailureImporter(node); importer && importer->request())
        importer->finishJob(controller, nullptr);
}
