// A class dragged from the class library onto a connector goes into the connection: the new
// object stands at the drop point, the connector ends at it, and a second connector leads on
// from it to the old target, the corners parted where the point lies on the line. A cycle on
// the target side takes the changed section when the drop is done.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/graphics/NwGraphicBase.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"

#include <optional>
#include <vector>

namespace {

// "Adds the object"
constexpr std::uint32_t addsObjectHint = 8242;

// A class of the class library: a folder holds it before any frame does.
bool inClassLibrary(const NwObj& object) {
    for (const NwObj* above = object.location(); above; above = above->location()) {
        if (above->isKindOf(NwObjFolder::Class()))
            return true;
        if (above->isKindOf(Network::Class()))
            return false;
    }
    return false;
}

// The node whose class decides what may join the end: the end itself, or behind an interface
// the node before (the source side) or after it, the frame when the interface has none.
NwObj* realEnd(BaseNode* logical, BaseNode* drawn, bool sourceSide) {
    if (logical == drawn)
        return drawn;
    const ArcList& list = sourceSide ? logical->predecessors() : logical->successors();
    if (list.empty())
        return drawn;
    NwArc* first = list.at(0);
    return sourceSide ? first->predNode() : first->succNode();
}

// Where the corners part when the line is split at the point: 0 on its first segment, the
// corner count on its last, else the number of the last inner segment the point lies on
// (counted from 1); none when it lies on no segment.
std::optional<std::size_t> splitIndexAt(const NwArc& arc, NwObj::Pair point) {
    const NwArc::CornerPoints* corners = arc.cornerPoints();
    std::vector<NwObj::Pair> line{arc.startPoint()};
    if (corners)
        line.insert(line.end(), corners->begin(), corners->end());
    line.push_back(arc.endPoint());
    const auto near = [&](std::size_t segment) {
        const NwObj::Pair& from = line[segment];
        const NwObj::Pair& to = line[segment + 1];
        return NwGraphicBase::nearSegment(point.first, point.second, from.first, from.second,
                                          to.first, to.second, arc.width());
    };
    const std::size_t last = line.size() - 2;
    if (near(0))
        return 0;
    if (near(last))
        return last;
    for (std::size_t inner = last; inner-- > 1;)
        if (near(inner))
            return inner;
    return std::nullopt;
}

Interface* interfaceNamed(Network& frame, const Interface* like) {
    NwObj* found = like ? frame.findChild(like->getName()) : nullptr;
    return found && found->getClass() == Interface::Class() ? static_cast<Interface*>(found)
                                                            : nullptr;
}

// The cycle of the connector's drawn target is refreshed once the connection changed; it lets
// its stations go at once when the connector runs inside it.
void registerTargetCycle(const NwArc& connector) {
    BaseNode* target = connector.drawSuccNode();
    NwCycle* cycle = target ? target->getCycle() : nullptr;
    if (!cycle)
        return;
    NwArc::registerCycle(*cycle);
    if (BaseNode* source = connector.drawPredNode(); source && source->getCycle() == cycle)
        cycle->releaseStations();
}

// The cycles whose sections the new object may change: the target's, the targets' of the
// connectors derived from this one, and those of the objects derived from the target.
void registerTargetCycles(const NwArc& connector) {
    registerTargetCycle(connector);
    for (std::int32_t i = 0; i < connector.derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<NwArc*>(connector.derivativeAt(i)))
            registerTargetCycle(*derived);
    const BaseNode* target = connector.drawSuccNode();
    for (std::int32_t i = 0; target && i < target->derivativeCount(); ++i)
        if (auto* derived = dynamic_cast<BaseNode*>(target->derivativeAt(i)))
            NwArc::registerNodeCycle(*derived);
}

// Every registered cycle still there checks its section again and binds its stations as its
// Active says; then the cycles whose Active now differs from their origin's own it.
void refreshPendingCycles() {
    for (ObjLink* link : NwArc::pendingCycles())
        if (auto* cycle = dynamic_cast<NwCycle*>(link->getOLObject())) {
            cycle->revalidate();
            cycle->setActiveLocal(cycle->isActive());
        }
    NwCycle::syncMemberStates();
}

} // namespace

