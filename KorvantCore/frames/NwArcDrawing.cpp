// Drawing a connector click by click in a frame's window: a click on a node starts a copy of the
// connector class there, clicks on empty space add corners, a click on a node it may lead to
// ends it, and the right button cancels it. The event controller is parked meanwhile.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Interface.h"
#include "KorvantCore/blocks/Nw2Way.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/ConnectionRules.h"
#include "KorvantCore/frames/ConnectorCornerDrag.h"
#include "KorvantCore/frames/ConnectorEndDrag.h"
#include "KorvantCore/frames/DrawRecord.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr std::uint32_t connectorNotMadeMessage = 8278;
constexpr std::uint32_t needsCornersMessage = 8510;
// The largest factor by which the last corner moves to line up with the end point.
constexpr double largestAlignFactor = 100000.0;

// The connector being drawn and the frame it is drawn in, each held by a counted link, so that
// either reads as gone once it went.
ObjLink* pendingLink = nullptr;
ObjLink* frameLink = nullptr;
// Where the mouse was last while the connector is drawn; none before it moved.
std::optional<NwObj::Pair> rubberEnd;

// Gives null for a missing link as well as for an object that is gone. The cast relies on hold()
// being the one place that sets these links, from an NwObj.
NwObj* heldBy(ObjLink* link) {
    OLObject* object = link ? link->getOLObject() : nullptr;
    return object ? static_cast<NwObj*>(object) : nullptr;
}

// Gives back the link held so far before taking the new one; a null object just lets go.
void hold(ObjLink*& link, NwObj* object) {
    if (link)
        link->forgetIt();
    link = object ? object->getObjLink() : nullptr;
}

void parkController(bool park) {
    EventCtl::setInteractiveEditing(park);
    EventCtl::suspendActiveController();
}

void invalidateWindowOf(Network& frame) {
    if (const FrameWindowRecord* window = frame.windowRecord())
        window->view->invalidate();
}

// A node of the frame's own under the point that a connector may join, a frame child among
// them: the connector then ends at one of its interfaces.
BaseNode* nodeAt(Network& frame, const ObjCommand& command, bool skipConnectors) {
    NwObj* hit = frame.objectAt(command.x, command.y, skipConnectors, false, nullptr);
    // Anything hit that is no node counts as no node. While drawing, continueDrawing then places a
    // corner there.
    if (!hit || !hit->isKindOf(BaseNode::Class()))
        return nullptr;
    return static_cast<BaseNode*>(hit);
}

bool isSelected(const NwObj& object) {
    return object.hasFlag(NwObj::flagSelected);
}

std::int32_t roundHalfAway(double value) {
    return static_cast<std::int32_t>(std::lround(value));
}

} // namespace

// An interface has no useful class of its own for the choice of an entrance, so its incoming
// connectors are searched from the last to the first for one with a real predecessor. Null means
// that none was found.
const XQHRuntimeClass* NwArc::sourceClassBehind(BaseNode* source) {
    auto* interface = dynamic_cast<Interface*>(source);
    if (!interface)
        return source ? source->getClass() : nullptr;
    const ArcList& inner = interface->predecessors();
    for (std::int32_t i = inner.count(); i-- > 0;)
        if (BaseNode* behind = inner.at(i)->getRealPredecessor())
            return behind->getClass();
    return nullptr;
}

void NwArc::executeCommand(ObjCommand& command) {
    switch (command.kind) {
    case ObjCommand::drawConnector:
        // The same command reaches the connector class and the copy being drawn. Only the copy
        // held by pendingLink continues; any other receiver starts a new drawing.
        if (heldBy(pendingLink) == this)
            continueDrawing(command);
        else
            startDrawing(command);
        return;
    case ObjCommand::cancelConnector:
        if (heldBy(pendingLink) == this)
            cancelDrawing();
        return;
    case ObjCommand::otherInput:
        if (heldBy(pendingLink) == this && command.message == WindowMessage::mouseMove)
            if (auto* frame = static_cast<Network*>(heldBy(frameLink)))
                followMouse(*frame, command);
        return;
    case ObjCommand::dragStart:
        beginPointDrag(command);
        return;
    case ObjCommand::inheritPosition:
        if (isSelected(*this))
            takeInheritedCorners();
        return;
    default:
        NwIcon::executeCommand(command);
        return;
    }
}

