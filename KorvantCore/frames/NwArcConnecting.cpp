// Connection rules and the making of connectors by program: which nodes may be joined, the
// frame interface a connector takes at a frame's icon, and a new connector checked by both of
// its nodes.
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/FrameWindows.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TruncatedInteger.h"

#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t noSuitableInterfaceMessage = 8254;
constexpr std::uint32_t interfaceFullMessage = 8931;
constexpr std::uint32_t cannotCreateMessage = 8278;
constexpr std::uint32_t invalidConnectorMessage = 8511;
constexpr std::uint32_t frameAsEndMessage = 8891;
constexpr std::uint32_t hierarchiesMessage = 8193;
constexpr std::uint32_t interfaceExceededMessage = 8575;
constexpr std::uint32_t sourceMustBeExitMessage = 8895;
constexpr std::uint32_t sourceMustBeEntryMessage = 8894;
constexpr std::uint32_t targetMustBeEntryMessage = 8200;
constexpr std::uint32_t targetMustBeExitMessage = 8201;

bool isFrame(const NwObj* object) {
    return object && object->isKindOf(Network::Class());
}

// The class has to match exactly: an object of a class derived from Interface gives null here,
// while isFrame accepts classes derived from Network.
Interface* asInterface(NwObj* object) {
    return object && object->getClass() == Interface::Class() ? static_cast<Interface*>(object)
                                                              : nullptr;
}

std::u16string digits(std::int32_t number) {
    return BaseDLL::toUnicodeString(std::to_string(number).c_str());
}

// A candidate's line in the interface choice: "* " when it is full, its label with the name in
// brackets (or the name alone), and its connections out of its capacity.
std::u16string interfaceChoiceLine(const Interface& interface) {
    std::u16string line = interface.hasRoom() ? u"  " : u"* ";
    const std::u16string name = BaseDLL::toUnicodeString(interface.getName());
    if (const char16_t* label = interface.label(); label && *label)
        line += label + (u" (" + name + u")");
    else
        line += name;
    // An interface named "In" with the label "Input", one connection and a capacity of 2 becomes "
    // Input (In) [1/2]". The two leading spaces take the place of "* ", so that full and free
    // lines stay aligned.
    const std::int32_t capacity = interface.maxConnections();
    return line + u" [" + digits(interface.outerConnectionCount()) + u"/" +
           (capacity == Interface::unlimited ? std::u16string(u"\u221e") : digits(capacity)) + u"]";
}

// The candidate the user picks among several; none when cancelled or without windows.
Interface* askForInterface(const std::vector<Interface*>& candidates) {
    FrameWindows* windows = FrameWindows::installed();
    if (!windows)
        return nullptr;
    std::vector<std::u16string> lines;
    lines.reserve(candidates.size());
    for (const Interface* candidate : candidates)
        lines.push_back(interfaceChoiceLine(*candidate));
    // The lines were built in the order of the candidates, so the answer is an index into that
    // vector. An index out of range counts as a cancelled choice.
    const std::optional<std::int32_t> line = windows->askInterface(lines);
    if (!line || *line < 0 || static_cast<std::size_t>(*line) >= candidates.size())
        return nullptr;
    return candidates[static_cast<std::size_t>(*line)];
}

bool inGroup(const NwObj* object, ConnectionRules::Group group) {
    return ConnectionRules::isIn(object->getClass(), group);
}

// The connector class an interface alone takes, from its attribute "allowedConnectorType";
// null when it takes any.
NwObj* allowedConnectorClass(Interface& interface) {
    // Null also comes back when the name is not in the string table, when the interface lacks the
    // attribute, or when its value is not an object. The caller treats these cases alike, as no
    // restriction.
    const ZYQ_TableStringEntry* name = ZYQ_TableStringEntry::find("allowedConnectorType");
    if (!name)
        return nullptr;
    std::int32_t index = interface.userAttributes().lastIndexOf(name);
    if (index < 0)
        return nullptr;
    TransientObject value;
    interface.userAttributes().at(index).getValue(value, &interface);
    return value.getObjectIfObject();
}

