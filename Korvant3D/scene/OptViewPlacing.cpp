// Placing in a view: the building block chosen in the toolbox goes in at a click, made by the
// core in the shown object or onto the object under the mouse; a connector class draws a
// connector from the object clicked to the next one; and a curve drawn onto another object ends
// at the side through which the model lets it enter.
#include "Korvant3D/animation/PathTool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectClipboard.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "platform/ui/WindowMessage.h"

#include <array>
#include <cmath>
#include <memory>

namespace {

DCoordinate3d transformed(const DCoordinate3d& p, const GraphObject::Matrix4& m) {
    return {p.x * m(0, 0) + p.y * m(1, 0) + p.z * m(2, 0) + m(3, 0),
            p.x * m(0, 1) + p.y * m(1, 1) + p.z * m(2, 1) + m(3, 1),
            p.x * m(0, 2) + p.y * m(1, 2) + p.z * m(2, 2) + m(3, 2)};
}

double squaredDistance(const DCoordinate3d& a, const DCoordinate3d& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z);
}

// The connector whose loose end the interaction drags; null for another interaction.
Connector3D* connectorOf(const InteractionBase& interaction) {
    return interaction.isMemberOf(InteractionConnect::myClass)
               ? static_cast<const InteractionConnect&>(interaction).connector()
               : nullptr;
}

} // namespace

DCoordinate3d OptView::pointInFrameOf(const GraphObject* frame, const DCoordinate3d& point) const {
    GraphObject::Matrix4 back;
    if (!frame || frame == object_ || !frame->getInverseChainMatrix(true, object_, back))
        return point;
    return transformed(point, back);
}

double OptView::getConnectionPoint(int side, bool entry, const GraphObject& object,
                                   const GraphObject* frameObject, DCoordinate3d& point) {
    DCoordinate3d own = object.getReferencePoint(side, entry, nullptr);
    const double height = own.z;
    own.z = 0;
    GraphObject::Matrix4 carry;
    point = frameObject && frameObject != &object && object.getChainMatrix(true, frameObject, carry)
                ? transformed(own, carry)
                : own;
    return height;
}

int OptView::connectionSide(const GraphObject& object, bool entry,
                            const DCoordinate3d& towards) const {
    const int horizontal = entry ? GraphObject::sideLowX : GraphObject::sideHighX;
    const int vertical = entry ? GraphObject::sideHighY : GraphObject::sideLowY;
    const NwObj* core = object.coreObject();
    if (!core)
        return horizontal;
    const bool horizontalAllowed = entry ? VantrixAPI3D::isHorizontalEntryNwArcAllowed(core)
                                         : VantrixAPI3D::isHorizontalExitNwArcAllowed(core);
    if (!horizontalAllowed)
        return vertical;
    const bool verticalAllowed = entry ? VantrixAPI3D::isVerticalEntryNwArcAllowed(core)
                                       : VantrixAPI3D::isVerticalExitNwArcAllowed(core);
    const bool flippedAllowed = VantrixAPI3D::isFlippedNwArcAllowed(core);
    if (!verticalAllowed && !flippedAllowed)
        return horizontal;
    // The nearest to the mouse of the sides allowed: both horizontal ones, and with vertical
    // entries the vertical ones too.
    constexpr std::array<int, 4> sides{GraphObject::sideLowX, GraphObject::sideHighX,
                                       GraphObject::sideHighY, GraphObject::sideLowY};
    int nearest = horizontal;
    double best = -1;
    for (std::size_t i = 0; i < (verticalAllowed ? sides.size() : 2); ++i) {
        DCoordinate3d point;
        getConnectionPoint(sides[i], entry, object, object_, point);
        const double distance = squaredDistance(point, {towards.x, towards.y, point.z});
        if (best < 0 || distance < best) {
            best = distance;
            nearest = sides[i];
        }
    }
    return nearest;
}

bool OptView::placeChosenObject(std::uint32_t flags, const DCoordinate3d& point,
                                GraphObject* target) {
    GraphObject* chosen = clipboardObject_;
    NwObj* objectClass = chosen ? chosen->coreObject() : nullptr;
    NwObj* shown = object_ ? object_->coreObject() : nullptr;
    if (!objectClass || !shown)
        return false;
    const bool inFrame = object_->isKindOf(Network3D::myClass);
    // A connector is drawn from the object clicked, and only in a frame.
    if (chosen->isKindOf(Connector3D::myClass))
        return inFrame && startConnectorAt(point, target);
    // Units need an object to go onto.
    if (chosen->isKindOf(MovableObject::myClass) && !target)
        return false;
    NwObj* receiver = target ? target->coreObject() : nullptr;
    NwObj* container = receiver && VantrixAPI3D::canAdopt(receiver, objectClass) ? receiver : shown;
    if (!VantrixAPI3D::canAdopt(container, objectClass))
        return false;
    // A unit goes onto the object clicked and stands where that object puts it. Units are
    // animated from then on; switched on first, the new unit's 3D object is made on its
    // station rather than put aside.
    const bool unitInFrame = inFrame && chosen->isKindOf(MovableObject::myClass);
    const bool animationSwitched = unitInFrame && !VantrixAPI::IsMUAnimation();
    if (animationSwitched)
        VantrixAPI::ToggleMUAnimation();
    // In a frame the core places the new icon at the point too.
    NwObj* made =
        VantrixAPI3D::createObject(shown, objectClass, receiver, inFrame ? &point : nullptr);
    GraphObject* placed = made ? GraphObjectRecord::find(made) : nullptr;
    if (!placed) {
        if (animationSwitched)
            VantrixAPI::ToggleMUAnimation();
        return false;
    }
    if (unitInFrame) {
        selectOnlyObject(placed);
        OptViewList::requestFullRedraw();
        return true;
    }
    if (!inFrame && (flags & (WindowMessage::shiftFlag | WindowMessage::controlFlag)) == 0)
        VantrixAPI3D::deselectToolboxObject(false);
    if (auto* position =
            dynamic_cast<Attribute_Coordinate*>(placed->attribute(GraphObject::positionAttribute)))
        position->set(pointInFrameOf(placed->parent(), point));
    placed->invalidateDefaultGraphic();
    selectOnlyObject(placed);
    OptViewList::requestFullRedraw();
    return true;
}

