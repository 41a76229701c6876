// The mouse of a view: a press and its release within the drag distance click (selecting or
// deselecting what lies under the mouse; a right click also ends a placement), a left drag over
// empty space draws a rubber band, one that started on a selected thing moves the selection,
// and right and middle drags navigate the camera. A click on a display that acts as a control
// (a button, a check box, a list) is handed to it instead of selecting it.
#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/scene/InteractionConnect.h"
#include "Korvant3D/scene/InteractionViewDirection.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "platform/jt/JtGroup.h"
#include "platform/ui/DragDistance.h"
#include "platform/ui/KeyboardState.h"
#include "platform/ui/WindowMessage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint32_t navigationButtons =
    WindowMessage::rightButtonFlag | WindowMessage::middleButtonFlag;
constexpr std::uint32_t anyButton = WindowMessage::leftButtonFlag | navigationButtons;
// A drag zooms by this much per pixel upwards.
constexpr double zoomPerPixel = 4;

bool adds(std::uint32_t flags) {
    return (flags & WindowMessage::shiftFlag) != 0 ||
           ((flags & WindowMessage::controlFlag) != 0 && !KeyboardState::altHeld());
}

bool shiftOrControl(std::uint32_t flags) {
    return (flags & (WindowMessage::shiftFlag | WindowMessage::controlFlag)) != 0;
}

// The object to place follows the mouse: the ghost's own placement stays, and the clipboard
// group moves the ghost's origin onto the snapped grid-plane point under the cursor.
void movePlacementGhost(OptView& view) {
    JtGroup* group = view.clipboardGroup();
    if (!view.placementObject() || !group || group->numChildren() == 0)
        return;
    DCoordinate3d point;
    if (!view.getGridPlanePoint(view.cursorPosition()[0], view.cursorPosition()[1], point))
        return;
    view.snapPoint(point, {});
    const Matrix4d own = getNodeTransform(*group->child(0));
    setNodeTransform(
        *group, makeTranslation({point.x - own(3, 0), point.y - own(3, 1), point.z - own(3, 2)}));
    view.requestFullRedraw();
    view.setCursor(OptView::moveCursor);
}

} // namespace

bool OptView::beyondDragDistance(const std::array<int, 2>& from) const {
    const int distance = DragDistance::pixels();
    return std::abs(cursorPosition_[0] - from[0]) >= distance ||
           std::abs(cursorPosition_[1] - from[1]) >= distance;
}

void OptView::onLeftButtonDown(std::uint32_t flags, int x, int y) {
    cursorPosition_ = previousCursorPosition_ = buttonDownPosition_ = {x, height_ - y};
    movingSelection_ = false;
    if (!pathCreationMode_ && clipboardObject_) {
        // The placement happens at the release.
        pickAtCursor(hoverPath_);
        if (hoverPath_.length() == 0)
            setCursor(defaultCursor_);
        return;
    }
    // While a path is drawn, the release adds the point; nothing is picked or selected.
    if (pathCreationMode_ && (flags & navigationButtons) == 0 &&
        (flags & WindowMessage::controlFlag) != 0)
        startArcByControlClick();
    if ((flags & navigationButtons) != 0 || pathCreationMode_)
        return;
    moveGrabValid_ = false;
    repickHoverPath();
    rubberBandPending_ = !pathCreationMode_ && hoverPath_.length() == 0;
    if (hoverPath_.length() == 0) {
        setCursor(defaultCursor_);
        selectOnButtonUp_ = true;
        return;
    }
    if (!pathCreationMode_ && interactions_.top().isMemberOf(InteractionViewDirection::myClass)) {
        finishViewDirection();
        selectOnButtonUp_ = false;
        return;
    }
    pressControlUnderCursor(flags);
    const bool pressed = pressedControl_ != nullptr;
    if (indexOfSelectedMatch(hoverPath_) >= 0) {
        selectOnButtonUp_ = !pressed;
        return;
    }
    // A pressed control is selected only when the press turns into a drag.
    selectOnButtonUp_ = pressed;
    if (pressed)
        return;
    const KvPath hit = hoverPath_;
    if (adds(flags))
        addToSelection(hit);
    else
        selectOnly(hit);
}