// The interfaces whose kind a connection decided, so that a refused connection leaves them
// undecided as they were.
class DecidedKinds {
public:
    // Before a decision: remembers the interface when it is still undecided.
    void note(Interface* interface) {
        // This has to run before makeExit or makeEntrance, since afterwards the kind is no longer
        // undecided and would not be recorded. An interface that already had a kind is left out,
        // so undo cannot reset it.
        if (interface && interface->kind() == Interface::undecided)
            undecided_.push_back(interface);
    }
    void undo() {
        for (Interface* interface : undecided_)
            interface->resetToUndecided();
        // The list is emptied so that a second undo does nothing.
        undecided_.clear();
    }

private:
    std::vector<Interface*> undecided_;
};

// The sink goes before the message box: when there is one, the error is stored in it whatever show
// says. Without a sink, show decides whether the user sees anything.
void report(TransientObject* sink, bool show, std::uint32_t number, const char* text = nullptr) {
    if (sink) {
        if (text)
            sink->setError(number, text);
        else
            sink->setErrorId(number);
    } else if (show) {
        showMessageText(text, number);
    }
}

} // namespace

bool NwArc::canStartConnector(const NwObj* node) {
    if (!node || !node->isKindOf(BaseNode::Class()) || inGroup(node, ConnectionRules::neverSource))
        return false;
    // An interface that is itself the source is being connected inside its frame, where it serves
    // as an entrance, so one already decided as exit cannot start a connector.
    if (node->getClass() == Interface::Class())
        return static_cast<const Interface*>(node)->kind() != Interface::exit;
    return true;
}

bool NwArc::canConnect(NwObj* source, NwObj* target) {
    if (!target || !target->isKindOf(BaseNode::Class()) ||
        inGroup(target, ConnectionRules::neverTarget))
        return false;
    if (!canStartConnector(source))
        return false;
    // A frame at either end is accepted without comparing classes, because the frame's own class
    // does not tell what lies behind its interface. createConnector passes the node behind the
    // interface instead of the frame when it finds one.
    if (isFrame(source) || isFrame(target))
        return true;
    const XQHRuntimeClass* from = source->getClass();
    // An interface only passes a connection on, so the class to compare is that of a node
    // connected to it. When the lookup finds no such node, there is nothing to compare and the
    // connection is allowed.
    if (Interface* interface = asInterface(source)) {
        BaseNode* behind =
            interface->successors().count() > 1 ? interface->getSuccessor(1, nullptr) : nullptr;
        if (!behind)
            behind = interface->getPredecessor(1);
        if (!behind)
            return true;
        from = behind->getClass();
    }
    const XQHRuntimeClass* to = target->getClass();
    if (Interface* interface = asInterface(target)) {
        // As a target, an interface is reached from inside its frame and has to serve as exit, so
        // a decided entrance is refused. This mirrors the test for exits in canStartConnector.
        if (interface->kind() == Interface::entrance)
            return false;
        BaseNode* behind = interface->getPredecessor(1);
        if (!behind)
            behind = interface->getSuccessor(1, nullptr);
        if (!behind)
            return true;
        to = behind->getClass();
    }
    return ConnectionRules::areClassesCompatible(from, to);
}

