// The connector search of nodes that hold no units themselves (frame interfaces, flow
// controls): a question for a predecessor or successor passes through them to the real
// station behind, and a connector already on the walk ends it, so rings of such nodes end.
#pragma once

#include "KorvantCore/frames/NwArc.h"

class BaseNode;
class TolvaneObject;
class ArcList;

// Marks the connector while a walk passes through it; a walk that meets a marked connector
// has come round a ring.
class WalkMark {
public:
    explicit WalkMark(NwArc& arc) : arc_(arc) { arc_.setVisiting(true); }
    WalkMark(const WalkMark&) = delete;
    WalkMark& operator=(const WalkMark&) = delete;
    ~WalkMark() { arc_.setVisiting(false); }

private:
    NwArc& arc_;
};

class PassThroughLookup {
public:
    // Which end of the connector list a search starts from.
    enum class Order { fromFirst, fromLast };

    PassThroughLookup(const ArcList& predecessors, const ArcList& successors, Order order)
        : predecessors_(predecessors), successors_(successors), order_(order) {}

    // The connector whose far end is the node or leads to it through such nodes.
    NwArc* predecessorArcFrom(BaseNode* node) const;
    NwArc* successorArcTo(BaseNode* node) const;
    // The connector whose far end's carrier is the carrier or holds the element, or leads to
    // one through a node without carrier.
    NwArc* predecessorArcOfCarrier(TolvaneObject* carrierOrElement) const;
    NwArc* successorArcOfCarrier(TolvaneObject* carrierOrElement) const;

private:
    template <class Matches, class Inner>
    NwArc* find(const ArcList& list, bool sources, Matches matches, Inner inner) const;

    const ArcList& predecessors_;
    const ArcList& successors_;
    Order order_;
};
