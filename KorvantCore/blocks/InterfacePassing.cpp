// How what reaches a frame interface passes on: the real predecessor and successor behind it,
// the objects waiting for the way through it, the unblock event that wakes the first of them,
// and the objects outside that its outer connectors reach.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/ResMessage.h"

#include <string>

namespace {

constexpr std::uint32_t externalObjectsMessage = 8598;

// Appends a line for each real object at the far ends of the connectors, entering interfaces
// there in the same direction; a connector already on the walk ends it.
void appendFarEnds(const ArcList& connectors, bool sources, const NwObj* holder,
                   std::string& lines) {
    for (NwArc* arc : connectors) {
        BaseNode* far = sources ? arc->predNode() : arc->succNode();
        if (!far || arc->visiting())
            continue;
        if (far->getClass() == Interface::Class()) {
            arc->setVisiting(true);
            appendFarEnds(sources ? far->predecessors() : far->successors(), sources, holder,
                          lines);
            arc->setVisiting(false);
            continue;
        }
        lines += "\n - ";
        std::optional<std::string> path = far->relativePath(holder);
        lines += path ? *path : far->getPath().value_or(far->getName());
    }
}

} // namespace

BaseNode* Interface::getPredecessor(std::int32_t index) {
    return Node::getPredecessor(index == 0 ? 1 : index);
}

BaseNode* Interface::getSuccessor(std::int32_t index, NwObj* unit) {
    const ArcList& exits = successors();
    if (index == 0 && exits.count() == 1)
        return exits.at(0)->getRealSuccessor(unit);
    // With an explicit number the unit is not handed on.
    if (index >= 1)
        return Node::getSuccessor(index, nullptr);
    NwArc* chosen = chooseExitConnector(unit);
    return chosen ? chosen->succNode() : nullptr;
}

TolvaneObject* Interface::blockedNode() const {
    return blockedNode_ ? static_cast<TolvaneObject*>(blockedNode_->getOLObject()) : nullptr;
}

void Interface::releaseBlockedNode() {
    if (blockedNode_)
        blockedNode_->forgetIt();
    blockedNode_ = nullptr;
}

TolvaneObject* Interface::addBlocked(TolvaneObject* waiting) {
    blkListFwd_.append(waiting);
    if (!blockedNode())
        blockedNode_ = waiting->getObjLink();
    return this;
}

void Interface::releaseBlocked(TolvaneObject* waiting) {
    blkListFwd_.remove(waiting);
    if (waiting && waiting == blockedNode()) {
        releaseBlockedNode();
        notePassage();
    }
}

void Interface::notePassage() {
    if (nextUnblock_ || blkListFwd_.empty())
        return;
    EventCtl* controller = getEventCtl();
    if (!controller)
        return;
    const double now = controller->now();
    auto* record = (new EventRecord)->init(now, unblockEventType, *this, this);
    record->inserted = now;
    nextUnblock_ = controller->insertEventAtHead(record) ? record : nullptr;
}

void Interface::onEvent(EventRecord& record, EventCtl& controller) {
    if (record.type != unblockEventType) {
        Node::onEvent(record, controller);
        return;
    }
    if (&record == nextUnblock_)
        nextUnblock_ = nullptr;
    if (blockedNode() || blkListFwd_.empty())
        return;
    TolvaneObject* first = blkListFwd_.at(0);
    if (first->isKindOf(MatToken::Class()))
        static_cast<MatToken*>(first)->startMove(&controller, nullptr, true);
}

void Interface::onEventRemoved(EventRecord& record) {
    if (&record == nextUnblock_)
        nextUnblock_ = nullptr;
    Node::onEventRemoved(record);
}

bool Interface::admits(const NwObj* unit) const {
    TolvaneObject* waiting = blockedNode();
    return !waiting || !unit || waiting == unit;
}

std::optional<std::string> Interface::externalConnectionsText() {
    NwObj* frame = location();
    NwObj* holder = frame ? frame->location() : nullptr;
    if (!holder || outerConnectionCount() == 0)
        return std::nullopt;
    std::string lines;
    appendFarEnds(kind_ == entrance ? predecessors() : successors(), kind_ == entrance, holder,
                  lines);
    return ResMessage::loadUtf8With1(externalObjectsMessage, MsgArg::fromString(lines.c_str()))
        .formatUtf8();
}