// Walks the children of the frame and keeps the interfaces that fit by kind, by the class of the
// node inside and by the allowed connector class. One reserved for this connector class wins at
// once if it has room; otherwise a sole candidate is taken or the user is asked. The interface
// returned already has its kind decided, and null means none was found, chosen or allowed.
Interface* NwArc::chooseFrameInterface(Network& frame, const NwObj* connectorClass, bool wantExit,
                                       const XQHRuntimeClass* otherClass, bool reportRefusal) {
    const Interface::Kind wanted = wantExit ? Interface::exit : Interface::entrance;
    std::vector<Interface*> candidates;
    Interface* lastFree = nullptr;
    Interface* chosen = nullptr;
    for (std::int32_t i = 0; i < frame.childCount() && !chosen; ++i) {
        Interface* interface = asInterface(frame.childAt(i));
        if (!interface ||
            (interface->kind() != wanted && interface->kind() != Interface::undecided))
            continue;
        if (otherClass) {
            // The node inside lies before an exit and after an entrance, so each case looks in the
            // opposite direction. An interface with nothing connected inside passes this test.
            BaseNode* inside = wantExit
                                   ? (interface->predecessors().empty()
                                          ? nullptr
                                          : interface->predecessors().at(0)->getRealPredecessor())
                                   : interface->getSuccessor(1, nullptr);
            // Compatibility is asked in the direction of flow, source class first: for an exit the
            // inside node is the source, for an entrance the outside one is.
            if (inside &&
                !(wantExit ? ConnectionRules::areClassesCompatible(inside->getClass(), otherClass)
                           : ConnectionRules::areClassesCompatible(otherClass, inside->getClass())))
                continue;
        }
        if (connectorClass) {
            // An interface reserved for another connector class is skipped. One reserved for this
            // class ends the search if it has room; if it is full it still joins the candidates,
            // so that the refusal can say full instead of unsuitable. Without a connectorClass the
            // attribute is not looked at.
            if (NwObj* allowed = allowedConnectorClass(*interface)) {
                if (allowed != connectorClass)
                    continue;
                if (interface->hasRoom())
                    chosen = interface;
            }
        }
        candidates.push_back(interface);
        if (interface->hasRoom())
            lastFree = interface;
    }
    if (!chosen) {
        if (candidates.empty()) {
            if (reportRefusal)
                showMessageText(nullptr, noSuitableInterfaceMessage);
            return nullptr;
        }
        // No free interface was seen, so every candidate is full. This differs from the empty list
        // above, where nothing fitted at all, and has its own message.
        if (!lastFree) {
            if (reportRefusal)
                showMessageText(nullptr, interfaceFullMessage);
            return nullptr;
        }
        // A sole candidate is known to have room, because lastFree is set. With several, the
        // choice also lists the full ones, marked with "* ". When refusals are not to be reported
        // no question is asked either, and several candidates give null.
        chosen = candidates.size() == 1 ? candidates.front()
                 : reportRefusal        ? askForInterface(candidates)
                                        : nullptr;
        if (!chosen)
            return nullptr;
    }
    // This turns an undecided interface into the kind wanted. The change is not recorded here, so
    // it stays even if the caller makes no connector afterwards.
    if (!(wantExit ? chosen->makeExit(false) : chosen->makeEntrance(false)))
        return nullptr;
    return chosen;
}

// The connector goes into the frame that holds the source. No sink is passed and reporting is off,
// so a failure shows only as null.
NwArc* NwArc::createInFrame(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                            Interface* targetInterface, std::uint32_t flags,
                            NwObj* connectorClass) {
    auto* frame = source ? dynamic_cast<Network*>(source->location()) : nullptr;
    if (!frame || !target)
        return nullptr;
    NwArc* arc = createConnector(source, target, sourceInterface, targetInterface, flags,
                                 connectorClass, modeDerive, nullptr, false);
    if (!arc)
        return nullptr;
    // The connector has to be in its frame before update3D, which finds the frame's counterpart
    // through location(). One that the frame refuses belongs to nobody and is destroyed here.
    if (!frame->insertChild(arc, false)) {
        arc->destroyNow();
        return nullptr;
    }
    arc->update3D();
    return arc;
}

