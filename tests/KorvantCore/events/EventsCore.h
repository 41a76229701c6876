// Test support for the event controller: the core started once per test process with this
// program's own model class, and that class, which schedules its first events at a reset and
// records what the controller does with it.
#pragma once

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Every test of this program that needs the core started calls this.
void startEventsCore();

// The simulation pump as a batch host runs it: queued commands first, then event steps while a
// controller is active, until nothing is left to do.
void pumpSimulation();

// A method object with a name, for the controls.
class NamedMethod : public Method {
public:
    static XQHRuntimeClass myXQHRuntimeClass;

    explicit NamedMethod(const char* name) : Method(nullptr, modeDerive), name_(name) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }

private:
    std::string name_;
};

class Recorder : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;

    explicit Recorder(const char* name) : NwObj(nullptr, modeDerive), name_(name) {}
    // Derived from another recorder, a class or not.
    Recorder(const char* name, NwObj& origin) : NwObj(&origin, modeDerive), name_(name) {}

    const XQHRuntimeClass* getClass() const override { return &myXQHRuntimeClass; }
    NwObj* cloneObject(int) override { return new Recorder(name_.c_str()); }
    const char* getName() const override { return name_.c_str(); }
    bool hasOwnName() const override { return true; }

    // Delays of the events scheduled at each reset.
    std::vector<double> firstEvents;
    // Called for each handled event.
    std::function<void(EventRecord&, EventCtl&)> whenHandled;

    // Absolute times of the handled events, of the starts and of the statistics resets.
    std::vector<double> handled;
    std::vector<double> initialized;
    std::vector<double> statisticsReset;
    // Types of the events dropped unhandled.
    std::vector<std::int32_t> removed;

    // An event of type 6 after the delay; null when the controller refused it.
    EventRecord* schedule(EventCtl& controller, double delay);

    void simReset(EventCtl& controller) override;
    void simInit(EventCtl& controller) override;
    void resetStatistics(EventCtl& controller) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    void onEventRemoved(EventRecord& record) override;

private:
    std::string name_;
};