bool OptView::endsDrawingAt(const GraphObject* target, const GraphObject* owner) {
    return target && target != owner && !target->isKindOf(PathTool::myClass) &&
           !target->isKindOf(Connector3D::myClass);
}

void OptView::setPendingCreatedObject(GraphObject* object) {
    pendingCreated_ = object ? std::make_unique<GenObjLink<GraphObject>>(object) : nullptr;
}

GraphObject* OptView::pendingCreatedObject() const {
    return pendingCreated_ ? pendingCreated_->object() : nullptr;
}

void OptView::placeAtCursor(std::uint32_t flags) {
    DCoordinate3d point;
    // While the core creates an object itself, a click places nothing.
    if (VantrixAPI3D::isCreatingAnObject() ||
        !getGridPlanePoint(cursorPosition_[0], cursorPosition_[1], point))
        return;
    snapPoint(point, {});
    GraphObject* target = objectAtCursor();
    if (target && target->isKindOf(Connector3D::myClass))
        target = nullptr;
    if (clipboardObject_->isKindOf(ExtrusionObject::myClass))
        startChosenExtrusion(point, target);
    else
        placeChosenObject(flags, point, target);
}

GraphObject* OptView::modelObjectAtCursor() {
    GraphObject* under = objectAtCursor();
    // A connector joins nothing; a part counts as what stands for a model object above it.
    if (!under || under->isKindOf(Connector3D::myClass))
        return nullptr;
    return under->nearestBound();
}

void OptView::showConnectorStartCursor() {
    GraphObject* under = modelObjectAtCursor();
    setCursor(under && under != object_ && VantrixAPI3D::isPredecessorAllowed(under->coreObject())
                  ? connectCursor
                  : refusedCursor);
}

bool OptView::startConnectorAt(const DCoordinate3d& point, GraphObject* target) {
    Clipboard* clipboard = ObjectClipboard::clipboardOf(object_);
    // A part starts the connector at what stands for a model object above it, as the cursor
    // showed.
    if (target)
        target = target->nearestBound();
    NwObj* start = target ? target->coreObject() : nullptr;
    if (!clipboard || !start || target == object_ || !VantrixAPI3D::isPredecessorAllowed(start))
        return false;
    // The connector drawn is a temporary copy of the class, kept aside in the clipboard.
    constexpr int derived = 0;
    Connector3D* drawn = Connector3D::startConnection(
        Connector3D::createConnector(clipboard, clipboardObject_, derived), target, *this, point);
    if (!drawn) {
        stopPlacing();
        return false;
    }
    if (auto* position =
            dynamic_cast<Attribute_Coordinate*>(drawn->attribute(GraphObject::positionAttribute)))
        position->set(point);
    return true;
}

void OptView::dragConnectorEnd() {
    Connector3D* connector = connectorOf(interactions_.top());
    if (!connector)
        return;
    // Seen selected wherever it is shown: each view takes only what lies in its shown object.
    for (OptView* view : OptViewList::views())
        view->selectObject(connector);
    DCoordinate3d point;
    if (getGridPlanePoint(cursorPosition_[0], cursorPosition_[1], point)) {
        snapPoint(point, {});
        if (auto* position = dynamic_cast<Attribute_Coordinate*>(
                connector->attribute(GraphObject::positionAttribute)))
            position->set(pointInFrameOf(connector->parent(), point));
        OptViewList::requestFullRedraw();
    }
    GraphObject* under = modelObjectAtCursor();
    NwObj* start = connector->endA().object() ? connector->endA().object()->coreObject() : nullptr;
    setCursor(under && under != object_ &&
                      VantrixAPI3D::isConnectionAllowed(start, under->coreObject())
                  ? connectCursor
                  : refusedCursor);
}

void OptView::connectAtCursor() {
    if (!connectorOf(interactions_.top()))
        return;
    // The point only tells which side of the object is nearest.
    DCoordinate3d point{};
    if (getGridPlanePoint(cursorPosition_[0], cursorPosition_[1], point))
        snapPoint(point, {});
    Connector3D::finishConnection(modelObjectAtCursor(), *this, point);
}