// Source and target are the nodes the connector is drawn at; an interface, when given, is the node
// it is really attached to. The result is attached to its nodes but lies in no frame yet: the
// caller has to insert it and then call update3D. The checks before the clone refuse with plain
// null and leave the sink untouched.
NwArc* NwArc::createConnector(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                              Interface* targetInterface, std::uint32_t flags,
                              NwObj* connectorClass, int mode, TransientObject* sink,
                              bool reportRefusal) {
    // The rules apply to the nodes that are joined in the end, so the search looks through the
    // interfaces into the frames. If nothing is connected behind an interface, the drawn node
    // stays and canConnect sees the frame.
    BaseNode* realSource = source;
    if (sourceInterface && !sourceInterface->predecessors().empty())
        if (BaseNode* behind = sourceInterface->predecessors().at(0)->getRealPredecessor())
            realSource = behind;
    BaseNode* realTarget = target;
    if (targetInterface)
        if (BaseNode* behind = targetInterface->getSuccessor(1, nullptr))
            realTarget = behind;
    if (!canConnect(realSource, realTarget))
        return nullptr;
    if ((flags & refuseDuplicates) &&
        isDuplicateRequest(source, target, sourceInterface, targetInterface, flags))
        return nullptr;

    // Kinds are decided before the connector is made and undone when it is refused.
    DecidedKinds decided;
    Interface* adjustedSource = nullptr;
    Interface* adjustedTarget = nullptr;
    // An interface passed separately is used from outside its frame: as source it has to be an
    // exit with room left. An interface that is itself the source is used from inside, where it
    // has to be an entrance, and its room is not tested. The target below is the mirror image.
    if (sourceInterface) {
        decided.note(sourceInterface);
        if (!sourceInterface->hasRoom() || !sourceInterface->makeExit(false)) {
            decided.undo();
            return nullptr;
        }
    } else if (Interface* inside = asInterface(source)) {
        decided.note(inside);
        if (!inside->makeEntrance(false)) {
            decided.undo();
            return nullptr;
        }
        // Kept for adjustToKind, which waits until both nodes have accepted the connector, so a
        // refusal has no adjustment to take back.
        adjustedSource = inside;
    }
    if (targetInterface) {
        decided.note(targetInterface);
        if (!targetInterface->hasRoom() || !targetInterface->makeEntrance(false)) {
            decided.undo();
            return nullptr;
        }
    } else if (Interface* inside = asInterface(target)) {
        decided.note(inside);
        if (!inside->makeExit(false)) {
            decided.undo();
            return nullptr;
        }
        adjustedTarget = inside;
    }

    NwObj* templateObject =
        connectorClass ? connectorClass : Palete::findInClassLibrary(NwArc::Class());
    // The new connector is a clone of the class object, or of the library's general connector
    // class when none is given. A clone of another class is destroyed before the cast below could
    // misread it.
    NwObj* made = templateObject ? NwObj::cloneAndRepair(templateObject, mode) : nullptr;
    if (made && !made->isKindOf(NwArc::Class())) {
        made->destroyNow();
        made = nullptr;
    }
    if (!made) {
        decided.undo();
        report(sink, reportRefusal, cannotCreateMessage);
        return nullptr;
    }
    auto* arc = static_cast<NwArc*>(made);
    arc->setEndFlag(flipPred, flags & createFlipPred);
    arc->setEndFlag(flipSucc, flags & createFlipSucc);
    arc->setEndFlag(predVertical, flags & createPredVertical);
    arc->setEndFlag(succVertical, flags & createSuccVertical);
    // With an interface the connector is attached to it but drawn at its frame, which is why
    // logical and drawn ends are set separately. All this has to precede attachAndValidate, which
    // asks the nodes stored here.
    arc->setEnds(sourceInterface ? static_cast<BaseNode*>(sourceInterface) : source,
                 targetInterface ? static_cast<BaseNode*>(targetInterface) : target);
    arc->attachToNodes();
    arc->setDrawnEnds(source, target);
    // On refusal the connector has already been destroyed, so only the interface kinds are left to
    // restore and arc must not be used again.
    if (!arc->attachAndValidate(sink, true, reportRefusal)) {
        decided.undo();
        return nullptr;
    }
    if (adjustedSource)
        adjustedSource->adjustToKind();
    if (adjustedTarget)
        adjustedTarget->adjustToKind();
    arc->notifyConnectControls(true);
    return arc;
}

