// Editing in the frame's window: the window's input becomes selections, moves and turns of the
// frame's children, the rubber band, opening and zooming.
#include "KorvantBase/TickSource.h"
#include "KorvantCore/api/Object3dSync.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/FrameClipboard.h"
#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/FrameStructureLock.h"
#include "KorvantCore/frames/FrameView.h"
#include "KorvantCore/frames/FrameWindowRecord.h"
#include "KorvantCore/frames/MediaKeys.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/RubberBand.h"
#include "KorvantCore/frames/TypeAheadBuffer.h"
#include "KorvantCore/frames/ZoomSteps.h"
#include "KorvantCore/graphics/GraphicEditor.h"
#include "KorvantCore/graphics/ImgEditor.h"
#include "KorvantCore/graphics/NwPolyNode.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/Preferences.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/DeleteConfirmation.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// Arrows move by this much, or with Shift by the grid steps; Ctrl turns by 1 degree or 45.
constexpr std::int32_t arrowStep = 1;
constexpr double fineTurn = std::numbers::pi / 180.0;
constexpr double coarseTurn = std::numbers::pi / 4.0;
constexpr std::uint64_t firstPrintable = 0x20;
// The highest coordinate a moved icon may reach.
constexpr std::int32_t lastCoordinate = NwObj::positionLimit - 1;

// Either key alone is enough. Clicks and the rubber band take it as extending the selection;
// beginDrag gives both keys held together a meaning of their own.
bool extendHeld(const ObjCommand& command) {
    return (command.mouseFlags() & (WindowMessage::shiftFlag | WindowMessage::controlFlag)) != 0;
}

bool isConnector(const NwObj& object) {
    return object.isKindOf(NwArc::Class());
}

// The icon's rectangle as placed, or a point at the position for an object without icon.
NwObj::Rect arrangeRect(const NwObj& object) {
    // An object without icon so has width and height 0, and the limits in moveObjectsBy then apply
    // to its position alone.
    return object.getIconRect(true).value_or(NwObj::Rect{object.positionX(), object.positionY(),
                                                         object.positionX(), object.positionY()});
}

} // namespace

bool Network::open() {
    return openDialog(false);
}

// A null window is never the frame's own, even while the frame has none open: both pointers must
// be set before they are compared.
bool Network::isOwnWindow(const FrameView* window) const {
    return window && windowRecord_ && windowRecord_->view == window;
}

void Network::invalidateWindow() {
    if (windowRecord_)
        windowRecord_->view->invalidate();
}

void Network::sendToChild(NwObj& child, ObjCommand& command) {
    // A frame's own executeCommand would take the record as input of its own window; it has
    // none here, so it takes the record as a node.
    child.executeCommand(command);
}