// Looks for a point under the press in a fixed order: corners, then the start, then the end. A
// corner lying on an end is therefore the one that is dragged.
void NwArc::beginPointDrag(const ObjCommand& command) {
    auto* frame = dynamic_cast<Network*>(getLocation());
    if (!frame || !command.window)
        return;
    // Nearer to a point than its handle reaches.
    const std::int64_t reach = width_ + 6;
    const Pair press{command.x, command.y};
    // Compares squared distances in 64 bits, and strictly: with a width of 2 the reach is 8, so a
    // point 7 away is near and one 8 away is not.
    auto near = [&](Pair point) {
        const std::int64_t dx = point.first - press.first;
        const std::int64_t dy = point.second - press.second;
        return dx * dx + dy * dy < reach * reach;
    };
    if (corners_) {
        for (std::size_t i = 0; i < corners_->size(); ++i) {
            if (near((*corners_)[i])) {
                MouseGrab::begin(
                    std::make_unique<ConnectorCornerDrag>(*frame, *command.window, *this, i));
                return;
            }
        }
    }
    if (drawPredNode_ && near(startPoint())) {
        // Passes the node rather than this connector, since several connectors may meet at that
        // point and the selection decides which one moves.
        dragEndAtNode(*drawPredNode_, End::source, *frame, *command.window, press);
        return;
    }
    if (drawSuccNode_ && near(endPoint()))
        dragEndAtNode(*drawSuccNode_, End::target, *frame, *command.window, press);
}

// Starts dragging the first selected connector at the node whose far node is not selected, which
// need not be this one. Returns false if there is none.
bool NwArc::dragEndAtNode(BaseNode& node, End nodeSide, Network& frame, const FrameView& window,
                          Pair press) {
    // A selected node moves with its connectors; their ends stay on it.
    if (isSelected(node))
        return false;
    auto dragFirst = [&](const ArcList& arcs, bool nodeIsSource) {
        for (std::int32_t i = 0; i < arcs.count(); ++i) {
            NwArc* arc = arcs.at(i);
            BaseNode* far = nodeIsSource ? arc->drawSuccNode_ : arc->drawPredNode_;
            if (!isSelected(*arc) || (far && isSelected(*far)))
                continue;
            if (nodeIsSource)
                arc->dragPredEnd(frame, window, press);
            else
                arc->dragSuccEnd(frame, window, press);
            return true;
        }
        return false;
    };
    const bool atSource = nodeSide == End::source;
    // A node on the source side is left by its successors, so their source ends are dragged; on
    // the target side it is the target ends of its predecessors.
    if (dragFirst(atSource ? node.successors() : node.predecessors(), atSource))
        return true;
    // Where flipped connections are allowed, connectors of the other direction can join on the
    // same side, so the other list is tried second, with the opposite end being dragged.
    return ConnectionRules::isFlippedAllowed(&node) &&
           dragFirst(atSource ? node.predecessors() : node.successors(), !atSource);
}

// Gives the point next to an end along the course: the nearest corner, or the opposite end if
// there are no corners.
NwObj::Pair NwArc::pointBefore(End end) const {
    if (corners_ && !corners_->empty())
        return end == End::target ? corners_->back() : corners_->front();
    return end == End::target ? startPoint() : endPoint();
}

void NwArc::dragSuccEnd(Network& frame, const FrameView& window, Pair press) {
    MouseGrab::begin(std::make_unique<ConnectorEndDrag>(frame, window, *this, End::target, press));
}

void NwArc::dragPredEnd(Network& frame, const FrameView& window, Pair press) {
    MouseGrab::begin(std::make_unique<ConnectorEndDrag>(frame, window, *this, End::source, press));
}