// Looks for a connector with the same ends and the same sides, first in the direction asked for
// and then, where the target's rules allow flipping, in the opposite one.
bool NwArc::isDuplicateRequest(BaseNode* source, BaseNode* target, Interface* sourceInterface,
                               Interface* targetInterface, std::uint32_t flags) {
    // Translates the create flags of the request into the flags a connector stores, so that both
    // can be compared directly.
    const std::uint8_t wanted = static_cast<std::uint8_t>(
        ((flags & createFlipPred) ? flipPred : 0) | ((flags & createFlipSucc) ? flipSucc : 0) |
        ((flags & createPredVertical) ? predVertical : 0) |
        ((flags & createSuccVertical) ? succVertical : 0));
    constexpr std::uint8_t endFlags = flipPred | flipSucc | predVertical | succVertical;
    const ArcList& leaving = source->successors();
    for (std::int32_t i = leaving.count() - 1; i >= 0; --i) {
        NwArc* arc = leaving.at(i);
        if ((arc->succNode_ == target || (targetInterface && arc->succNode_ == targetInterface)) &&
            (arc->flags_ & endFlags) == wanted &&
            (!isFrame(source) || arc->predNode_ == sourceInterface))
            return true;
    }
    if (!ConnectionRules::isFlippedAllowed(target))
        return false;
    const ArcList& back = target->successors();
    for (std::int32_t i = back.count() - 1; i >= 0; --i) {
        NwArc* arc = back.at(i);
        if ((arc->succNode_ == source || (sourceInterface && arc->succNode_ == sourceInterface)) &&
            (arc->flags_ & endFlags) == (~wanted & endFlags) &&
            (!isFrame(target) || arc->predNode_ == targetInterface))
            return true;
    }
    return false;
}

// Tells whether this connector reaches the node directly or through a chain of interfaces. From an
// interface the search goes on along its successors; another kind of node ends the path. Deleted
// connectors and the excluded one do not count.
bool NwArc::leadsTo(const BaseNode* node, const NwArc* excluded) {
    if (this == excluded || visiting_ || !succNode_ || NwObj::hasFlag(flagDeleted))
        return false;
    if (succNode_ == node)
        return true;
    if (!isInterface(succNode_))
        return false;
    // Marks this connector while its successors are searched, so a ring of interfaces comes back
    // to a marked connector and gets false instead of recursing forever. The loop leaves by break,
    // not return, so that the mark is cleared.
    visiting_ = 1;
    bool found = false;
    for (NwArc* exit : succNode_->successors())
        if ((found = exit->leadsTo(node, excluded)))
            break;
    visiting_ = 0;
    return found;
}

// Both nodes are asked before either is told, so a refusal by the second leaves nothing to take
// back at the first. The connector must already have its ends set. With deleteOnRefusal a refused
// connector is destroyed, and the caller's pointer is dead after false.
bool NwArc::attachAndValidate(TransientObject* sink, bool deleteOnRefusal, bool reportRefusal) {
    BaseNode::Refusal refusal;
    if (predNode_ && succNode_ && predNode_->checkNewSuccessorArc(this, refusal) &&
        succNode_->checkNewPredecessorArc(this, refusal)) {
        predNode_->successorArcAttached(this);
        succNode_->predecessorArcAttached(this);
        return true;
    }
    if (!deleteOnRefusal)
        return false;
    if (reportRefusal) {
        // A node that refuses may give its own message number and text; without a number the
        // general message is used.
        if (refusal.number)
            report(sink, true, refusal.number, refusal.text.c_str());
        else
            report(sink, true, invalidConnectorMessage);
    }
    detachDerivatives();
    destroyNow();
    return false;
}

// Re-attaching one end

bool NwArc::reconnectSucc(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                          std::int32_t index) {
    return reattachEnd(End::target, drawNode, node, flip, vertical, index);
}

bool NwArc::reconnectPred(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                          std::int32_t index) {
    return reattachEnd(End::source, drawNode, node, flip, vertical, index);
}