// Sorts a command in stages, and the order matters. Printing and the shift calendar come first
// because they work without a window; then a command from another window is treated as one to this
// frame as a node; then graphics editing swallows drags and openings. Whatever reaches the switch
// belongs to the frame's own open window, which is why beginDrag and openContextObjectInPlace use
// windowRecord_ without testing it.
void Network::executeCommand(ObjCommand& command) {
    // Printing and the shift calendar need no window of the frame.
    if (command.kind == ObjCommand::printFrame) {
        printFrame();
        return;
    }
    if (command.kind == ObjCommand::printSelectedData) {
        printSelectedDocumentation();
        return;
    }
    if (command.kind == ObjCommand::editShiftCalendar) {
        editShiftCalendar();
        return;
    }
    if (!isOwnWindow(command.window)) {
        Node::executeCommand(command);
        // The setting is put back once the deletion is done, so that it does not carry over into
        // the next one.
        if (command.kind == ObjCommand::deleteSelection)
            DeleteConfirmation::setKeepConnections(false);
        return;
    }
    // While the graphics are edited, the objects are neither dragged nor opened; a double
    // click edits the selected graphics.
    if (graphicsEditing_ &&
        (command.kind == ObjCommand::dragStart || command.kind == ObjCommand::doubleClick ||
         command.kind == ObjCommand::openInPlace)) {
        if (command.kind == ObjCommand::doubleClick)
            GraphicEditor::instance().doubleClick(*this);
        return;
    }
    // otherWindowInput sets this to the object under the pointer at each mouse move, so double
    // clicks and the context commands act on what the pointer was last over. It is null over empty
    // space, hence the tests in the cases below.
    NwObj* context = FrameEditorState::contextObject();
    switch (command.kind) {
    case ObjCommand::input:
        windowInput(command);
        break;
    case ObjCommand::otherInput:
        otherWindowInput(command);
        break;
    case ObjCommand::doubleClick:
        if (context && !FrameEditorState::connectorBeingDrawn())
            sendToChild(*context, command);
        break;
    case ObjCommand::openInPlace:
        openContextObjectInPlace(command);
        break;
    case ObjCommand::keepOnlyContextSelected:
        if (!context)
            break;
        // The object handles the command itself first; the flags of the other children are then
        // cleared directly, without sending them a deselect command.
        sendToChild(*context, command);
        for (std::int32_t i = childCount(); i-- > 0;)
            if (children_[i] != context)
                children_[i]->setFlag(flagSelected, false);
        invalidateWindow();
        break;
    case ObjCommand::dragStart:
        beginDrag(command);
        break;
    case ObjCommand::renameFrame:
        rename();
        command.answer = 1;
        break;
    case ObjCommand::cutSelection:
        // Cutting takes children out of the frame, so the structure lock forbids it. Copying
        // leaves the frame as it is and needs no such test.
        if (!modifyFlag_) {
            FrameStructureLock::reportLocked();
            break;
        }
        FrameClipboard::takeSelection(*this, true);
        invalidateWindow();
        break;
    case ObjCommand::copySelection:
        FrameClipboard::takeSelection(*this, false);
        break;
    case ObjCommand::paste:
        if (!FrameClipboard::paste(*this))
            UiApplication::beep();
        break;
    case ObjCommand::deleteSelection:
        deleteSelection(command);
        break;
    case openContextObjectCommand:
        if (context)
            context->open();
        break;
    case openWithoutControlCommand:
        if (context)
            context->openDialog(true);
        break;
    case deleteContextObjectCommand:
        if (!context)
            break;
        // The object joins the selection there is, without the others being deselected. The
        // command is then turned into an ordinary deleteSelection, so that deleteSelection
        // receives the kind it would get from the window.
        context->setFlag(flagSelected, true);
        command.kind = ObjCommand::deleteSelection;
        deleteSelection(command);
        break;
    case ObjCommand::mirrorHorizontally:
    case ObjCommand::mirrorVertically:
    case ObjCommand::rotateSelection:
        mirrorOrRotateSelection(command);
        break;
    case alignHorizontallyCommand:
    case alignVerticallyCommand:
        // The two kinds share one method; the comparison passes true for the horizontal one.
        // Reversing and distributing below work the same way.
        alignSelection(command.kind == alignHorizontallyCommand);
        break;
    case reverseHorizontallyCommand:
    case reverseVerticallyCommand:
        reverseSelection(command.kind == reverseHorizontallyCommand);
        break;
    case distributeHorizontallyCommand:
    case distributeVerticallyCommand:
        distributeSelection(command.kind == distributeHorizontallyCommand);
        break;
    default:
        // A command unknown to the switch is offered to the selected children first. Only if they
        // do not take it does the base class get it.
        if (!forwardToSelection(command))
            NwObj::executeCommand(command);
        break;
    }
}

// Shows the context object in place of this frame's window. Only a frame can take over the
// window's place; another object gets the command itself and this window stays open.
void Network::openContextObjectInPlace(ObjCommand& command) {
    NwObj* context = FrameEditorState::contextObject();
    if (!context)
        return;
    if (!context->isKindOf(Network::Class())) {
        sendToChild(*context, command);
        return;
    }
    auto* inner = static_cast<Network*>(context);
    // The inner frame borrows this window's position and size just for the opening. Its own
    // values, which may be unset, are saved here and put back afterwards, so that the borrowed
    // place does not become its own.
    const std::optional<Pair> position = inner->dialogPosition();
    const std::optional<Pair> size = inner->dialogSize();
    const DeviceContext::Point place = windowRecord_->view->windowPosition();
    const DeviceContext::Size extent = windowRecord_->view->windowSize();
    inner->setDialogPosition(Pair{place.x, place.y});
    inner->setDialogSize(Pair{extent.width, extent.height});
    inner->openAtGivenPlace_ = true;
    inner->openDialog(false);
    inner->setDialogPosition(position);
    inner->setDialogSize(size);
    // Comes last, because the place and extent were read from this window while it was still open.
    closeDialog();
}