bool NwArc::onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint) {
    if (NwIcon::onDrop(drop, point, mode, hint))
        return true;
    if (drop.objects().size() != 1) {
        if (hint)
            hint->clear();
        return false;
    }
    NwObj* dropped = drop.objects().front();
    if (!dropped) {
        if (hint) {
            hint->clear();
            return true;
        }
        UiApplication::beep(UiSound::warning);
        return false;
    }
    auto* frame = dynamic_cast<Network*>(location());
    if (!frame || !inClassLibrary(*dropped) || dropped->getClass() == Interface::Class() ||
        !predNode_ || !succNode_ || !drawPredNode_ || !drawSuccNode_)
        return false;
    NwObj* before = realEnd(predNode_, drawPredNode_, true);
    NwObj* after = realEnd(succNode_, drawSuccNode_, false);
    // A frame class joins the connection at an entrance and an exit of its own.
    Interface* entranceLike = nullptr;
    Interface* exitLike = nullptr;
    if (auto* frameClass = dynamic_cast<Network*>(dropped)) {
        entranceLike = chooseFrameInterface(*frameClass, this, false,
                                            before ? before->getClass() : nullptr, false);
        exitLike = chooseFrameInterface(*frameClass, this, true,
                                        after ? after->getClass() : nullptr, false);
        if (!entranceLike || !exitLike)
            return false;
    } else if (!canConnect(before, dropped) || !canConnect(dropped, after)) {
        return false;
    }
    if (hint) {
        *hint = loadResourceStringUtf8(addsObjectHint);
        return true;
    }

    CDragDropData single;
    single.setObjects({dropped});
    NwObj* made = frame->dropObjects(single, point.first, point.second, DropEffect::copy);
    auto* node = dynamic_cast<BaseNode*>(made);
    if (!node)
        return true;
    const CornerPoints corners = corners_ ? *corners_ : CornerPoints{};
    const std::size_t split = splitIndexAt(*this, point).value_or(corners.size());
    registerTargetCycles(*this);
    joinDroppedNode(*frame, *node, corners, split, entranceLike, exitLike);
    refreshPendingCycles();
    return true;
}

void NwArc::joinDroppedNode(Network& frame, BaseNode& node, const CornerPoints& corners,
                            std::size_t split, Interface* entranceLike, Interface* exitLike) {
    auto* nodeFrame = dynamic_cast<Network*>(&node);
    Interface* oldTargetInterface =
        succNode_ != drawSuccNode_ && succNode_->getClass() == Interface::Class()
            ? static_cast<Interface*>(succNode_)
            : nullptr;
    NwArc* onward = createConnector(&node, drawSuccNode_,
                                    nodeFrame ? interfaceNamed(*nodeFrame, exitLike) : nullptr,
                                    oldTargetInterface, 0, this, modeDuplicate, nullptr, true);
    // Without the way on, the old target keeps this connector rather than losing its feed.
    if (!onward)
        return;
    onward->redefineInheritance();
    if (!frame.insertChild(onward, false)) {
        onward->destroyNow();
        return;
    }
    onward->moveToEntryIndex(succNode_->indexOfPredecessorArc(this) - 1);
    setCornerPoints(CornerPoints(corners.begin(), corners.begin() + std::ptrdiff_t(split)));
    onward->setCornerPoints(CornerPoints(corners.begin() + std::ptrdiff_t(split), corners.end()));
    onward->update3D();
    BaseNode* entrance = nodeFrame ? interfaceNamed(*nodeFrame, entranceLike) : &node;
    reconnectSuccInDerived(&node, entrance, false, false, -1);
    if (reconnectSucc(&node, entrance, false, false, -1))
        UiApplication::beep();
    frame.invalidateWindow();
}