// Moves one end to another node as a step that either succeeds or is rolled back. The new node is
// entered and asked while the old one still lists the connector; only after acceptance is the old
// one released. Derived connectors are not touched here, reattachInDerived handles them.
bool NwArc::reattachEnd(End end, BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                        std::int32_t index) {
    if (!node)
        return false;
    const bool atTarget = end == End::target;
    // References to the members, so the assignments below change the connector itself and one body
    // serves both ends.
    BaseNode*& logical = atTarget ? succNode_ : predNode_;
    BaseNode*& drawn = atTarget ? drawSuccNode_ : drawPredNode_;
    BaseNode* other = atTarget ? predNode_ : succNode_;
    const Flag flipFlag = atTarget ? flipSucc : flipPred;
    const Flag verticalFlag = atTarget ? succVertical : predVertical;
    BaseNode* oldNode = logical;
    BaseNode* oldDrawn = drawn;
    // A copy taken before the flags change; a refusal restores the two flags of this end from it.
    const std::uint8_t oldFlags = flags_;
    // The node at the other end learns that the connector changes.
    if (other)
        atTarget ? other->successorArcRemoved(this) : other->predecessorArcRemoved(this);
    logical = node;
    drawn = drawNode ? drawNode : node;
    setEndFlag(flipFlag, flip);
    setEndFlag(verticalFlag, vertical);
    const ArcList& list = atTarget ? node->predecessors() : node->successors();
    // The index counts from 1 while the list counts from 0: index 3 inserts at position 2, and 0
    // or less appends at the end.
    const std::int32_t position = index < 1 ? list.count() : index - 1;
    atTarget ? node->insertPredecessorArc(position, this)
             : node->insertSuccessorArc(position, this);

    // Called without deletion or report: an existing connector has to survive a refusal and return
    // to its old end.
    if (!attachAndValidate(nullptr, false, false)) {
        if (other)
            atTarget ? other->successorArcAttached(this) : other->predecessorArcAttached(this);
        atTarget ? node->removePredecessorArc(this) : node->removeSuccessorArc(this);
        logical = oldNode;
        drawn = oldDrawn;
        setEndFlag(flipFlag, oldFlags & flipFlag);
        setEndFlag(verticalFlag, oldFlags & verticalFlag);
        return false;
    }
    notifyConnectControls(true);
    BaseNode* oldVisible = visibleEnd(oldNode, oldDrawn);
    if (atTarget)
        notifyControlsOf(visibleEnd(predNode_, drawPredNode_), oldVisible, false);
    else
        notifyControlsOf(oldVisible, visibleEnd(succNode_, drawSuccNode_), false);
    // When only the side or the position at the same node changes, this is skipped; it would
    // remove the connector from the node it was just attached to.
    if (oldNode && oldNode != node) {
        if (atTarget) {
            oldNode->predecessorArcRemoved(this);
            oldNode->removePredecessorArc(this);
        } else {
            oldNode->successorArcRemoved(this);
            oldNode->removeSuccessorArc(this);
        }
    }
    update3D();
    return true;
}

void NwArc::reconnectSuccInDerived(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                                   std::int32_t index) {
    reattachInDerived(End::target, drawNode, node, flip, vertical, index);
}

void NwArc::reconnectPredInDerived(BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                                   std::int32_t index) {
    reattachInDerived(End::source, drawNode, node, flip, vertical, index);
}

namespace {

// The child of the frame derived from the object, searched from the last child; null when none.
BaseNode* nodeDerivedFrom(NwObj* frame, const NwObj* object) {
    if (!frame || !isFrame(frame))
        return nullptr;
    auto* holder = static_cast<Network*>(frame);
    for (std::int32_t i = holder->childCount() - 1; i >= 0; --i) {
        NwObj* child = holder->childAt(i);
        if (child->origin() == object && child->isKindOf(BaseNode::Class()))
            return static_cast<BaseNode*>(child);
    }
    return nullptr;
}

} // namespace