// Buttons and keys

void Network::windowInput(ObjCommand& command) {
    switch (command.message) {
    case WindowMessage::keyDown:
        keyDown(command);
        break;
    case WindowMessage::character:
        // Escape, Enter, Tab and Backspace type characters as well; no name begins with them.
        if (command.wParam < firstPrintable)
            break;
        // The search uses all that the buffer returns after adding the character, not just the key
        // typed. The buffer is given the time of the key along with it.
        selectByNamePrefix(
            FrameEditorState::typeAhead()
                .add(static_cast<char16_t>(command.wParam), BaseDLL::TickSource::now())
                .data());
        break;
    case WindowMessage::leftButtonDown:
    case WindowMessage::leftButtonUp:
    case WindowMessage::rightButtonDown:
        mouseButton(command);
        break;
    default:
        break;
    }
}

void Network::keyDown(ObjCommand& command) {
    // Escape and the arrows act on the graphics while they are edited; the other keys keep
    // their meaning.
    const bool graphicsKey =
        command.wParam == WindowMessage::escapeKey ||
        (command.wParam >= WindowMessage::leftKey && command.wParam <= WindowMessage::downKey);
    // The range test for the arrows relies on their four key codes being consecutive, with left
    // the first and down the last.
    if (graphicsEditing_ && graphicsKey) {
        GraphicEditor::instance().handle(*this, command);
        return;
    }
    switch (command.wParam) {
    case WindowMessage::escapeKey:
        FrameEditorState::cancelInteractiveMode();
        break;
    case WindowMessage::returnKey:
        if (FrameEditorState::connectorBeingDrawn())
            break;
        // Opening an object can run code that removes children. The index is therefore tested
        // against the current count again before each access, and going backwards keeps it from
        // running past a shortened list.
        for (std::int32_t i = childCount(); i-- > 0;)
            if (i < childCount() && children_[i]->hasFlag(flagSelected))
                children_[i]->open();
        break;
    // The codes of the function keys are consecutive, so this is F5: it refreshes the scroll area
    // and redraws.
    case WindowMessage::f1Key + 4:
        updateScrollSizes(false);
        invalidateWindow();
        break;
    case WindowMessage::leftKey:
    case WindowMessage::rightKey:
    case WindowMessage::upKey:
    case WindowMessage::downKey:
        moveOrTurnByKey(command);
        break;
    case MediaKeys::nextTrack:
    case MediaKeys::previousTrack:
    case MediaKeys::stop:
    case MediaKeys::playPause:
        // Tested before the controller is looked up, since that lookup may create one. While media
        // keys are not handled, pressing one must not add a controller to the frame.
        if (!MediaKeys::handled())
            break;
        if (EventCtl* controller = findOrCreateEventController())
            if (std::optional<int> run = MediaKeys::controllerCommand(
                    static_cast<std::uint32_t>(command.wParam), controller->isRunning()))
                controller->userCommand(*run);
        break;
    default:
        break;
    }
}

// Ctrl with left or right turns the selection, and every other combination moves it; Ctrl with up
// or down therefore moves as without Ctrl. For example, Ctrl+Shift+Left turns by -45 degrees, and
// Shift+Down with a gridY of 20 moves by (0, 20).
void Network::moveOrTurnByKey(ObjCommand& command) {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    const WindowMessage key{command.message, command.wParam, command.lParam};
    const bool shift = key.shiftHeldWithKey();
    const bool horizontal =
        command.wParam == WindowMessage::leftKey || command.wParam == WindowMessage::rightKey;
    const bool forward =
        command.wParam == WindowMessage::rightKey || command.wParam == WindowMessage::downKey;
    if (key.controlHeldWithKey() && horizontal) {
        const double angle = shift ? coarseTurn : fineTurn;
        turnSelection(forward ? angle : -angle);
        return;
    }
    const PredestSettings& settings = Preferences::record();
    const std::int32_t step = shift ? (horizontal ? settings.gridX : settings.gridY) : arrowStep;
    const std::int32_t offset = forward ? step : -step;
    // The offset goes to one axis only, the other gets 0.
    moveSelectionBy(horizontal ? offset : 0, horizontal ? 0 : offset);
    updateScrollSizes(false);
}

