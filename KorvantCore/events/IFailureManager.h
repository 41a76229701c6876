// The side of an object that can fail which its failure list talks to: the object itself, its
// controller and seed, its place in the inheritance tree, and its own reactions when it becomes
// failed and recovers.
#pragma once

#include <cstdint>
#include <vector>

class EventCtl;
class Failure;
class FailureManager;
class LockoutZoneList;
class NwObj;

class IFailureManager {
public:
    virtual ~IFailureManager() = default;

    // The object: receiver and sender of its failure events, context of its draws.
    virtual NwObj& getObject() = 0;
    virtual FailureManager& getFailureManager() = 0;
    // The manager of the object's origin, or null.
    virtual FailureManager* originFailureManager() = 0;
    // Appends the managers of the objects derived directly from this one.
    virtual void collectDerivedManagers(std::vector<FailureManager*>& managers) = 0;
    // The controller is null for an object outside any run.
    virtual void onFailureBegin(EventCtl* controller) = 0;
    // The lockout zones of the object: told when a failure begins and when it ends.
    virtual LockoutZoneList* lockoutZoneList() { return nullptr; }
    virtual void onFailureEnd(EventCtl* controller, Failure* profile, bool byOwnEvent) = 0;
    // A profile was added to the list or taken from it (not as the list is made with the
    // object, nor as it goes with it).
    virtual void failureCountChanged() {}
    // The repair of the failures waits for resources: a failure's duration starts only when
    // they are there.
    virtual bool repairWaitsForResources() const { return false; }
    // Paused by a shift calendar or a pause.
    virtual bool isPaused() const = 0;
    // Stopped in a way that holds the failures' clocks as a pause does, until it is resumed.
    virtual bool isStopped() const { return false; }
    // Working: operating time counts (mode 2).
    virtual bool isWorking() const { return true; }
    // A station counts the working time its units have ahead as soon as their processing
    // starts: a failure by operating time falls due when that count reaches its interval.
    // Other objects count their working time as it passes.
    virtual bool countsWorkAhead() const { return false; }
    // A station on an accumulating conveyor, a portioner or a de-portioner counts the time its
    // belt moves or its can fills or pours: a failure by operating time falls due after that
    // much of it and waits as a delay while the belt stands or the fluid stops.
    virtual bool countsBeltTime() const { return false; }
    // The time from now (absolute) until the work counted reaches the interval, for an object
    // that counts ahead; -1 when it does not reach it.
    virtual double workAheadForecast(double, double, double) const { return -1; }
    // The controller of the object's frame; null outside any.
    virtual EventCtl* eventController() = 0;
    // The object's seed number (ObjectSeed) and its second number.
    virtual std::uint32_t seedNumber() const = 0;
};