// Repeats the move in each connector derived from this one. The nodes given belong to this
// connector's frame, so their counterparts are looked up by origin in the frame of the derived
// connector. A derived connector without counterparts, or refused by them, is destroyed.
void NwArc::reattachInDerived(End end, BaseNode* drawNode, BaseNode* node, bool flip, bool vertical,
                              std::int32_t index) {
    // Deleting a derived connector takes it out of the list: the walk runs from the last.
    for (std::int32_t i = derivativeCount() - 1; i >= 0; --i) {
        NwObj* object = derivativeAt(i);
        if (!object || !object->isKindOf(Class()))
            continue;
        auto* derived = static_cast<NwArc*>(object);
        BaseNode* drawnThere = nodeDerivedFrom(derived->location(), drawNode);
        BaseNode* nodeThere = drawnThere;
        if (drawnThere && isFrame(drawnThere)) {
            // The connector is drawn at a frame, so the node it attaches to is an interface
            // inside; its counterpart is searched among the children of the derived frame, not
            // beside it.
            nodeThere = nodeDerivedFrom(drawnThere, node);
        } else if (Interface* interface = asInterface(drawnThere)) {
            // Drawn at the interface itself, the connector lies inside the frame, so a target has
            // to be an exit and a source an entrance. If the kind cannot be had, the counterpart
            // counts as absent.
            if (!(end == End::target ? interface->makeExit(true) : interface->makeEntrance(true)))
                nodeThere = nullptr;
        }
        // Connectors derived from this one in turn follow the counterparts.
        if (nodeThere)
            derived->reattachInDerived(end, drawnThere, nodeThere, flip, vertical, index);
        // This comes after the recursion, which needs the derived connector and its own list of
        // derivatives still in place.
        if (!nodeThere || !derived->reattachEnd(end, drawnThere, nodeThere, flip, vertical, index))
            derived->destroyNow();
    }
}

// The position counts from 0 here, as insertPredecessorArc takes it, unlike the index of
// reconnectSucc, which counts from 1. Derivatives at every depth get the same position.
void NwArc::moveToEntryIndex(std::int32_t position) {
    if (succNode_)
        succNode_->insertPredecessorArc(position, this);
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* object = derivativeAt(i);
        if (object && object->isKindOf(Class()))
            static_cast<NwArc*>(object)->moveToEntryIndex(position);
    }
}

