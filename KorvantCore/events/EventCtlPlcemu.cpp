// The event controller's side of the PLC emulator couplings: their registration and the step
// at each of their synchronisation points.
#include "KorvantCore/comm/PlcemuCouplings.h"
#include "KorvantCore/events/EventCtl.h"

void EventCtl::registerPlcemuCoupling(const OLObject& object, EventCtl* controller, bool lockStep) {
    registerCoupledObject(object, controller);
    if (!controller)
        return;
    if (lockStep)
        controller->setRealtime(false);
    controller->effectiveEnd_ =
        std::min(controller->effectiveEnd_, controller->absoluteTime() + plcemuFirstStop);
}

void EventCtl::synchronizePlcemu() {
    const std::optional<double> next =
        PlcemuCouplings::synchronize(now_, timeBase_, effectiveEnd_, active() == this);
    // Without couplings the run goes on to its end.
    if (!next) {
        effectiveEnd_ = endProcessed_ ? noEnd : end_;
        return;
    }
    effectiveEnd_ = *next > end_ && !endProcessed_ ? end_ : *next;
}