// Decides what a button means by a fixed precedence: graphics editing, linking in the icon editor,
// the right button, a connector being drawn, a class handed in with the command, the class chosen
// in the toolbox, and last the plain selection. Apart from the first two, the left button acts on
// release, so its press ends without effect.
void Network::mouseButton(ObjCommand& command) {
    // The vector graphics are edited from the press on: the drawing tools and the tracker drag
    // from where the button went down.
    if (graphicsEditing_) {
        GraphicEditor::instance().handle(*this, command);
        return;
    }
    // The icon editor links a structure of a frame's icon to the object clicked.
    if (command.message == WindowMessage::leftButtonDown && ImgEditor::global().isLinking()) {
        ImgEditor::global().linkClicked(objectAt(command.x, command.y, false, false, nullptr),
                                        command.x, command.y);
        return;
    }
    const bool extend = extendHeld(command);
    // A right press without Shift or Ctrl first serves to leave a mode: an interactive one if
    // there is any, otherwise a toolbox choice other than the arrow. In both cases the context
    // menu that would follow is suppressed, as the press has already done its work. If there was
    // nothing to leave, the menu comes as usual.
    if (command.message == WindowMessage::rightButtonDown) {
        if (!extend && FrameEditorState::cancelInteractiveMode())
            FrameEditorState::suppressNextContextMenu();
        else if (!extend && ToolboxChoice::command() != ToolboxChoice::arrow) {
            ToolboxChoice::resetToArrow(true);
            FrameEditorState::suppressNextContextMenu();
        }
        return;
    }
    NwObj* hit = objectAt(command.x, command.y, false, false, nullptr);
    if (command.message == WindowMessage::leftButtonDown)
        return;
    if (NwObj* connector = FrameEditorState::connectorBeingDrawn()) {
        // The connector gets the click as a drawing step, with this frame in the created field. A
        // caller that finds the frame itself there, as dropObjects does, knows that no object was
        // made.
        command.kind = ObjCommand::drawConnector;
        command.created = this;
        connector->executeCommand(command);
        return;
    }
    if (NwObj* objectClass = command.created) {
        // Cleared before inserting, so that the class handed in cannot be mistaken for a new
        // object when insertClassAt gives up early. Callers such as dropObjects and dropFile read
        // the result from this field.
        command.created = nullptr;
        insertClassAt(*objectClass, command, hit, extend);
        return;
    }
    // The class chosen in the toolbox goes in at the click; Ctrl keeps it for further clicks.
    if (NwObj* objectClass = ToolboxChoice::chosenClass()) {
        insertClassAt(*objectClass, command, hit, extend);
        if ((command.mouseFlags() & WindowMessage::controlFlag) == 0)
            ToolboxChoice::resetToArrow(false);
        return;
    }
    // With Shift or Ctrl the other children keep their selection, and the object clicked decides
    // by the command what becomes of its own. A click on empty space without these keys just
    // deselects.
    if (!extend)
        deselectAll();
    if (hit)
        sendToChild(*hit, command);
    invalidateWindow();
}

// Inserting an object of a class at a click

bool Network::liesWithin(const NwObj& objectClass) const {
    // Goes outwards through the locations, and for each frame on the way back through its origins.
    // If this frame lies in B and B is derived from C, then inserting C here is recognised as well
    // as inserting B.
    for (const NwObj* frame = this; frame; frame = frame->location())
        for (const NwObj* origin = frame; origin; origin = origin->origin())
            if (origin == &objectClass)
                return true;
    return false;
}

