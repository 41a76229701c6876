/*
 * Plugs the worker places into the runtime class tree and the carrier registry; the grid behaviour
 * comes from ArrayCarrier, built with the `workerPoints` kind.
 */
#include "KorvantCore/carriers/WorkerPointArrayCarrier.h"

#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/units/MatToken.h"

namespace {

TolvaneObject* createWorkerPointCarrier(NwObj* owner) {
    // The class check is what makes the static_cast below valid; a null owner or one that is no
    // Node gets no carrier.
    if (!owner || !owner->isKindOf(Node::Class()))
        return nullptr;
    return new WorkerPointArrayCarrier(static_cast<Node&>(*owner), nullptr, NwObj::modeCopy);
}

} // namespace

XQHRuntimeClass WorkerPointArrayCarrier::myXQHRuntimeClass = {&ArrayCarrier::myXQHRuntimeClass, 0,
                                                              0, "WorkerPointArrayCarrier",
                                                              sizeof(WorkerPointArrayCarrier)};
// The keyword given here is also what `blockKeyword()` returns, so the two cannot differ.
const CarrierFactory::Registration WorkerPointArrayCarrier::factory = {"workerpoint_carr",
                                                                       createWorkerPointCarrier};

WorkerPointArrayCarrier::WorkerPointArrayCarrier(Node& node,
                                                 const WorkerPointArrayCarrier* templateCarrier,
                                                 int mode)
    : ArrayCarrier(node, templateCarrier, mode, PlaceBlock::Kind::workerPoints) {}

const XQHRuntimeClass* WorkerPointArrayCarrier::getClass() const {
    return &myXQHRuntimeClass;
}

std::unique_ptr<Carrier> WorkerPointArrayCarrier::cloneCarrier(Node& node, int mode) const {
    // This carrier is the template of the new one, and the mode reaches ArrayCarrier unchanged.
    return std::make_unique<WorkerPointArrayCarrier>(node, this, mode);
}

void WorkerPointArrayCarrier::deleteMovables() {
    forEachUnit([](MatToken& worker) {
        worker.deleteMovables();
        // True lets the walk go on to the next worker.
        return true;
    });
}