void OptView::onMouseMove(std::uint32_t flags, int x, int y) {
    if (!isCurrent_)
        return;
    cursorPosition_ = {x, height_ - y};
    if ((flags & navigationButtons) != 0) {
        navigate(flags);
    } else if ((flags & WindowMessage::leftButtonFlag) != 0) {
        orbitPivot_.reset();
        if (!pathCreationMode_ && !connectMode_) {
            if (movingSelection_) {
                setCursor(moveCursor);
                if (KeyboardState::altHeld())
                    dragMoveAlongNormal(previousCursorPosition_[1] - cursorPosition_[1]);
                else
                    dragMoveSelection(cursorPosition_[0], cursorPosition_[1]);
            } else {
                setCursor(defaultCursor_);
                if (beyondDragDistance(buttonDownPosition_)) {
                    // A drag is no click: a control pressed lets go and may be moved.
                    releasePressedControl();
                    if (rubberBandPending_) {
                        highlightInRectangle(
                            std::min(buttonDownPosition_[0], x),
                            height_ - std::max(buttonDownPosition_[1], cursorPosition_[1]),
                            std::max(buttonDownPosition_[0], x),
                            height_ - std::min(buttonDownPosition_[1], cursorPosition_[1]));
                    } else if (hoverPath_.length() > 0 && indexOfSelected(hoverPath_) >= 0) {
                        // The drag of a selected thing moves the selection from where it was
                        // grabbed.
                        movingSelection_ = true;
                        // The release ends the move; it is no click.
                        selectOnButtonUp_ = false;
                        setCursor(moveCursor);
                        dragMoveSelection(buttonDownPosition_[0], buttonDownPosition_[1]);
                        dragMoveSelection(cursorPosition_[0], cursorPosition_[1]);
                    }
                }
            }
        }
    } else {
        orbitPivot_.reset();
        pickAtCursor(hoverPath_);
        if (hoverPath_.length() == 0 && !pathCreationMode_)
            setCursor(defaultCursor_);
        if (pathCreationMode_) {
            followArcKey((flags & WindowMessage::controlFlag) != 0);
            moveDrawingPointer();
        } else if (connectMode_) {
            dragConnectorEnd();
        } else if (clipboardObject_) {
            if (clipboardGroup_ && clipboardGroup_->numChildren() > 0)
                movePlacementGhost(*this);
            else
                showConnectorStartCursor();
        }
    }
    if ((flags & anyButton) == 0)
        navigated_ = false;
    previousCursorPosition_ = cursorPosition_;
}

void OptView::navigate(std::uint32_t flags) {
    const NavigationCursor mode = navigationCursorFor(flags);
    if (mode == noNavigation) {
        orbitPivot_.reset();
        return;
    }
    setCursor(mode);
    if (beyondDragDistance(buttonDownPosition_))
        navigated_ = true;
    const double dx = previousCursorPosition_[0] - cursorPosition_[0];
    const double dy = previousCursorPosition_[1] - cursorPosition_[1];
    if (projection_ == planning) {
        orbitPivot_.reset();
        if (mode == zoomCursor)
            zoomPlanning(width_ / 2, height_ / 2, dy * zoomPerPixel);
        else
            panPlanning(dx, dy);
        return;
    }
    switch (mode) {
    case zoomCursor:
        zoomPerspective(width_ / 2, height_ / 2, dy * zoomPerPixel);
        break;
    case orbitCursor:
        // The drag turns about the scene in the middle of the view as it was when it began.
        if (!orbitPivot_)
            orbitPivot_ = getOrbitPoint(width_ / 2, height_ / 2);
        orbitCamera(*orbitPivot_, dx, dy);
        break;
    default:
        orbitPivot_.reset();
        panPerspective(dx, dy);
        break;
    }
}

void OptView::onLeftButtonUp(std::uint32_t flags, int x, int y) {
    setCursor(defaultCursor_);
    cursorPosition_ = {x, height_ - y};
    if (!navigated_ && !pathCreationMode_ && !connectMode_ && !clipboardObject_) {
        if (pressedControl_)
            clickPressedControl();
        else if (selectOnButtonUp_)
            clickSelection(flags);
        if (rubberBandPending_) {
            rubberBandPending_ = false;
            applyRectangleSelection(shiftOrControl(flags) ? addRectangle : replaceByRectangle);
            if (!selection_.empty())
                requestRedraw();
        }
    }
    if (!navigated_ && pathCreationMode_ && !beyondDragDistance(buttonDownPosition_))
        appendDrawnPoint();
    // A click ends a connector being drawn at the object under the mouse; or it places a
    // graphic just created on the ground under the cursor, or the building block chosen in the
    // toolbox at the grid point under it.
    if (!navigated_ && !pathCreationMode_ && connectMode_)
        connectAtCursor();
    else if (!navigated_ && !pathCreationMode_ && !connectMode_ && clipboardObject_ &&
             !beyondDragDistance(buttonDownPosition_) && !dropCreatedGraphic(getOrbitPoint(x, y)))
        placeAtCursor(flags);
    // A press that did not end as a click leaves the control raised.
    releasePressedControl();
    movingSelection_ = false;
    commitSelectionTransforms(true);
    if ((flags & anyButton) == 0)
        navigated_ = false;
}

void OptView::pressControlUnderCursor(std::uint32_t flags) {
    pressedControl_.reset();
    if (shiftOrControl(flags) || hoverPath_.length() != 1)
        return;
    GraphObject* hit = hoverPath_.graphObject();
    if (hit && hit->isKindOf(DisplayObject::myClass) &&
        static_cast<DisplayObject*>(hit)->onControlPressed())
        pressedControl_ = std::make_unique<GenObjLink<GraphObject>>(hit);
}