// Joins two objects on behalf of a script and returns the connector, or an error, in the result.
// The first two arguments are read without looking at argumentCount, so the caller has to supply
// them; the two sides are optional.
void NwArc::connectMember(MemberAccess& request) {
    TransientObject& result = *request.result;
    NwObj* start = request.arguments[0]->getObjectIfObject();
    if (!start) {
        result.setArgTypeErrorFor(request.name, 1, dtObject);
        return;
    }
    NwObj* end = request.arguments[1]->getObjectIfObject();
    if (!end) {
        result.setArgTypeErrorFor(request.name, 2, dtObject);
        return;
    }
    // A frame cannot be named as an end, because it may have several interfaces; the script has to
    // name the interface.
    if (isFrame(start) || isFrame(end)) {
        result.setErrorId(frameAsEndMessage);
        return;
    }
    // Interfaces stand for their frames where the connection leaves or enters a frame.
    NwObj* startParent = start->location();
    NwObj* endParent = end->location();
    Interface* startInterface = asInterface(start);
    Interface* endInterface = asInterface(end);
    NwObj* visibleStart = start;
    NwObj* visibleEnd = end;
    Interface* sourceInterface = nullptr;
    Interface* targetInterface = nullptr;
    // Three cases reach through a frame. Take interface E in frame F, and F and node S both in
    // frame M: from E to S, the parent of S equals the location of F, so the connector is drawn
    // from F and attached to E. The second case is the reverse. In the third both ends are
    // interfaces, of different frames or of one frame whose exit leads back to its entrance.
    // Otherwise the ends stay as given.
    if (startInterface && startParent && endParent == startParent->location()) {
        visibleStart = startParent;
        sourceInterface = startInterface;
    } else if (endInterface && endParent && startParent == endParent->location()) {
        visibleEnd = endParent;
        targetInterface = endInterface;
    } else if (startInterface && endInterface &&
               (startParent != endParent || startInterface->kind() == Interface::exit)) {
        visibleStart = startParent;
        sourceInterface = startInterface;
        visibleEnd = endParent;
        targetInterface = endInterface;
    }
    // Both drawn ends have to be nodes lying directly in the same frame. The casts to BaseNode and
    // Network further down rely on this test.
    if (!visibleStart || !visibleEnd || !isFrame(visibleStart->location()) ||
        visibleStart->location() != visibleEnd->location() ||
        !visibleStart->isKindOf(BaseNode::Class()) || !visibleEnd->isKindOf(BaseNode::Class())) {
        result.setErrorIdArgs2(hierarchiesMessage,
                               MsgArg::fromString(visibleStart ? visibleStart->getName() : ""),
                               MsgArg::fromString(visibleEnd ? visibleEnd->getName() : ""));
        return;
    }

    DecidedKinds decided;
    auto refuse = [&](std::uint32_t message, Interface* interface) {
        decided.undo();
        result.setErrorIdString(message, interface->getName());
    };
    // createConnector makes the same checks but refuses without a message. They are made here
    // first so that the error can name the interface and the rule it breaks.
    if (startInterface) {
        decided.note(startInterface);
        if (sourceInterface) {
            if (!startInterface->hasRoom())
                return refuse(interfaceExceededMessage, startInterface);
            if (!startInterface->makeExit(false))
                return refuse(sourceMustBeExitMessage, startInterface);
        } else if (!startInterface->makeEntrance(false)) {
            return refuse(sourceMustBeEntryMessage, startInterface);
        }
    }
    if (endInterface) {
        decided.note(endInterface);
        if (targetInterface) {
            if (!endInterface->hasRoom())
                return refuse(interfaceExceededMessage, endInterface);
            if (!endInterface->makeEntrance(false))
                return refuse(targetMustBeEntryMessage, endInterface);
        } else if (!endInterface->makeExit(false)) {
            return refuse(targetMustBeExitMessage, endInterface);
        }
    }

    // The sides of converters the connector leaves and enters, when given: 2 and 3 flip its
    // start, 0 and 1 its end; odd sides lie across.
    std::uint32_t sideFlags = 0;
    if (request.argumentCount > 2) {
        const auto side = truncatedInt32(request.arguments[2]->numericValue());
        if (side >= 2)
            sideFlags |= createFlipPred;
        // Comparing with 0 also catches negative odd numbers, whose remainder is -1. Side 3 sets
        // both start flags, side 2 only the flip, side 1 only the vertical one and side 0 neither.
        if (side % 2 != 0)
            sideFlags |= createPredVertical;
    }
    if (request.argumentCount > 3) {
        const auto side = truncatedInt32(request.arguments[3]->numericValue());
        // The flip is the other way round at the end: side 0 sets it alone, side 1 sets both
        // flags, side 3 only the vertical one. An omitted argument sets neither, so it equals side
        // 2 and not side 0.
        if (side == 0 || side == 1)
            sideFlags |= createFlipSucc;
        if (side % 2 != 0)
            sideFlags |= createSuccVertical;
    }
    // The side flags never contain refuseDuplicates, so a script may join the same two nodes
    // repeatedly.
    NwArc* made = createConnector(
        static_cast<BaseNode*>(visibleStart), static_cast<BaseNode*>(visibleEnd), sourceInterface,
        targetInterface, sideFlags, inqClass(), modeDerive, &result, true);
    if (!made) {
        // The undo inside createConnector does not cover these interfaces: their kinds were
        // already decided above, so it did not record them.
        decided.undo();
        return;
    }
    auto* frame = static_cast<Network*>(visibleStart->location());
    // Once createConnector has succeeded, a refusal by the frame has to be cleared up here: the
    // connector is destroyed, the kinds are undone and the script gets an error.
    if (!frame->insertChild(made, false)) {
        made->destroyNow();
        decided.undo();
        result.setErrorId(cannotCreateMessage);
        return;
    }
    made->update3D();
    result.setObject(made);
}