// Inserts an instance of the class at the click and reports it in command.created. The checks run
// from the general to the particular: lock, the frame itself, recursion, connectors, classes that
// go onto another object. Only then is an instance made, so a refusal by any of them leaves
// nothing to remove.
void Network::insertClassAt(NwObj& objectClass, ObjCommand& command, NwObj* hit, bool extend) {
    // Unit classes pass the lock here, since they go onto the object clicked further down and not
    // among the frame's children.
    if (!modifyFlag_ && !objectClass.isKindOf(MatToken::Class())) {
        FrameStructureLock::reportLocked();
        return;
    }
    if (&objectClass == this) {
        ResMessage::loadUtf8(insertIntoItselfMessage).showErrorUtf8();
        return;
    }
    // An instance of a class derived from this frame, or holding a frame derived from it, would
    // receive its own counterparts without end.
    if (objectClass.isKindOf(Network::Class()) &&
        (liesWithin(objectClass) || wouldHoldItself(objectClass))) {
        ResMessage::loadUtf8(recursiveFrameMessage).showErrorUtf8();
        return;
    }
    if (objectClass.isKindOf(NwArc::Class())) {
        // A true result ends the insertion, here and again below for the other classes.
        if (checkLibraryInsertion(*this, objectClass))
            return;
        // A connector drawn where connectors are hidden would not be seen.
        if (!(networkFlags_ & connectorsShownFlag)) {
            setNetworkFlags(networkFlags_ | connectorsShownFlag);
            passSettingsOn();
        }
        // A connector class is not cloned here: the class itself receives the click and begins the
        // drawing. Storing this frame in the created field tells it where, and tells callers that
        // no object exists yet.
        command.kind = ObjCommand::drawConnector;
        command.created = this;
        objectClass.executeCommand(command);
        return;
    }
    // A unit class goes onto the object clicked, as does a class the frame refuses.
    if (objectClass.isKindOf(MatToken::Class()) || !canInsert(&objectClass)) {
        insertOntoHitObject(objectClass, command, hit);
        return;
    }
    if (checkLibraryInsertion(*this, objectClass))
        return;
    NwObj* made = cloneAndRepair(&objectClass, modeDerive);
    if (!made) {
        ResMessage::loadUtf8(cannotCreateObjectMessage).showErrorUtf8();
        return;
    }
    // The click is snapped only while the grid is shown; otherwise the point stays as it is. The
    // object is placed before it joins the frame, so insertChild already finds it at its position.
    const auto [x, y] = snappedToGrid({command.x, command.y});
    made->setPosition(x, y, true, true);
    // The icon starts neither left of nor above the frame.
    if (const std::optional<Rect> icon = made->getIconRect(true))
        made->setPosition(x - std::min(icon->left, 0), y - std::min(icon->top, 0), true, true);
    auto* curveNode = dynamic_cast<NwPolyNode*>(made);
    const bool curveObject = curveNode && curveNode->curve();
    // A curve drawn in 3D runs the Constructor Control once the curve is there.
    if (!insertChild(made, !(curveObject && command.from3DView))) {
        // The frame has not taken the object, so it must be destroyed here.
        made->destroyNow();
        return;
    }
    command.created = made;
    if (!extend)
        deselectAll();
    made->setFlag(flagSelected, true);
    updateScrollSizes(false);
    FrameEditorState::setContextObject(made);
    invalidateWindow();
    // A curve object gets its shape by being drawn from the click on; the 3D view draws its own.
    if (curveObject && !command.from3DView) {
        // The drawing step works on a copy. Changing the command itself would replace the new
        // object in its created field with the frame, and the caller would take it that nothing
        // was made.
        ObjCommand firstClick = command;
        firstClick.kind = ObjCommand::drawConnector;
        firstClick.created = this;
        made->executeCommand(firstClick);
    }
}

// Puts the new instance onto the object clicked instead of into the frame. The created field is
// emptied first and filled only on success, so it is null after every refusal.
void Network::insertOntoHitObject(NwObj& objectClass, ObjCommand& command, NwObj* hit) {
    command.created = nullptr;
    if (!hit) {
        UiApplication::beep();
        return;
    }
    // A frame hands the class on to the object its icon shows under the click.
    if (auto* frame = dynamic_cast<Network*>(hit)) {
        command.created = frame->insertInstanceAt(objectClass, {command.x, command.y});
    } else if (NwObj* made = adoptNewInstance(*hit, objectClass)) {
        // A unit is drawn where the object clicked puts it, and shown in 3D as well.
        if (auto* unit = dynamic_cast<MatToken*>(made))
            unit->redrawWhereItLies();
        Object3dSync::created(*made, objectClass, modeDerive);
        command.created = made;
    }
    if (command.created)
        invalidateWindow();
}

// Finds the receiver by the point within this frame's icon, not by a child's place in its window.
// Without an object at that point nothing is made.
NwObj* Network::insertInstanceAt(NwObj& objectClass, Pair point) {
    NwObj* target = animationPointObjectAt(point.first, point.second);
    if (!target) {
        UiApplication::beep();
        return nullptr;
    }
    NwObj* made = adoptNewInstance(*target, objectClass);
    if (!made)
        return nullptr;
    made->runConstructorCtrl();
    Object3dSync::created(*made, objectClass, modeDerive);
    return made;
}

