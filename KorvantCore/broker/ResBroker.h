// A broker mediates resources between the stations that need them (through their importers) and
// the exporters that offer them. It keeps the waiting requests and the satisfied ones, each list
// in descending order of the importers' priorities, first come first served among equals.
// A request waits in the open list until exporters grant it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <vector>

class EventCtl;
class MatToken;
class NwObj;
class ResImporter;
class ServiceRequestList;

class KORVANT_CORE_API ResBroker {
public:
    explicit ResBroker(NwObj& node) : node_(&node) {}
    // Each importer that still has a request loses it and its link to this broker.
    ~ResBroker();
    ResBroker(const ResBroker&) = delete;
    ResBroker& operator=(const ResBroker&) = delete;

    NwObj& node() const { return *node_; }

    // The importer asks for its services: a new request is made and waits for exporters; an
    // existing one that has services still to obtain waits again in the open list.
    void requestImport(EventCtl* controller, MatToken* unit, const char* setupType,
                       ResImporter& importer);
    // The request gives back what it holds and is destroyed.
    void releaseRequest(ServiceRequestList& request);
    // The importer's request, waiting or satisfied, goes.
    void withdrawRequest(ResImporter& importer);
    // The importer's priority changed: its request takes its place anew.
    void reorderRequest(ServiceRequestList& request);

    const std::vector<ServiceRequestList*>& openRequests() const { return open_; }
    const std::vector<ServiceRequestList*>& satisfiedRequests() const { return satisfied_; }

private:
    // Takes the request out of whichever list holds it; false when none does.
    bool takeOut(const ServiceRequestList& request);
    // After the last request of higher or equal priority.
    static void insertByPriority(std::vector<ServiceRequestList*>& list,
                                 ServiceRequestList& request);

    NwObj* node_;
    std::vector<ServiceRequestList*> open_;
    std::vector<ServiceRequestList*> satisfied_;
};
