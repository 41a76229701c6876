// The repair of a failed object by the crews its failure importer asks for: the failures'
// durations run once every granted crew is ready, and the crews go back when the failure ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventCtl;
class FailureManager;
class Node;

class KORVANT_CORE_API RepairCrews {
public:
    // The node's active failure importer (any with `resume`) asks for the crews, the ends
    // already due keeping the time they have left: true when the repair waits for them, false
    // when it may begin now.
    bool request(Node& node, EventCtl* controller, FailureManager& failures, bool resume);
    // A failure of the node began: true when its active failure importer is to ask for the
    // crews; without one, or outside a run, the repair begins with the failure.
    bool failureBegins(const Node& node, EventCtl* controller, FailureManager& failures);
    // The crews are there: the durations of a failed object's failures run. Nothing while a
    // granted crew is not ready yet. True when the repair had waited for them, so that the
    // object's wait ends; crews granted while the request is being made were not waited for.
    bool begin(Node& node, EventCtl* controller, FailureManager& failures, bool failed);
    // The failure is over: the crews go back.
    void release(Node& node, EventCtl* controller);

    bool waiting() const { return waiting_; }
    // A reset forgets the wait; a model read restores it.
    void setWaiting(bool waiting) { waiting_ = waiting; }

private:
    bool waiting_ = false;
    bool asking_ = false;
};
