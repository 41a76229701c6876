// The interaction modes of a view: how drawing, connecting and the view-direction pick start and
// end, how a graphic just created is dropped, and what cancelling and the Escape key undo.
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/ToolboxObject.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/InteractionExtend.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/SceneCopy.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "platform/ui/WindowMessage.h"

namespace {

GraphObject* toolboxChoice() {
    return currentSpec ? currentSpec->currentToolboxObject : nullptr;
}

} // namespace

// Each call pushes its interaction, but the mode is entered once; a second call while drawing
// changes nothing else.
void OptView::startPathCreation(std::unique_ptr<InteractionBase> drawing) {
    interactions_.push(std::move(drawing));
    if (pathCreationMode_)
        return;
    // The flag changes before setPlacementObject, here and in leavePathCreation, so that call
    // already finds the new mode.
    pathCreationMode_ = true;
    setPlacementObject(toolboxChoice());
    OptViewList::requestRedraw();
}

void OptView::leavePathCreation() {
    if (!pathCreationMode_)
        return;
    pathCreationMode_ = false;
    setPlacementObject(toolboxChoice());
    requestRedraw();
}

// Connecting is a state shared by the open views, so a connection can be started in one and carry
// on in another.
void OptView::setConnectMode(bool on) {
    for (OptView* view : OptViewList::views())
        view->connectMode_ = on;
}

// Tells whether the message belongs to a drag with the middle button. The answer is the state
// before the message: the press itself returns false, the moves true and the release still true,
// so the release isn't taken for an ordinary one. Messages outside the mouse range leave the state
// alone.
bool OptView::trackNavigation(const WindowMessage& message) {
    const bool during = navigated_;
    if (message.message < WindowMessage::mouseMove || message.message > WindowMessage::mouseWheel)
        return during;
    constexpr std::uint32_t buttons = WindowMessage::leftButtonFlag |
                                      WindowMessage::rightButtonFlag |
                                      WindowMessage::middleButtonFlag;
    // Positions are kept with y counted from the bottom: in a view 600 high, a press at y 100 is
    // stored as 500. Setting the previous position too keeps the first move from jumping.
    if (message.message == WindowMessage::middleButtonDown) {
        navigated_ = true;
        // The drag starts where the button went down.
        cursorPosition_ = previousCursorPosition_ =
            buttonDownPosition_ = {message.x(), height_ - message.y()};
    } else if ((message.flags() & buttons) == 0)
        navigated_ = false;
    return during;
}

void OptView::finishViewDirection() {
    interactions_.popIf(InteractionViewDirection::myClass, true);
    defaultCursor_ = arrowCursor;
}

void OptView::cancelInteraction() {
    const InteractionBase& top = interactions_.top();
    if (top.isMemberOf(InteractionConnect::myClass)) {
        // The unfinished connector goes, its picture with it; the link then reads null. The one
        // drawn from the view takes its connect mode along.
        if (Connector3D* connector = static_cast<const InteractionConnect&>(top).connector()) {
            // A connector drawn from the view is ended through cancelConnection, which also ends
            // the connecting; one that came from elsewhere is just deleted.
            if (connector == Connector3D::connectorBeingDrawn())
                Connector3D::cancelConnection();
            else
                connector->deleteObject();
        }
    } else if (top.isMemberOf(InteractionBase::myClass)) {
        // With the plain base interaction on top nothing is being drawn, so what may need ending
        // is a placement from the toolbox.
        stopPlacing();
    }
    // The move is undone while the moved objects are still selected; clearing the selection has to
    // come last.
    revertSelectionMove();
    dragData_ = nullptr;
    if (!selection_.empty())
        clearSelection();
}

// Drops the toolbox choice. External graphics are switched off again if a clipboard placement has
// them showing and they were hidden before.
void OptView::stopPlacing() {
    // Read first, because the deselection below changes the choice this depends on.
    GraphObject* placing = toolboxChoice();
    if (placing && placing->isMemberOf(Clipboard::myClass) && showExternalGraphics_ &&
        !previousShowExternalGraphics_)
        setShowExternalGraphics(false);
    VantrixAPI3D::deselectToolboxObject(true);
    // The engine follows the core's choice at once: a clipboard placement is discarded.
    ToolboxObject::takeCoreChoice();
}

// Copies what the clipboard object holds into its target group, moved to point, and ends the
// placement. Returns false without changes when there is no clipboard object, target or held
// group.
bool OptView::dropCreatedGraphic(const DCoordinate3d& point) {
    auto* created = dynamic_cast<Clipboard*>(clipboardObject_);
    KvGraphic* target = created ? created->targetGroup() : nullptr;
    const KvGraphic* held = created ? getDefaultGraphicGroup(*created->sceneNode()) : nullptr;
    if (!target || !held)
        return false;
    for (int i = 0; i < held->numChildren(); ++i) {
        // The copy is moved, not the original, so the held graphics keep their own position.
        const JtRef<JtNode> copy = deepCopySceneSubtree(*held->child(i));
        translateNode(*copy, point);
        target->appendChild(copy);
    }
    // The notification follows the loop, so that whoever reacts to it finds the new children in
    // place.
    if (object_)
        if (Attribute* settings = object_->attribute(GraphObject::graphicSettingsAttribute))
            settings->notifyAfterChange(nullptr);
    // This discards the clipboard placement, so created, target and held must not be used from
    // here on.
    stopPlacing();
    OptViewList::requestFullRedraw();
    return true;
}

// While a polycurve is drawn Escape takes back that drawing and nothing more. Otherwise it undoes
// the first state that applies, in the order full screen, camera attachment, view-direction pick,
// moved selection, and then cancels the current interaction in each case.
void OptView::escape() {
    VisualAttributesList* registry = VisualAttributesList::current();
    if (pathCreationMode_ && registry && registry->currentPolycurve() &&
        interactions_.top().isMemberOf(InteractionExtend::myClass)) {
        // The drawing goes with the points it added.
        registry->abortPolycurve();
        return;
    }
    if (fullScreen_)
        setFullScreen(false);
    else if (cameraAttachment_)
        detachCamera();
    else if (!pathCreationMode_ && interactions_.popIf(InteractionViewDirection::myClass, false))
        defaultCursor_ = arrowCursor;
    else
        revertSelectionMove();
    cancelInteraction();
    OptViewList::requestRedraw();
}
