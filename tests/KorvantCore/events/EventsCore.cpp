/*
 * Starts the core and drives the simulation loop for the event tests, and implements a model
 * object that logs what the controller does to it. A reset makes the Recorder schedule its first
 * events, the pump steps the controller through them, and a handled event adds its time before the
 * test's own callback runs.
 */
#include "tests/KorvantCore/events/EventsCore.h"

#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "tests/KorvantCore/events/FailingNode.h"

#include <gtest/gtest.h>

XQHRuntimeClass Recorder::myXQHRuntimeClass = {&NwObj::myXQHRuntimeClass, 0, 0, "Recorder",
                                               sizeof(Recorder)};
XQHRuntimeClass NamedMethod::myXQHRuntimeClass = {&Method::myXQHRuntimeClass, 0, 0, "NamedMethod",
                                                  sizeof(NamedMethod)};

namespace {

// Numbered with the core's classes, so that class tests know it.
const ClassRegistration testRegistrations[] = {
    {.record = &Recorder::myXQHRuntimeClass},
    {.record = &NamedMethod::myXQHRuntimeClass},
    {.record = &FailingNode::myXQHRuntimeClass},
};

} // namespace

void startEventsCore() {
    // Further calls do nothing once the core is started.
    if (!CoreRegistration::started())
        CoreRegistration::start(testRegistrations);
}

void pumpSimulation() {
    // The bound turns an endless run into a failed test instead of a hang. The queue is asked
    // again after an event step, so a command queued by an event runs before the next event.
    for (int units = 0; units < 1000000; ++units) {
        if (executeNextCommand())
            continue;
        if (!EventCtl::active())
            return;
        eventStep();
    }
    ADD_FAILURE() << "the run does not come to an end";
}

EventRecord* Recorder::schedule(EventCtl& controller, double delay) {
    EventRecord* record = (new EventRecord)->init(delay, eventTimeEnds, *this, this);
    return controller.insertEvent(record) ? record : nullptr;
}

void Recorder::simReset(EventCtl& controller) {
    for (double delay : firstEvents)
        schedule(controller, delay);
}

void Recorder::simInit(EventCtl& controller) {
    initialized.push_back(controller.absoluteTime());
}

void Recorder::resetStatistics(EventCtl& controller) {
    statisticsReset.push_back(controller.absoluteTime());
}

void Recorder::onEvent(EventRecord& record, EventCtl& controller) {
    handled.push_back(controller.absoluteTime());
    if (whenHandled)
        whenHandled(record, controller);
}

void Recorder::onEventRemoved(EventRecord& record) {
    removed.push_back(record.type);
}