void OptView::clickPressedControl() {
    const std::unique_ptr<GenObjLink<GraphObject>> pressed = std::move(pressedControl_);
    selectOnButtonUp_ = false;
    auto* control = static_cast<DisplayObject*>(pressed->object());
    if (!control)
        return;
    std::array<double, 2> lowerLeft{};
    std::array<double, 2> upperRight{};
    if (!objectScreenRect(control, lowerLeft, upperRight)) {
        control->onControlReleased();
        return;
    }
    const auto point = [](const std::array<double, 2>& corner) {
        return DeviceContext::Point{static_cast<std::int32_t>(std::lround(corner[0])),
                                    static_cast<std::int32_t>(std::lround(corner[1]))};
    };
    control->onControlClicked(frameWindow_, point(lowerLeft), point(upperRight));
}

void OptView::releasePressedControl() {
    const std::unique_ptr<GenObjLink<GraphObject>> pressed = std::move(pressedControl_);
    if (!pressed)
        return;
    if (auto* control = static_cast<DisplayObject*>(pressed->object())) {
        control->onControlReleased();
        if (selectOnButtonUp_)
            selectOnly(hoverPath_);
    }
    selectOnButtonUp_ = false;
}

void OptView::clickSelection(std::uint32_t flags) {
    selectOnButtonUp_ = false;
    if (interactions_.top().isMemberOf(InteractionViewDirection::myClass)) {
        finishViewDirection();
        return;
    }
    pickAtCursor(hoverPath_);
    if (hoverPath_.length() == 0) {
        setCursor(defaultCursor_);
        if (!shiftOrControl(flags))
            clearSelection();
        return;
    }
    const KvPath hit = hoverPath_;
    const bool selected = indexOfSelected(hit) >= 0;
    const bool click = !beyondDragDistance(buttonDownPosition_);
    if (shiftOrControl(flags)) {
        if (!selected)
            addToSelection(hit);
        else if (click)
            deselect(hit, false);
    } else if (!selected || click) {
        selectOnly(hit);
    }
}

void OptView::onRightButtonDown(std::uint32_t flags, int x, int y) {
    cursorPosition_ = previousCursorPosition_ = buttonDownPosition_ = {x, height_ - y};
    if (pathCreationMode_)
        return;
    pickAtCursor(hoverPath_);
    const NavigationCursor mode = navigationCursorFor(flags);
    setCursor(mode != noNavigation ? mode : defaultCursor_);
}

void OptView::onRightButtonUp(std::uint32_t flags, int x, int y) {
    cursorPosition_ = {x, height_ - y};
    lastRawPickPath_.clear();
    pickAtCursor(hoverPath_);
    const bool leftHeld = (flags & WindowMessage::leftButtonFlag) != 0;
    const int distance = DragDistance::pixels();
    const bool lastMoveNearPress =
        std::abs(previousCursorPosition_[0] - buttonDownPosition_[0]) < distance &&
        std::abs(previousCursorPosition_[1] - buttonDownPosition_[1]) < distance;
    if (!leftHeld && lastMoveNearPress) {
        if (interactions_.popIf(InteractionViewDirection::myClass, false)) {
            defaultCursor_ = arrowCursor;
        } else if (pathCreationMode_) {
            if (!navigated_)
                endDrawingByRightClick();
        } else {
            const KvPath hit = hoverPath_;
            const bool selected = hit.length() > 0 && indexOfSelected(hit) >= 0;
            if (shiftOrControl(flags)) {
                if (hit.length() > 0 && !selected)
                    addToSelection(hit);
            } else if (hit.length() == 0) {
                clearSelection();
            } else if (!selected) {
                selectOnly(hit);
            }
        }
    }
    const NavigationCursor mode = navigationCursorFor(flags);
    setCursor(mode != noNavigation ? mode : defaultCursor_);
    if (dragData_)
        cancelInteraction();
    // A right click ends the connector being drawn, or the placement of an object waiting to be
    // placed.
    const bool click = !navigated_ && !leftHeld && !beyondDragDistance(buttonDownPosition_);
    if (click && !pathCreationMode_ && interactions_.top().isMemberOf(InteractionConnect::myClass))
        Connector3D::cancelConnection();
    else if (click && !pathCreationMode_ && !connectMode_ && clipboardObject_)
        stopPlacing();
    if ((flags & anyButton) == 0)
        navigated_ = false;
}

void OptView::onMouseWheel(std::uint32_t flags, int delta, int x, int y) {
    double amount = static_cast<std::int16_t>(delta);
    if ((flags & WindowMessage::controlFlag) != 0)
        amount *= 0.1;
    else if ((flags & WindowMessage::shiftFlag) != 0)
        amount *= 10;
    cursorPosition_ = {x, height_ - y};
    if (projection_ == planning)
        zoomPlanning(cursorPosition_[0], cursorPosition_[1], amount);
    else
        zoomPerspective(cursorPosition_[0], cursorPosition_[1], amount);
}
