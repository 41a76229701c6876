/*
 * Sorts raw mouse input into clicks, drags and double clicks and hands the result to the target
 * object. route offers each record to a running grab first, then sends button messages through
 * routeButton and moves through routeMove. Both share the remembered press: a left press sets it,
 * and a release, a drag start or pointer input from another window ends it. Records of other kinds
 * go to the target unchanged.
 */
#include "KorvantCore/startup/PointerEventRouter.h"

#include "KorvantCore/frames/FrameEditorState.h"
#include "KorvantCore/frames/MouseGrab.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/WindowMessage.h"

#include <cstdlib>

namespace {

// One pointer at a time: the window of the last input, whether a press waits for its release,
// and where it was.
struct ClickState {
    // Kept for comparing only, never followed.
    const FrameView* window = nullptr;
    bool clickPending = false;
    std::int32_t pressX = 0;
    std::int32_t pressY = 0;
};

ClickState clicks;

// Each axis is tested alone, and the limit itself still counts as inside: with a distance of 4, a
// move by (4, 4) is no drag, one by (5, 0) is.
bool withinDragDistance(const ObjCommand& record) {
    const int distance = DragDistance::pixels();
    return std::abs(record.x - clicks.pressX) <= distance &&
           std::abs(record.y - clicks.pressY) <= distance;
}

void routeButton(ObjCommand& record, NwObj& target) {
    const bool shift = (record.mouseFlags() & WindowMessage::shiftFlag) != 0;
    switch (record.message) {
    case WindowMessage::leftButtonDown:
        clicks.pressX = record.x;
        clicks.pressY = record.y;
        clicks.clickPending = true;
        break;
    case WindowMessage::leftButtonUp:
        // A release whose press was not seen here, or that ended a drag, is no click.
        if (!clicks.clickPending)
            return;
        clicks.clickPending = false;
        break;
    case WindowMessage::leftButtonDoubleClick:
        record.kind = shift ? ObjCommand::openInPlace : ObjCommand::doubleClick;
        break;
    case WindowMessage::middleButtonDoubleClick:
        if (shift)
            record.kind = ObjCommand::keepOnlyContextSelected;
        break;
    default:
        break;
    }
    target.executeCommand(record);
}

void routeMove(ObjCommand& record, NwObj& target) {
    if (clicks.clickPending && record.message == WindowMessage::mouseMove) {
        if (withinDragDistance(record))
            return;
        // Cleared before the command runs, so the drag starts once and the release that follows is
        // dropped in routeButton.
        clicks.clickPending = false;
        record.kind = ObjCommand::dragStart;
        record.x = clicks.pressX;
        record.y = clicks.pressY;
    }
    target.executeCommand(record);
}

} // namespace

void PointerEventRouter::route(ObjCommand& record, NwObj& target) {
    if (MouseGrab::deliver(record))
        return;
    const bool pointerKind =
        record.kind == ObjCommand::input || record.kind == ObjCommand::otherInput;
    // A press in one window must not pair with a release in another.
    if (record.window != clicks.window && pointerKind) {
        clicks.window = record.window;
        clicks.clickPending = false;
    }
    if (record.kind == ObjCommand::input)
        routeButton(record, target);
    else if (record.kind == ObjCommand::otherInput)
        routeMove(record, target);
    else
        target.executeCommand(record);
}

void PointerEventRouter::windowClosed(const FrameView* window) {
    // The reset drops the pointer too, so a new window at the same address does not inherit the
    // press.
    if (clicks.window == window)
        clicks = {};
}

void PointerEventRouter::runObjectCommand(NwObj* object, std::int32_t kind) {
    WaitCursor waiting;
    FrameEditorState::cancelInteractiveMode();
    ObjCommand record;
    record.kind = kind;
    // With neither an object nor a model palette the command is dropped.
    NwObj* receiver = object ? object : Palete::modelPalette();
    if (receiver)
        receiver->executeCommand(record);
}