// Climbs from the connector through its origins to the first object that is a class, possibly
// itself. Null if the chain holds none.
const NwObj* NwArc::connectorClass() const {
    const NwObj* object = this;
    while (object && !object->isClass())
        object = object->origin();
    return object;
}

// Moves one end to the node under the point. All tests come before the reconnecting, so a drop
// that is turned down leaves the connector joined as it was.
void NwArc::dropEndAt(End end, Network& frame, Pair point) {
    NwObj* hit = frame.objectAt(point.first, point.second, true, false, nullptr);
    if (!hit || !hit->isKindOf(BaseNode::Class()))
        return;
    const bool atTarget = end == End::target;
    // The node at the fixed end, looked for behind the interface it may end at.
    BaseNode* fixedNode = atTarget ? predNode_ : succNode_;
    // The two differ when the connector ends at an interface inside a frame child: the drawn node
    // is then the child, the other one the interface.
    BaseNode* fixedDrawn = atTarget ? drawPredNode_ : drawSuccNode_;
    BaseNode* behind = nullptr;
    if (fixedNode && fixedNode != fixedDrawn)
        behind = atTarget ? fixedNode->getPredecessor(1) : fixedNode->getSuccessor(1, nullptr);
    // The rules are asked about the node behind the interface; if nothing is connected there, the
    // drawn frame child stands in for it.
    BaseNode* fixed = fixedNode == fixedDrawn ? fixedDrawn : (behind ? behind : fixedDrawn);
    if (!fixed)
        return;
    auto* drawn = static_cast<BaseNode*>(hit);
    BaseNode* node = drawn;
    BaseNode* ruleEnd = drawn;
    if (auto* subframe = dynamic_cast<Network*>(drawn)) {
        // Moving the target end asks for an entrance of the frame child, moving the source end for
        // an exit.
        Interface* interface = chooseFrameInterface(*subframe, connectorClass(), !atTarget,
                                                    atTarget ? fixed->getClass() : nullptr, true);
        if (!interface) {
            UiApplication::beep();
            return;
        }
        node = interface;
        BaseNode* inside = atTarget ? interface->getSuccessor(1, nullptr)
                                    : (interface->predecessors().empty()
                                           ? nullptr
                                           : interface->predecessors().at(0)->getRealPredecessor());
        ruleEnd = inside ? inside : drawn;
    }
    // canConnect takes the source first, so the arguments change places with the end being moved.
    if (atTarget ? !canConnect(fixed, ruleEnd) : !canConnect(ruleEnd, fixed))
        return;
    bool flip = false;
    bool vertical = false;
    if (auto* interface = dynamic_cast<Interface*>(drawn)) {
        // An interface of the frame itself works the other way round from a frame child's: a
        // connector that ends at it leads out, so it must become an exit, and one that starts at
        // it makes it an entrance.
        if (!(atTarget ? interface->makeExit(true) : interface->makeEntrance(true)))
            return;
    } else if (node == drawn && ConnectionRules::isFlippedAllowed(drawn)) {
        const int side = drawn->sideOfPoint(point);
        // Sides 0 and 1 are flipped for an arriving connector, 2 and 3 for a leaving one, and odd
        // sides are vertical. Side 1 thus gives flip and vertical at the target, but only vertical
        // at the source.
        flip = atTarget ? side < 2 : side > 1;
        vertical = (side & 1) != 0;
        // Brought back onto its own other end without corners at a flipped end, the connector
        // would have no way round: it stays as it was.
        const Pair fixedPoint = atTarget ? startPoint() : endPoint();
        if ((!corners_ || corners_->empty()) && node == (atTarget ? predNode_ : succNode_) &&
            (flip || hasFlag(atTarget ? flipPred : flipSucc)) &&
            fixedPoint == Pair{drawn->positionX(), drawn->positionY()})
            return;
    }
    // Called before and after the change, because the connector's course differs between the two.
    invalidate();
    if (atTarget) {
        reconnectSuccInDerived(drawn, node, flip, vertical, -1);
        reconnectSucc(drawn, node, flip, vertical, -1);
    } else {
        reconnectPredInDerived(drawn, node, flip, vertical, -1);
        reconnectPred(drawn, node, flip, vertical, -1);
    }
    invalidate();
}

