// The keys of a view: Escape cancels, Backspace takes back the last point drawn, the arrows move
// or turn the selection along the grid plane, Space switches the full-screen display, and A, D,
// Q, E, W, S and Z walk the perspective camera.
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "platform/ui/WindowMessage.h"

#include <numbers>

using namespace VectorArithmetic;

namespace {
// A key's step: a tenth of the grid, the whole grid with Shift.
constexpr double keyStep = 0.1;
constexpr double walkStep = 0.1;
// A fifth of a degree in radians; walkCamera makes it two degrees with Shift.
constexpr double headingStep = 0.2 * radiansPerDegree;

DCoordinate3d unitAlong(int axis) {
    return {axis == 0 ? 1.0 : 0.0, axis == 1 ? 1.0 : 0.0, axis == 2 ? 1.0 : 0.0};
}

} // namespace

// Returns true when the key has been used up here. Escape acts but returns false, so the message
// still travels on.
bool OptView::preTranslateKey(const WindowMessage& message) {
    if (message.message != WindowMessage::keyDown)
        return false;
    const auto key = static_cast<std::uint32_t>(message.wParam);
    if (key == WindowMessage::escapeKey) {
        escape();
        return false;
    }
    if (key == WindowMessage::backKey && pathCreationMode_) {
        // Backspace counts as used while drawing even if there is no registry to take a point
        // from.
        if (VisualAttributesList* registry = VisualAttributesList::current())
            registry->deleteLastPolycurvePoint();
        return true;
    }
    // The range check works because the codes of the four arrow keys follow one another: left, up,
    // right, down.
    if (key < WindowMessage::leftKey || key > WindowMessage::downKey)
        return false;
    if (pathCreationMode_ && (key == WindowMessage::upKey || key == WindowMessage::downKey))
        return bendDrawnPolycurve(key == WindowMessage::downKey);
    // A carried camera turns with its carrier.
    if (cameraAttachment_ || pathCreationMode_)
        return false;
    const bool shift = message.shiftHeldWithKey();
    const bool control = message.controlHeldWithKey();
    // The two remaining axes in ascending order: a plane normal to z (2) gives x and y, one normal
    // to y gives x and z, one normal to x gives y and z.
    const int normal = grid_.gridPlaneAxis();
    const int firstAxis = normal == 0 ? 1 : 0;
    const int secondAxis = normal == 2 ? 1 : 2;
    const bool horizontal = key == WindowMessage::leftKey || key == WindowMessage::rightKey;
    const double sign = key == WindowMessage::leftKey || key == WindowMessage::downKey ? -1.0 : 1.0;
    // Control with left or right turns the selection by one degree, or 45 with Shift. Control with
    // up or down falls through to the move below.
    if (horizontal && control) {
        rotateSelection(getGridPlaneNormal(), sign * (shift ? 45 : 1) * radiansPerDegree);
        commitSelectionTransforms(false);
        return true;
    }
    // Left and right move along the first axis of the plane, up and down along the second, or off
    // the plane along its normal with Control or Alt.
    const int axis = horizontal                            ? firstAxis
                     : control || message.altHeldWithKey() ? normal
                                                           : secondAxis;
    // With a grid spacing of 2 one press moves by 0.2, with Shift by 2.
    moveSelection(scaled(unitAlong(axis), sign * gridSpacing() * (shift ? 1 : keyStep)));
    commitSelectionTransforms(false);
    return true;
}

bool OptView::onKeyDown(const WindowMessage& message) {
    if (message.message != WindowMessage::keyDown)
        return false;
    const auto key = static_cast<std::uint32_t>(message.wParam);
    if (key == WindowMessage::spaceKey) {
        setFullScreen(!fullScreen_);
        return true;
    }
    // The planning projection isn't walked; its keys are reported as not handled.
    return projection_ != planning &&
           walkCamera(key, message.shiftHeldWithKey(), message.controlHeldWithKey());
}

// Moves or turns the camera by one step for a known key and returns false for others. Moves are in
// world units, walkStep long at most.
bool OptView::walkCamera(std::uint32_t key, bool shift, bool control) {
    const DCoordinate3d ahead = CameraGeometry::viewDirectionFor(angles_, walkStep);
    const DCoordinate3d down{0, 0, -1};
    // Looking straight up or down, sideways is taken across y.
    const DCoordinate3d across = isZero({ahead.x, ahead.y, 0}) ? DCoordinate3d{0, -1, 0} : down;
    switch (key) {
    case 'A':
    case 'D': {
        const double turn = (key == 'A' ? 1 : -1) * headingStep * (shift ? 10 : 1);
        angles_.z += turn;
        applyCamera();
        markPixelSizesStale();
        return true;
    }
    case 'Q':
        // Looking along +x, ahead is (0.1, 0, 0) and its cross product with down is (0, 0.1, 0), a
        // step to the left. E reverses ahead and so steps to the right.
        moveEye(cross(ahead, across));
        return true;
    case 'E':
        moveEye(cross(scaled(ahead, -1), across));
        return true;
    case 'W':
    case 'S':
        if (control) {
            DCoordinate3d pivot;
            // The stored cursor position counts y from the bottom while cursorOnPlane counts from
            // the top, hence the subtraction.
            cursorOnPlane(previousCursorPosition_[0], height_ - previousCursorPosition_[1],
                          getGroundReferencePlane(), pivot);
            orbit({(key == 'W' ? 1 : -1) * radiansPerDegree, 0, 0}, pivot);
            markPixelSizesStale();
            return true;
        }
        // Without its z part the step keeps the eye at its height. The steeper the view, the
        // shorter the step; looking straight down it is zero.
        moveEye(scaled({ahead.x, ahead.y, 0}, key == 'W' ? 1 : -1));
        return true;
    case 'Z':
        moveEye({0, 0, shift ? walkStep : -walkStep});
        markPixelSizesStale();
        return true;
    default:
        return false;
    }
}
