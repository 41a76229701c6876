/*
 * Finds which of a node's own connectors leads to a given node or carrier, looking at the far end
 * first and then asking that end the same question. The four public searches differ only in list,
 * direction and the two predicates handed to find. The marks that stop a ring sit on the
 * connectors themselves, so they are shared by all lookups taking part in one walk.
 */
#include "KorvantCore/blocks/PassThroughLookup.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/Node.h"

namespace {

// Whether the node's carrier is the given carrier or holds the given element.
bool carrierHolds(const BaseNode& node, const TolvaneObject* carrierOrElement) {
    if (!node.isKindOf(Node::Class()))
        return false;
    const TolvaneObject* carrier = static_cast<const Node&>(node).getCarrier();
    if (!carrier || !carrierOrElement)
        return false;
    if (carrierOrElement == carrier)
        return true;
    // An element matches through the carrier it belongs to; the class test must come first because
    // it justifies the cast.
    return carrierOrElement->getClass()->isKindOf_(ProdElement::Class()) &&
           static_cast<const ProdElement*>(carrierOrElement)->carrier() == carrier;
}

bool hasCarrier(const BaseNode& node) {
    return node.isKindOf(Node::Class()) && static_cast<const Node&>(node).getCarrier();
}

} // namespace

template <class Matches, class Inner>
NwArc* PassThroughLookup::find(const ArcList& list, bool sources, Matches matches,
                               Inner inner) const {
    const std::int32_t count = list.count();
    for (std::int32_t k = 0; k < count; ++k) {
        // With three connectors, fromLast visits 2, 1, 0.
        NwArc* arc = list.at(order_ == Order::fromLast ? count - 1 - k : k);
        BaseNode* end = sources ? arc->predNode() : arc->succNode();
        if (!end)
            continue;
        // Tested before the visiting mark, so a direct hit counts even on a connector the walk is
        // already passing through.
        if (matches(*end))
            return arc;
        if (arc->visiting())
            continue;
        // Holds the mark for the nested search only; it is lifted on a hit as well as before the
        // next connector.
        WalkMark mark(*arc);
        // The result is this list's connector, not the deeper one that the nested search found.
        if (inner(*end))
            return arc;
    }
    return nullptr;
}

NwArc* PassThroughLookup::predecessorArcFrom(BaseNode* node) const {
    return find(
        predecessors_, true, [node](BaseNode& end) { return &end == node; },
        [node](BaseNode& end) { return end.findPredecessorArcFrom(node) != nullptr; });
}

NwArc* PassThroughLookup::successorArcTo(BaseNode* node) const {
    return find(
        successors_, false, [node](BaseNode& end) { return &end == node; },
        [node](BaseNode& end) { return end.findSuccessorArcTo(node) != nullptr; });
}

NwArc* PassThroughLookup::predecessorArcOfCarrier(TolvaneObject* carrierOrElement) const {
    return find(
        predecessors_, true,
        [carrierOrElement](BaseNode& end) { return carrierHolds(end, carrierOrElement); },
        [carrierOrElement](BaseNode& end) {
            // A node with a carrier ends the search on this branch: it either matched already or
            // belongs to another carrier, and nothing behind it is asked.
            return !hasCarrier(end) && end.findPredecessorArcOfCarrier(carrierOrElement);
        });
}

NwArc* PassThroughLookup::successorArcOfCarrier(TolvaneObject* carrierOrElement) const {
    return find(
        successors_, false,
        [carrierOrElement](BaseNode& end) { return carrierHolds(end, carrierOrElement); },
        [carrierOrElement](BaseNode& end) {
            return !hasCarrier(end) && end.findSuccessorArcOfCarrier(carrierOrElement);
        });
}