// Runs on the connector class or template and makes the copy to be drawn. Node, rules and
// interface are checked before the cloning, so a refused click leaves no copy to clear away.
void NwArc::startDrawing(ObjCommand& command) {
    auto* frame = dynamic_cast<Network*>(command.created);
    BaseNode* source = frame ? nodeAt(*frame, command, false) : nullptr;
    if (!source || !canStartConnector(source))
        return;
    // A frame child is left through one of its exits; an interface inside the frame leads in.
    BaseNode* sourceEnd = source;
    if (auto* subframe = dynamic_cast<Network*>(source)) {
        sourceEnd = chooseFrameInterface(*subframe, connectorClass(), true, nullptr, true);
        if (!sourceEnd) {
            UiApplication::beep();
            return;
        }
    } else if (auto* interface = dynamic_cast<Interface*>(source)) {
        if (!interface->makeEntrance(true))
            return;
    }
    NwObj* made = cloneAndRepair(this, modeDerive);
    if (!made || !made->isKindOf(NwArc::Class())) {
        // A copy that is no connector is destroyed here, as nothing else holds it yet.
        if (made)
            made->destroyNow();
        ResMessage::loadUtf8(connectorNotMadeMessage).showErrorUtf8();
        return;
    }
    auto* connector = static_cast<NwArc*>(made);
    // Lets go of any ends the copy brought along before it gets its own.
    connector->detachEnds();
    // It stands in the frame, though the frame takes it in only once it is done.
    connector->setLocation(frame);
    // The first pair is what the connector really joins, the second what it is drawn to; they
    // differ if the source is a frame child. The target stays null until the closing click.
    connector->setEnds(sourceEnd, nullptr);
    connector->setDrawnEnds(source, nullptr);
    if (sourceEnd == source && ConnectionRules::isFlippedAllowed(source)) {
        // Leaving by the entry side runs against the node's direction.
        const int side = source->sideOfPoint({command.x, command.y});
        // Side 2, for example, sets flipPred and clears predVertical. Both flags are set before
        // the connector is attached.
        connector->setEndFlag(flipPred, side > 1);
        connector->setEndFlag(predVertical, (side & 1) != 0);
    }
    connector->attachToNodes();
    // From here on executeCommand treats this copy as the one being drawn, and paintDrawingOver
    // shows it.
    hold(pendingLink, connector);
    hold(frameLink, frame);
    FrameEditorState::setConnectorBeingDrawn(connector);
    parkController(true);
    if (const FrameWindowRecord* window = frame->windowRecord())
        window->view->setCursor(EdgeRects::Cursor::drawing);
}

