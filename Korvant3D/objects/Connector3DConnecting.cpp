// Drawing a connector from a 3D view: a temporary connector starts at the object clicked, its
// loose end follows the mouse in every view's connect mode with a rubber band from the start,
// and a click on the end object has the core make the real connector, which the engine then
// shows. A frame is joined through the interface the core chooses. One connector is drawn at a
// time.
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ToolboxObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ConnectorRubberBand.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "platform/ui/KeyboardState.h"

#include <memory>

namespace {

std::unique_ptr<GenObjLink<Connector3D>>& drawnLink() {
    static std::unique_ptr<GenObjLink<Connector3D>> link;
    return link;
}

NwObj* coreOf(const GraphObject* object) {
    return object ? object->coreObject() : nullptr;
}

// The 3D object of the frame's interface that the core chooses for a connector of the class
// leaving (exit) or entering the frame; null when there is none, or it is not shown as one.
Interface3D* frameInterface(const GraphObject& frame, bool exit, const GraphObject* connectorClass,
                            const ConnectorEnd* otherEnd) {
    NwObj* other = nullptr;
    if (otherEnd)
        other = otherEnd->interface() ? coreOf(otherEnd->interface()) : coreOf(otherEnd->object());
    NwObj* chosen =
        VantrixAPI3D::selectInterface(frame.coreObject(), exit, coreOf(connectorClass), other);
    GraphObject* shown = chosen ? GraphObjectRecord::find(chosen) : nullptr;
    return shown && shown->isMemberOf(Interface3D::myClass) ? static_cast<Interface3D*>(shown)
                                                            : nullptr;
}

// The bits of the end kinds say how the connector meets its nodes.
constexpr std::int32_t flippedStartBit = 0x1;
constexpr std::int32_t flippedEndBit = 0x2;
constexpr std::int32_t verticalBit = 0x100;

NwArcParam paramOf(const Connector3D& connector) {
    const ConnectorEnd& start = connector.endA();
    const ConnectorEnd& end = connector.endB();
    NwArcParam param;
    param.predecessor = coreOf(start.object());
    param.successor = coreOf(end.object());
    param.predecessorInterface = coreOf(start.interface());
    param.successorInterface = coreOf(end.interface());
    param.predecessorFlipped = (start.kind() & flippedStartBit) != 0;
    param.successorFlipped = (end.kind() & flippedEndBit) != 0;
    param.predecessorVertical = (start.kind() & verticalBit) != 0;
    param.successorVertical = (end.kind() & verticalBit) != 0;
    return param;
}

} // namespace

bool Connector3D::connectFrom(GraphObject* target, const OptView& view,
                              const DCoordinate3d& pointer) {
    if (!coreOf(target))
        return false;
    // A connector already ending somewhere starts only where it may lead there.
    const bool allowed =
        endB_.object()
            ? VantrixAPI3D::isConnectionAllowed(target->coreObject(), coreOf(endB_.object()))
            : !endA_.object() && VantrixAPI3D::isPredecessorAllowed(target->coreObject());
    if (!allowed)
        return false;
    if (target->isMemberOf(Network3D::myClass)) {
        Interface3D* exit = frameInterface(*target, true, originLink(), nullptr);
        if (!exit)
            return false;
        setEndA(target, ConnectorEnd::exit, exit);
        return true;
    }
    setEndA(target, view.connectionSide(*target, false, pointer), nullptr);
    return true;
}

bool Connector3D::connectTo(GraphObject* target, const OptView& view,
                            const DCoordinate3d& pointer) {
    if (!coreOf(target) ||
        !VantrixAPI3D::isConnectionAllowed(coreOf(endA_.object()), target->coreObject()))
        return false;
    if (target->isMemberOf(Network3D::myClass)) {
        Interface3D* entrance = frameInterface(*target, false, originLink(), &endA_);
        if (!entrance)
            return false;
        setEndB(target, ConnectorEnd::entrance, entrance);
        return true;
    }
    setEndB(target, view.connectionSide(*target, true, pointer), nullptr);
    return true;
}

Connector3D* Connector3D::connectorBeingDrawn() {
    return drawnLink() ? drawnLink()->object() : nullptr;
}

Connector3D* Connector3D::startConnection(Connector3D* temporary, GraphObject* target,
                                          OptView& view, const DCoordinate3d& pointer) {
    if (!temporary || !temporary->originLink() || temporary->originLink() == temporary)
        return nullptr;
    if (connectorBeingDrawn())
        endConnection(false);
    temporary->releasePath();
    if (!temporary->connectFrom(target, view, pointer)) {
        temporary->deleteObject();
        return nullptr;
    }
    drawnLink() = std::make_unique<GenObjLink<Connector3D>>(temporary);
    // The rubber band runs from the start to the connector's own origin, which the view moves
    // with the pointer.
    std::int32_t width = 1;
    std::uint32_t color = 0;
    VantrixAPI::Vantrix()->getArcWidthAndColor(coreOf(temporary->originLink()), width, color);
    ConnectorEnd looseEnd;
    looseEnd.set(temporary, ConnectorEnd::origin, nullptr);
    if (VisualAttributesList* registry = VisualAttributesList::current())
        registry->appendEdge(
            std::make_unique<ConnectorRubberBand>(temporary->endA_, looseEnd, width, color));
    OptView::setConnectMode(true);
    view.interactions().push(std::make_unique<InteractionConnect>(temporary));
    return temporary;
}

bool Connector3D::finishConnection(GraphObject* target, const OptView& view,
                                   const DCoordinate3d& pointer) {
    Connector3D* drawn = connectorBeingDrawn();
    NwObj* connectorClass = drawn ? coreOf(drawn->originLink()) : nullptr;
    const bool joined =
        connectorClass && drawn->connectTo(target, view, pointer) && drawn->hasBothEnds();
    const NwArcParam param = joined ? paramOf(*drawn) : NwArcParam{};
    GraphObject* frame = joined ? drawn->endA().object()->parent() : nullptr;
    // The connector class stays chosen for the next connector.
    endConnection(false);
    if (!joined || !VantrixAPI3D::createNwArc(connectorClass, param))
        return false;
    // A connector drawn where connections are hidden would not be seen.
    if (frame && frame->isKindOf(Network3D::myClass))
        static_cast<Network3D*>(frame)->setViewOption(NetworkViewOptions::connectionsVisible, true);
    return true;
}

void Connector3D::cancelConnection() {
    // Ctrl keeps the connector class chosen for another try.
    endConnection(!KeyboardState::controlHeld());
}

void Connector3D::endConnection(bool deselectTool) {
    for (OptView* view : OptViewList::views())
        view->interactions().popIf(InteractionConnect::myClass, false);
    OptView::setConnectMode(false);
    Connector3D* drawn = connectorBeingDrawn();
    drawnLink().reset();
    if (drawn) {
        if (VisualAttributesList* registry = VisualAttributesList::current())
            registry->removeEdge(drawn->rubberBand());
        drawn->deleteObject();
    }
    if (deselectTool) {
        VantrixAPI3D::deselectToolboxObject(false);
        ToolboxObject::takeCoreChoice();
    }
    OptViewList::requestFullRedraw();
}