// Asks the target about the class before cloning, so an expected refusal costs no object. The
// adoption itself can still fail; the clone then belongs to nobody and is destroyed here. On
// success the target holds it, and callers must not destroy it.
NwObj* Network::adoptNewInstance(NwObj& target, NwObj& objectClass) {
    if (!target.canAdopt(&objectClass)) {
        UiApplication::beep();
        return nullptr;
    }
    NwObj* made = cloneAndRepair(&objectClass, modeDerive);
    if (!made) {
        ResMessage::loadUtf8(cannotCreateObjectMessage).showErrorUtf8();
        return nullptr;
    }
    if (!target.adopt(made, true)) {
        made->destroyNow();
        UiApplication::beep();
        return nullptr;
    }
    return made;
}

NwObj* Network::insertChosenClassFrom3DView(Pair point, NwObj* receiver) {
    NwObj* objectClass = ToolboxChoice::chosenClass();
    // The 3D view draws its connectors itself.
    if (!objectClass || objectClass->isKindOf(NwArc::Class()))
        return nullptr;
    // The click carries no window, so it goes straight to insertClassAt; executeCommand would
    // treat it as a command from another window. The flag from3DView keeps a curve from being
    // drawn in the frame's window.
    ObjCommand click;
    click.kind = ObjCommand::input;
    click.message = WindowMessage::leftButtonUp;
    click.from3DView = true;
    click.x = point.first;
    click.y = point.second;
    insertClassAt(*objectClass, click, receiver, false);
    NwObj* made = click.created;
    if (!made)
        return nullptr;
    // The 3D view goes on with the new object's own 3D object.
    Object3dSync::created(*made, *objectClass, modeDerive);
    // The 3D view keeps the choice of a curve object while it draws the curve.
    if (const auto* curveNode = dynamic_cast<NwPolyNode*>(made); !(curveNode && curveNode->curve()))
        ToolboxChoice::resetToArrow(false);
    return made;
}

// Other input: the mouse moving, the wheel

void Network::otherWindowInput(ObjCommand& command) {
    // A connector being drawn sees the input first, so it can follow the pointer; the frame's own
    // handling still runs afterwards.
    if (NwObj* connector = FrameEditorState::connectorBeingDrawn())
        connector->executeCommand(command);
    switch (command.message) {
    case WindowMessage::mouseMove:
        FrameEditorState::setContextObject(objectAt(command.x, command.y, false, false, nullptr));
        if (graphicsEditing_)
            GraphicEditor::instance().pointerMoved(*this, command.x, command.y);
        break;
    case WindowMessage::mouseWheel: {
        if ((command.mouseFlags() & WindowMessage::controlFlag) == 0)
            break;
        const WindowMessage wheel{command.message, command.wParam, command.lParam};
        const bool shift = (command.mouseFlags() & WindowMessage::shiftFlag) != 0;
        // Only a turn of exactly one notch zooms, one way or the other. Other amounts are ignored.
        if (wheel.wheelTurn() == WindowMessage::wheelDelta)
            onNetworkCommand(zoomInCommand, false, false, shift);
        else if (wheel.wheelTurn() == -WindowMessage::wheelDelta)
            onNetworkCommand(zoomOutCommand, false, false, shift);
        break;
    }
    default:
        break;
    }
}

// Dragging from a point

void Network::beginDrag(ObjCommand& command) {
    // While a connector is drawn, moving with the button down must not drag objects or open a
    // rubber band.
    if (FrameEditorState::connectorBeingDrawn())
        return;
    const std::uint32_t flags = command.mouseFlags();
    const bool controlAndShift =
        (flags & WindowMessage::controlFlag) && (flags & WindowMessage::shiftFlag);
    NwObj* hit = objectAt(command.x, command.y, false, false, nullptr);
    if (!hit) {
        // A drag from empty space opens a rubber band, which then receives the mouse. With both
        // Ctrl and Shift it zooms, otherwise it selects, extending the selection if one of the
        // keys is held.
        MouseGrab::begin(std::make_unique<RubberBand>(
            *this, *windowRecord_->view, command.x, command.y, extendHeld(command),
            controlAndShift ? RubberBand::Purpose::zoom : RubberBand::Purpose::select));
        return;
    }
    // A connector drags its own points.
    if (isConnector(*hit)) {
        if (modifyFlag_)
            hit->executeCommand(command);
        else
            FrameStructureLock::reportLocked();
        return;
    }
    // Ctrl and Shift stretch the object's icon to a rectangle drawn from it.
    if (controlAndShift) {
        if (!modifyFlag_) {
            FrameStructureLock::reportLocked();
            return;
        }
        command.kind = ObjCommand::fitIntoRectangle;
        hit->executeCommand(command);
        return;
    }
    // Dragging a selected object takes the whole selection along; an unselected one replaces the
    // selection and goes alone. The lock is not tested for this drag here but in dropObjects,
    // because a copy into another frame is allowed from a locked one.
    if (!hit->hasFlag(flagSelected)) {
        deselectAll();
        hit->setFlag(flagSelected, true);
        invalidateWindow();
    }
    dragSelection(command.x, command.y);
}