void NwArc::continueDrawing(ObjCommand& command) {
    auto* frame = static_cast<Network*>(heldBy(frameLink));
    // Clicks in any frame other than the one where the drawing began are ignored.
    if (!frame || command.created != frame)
        return;
    if (command.message == WindowMessage::rightButtonDown) {
        // Cancelling destroys this connector, so nothing of it may be used afterwards.
        cancelDrawing();
        return;
    }
    // Only the release of the left button counts, so one click adds at most one corner.
    if (command.message != WindowMessage::leftButtonUp)
        return;
    const std::uint32_t held = command.mouseFlags();
    const bool shift = (held & WindowMessage::shiftFlag) != 0;
    BaseNode* target = nodeAt(*frame, command, true);
    // A node the rules turn down does not stop the drawing: the click falls through and sets a
    // corner at that place.
    if (target && canConnect(ruleSource(), target)) {
        // A frame child is entered through one of its entrances; none fitting, the drawing
        // goes on.
        BaseNode* targetEnd = target;
        if (auto* subframe = dynamic_cast<Network*>(target)) {
            targetEnd = chooseFrameInterface(*subframe, connectorClass(), false,
                                             sourceClassBehind(predNode_), true);
            if (!targetEnd) {
                UiApplication::beep();
                return;
            }
        } else if (auto* interface = dynamic_cast<Interface*>(target)) {
            // If the interface cannot become an exit, the click has no effect and the drawing goes
            // on.
            if (!interface->makeExit(true))
                return;
        } else if (ConnectionRules::isFlippedAllowed(target)) {
            // Arriving at the exit side runs against the node's direction.
            const int side = target->sideOfPoint({command.x, command.y});
            setEndFlag(flipSucc, side < 2);
            setEndFlag(succVertical, (side & 1) != 0);
        }
        // Read before setEnds and handed back through setDrawnEnds, so the drawn source stays the
        // same whatever setEnds does to it.
        BaseNode* const drawnSource = drawPredNode_;
        setEnds(predNode_, targetEnd);
        setDrawnEnds(drawnSource, target);
        attachToNodes();
        // Has to follow the attaching, because the end point is only known once the target is set.
        if (shift)
            lineUpLastCorner();
        // This may destroy the connector, so the method returns at once.
        finishDrawing(*frame);
        return;
    }
    addCorner(*frame, command.x, command.y, shift);
    invalidateWindowOf(*frame);
}

void NwArc::addCorner(Network& frame, std::int32_t x, std::int32_t y, bool alignWithPrevious) {
    CornerPoints corners = corners_ ? *corners_ : CornerPoints{};
    const Pair previous = corners.empty() ? startPoint() : corners.back();
    // Aligning takes precedence over the grid. The smaller offset is dropped: after 100,100 a
    // click at 180,110 becomes 180,100. Equal offsets keep the x and take over the previous y.
    if (alignWithPrevious) {
        if (std::abs(previous.first - x) < std::abs(previous.second - y))
            x = previous.first;
        else
            y = previous.second;
    } else if (frame.networkFlags() & Network::gridShownFlag) {
        const PredestSettings& grid = Preferences::record();
        // Adding half a step before cutting off the remainder rounds to the nearest grid line:
        // with a step of 10, 24 becomes 20 and 27 becomes 30.
        const std::int32_t halfX = x + grid.gridX / 2;
        const std::int32_t halfY = y + grid.gridY / 2;
        x = halfX - halfX % grid.gridX;
        y = halfY - halfY % grid.gridY;
    }
    corners.push_back({x, y});
    setCornerPoints(std::move(corners));
}

// Moves the last corner along its own segment until it is level with the end point, or straight
// above or below it if that segment is horizontal, so that the closing segment runs straight.
void NwArc::lineUpLastCorner() {
    if (!corners_ || corners_->empty())
        return;
    CornerPoints corners = *corners_;
    const Pair last = corners.back();
    const Pair previous = corners.size() > 1 ? corners[corners.size() - 2] : startPoint();
    const Pair end = endPoint();
    double factor = 0.0;
    // From 0,0 to a corner at 80,0 with the end at 100,50 the factor is 20 / 80 = 0.25, which
    // moves the corner to 100,0. If both points coincide there is no direction; the fixed factor
    // then avoids dividing by zero and, multiplied by 0, leaves the corner in place.
    if (previous.second == last.second) {
        factor = previous.first == last.first
                     ? largestAlignFactor
                     : double(end.first - last.first) / double(last.first - previous.first);
        factor = std::clamp(factor, -largestAlignFactor, largestAlignFactor);
    } else {
        // Here the y decides and x follows in proportion: from 0,0 to 30,40 with the end at y 60
        // the factor is 0.5 and the corner moves to 45,60.
        factor = double(end.second - last.second) / double(last.second - previous.second);
    }
    corners.back() = {last.first + roundHalfAway(factor * (last.first - previous.first)),
                      last.second + roundHalfAway(factor * (last.second - previous.second))};
    setCornerPoints(std::move(corners));
}

