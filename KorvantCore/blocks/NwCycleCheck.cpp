// Whether a section of stations can run as a cycle, and how a refusal is told.
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierSelection.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ResMessage.h"

#include <algorithm>
#include <vector>

namespace {

// A place's supply: through interfaces with a single connector back to the first node with
// more than one predecessor connector, which refuses; anything else passes.
std::uint32_t supplyRefusal(const Node& station) {
    const BaseNode* at = &station;
    for (int steps = 0; at; ++steps) {
        const std::int32_t count = at->predecessors().count();
        if (count >= 2)
            return NwCycle::morePredecessorsMessage;
        BaseNode* source = count == 1 ? at->predecessors().at(0)->predNode() : nullptr;
        if (!source || !source->isKindOf(Interface::Class()) || source == &station)
            return 0;
        at = source;
    }
    return 0;
}

// The station after this one: the target of its single successor connector, followed through
// interfaces with a single predecessor connector; a connector drawn to the last station leads
// to it. Null with the refusal otherwise.
BaseNode* successorOf(const Node& station, const Node& last, std::uint32_t& refusal) {
    const BaseNode* at = &station;
    for (;;) {
        const std::int32_t count = at->successors().count();
        if (count != 1) {
            refusal = count > 1 ? NwCycle::moreSuccessorsMessage : NwCycle::noSuccessorMessage;
            return nullptr;
        }
        NwArc* arc = at->successors().at(0);
        BaseNode* target = arc->succNode();
        if (!target || !target->isKindOf(Interface::Class()))
            return target;
        if (arc->drawSuccNode() == &last)
            return const_cast<Node*>(&last);
        if (target->predecessors().count() > 1 || target == &station) {
            refusal = NwCycle::noSuccessorMessage;
            return nullptr;
        }
        at = target;
    }
}

} // namespace

bool NwCycle::checkSection(Node* first, Node* last, TransientObject* sink, bool keepSettings) {
    if (!first || !last)
        return false;
    if (!emptyCycleAllowed()) {
        // A cycle that waits for a unit in front needs a single-place station in front.
        Node* front = mainPredecessorOf(*first);
        if (first->predecessors().empty() || (front && !carrierOfStation(front))) {
            reportSectionError(invalidFrontMessage, *first, sink, keepSettings);
            return false;
        }
    }
    std::vector<const Node*> walked;
    for (Node* station = first;;) {
        walked.push_back(station);
        if (!station->isKindOf(Place::Class())) {
            reportSectionError(notAStationMessage, *station, sink, keepSettings);
            return false;
        }
        SingleCarrier* carrier = carrierOfStation(station);
        std::uint32_t refusal = 0;
        if (!carrier)
            refusal = notAStationMessage;
        else if (carrier->hasFlag(MatCarrier::emptySetUp) && !carrier->hasZeroSetUpTime() &&
                 !(station == first && emptyCycleAllowed()))
            refusal = setUpWhenEmptyMessage;
        else if (carrier->exitStrategy() &&
                 carrier->exitStrategy()->kind() == MatCarrierSelection::requestWorker)
            refusal = carryAwayMessage;
        else if (carrier->cycle() && carrier->cycle() != this)
            refusal = otherCycleMessage;
        if (refusal) {
            reportSectionError(refusal, *station, sink, keepSettings);
            return false;
        }
        refusal = supplyRefusal(*station);
        if (station == last) {
            if (refusal)
                reportSectionError(refusal, *station, sink, keepSettings);
            return refusal == 0;
        }
        BaseNode* next = successorOf(*station, *last, refusal);
        // A walk that comes round again without meeting the last station never ends it.
        if (next && std::find(walked.begin(), walked.end(), next) != walked.end())
            refusal = noSuccessorMessage;
        if (refusal) {
            reportSectionError(refusal, *station, sink, keepSettings);
            return false;
        }
        if (!next->isKindOf(Node::Class())) {
            reportSectionError(notAStationMessage, *station, sink, keepSettings);
            return false;
        }
        station = static_cast<Node*>(next);
    }
}

void NwCycle::reportSectionError(std::uint32_t text, const Node& station, TransientObject* sink,
                                 bool keepSettings) {
    ResMessage message = ResMessage::loadUtf8With1(text, MsgArg::fromObjectName(&station));
    if (sink)
        sink->setErrorMessage(message);
    else if (Palete::modelState() == Palete::modelLoading)
        message.printUtf8(consoleMessage);
    else
        message.reportErrorUtf8();
    if (!keepSettings) {
        setBit(ownActive, true);
        if (isActive())
            setActive(false);
        return;
    }
    setBit(active, false);
    releaseStations();
    showActiveImage();
}