// The selection

void Network::collectSelection(std::vector<NwObj*>& selection) const {
    for (NwObj* child : children_)
        if (child->hasFlag(flagSelected))
            selection.push_back(child);
}

// Connectors are left out, so that turnSelection places and turns only the other selected objects.
std::vector<NwObj*> Network::arrangeableChildren() const {
    std::vector<NwObj*> arrangeable;
    for (NwObj* child : children_)
        if (child->hasFlag(flagSelected) && !isConnector(*child))
            arrangeable.push_back(child);
    return arrangeable;
}

void Network::deselectAll() {
    ObjCommand deselect;
    deselect.kind = ObjCommand::deselect;
    // Sends a command instead of clearing flags, so each child can react to it. As a reaction
    // might remove children, the index is tested again before each use.
    for (std::int32_t i = childCount(); i-- > 0;)
        if (i < childCount())
            sendToChild(*children_[i], deselect);
}

void Network::selectInRectangle(std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, bool extend) {
    if (!extend)
        deselectAll();
    ObjCommand select;
    select.kind = ObjCommand::select;
    for (std::int32_t i = 0; i < childCount(); ++i) {
        NwObj* child = children_[i];
        // An overlap is enough; the icon need not lie inside. With an icon from 0 to 10, a
        // rectangle starting at x = 10 misses it, while one of width and height 0 at (5, 5) still
        // meets it if the icon spans 0 to 10 both ways. Children without icon are passed over.
        const std::optional<Rect> icon = child->getIconRect(true);
        // Touching edges do not meet.
        if (icon && icon->left < x + width && x < icon->right && icon->top < y + height &&
            y < icon->bottom)
            sendToChild(*child, select);
    }
}

// Selects a single child: the alphabetically first, ignoring case, whose name begins with the
// prefix. Of several with equal names the last in the frame wins, because of the <=. The old
// selection is cleared even if no name matches.
void Network::selectByNamePrefix(const char* prefix) {
    NwObj* chosen = nullptr;
    for (std::int32_t i = childCount(); i-- > 0;)
        children_[i]->setFlag(flagSelected, false);
    for (NwObj* child : children_) {
        const char* name = child->getName();
        if (!name || compareNamePrefixNoCase(name, prefix) != 0)
            continue;
        if (!chosen || compareNamesNoCase(name, chosen->getName()) <= 0)
            chosen = child;
    }
    if (chosen)
        chosen->setFlag(flagSelected, true);
    invalidateWindow();
}

void Network::moveSelectionBy(std::int32_t dx, std::int32_t dy) {
    std::vector<NwObj*> selection;
    collectSelection(selection);
    moveObjectsBy(selection, dx, dy);
}

void Network::moveObjectsBy(const std::vector<NwObj*>& objects, std::int32_t dx, std::int32_t dy) {
    // The group moves as a whole or not at all along each axis, so the objects keep their
    // distances. With left edges at 3 and 40 and dx = -5, the first would reach -2; dx becomes 0
    // for both, while dy is still applied if it fits all of them.
    for (auto object = objects.rbegin(); object != objects.rend(); ++object) {
        const Rect icon = arrangeRect(**object);
        const std::int32_t width = icon.right - icon.left;
        const std::int32_t height = icon.bottom - icon.top;
        if (icon.left + dx < 0 || icon.left + dx + width > lastCoordinate)
            dx = 0;
        if (icon.top + dy < 0 || icon.top + dy + height > lastCoordinate)
            dy = 0;
    }
    if (dx == 0 && dy == 0)
        return;
    for (auto object = objects.rbegin(); object != objects.rend(); ++object)
        (*object)->moveBy(dx, dy);
    invalidateWindow();
}