// Gives the node the connection rules should judge as source. For an exit of a frame child that is
// the node behind the interface, or the child itself if nothing leads there.
BaseNode* NwArc::ruleSource() const {
    if (!predNode_ || predNode_ == drawPredNode_)
        return predNode_;
    BaseNode* behind = predNode_->getPredecessor(1);
    return behind ? behind : drawPredNode_;
}

void NwArc::followMouse(Network& frame, const ObjCommand& command) {
    rubberEnd = Pair{command.x, command.y};
    if (const FrameWindowRecord* window = frame.windowRecord()) {
        BaseNode* under = nodeAt(frame, command, true);
        // The same test as for the closing click. The entrance of a frame child is only chosen at
        // that click, so it can still be turned down there.
        const bool accepted = under && canConnect(ruleSource(), under);
        window->view->setCursor(accepted ? EdgeRects::Cursor::accepting
                                         : EdgeRects::Cursor::drawing);
        // Repaints the view, so that the line to the mouse is drawn anew at its new place.
        window->view->invalidate();
    }
}

// Paints the unfinished connector on top of its own frame, which does not hold it as a child yet.
// Any other frame is left alone.
void NwArc::paintDrawingOver(const Network& frame, DeviceContext& dc) {
    auto* drawn = static_cast<NwArc*>(heldBy(pendingLink));
    if (!drawn || heldBy(frameLink) != &frame)
        return;
    DrawRecord record;
    record.dc = &dc;
    record.frame = const_cast<Network*>(&frame);
    drawn->updateDisplay(record);
    if (!rubberEnd || !drawn->drawPredNode_)
        return;
    // updateDisplay stops at the last corner while there is no target, so the line to the mouse
    // carries on from there, or from the start if there are no corners.
    const Pair from = drawn->pointBefore(End::target);
    dc.setMixMode(DeviceContext::copyPen);
    dc.setPen(DeviceContext::solid, std::max<std::int32_t>(drawn->width_, 0), 0x000000);
    dc.line({from.first, from.second}, {rubberEnd->first, rubberEnd->second});
}

// Clears the shared drawing state but neither inserts nor destroys the connector; finishDrawing
// and cancelDrawing decide that.
void NwArc::endDrawing() {
    rubberEnd.reset();
    // The cursor is reset first, because the frame can no longer be reached once its link is let
    // go.
    if (auto* frame = static_cast<Network*>(heldBy(frameLink)))
        if (const FrameWindowRecord* window = frame->windowRecord())
            window->view->setCursor(EdgeRects::Cursor::arrow);
    hold(pendingLink, nullptr);
    hold(frameLink, nullptr);
    FrameEditorState::setConnectorBeingDrawn(nullptr);
    parkController(false);
}

void NwArc::finishDrawing(Network& frame) {
    // Comes first, so that the connector no longer counts as being drawn when a message appears or
    // it is destroyed below.
    endDrawing();
    // A two-way node joined to itself at a flipped end and without corners has no way round.
    if ((!corners_ || corners_->empty()) && predNode_ == succNode_ && predNode_ &&
        predNode_->isKindOf(Nw2Way::Class()) && (hasFlag(flipPred) || hasFlag(flipSucc)) &&
        startPoint() == endPoint()) {
        ResMessage::loadUtf8(needsCornersMessage).showErrorUtf8();
        destroyNow();
        invalidateWindowOf(frame);
        return;
    }
    if (!attachAndValidate(nullptr, true, true))
        return;
    // Until this succeeds the connector merely names the frame as its location, so after a refusal
    // it has to be destroyed here.
    if (!frame.insertChild(this, false)) {
        destroyNow();
        return;
    }
    notifyConnectControls(true);
    invalidateWindowOf(frame);
}

void NwArc::cancelDrawing() {
    // Fetched before endDrawing lets go of the link, as the frame still has to be repainted
    // without the connector.
    Network* frame = static_cast<Network*>(heldBy(frameLink));
    endDrawing();
    if (frame)
        invalidateWindowOf(*frame);
    // Must stay last: the connector destroys itself here.
    destroyNow();
}