// Several objects turn around their common middle as well as on the spot; a single one keeps its
// position. All new places are worked out before the first object moves, so the false returned
// when one does not fit means that nothing has changed. An empty selection counts as success.
bool Network::turnSelection(double angle) {
    const std::vector<NwObj*> turned = arrangeableChildren();
    if (turned.empty())
        return true;
    if (turned.size() > 1) {
        Rect box = arrangeRect(*turned.front());
        for (const NwObj* object : turned) {
            const Rect icon = arrangeRect(*object);
            box = {std::min(box.left, icon.left), std::min(box.top, icon.top),
                   std::max(box.right, icon.right), std::max(box.bottom, icon.bottom)};
        }
        // The middle of the rectangles; on the screen y grows downwards, so turning by the angle
        // here is turning by minus the angle in metres with y upwards.
        const double centreX = (box.left + box.right - 1) / 2.0;
        const double centreY = (box.top + box.bottom - 1) / 2.0;
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        std::vector<Pair> places;
        for (const NwObj* object : turned) {
            // Example: with the centre at (50, 50), an object at (100, 50) has x = 50 and y = 0.
            // Turned by 45 degrees it goes to about (85.4, 85.4), rounded to (85, 85): down the
            // screen, thus clockwise for a positive angle.
            const double x = object->positionX() - centreX;
            const double y = object->positionY() - centreY;
            const Pair place{
                static_cast<std::int32_t>(std::lround(centreX + x * cosine - y * sine)),
                static_cast<std::int32_t>(std::lround(centreY + x * sine + y * cosine))};
            if (!object->fitsInFrameAt(place.first, place.second)) {
                ResMessage::loadUtf8(Network::outsideFrameMessage).showErrorUtf8();
                return false;
            }
            places.push_back(place);
        }
        for (std::size_t i = 0; i < turned.size(); ++i)
            turned[i]->setPosition(places[i].first, places[i].second, true, true);
    }
    for (NwObj* object : turned)
        if (object->isKindOf(NwIcon::Class()))
            static_cast<NwIcon*>(object)->turnIcon(angle);
    invalidateWindow();
    return true;
}

// Zoom to a rectangle

void Network::zoomToRectangle(std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height) {
    if (!windowRecord_ || width <= 0 || height <= 0)
        return;
    const DeviceContext::Size client = windowRecord_->view->clientSize();
    if (client.width <= 0 || client.height <= 0)
        return;
    // The band keeps the client area's proportions: its shorter side grows to them.
    const float fitted =
        std::min(float(client.width) / float(width), float(client.height) / float(height));
    // The smaller ratio is taken so that the whole rectangle fits: a client area of 800 by 600 and
    // a rectangle of 200 by 100 give min(4, 6) = 4. The last zoom step is the upper limit.
    setZoom(std::min(fitted, ZoomSteps::steps.back().zoom));
    // Scrolling follows setZoom and uses zoom_, since the rectangle's corner in pixels depends on
    // the zoom now in force.
    windowRecord_->view->scrollTo(
        {static_cast<std::int32_t>(x * zoom_), static_cast<std::int32_t>(y * zoom_)});
    invalidateWindow();
}

void Network::alignSelectionToGrid() {
    if (!modifyFlag_) {
        FrameStructureLock::reportLocked();
        return;
    }
    if (!windowRecord_)
        return;
    for (NwObj* child : children_) {
        if (!child->hasFlag(flagSelected))
            continue;
        auto [x, y] = snappedToGrid({child->positionX(), child->positionY()});
        // The icon's corner stays inside the area.
        if (const std::optional<Rect> icon = child->getIconRect(false)) {
            // Distances from the position to the icon's left and top edges, usable at the new
            // place too. With left = -12 and a snapped x of 0, x becomes 12 and the edge lies at
            // 0; staying inside so takes precedence over the grid.
            const std::int32_t left = icon->left - child->positionX();
            const std::int32_t top = icon->top - child->positionY();
            x = std::max(x, -left);
            y = std::max(y, -top);
        }
        child->setPosition(x, y, true, true);
    }
    invalidateWindow();
}
